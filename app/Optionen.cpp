/*
 * Builds one table of German texts for tirak-cli and one for tirak, and renders either as plain
 * terminal text or as a roff manual page. CliText and FensterText build their table on first call
 * and then hand out the same object. AufrufText, HilfeText and VersionText copy the strings
 * unchanged, while Handbuchseite passes most of them through Roff or RoffAufruf, which escape what
 * roff would take as markup. A string in the tables therefore has to read well in both outputs and
 * carries no roff escapes of its own. The order of the entries is the order of the output, except
 * that the manual page gathers the paragraphs by section.
 */
#include "Optionen.h"

#include "Aufgaben.h"

#include <algorithm>
#include <cctype>

namespace {

// Where the description starts in an option's line of the help.
constexpr std::size_t Spalte = 20;

using TAbschnitt = TAbsatz::TAbschnitt;

// Runs once, from CliText. Its call of Themenliste reads AlleThemen, and because the table is
// built on first use rather than at start-up, it does not depend on the order in which the globals
// of different files are initialised.
TProgrammtext CliTextBilden() {
    TProgrammtext t;
    t.Programm = "tirak-cli";
    t.Kurz = "Terme ableiten, vereinfachen und Ableitungen prüfen, auf der Kommandozeile";
    // Each comma ends one usage line; literals without a comma between them join into one. A comma
    // lost here would merge two calls into one line.
    t.Aufruf = {"tirak-cli [--variable NAME] [--vereinfachen | --pruefen | --rechenweg] "
                "[--schulform] [--latex] [--hinweise] [--heft] [TERM ...]",
                "tirak-cli --aufgaben N [--thema NAME] [--stufe S] [--saat K] [--loesungen] "
                "[--latex]",
                "tirak-cli --loesen [--variable NAME] [--stellen N] [--latex] [TERM ...]",
                "tirak-cli --kurvendiskussion [--variable NAME] [--latex] [TERM ...]"};
    // Each string is one line of the help and is printed without wrapping, so the width is kept by
    // hand. The manual page fills the lines of a paragraph anew, and there these breaks vanish.
    // The line with the topics is the exception: its length follows from Themenliste.
    t.Absaetze = {
        {TAbschnitt::Beschreibung,
         {"Differenziert jeden TERM nach der Variablen (Vorgabe: x) oder vereinfacht ihn,",
          "wie die Knöpfe \"Differenzieren\" und \"Vereinfachen\" im Fenster von Tirak,",
          "und gibt jede Zeile des gemeinsamen Protokolls aus. Ohne TERM wird je Zeile",
          "der Standardeingabe ein Term gelesen."}},
        {TAbschnitt::Betriebsarten,
         {"Mit --pruefen ist jeder TERM (jede Zeile) \"TERM;ABLEITUNG\": die Ableitung",
          "wird mit der richtigen verglichen, das Urteil je Zeile ausgegeben, am Ende",
          "die Zahl der richtigen, falschen, nicht entscheidbaren und fehlerhaften."}},
        {TAbschnitt::Betriebsarten,
         {"Mit --rechenweg folgt den Zeilen jedes Terms sein Rechenweg: je Regel eine",
          "Zeile, darunter ihre Teile (u = ..., u' = ...) und die Regel mit den",
          "eingesetzten Teilen (u'*v+u*v' = ...), die Schritte der Teile zwei",
          "Leerzeichen tiefer eingerückt, dann die Ableitung in Schulform und zuletzt,",
          "wo sie anders lautet, die vereinfachte Ableitung wie im Protokoll."}},
        {TAbschnitt::Betriebsarten,
         {"Mit --schulform folgt jedem Block eine Zeile mit dem Ergebnis, wie es im",
          "Schulbuch steht: \"f '(x) = ...\" nach dem Differenzieren, \"    = ...\"",
          "nach dem Vereinfachen."}},
        {TAbschnitt::Betriebsarten,
         {"Mit --latex wird jede Zeile des Protokolls als LaTeX ausgegeben (f(x) = …,",
          "f'(x) = …), ebenso die Schulform, der Rechenweg als align*-Block mit einer",
          "Regel je Zeile."}},
        {TAbschnitt::Betriebsarten,
         {"Mit --aufgaben N werden N nummerierte Übungsaufgaben ausgegeben",
          "(\"1. f(x) = ...\"), mit --loesungen danach ihre Ableitungen in Schulform",
          "(\"1. f '(x) = ...\"), mit --latex als vollständiges LaTeX-Dokument mit den",
          "Lösungen auf einer eigenen Seite. Dieselbe Saat gibt dasselbe Blatt.",
          "Themen: " + Themenliste() + "."}},
        {TAbschnitt::Betriebsarten,
         {"Mit --loesen wird jeder TERM als Gleichung TERM = 0 (oder LINKS = RECHTS)",
          "gelöst: erst die Schritte, je Schritt eine Zeile mit dem Namen des Verfahrens,",
          "dann je Zeile eine Lösung, exakt (\"x₁ = (1+5^(1/2))/2\") oder näherungsweise",
          "(\"x₁ ≈ 0.7390851332\"), oder \"keine reelle Lösung\"; mit --latex als",
          "align*-Block."}},
        {TAbschnitt::Betriebsarten,
         {"Mit --kurvendiskussion wird jeder TERM als Funktion untersucht, wie es im",
          "Unterricht geschieht: Definitionsbereich, Symmetrie, Schnittpunkte mit den",
          "Achsen, Verhalten im Unendlichen und an den Definitionslücken, Asymptoten,",
          "Ableitungen, Extrem- und Wendepunkte mit Wendetangente und die",
          "Vorzeichentabelle zu Monotonie und Krümmung; je Punkt eine Zeile",
          "(\"Hochpunkt H(-1 | 2)\"), exakt oder mit \"≈\" näherungsweise. Mit --latex",
          "als vollständiges LaTeX-Dokument."}},
    };
    // The description lines carry no full stop at the end, because the manual page joins them with
    // blanks and adds one itself. They may start small, since the page also capitalises the first
    // letter. An option added here appears in both texts, but it is recognised only once the
    // program's own argument loop handles it.
    t.Optionen = {
        {"--variable", "NAME", {"Variable, nach der differenziert wird"}},
        {"--vereinfachen", "", {"Terme nur vereinfachen"}},
        {"--pruefen", "", {"Ableitungen prüfen"}},
        {"--rechenweg", "", {"nach jeder Ableitung den Rechenweg ausgeben"}},
        {"--schulform", "", {"nach jedem Block das Ergebnis in Schulform ausgeben"}},
        {"--latex", "", {"Zeilen und Rechenweg als LaTeX ausgeben"}},
        {"--hinweise",
         "",
         {"auf die Standardfehlerausgabe schreiben, wo ein Term anders",
          "gelesen wird, als er aussieht (2x, 0.5, x², sqrt(x))"}},
        {"--heft",
         "",
         {"Terme lesen, wie sie im Heft stehen: 3x als 3*x, x² als",
          "x^2, 0,5 als 1/2, sqrt(x) als x^(1/2)"}},
        {"--aufgaben", "N", {"N Übungsaufgaben (1 bis 50) ausgeben"}},
        {"--thema", "NAME", {"Thema der Aufgaben (Vorgabe: Gemischt)"}},
        {"--stufe", "S", {"Stufe 1, 2 oder 3 (Vorgabe: 1)"}},
        {"--saat", "K", {"Saat der Auswahl, eine ganze Zahl ab 0 (Vorgabe: 1)"}},
        {"--loesungen", "", {"die Lösungen nach den Aufgaben ausgeben"}},
        {"--loesen", "", {"die Gleichung TERM = 0 (oder LINKS = RECHTS) lösen"}},
        {"--kurvendiskussion", "", {"die Funktion TERM vollständig untersuchen"}},
        {"--stellen", "N", {"Nachkommastellen der Näherungslösungen (Vorgabe: 10)"}},
        {"--help", "", {"diese Hilfe"}},
        {"--version", "", {"die Version ausgeben"}},
        {"--", "", {"Ende der Optionen; danach beginnende Terme mit \"-\""}},
    };
    // Here the meanings are whole sentences with their own full stop; the manual page adds none,
    // unlike for the options.
    t.Status = {
        {"0", "Jeder Term wurde bearbeitet, auch einer, der als fehlerhaft abgewiesen wurde "
              "oder dessen Rechnung an die Größengrenze stieß; solche Fehler stehen auf der "
              "Standardfehlerausgabe."},
        {"1", "Die Standardeingabe konnte nicht gelesen oder die Ausgabe nicht geschrieben "
              "werden; der Grund steht auf der Standardfehlerausgabe."},
        {"2", "Falscher Aufruf: eine unbekannte Option, ein fehlender oder falscher Wert oder "
              "Optionen, die einander ausschließen."},
    };
    // The command comes first in each entry, though the page prints its meaning above it. A
    // doubled backslash in the literal is a single one in the string, so the reader sees \n as it
    // would be typed in the shell.
    t.Beispiele = {
        {"tirak-cli 'x^2*sin(x)'",
         "Gibt den Term, seine Ableitung nach den Regeln und die vereinfachte Ableitung aus."},
        {"printf 'sin(t)\\nt^3\\n' | tirak-cli --variable t",
         "Leitet jede Zeile der Standardeingabe nach t ab."},
        {"tirak-cli --rechenweg --schulform 'sin(x^2)^3'",
         "Zeigt den Rechenweg Regel für Regel und das Ergebnis in Schulform."},
        {"printf 'x^2;2*x\\nsin(x);-cos(x)\\n' | tirak-cli --pruefen",
         "Prüft zwei Ableitungen und zählt am Ende die richtigen und falschen."},
        {"tirak-cli --aufgaben 10 --thema Kettenregel --stufe 2 --loesungen --latex > blatt.tex",
         "Schreibt ein Übungsblatt mit zehn Aufgaben zur Kettenregel und den Lösungen als "
         "LaTeX-Dokument."},
        {"tirak-cli --loesen 'x^2-x-1'",
         "Löst die Gleichung x^2-x-1 = 0 mit ihren Schritten und gibt die Lösungen aus."},
        {"tirak-cli --kurvendiskussion --latex 'x^3-3*x' > kurve.tex",
         "Schreibt die Kurvendiskussion von x^3-3*x als LaTeX-Dokument."},
    };
    // Each reference needs its section in brackets, because Handbuchseite splits the name from it
    // at the "(".
    t.SieheAuch = {"tirak(1)"};
    return t;
}

TProgrammtext FensterTextBilden() {
    TProgrammtext t;
    t.Programm = "tirak";
    t.Kurz = "Terme ableiten und vereinfachen, Schritt für Schritt im Protokoll";
    t.Aufruf = {"tirak [--help | --version] [QT-OPTION ...]"};
    // None of these paragraphs belongs to Betriebsarten, so the manual page of tirak has no such
    // heading: AbsaetzeSchreiben writes a heading only together with a first paragraph.
    t.Absaetze = {
        {TAbschnitt::Beschreibung,
         {"Öffnet das Fenster von Tirak: Ein Term in einer Variablen wird nach den Regeln",
          "der Differentialrechnung abgeleitet und vereinfacht; das Protokoll zeigt den",
          "Term, die Ableitung nach den Regeln und die vereinfachte Ableitung. Aus dem",
          "Protokoll öffnen sich der Graph, der Rechenweg und die Formel einer Zeile;",
          "\"Üben\" stellt Aufgaben und prüft die Antworten. Dieselben Befehle gibt",
          "tirak-cli auf der Kommandozeile aus."}},
        {TAbschnitt::Beschreibung,
         {"Die Optionen von Qt wie -platform NAME, -style STIL oder -display ANZEIGE",
          "gelten für das Fenster; andere Argumente werden nicht beachtet."}},
    };
    t.Optionen = {
        {"--help", "", {"diese Hilfe"}},
        {"--version", "", {"die Version ausgeben"}},
    };
    t.Status = {
        {"0", "Das Fenster wurde geschlossen, oder die Hilfe oder die Version wurde "
              "ausgegeben."},
        {"1", "Die Hilfe oder die Version konnte nicht geschrieben werden."},
    };
    t.Beispiele = {
        {"tirak", "Öffnet das Fenster."},
        {"QT_SCALE_FACTOR=1.5 tirak",
         "Öffnet das Fenster anderthalbmal so groß, etwa für einen Beamer."},
    };
    t.SieheAuch = {"tirak-cli(1)"};
    return t;
}

// Text for a roff line: backslashes and the minus signs of options and numbers escaped,
// so that they print as typed; hyphens within words stay hyphens.
std::string Roff(std::string_view text) {
    // Expects a single line, since only its very first character is guarded against being read as
    // a request. Working byte by byte is fine for UTF-8: no byte of an umlaut or of "≈" equals a
    // backslash or a minus sign.
    std::string r;
    // Starting as a blank makes a minus sign at the very beginning count as the start of an
    // option.
    char vorher = ' ';
    for (char c : text) {
        if (c == '\\') {
            // In roff, \e prints the escape character itself; a bare backslash would start an
            // escape sequence.
            r += "\\e";
        } else if (c == '-' &&
                   (vorher == '-' || vorher == ' ' || vorher == '(' || vorher == '[' ||
                    vorher == '"' || vorher == '\'' || vorher == '|' || vorher == ';')) {
            // The characters tested before it are those an option or a negative number can follow.
            // In "--latex" the first sign follows a blank and the second a minus sign, giving
            // "\-\-latex"; in "sin(x);-cos(x)" it is the semicolon that counts. In "tirak-cli" the
            // sign follows a letter and is copied as it is.
            r += "\\-";
        } else {
            r += c;
        }
        // Remembers the character read, not what was written for it, so the second sign of "--"
        // still sees a minus sign before it.
        vorher = c;
    }
    // A line starting with a dot or an apostrophe would be read as a request.
    if (!r.empty() && (r[0] == '.' || r[0] == '\'')) r.insert(0, "\\&");
    return r;
}

// True for words of capitals and hyphens such as NAME or QT-OPTION, false for "..." and for the
// empty word. RoffAufruf tests for a leading minus sign first, so options do not get this far. The
// cast is needed because std::isupper is undefined for negative char values, which bytes of UTF-8
// can be.
bool Platzhalter(std::string_view wort) {
    if (wort.empty()) return false;
    for (char c : wort)
        if (!std::isupper(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

// A usage line or an option's head: options and the program bold, placeholders italic.
std::string RoffAufruf(std::string_view zeile) {
    // Splits the line at blanks, brackets and bars, copies these separators unchanged and sets a
    // font for each word between them. "--thema NAME" becomes "\fB\-\-thema\fR \fINAME\fR".
    std::string r;
    // The first word is bold whatever it looks like: the program in a usage line, the option's
    // name in an option's head.
    bool erstes = true;
    std::size_t i = 0;
    while (i < zeile.size()) {
        const std::size_t ende = zeile.find_first_of(" []|", i);
        // A separator stands at i itself. Taking it here guarantees that the word below has at
        // least one character, so wort[0] exists and i moves on in every round.
        if (ende == i) {
            r += zeile[i];
            ++i;
            continue;
        }
        const std::string_view wort =
            zeile.substr(i, ende == std::string_view::npos ? std::string_view::npos : ende - i);
        if (erstes || wort[0] == '-')
            r += "\\fB" + Roff(wort) + "\\fR";
        else if (Platzhalter(wort))
            r += "\\fI" + Roff(wort) + "\\fR";
        else
            r += Roff(wort);
        erstes = false;
        // Counts the characters of the input word, not the longer escaped text; the separator
        // behind it is left for the next round.
        i += wort.size();
    }
    if (!r.empty() && r[0] == '[') r.insert(0, "\\&");
    return r;
}

// Changes byte by byte, which suits the ASCII program names it is given for the title line.
std::string Gross(std::string_view text) {
    std::string r(text);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// Appends the paragraphs of one section in table order, and nothing at all when there are none.
// The heading takes the place of .PP before the first paragraph. Each line goes through Roff
// separately, because any of them could begin with a dot or an apostrophe.
void AbsaetzeSchreiben(std::string& seite, const TProgrammtext& text, TAbschnitt abschnitt,
                       const char* titel) {
    bool erster = true;
    for (const TAbsatz& absatz : text.Absaetze) {
        if (absatz.Abschnitt != abschnitt) continue;
        seite += erster ? std::string(".SH ") + titel + "\n" : std::string(".PP\n");
        erster = false;
        for (const std::string& zeile : absatz.Zeilen)
            seite += Roff(zeile) + "\n";
    }
}

} // namespace

// The separator is chosen while s is still empty or not, so it stands between names only; without
// topics the result is empty.
std::string Themenliste() {
    std::string s;
    for (TThema t : AlleThemen)
        s += (s.empty() ? "" : ", ") + std::string(ThemaName(t));
    return s;
}

// The view owns nothing, so TIRAK_VERSION has to stand for text that lasts for the whole run, as a
// string literal does.
std::string_view TirakVersion() {
    return TIRAK_VERSION;
}

// The local static is initialised once, even with several threads, and the reference stays valid
// until the program ends, so callers may keep its address.
const TProgrammtext& CliText() {
    static const TProgrammtext text = CliTextBilden();
    return text;
}

const TProgrammtext& FensterText() {
    static const TProgrammtext text = FensterTextBilden();
    return text;
}

// Only the first usage line finds s empty and gets the label. The result ends in a newline, so
// tirak-cli can print it directly under an error message.
std::string AufrufText(const TProgrammtext& text) {
    std::string s;
    for (const std::string& zeile : text.Aufruf)
        s += (s.empty() ? "Aufruf: " : "       ") + zeile + "\n";
    return s;
}

// Prints every paragraph in table order whatever its section, each followed by an empty line, and
// then the options. Status, Beispiele and SieheAuch are left out.
std::string HilfeText(const TProgrammtext& text) {
    std::string s = AufrufText(text) + "\n";
    for (const TAbsatz& absatz : text.Absaetze) {
        for (const std::string& zeile : absatz.Zeilen)
            s += zeile + "\n";
        s += "\n";
    }
    for (const TOption& option : text.Optionen) {
        std::string kopf = "  " + option.Name + (option.Wert.empty() ? "" : " " + option.Wert);
        // Pads the head to the column, but keeps at least two blanks before the description. "
        // --variable NAME" has 17 characters and is filled up to 20; "  --kurvendiskussion"
        // already has 20, so its text starts after 22.
        kopf.resize(std::max(Spalte, kopf.size() + 2), ' ');
        // The head is printed only with the first description line, so an option without any would
        // not appear in the help. Later lines start at Spalte even when the head was longer.
        for (std::size_t i = 0; i < option.Zeilen.size(); ++i)
            s += (i == 0 ? kopf : std::string(Spalte, ' ')) + option.Zeilen[i] + "\n";
    }
    return s;
}

std::string VersionText(const TProgrammtext& text) {
    return text.Programm + " " + std::string(TirakVersion()) + "\n";
}

// Requests count only at the start of a line, so every piece appended here has to end in a newline
// before the next request follows.
std::string Handbuchseite(const TProgrammtext& text, std::string_view datum) {
    std::string seite = ".\\\" Written by tirak-handbuch from the table in app/Optionen.cpp.\n";
    // The title request must come before the first .SH. The date is not quoted and so must not
    // contain blanks, whereas "Tirak" with its version does contain one and needs the quotes.
    seite += ".TH " + Gross(text.Programm) + " 1 " + std::string(datum) + " \"Tirak " +
             std::string(TirakVersion()) + "\" \"Tirak\"\n";
    // German words hyphenated by English rules break wrongly, and so would the options.
    seite += ".nh\n.ad l\n";
    // Name, "\-" and short description stay on one line in this form, because tools such as whatis
    // and apropos read them from here.
    seite += ".SH NAME\n" + Roff(text.Programm) + " \\- " + Roff(text.Kurz) + "\n";
    seite += ".SH ÜBERSICHT\n";
    // Without .br between them, roff would run the usage lines together into one paragraph.
    for (std::size_t i = 0; i < text.Aufruf.size(); ++i)
        seite += (i == 0 ? "" : ".br\n") + RoffAufruf(text.Aufruf[i]) + "\n";
    // The order of the two sections is fixed by these calls, not by the table.
    AbsaetzeSchreiben(seite, text, TAbschnitt::Beschreibung, "BESCHREIBUNG");
    AbsaetzeSchreiben(seite, text, TAbschnitt::Betriebsarten, "BETRIEBSARTEN");
    seite += ".SH OPTIONEN\n";
    // After .TP the next single line is the tag and what follows is the indented text, so the head
    // has to fit on one line.
    for (const TOption& option : text.Optionen) {
        seite += ".TP\n" +
                 RoffAufruf(option.Wert.empty() ? option.Name : option.Name + " " + option.Wert) +
                 "\n";
        // Joined before escaping, so that only the start of the whole text needs guarding and not
        // each former line. "diese Hilfe" ends up as "Diese Hilfe."
        std::string beschreibung;
        for (const std::string& zeile : option.Zeilen)
            beschreibung += (beschreibung.empty() ? "" : " ") + zeile;
        // The help's phrases start small; the page's sentences start capitalised.
        if (std::islower(static_cast<unsigned char>(beschreibung[0])))
            beschreibung[0] = static_cast<char>(std::toupper(beschreibung[0]));
        seite += Roff(beschreibung) + ".\n";
    }
    seite += ".SH EXIT-STATUS\n";
    // The status goes behind .B without passing through Roff, which suits plain digits.
    for (const TEintrag& status : text.Status)
        seite += ".TP\n.B " + status.Was + "\n" + Roff(status.Bedeutung) + "\n";
    seite += ".SH BEISPIELE\n";
    // Between .nf and .fi the command keeps its line as typed instead of being filled, and .RS and
    // .RE indent it under its explanation.
    for (const TEintrag& beispiel : text.Beispiele)
        seite += ".PP\n" + Roff(beispiel.Bedeutung) + "\n.PP\n.RS\n.nf\n" + Roff(beispiel.Was) +
                 "\n.fi\n.RE\n";
    seite += ".SH SIEHE AUCH\n";
    for (std::size_t i = 0; i < text.SieheAuch.size(); ++i) {
        const std::string& verweis = text.SieheAuch[i];
        // For "tirak-cli(1)" the bracket is at index 9: "tirak-cli" is set bold and "(1)" stays in
        // the normal font. Without a bracket, the second substr would throw std::out_of_range.
        const std::size_t klammer = verweis.find('(');
        seite += "\\fB" + Roff(verweis.substr(0, klammer)) + "\\fR" + verweis.substr(klammer) +
                 (i + 1 < text.SieheAuch.size() ? ",\n" : "\n");
    }
    return seite;
}
