// The analysis written out: as lines of text, as the CLI and the window's copy give it,
// and as a LaTeX document a teacher compiles.
#include "KurvendiskussionIntern.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kurvendiskussion {

// In the "C" conventions whatever the locale: the window's program sets the user's.
std::string Dezimal(double wert, int stellen) {
    // The largest double has 309 digits before the point, so 400 characters hold sign, point and
    // up to 89 decimals.
    char puffer[400];
    const std::to_chars_result ende =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    std::string s(puffer, ende.ptr);
    // Zeros are cut only behind a decimal point: with no decimals asked for, 100 would otherwise
    // shrink to 1. So 2.5000 becomes 2.5, and 3.0000 loses its zeros and then the point.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value can round to nothing: -0.00001 at four places gives "-0.0000", cut to
    // "-0" above, and must not show its sign.
    if (s == "-0") s = "0";
    return s;
}

const char* ArtName(TPunktArt art) {
    static constexpr const char* Namen[] = {"Nullstelle", "Schnittpunkt mit der y-Achse",
                                            "Hochpunkt",  "Tiefpunkt",
                                            "Wendepunkt", "Sattelpunkt"};
    // The enumerator's value is the index, so the names must stand in the order of TPunktArt.
    return Namen[static_cast<int>(art)];
}

std::string NameText(const std::string& name) {
    static constexpr const char* Tief[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    std::string aus;
    // Once set by an underscore this stays set, so every later digit is lowered: "x_12" gives x₁₂,
    // while the 2 of "x2" stays as it is. The underscore itself is dropped.
    bool unten = false;
    for (char c : name) {
        if (c == '_') {
            unten = true;
        } else if (unten && c >= '0' && c <= '9') {
            aus += Tief[c - '0'];
        } else {
            aus += c;
        }
    }
    return aus;
}

} // namespace kurvendiskussion

using namespace kurvendiskussion;

namespace {

bool Rational(const std::string& text) {
    // True for "-3/4" or "12", false once a root sign, letter or point occurs. PunktText uses this
    // to tell which exact values need a decimal beside them.
    return text.find_first_not_of("-0123456789/") == std::string::npos;
}

std::string KoordinateText(const TKoordinate& k) {
    return (k.Exakt ? "" : "≈ ") + k.Text;
}

// The columns of a text counted as characters, not bytes.
std::size_t Breite(const std::string& s) {
    // In UTF-8 each byte of the form 10xxxxxx continues a character, so only the others count:
    // "Krümmung" has 9 bytes but 8 columns.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::vector<std::string> TabelleText(const TKurvendiskussion& k) {
    const TVorzeichenTabelle& t = k.Tabelle;
    if (t.Spalten.empty()) return {};
    const std::string x = k.Variable;
    // The rows point into k's table instead of copying it; each pairs a row's head with its cells.
    const std::vector<std::pair<std::string, const std::vector<std::string>*>> reihen = {
        {x, &t.Spalten},
        {"f '(" + x + ")", &t.F1},
        {"f", &t.Monotonie},
        {"f ''(" + x + ")", &t.F2},
        {"Krümmung", &t.Kruemmung}};
    std::size_t kopf = 0;
    for (const auto& r : reihen)
        kopf = std::max(kopf, Breite(r.first));
    // One width per column head, so no row may have more cells than Spalten.
    std::vector<std::size_t> breite(t.Spalten.size(), 0);
    // Widths are measured after NameText, as the cells are printed: "x_1" has three characters but
    // shows as two.
    for (const auto& r : reihen)
        for (std::size_t i = 0; i < r.second->size(); ++i)
            breite[i] = std::max(breite[i], Breite(NameText((*r.second)[i])));
    std::vector<std::string> zeilen;
    for (const auto& r : reihen) {
        std::string z = r.first + std::string(kopf - Breite(r.first), ' ');
        for (std::size_t i = 0; i < r.second->size(); ++i) {
            const std::string zelle = NameText((*r.second)[i]);
            z += " | " + zelle + std::string(breite[i] - Breite(zelle), ' ');
        }
        // The padding of the last cells would leave blanks at the line's end.
        while (!z.empty() && z.back() == ' ')
            z.pop_back();
        zeilen.push_back(z);
    }
    return zeilen;
}

} // namespace

std::string PunktText(const TKurvenpunkt& p) {
    std::string text = std::string(ArtName(p.Art)) + " " + NameText(p.Name) + "(" +
                       KoordinateText(p.X) + " | " + KoordinateText(p.Y) + ")";
    // An exact value such as √2 gets both coordinates repeated as decimals, here 1.4142. An
    // inexact coordinate doesn't cause this, as KoordinateText has already marked it with ≈.
    const bool wurzel = (p.X.Exakt && !Rational(p.X.Text)) || (p.Y.Exakt && !Rational(p.Y.Text));
    if (wurzel) text += " ≈ (" + Dezimal(p.X.Wert, 4) + " | " + Dezimal(p.Y.Wert, 4) + ")";
    return text;
}

std::vector<std::string> KurvendiskussionZeilen(const TKurvendiskussion& k) {
    std::vector<std::string> zeilen{"Kurvendiskussion: f(" + k.Variable + ") = " + k.Term};
    for (const TKurvenAbschnitt& a : k.Abschnitte) {
        zeilen.push_back("");
        zeilen.push_back(a.Titel);
        // The table is tied to its section only by the title's number. Renumbering the sections
        // means changing this test and the one in KurvendiskussionLatexTeil together.
        if (a.Titel.rfind("8.", 0) == 0)
            for (const std::string& z : TabelleText(k))
                zeilen.push_back("  " + z);
        // An entry may have only a LaTeX form; without this test it would leave a line of two
        // blanks.
        for (const TKurvenZeile& z : a.Zeilen)
            if (!z.Text.empty()) zeilen.push_back("  " + z.Text);
    }
    if (k.Numerisch) {
        zeilen.push_back("");
        zeilen.push_back("Mit ≈ bezeichnete Werte sind näherungsweise berechnet.");
    }
    return zeilen;
}

std::string KurvendiskussionLatexKopf() {
    // The parts rely on this preamble: graphicx provides \resizebox for wide tables, and utf8 lets
    // umlauts stand as they are.
    return "\\documentclass[a4paper,11pt]{article}\n"
           "\\usepackage[utf8]{inputenc}\n"
           "\\usepackage[T1]{fontenc}\n"
           "\\usepackage{amsmath,amssymb,graphicx}\n"
           "\\setlength{\\parindent}{0pt}\n"
           "\\begin{document}\n";
}

std::string KurvendiskussionLatexFuss() {
    return "\\end{document}\n";
}

std::string KurvendiskussionLatex(const TKurvendiskussion& k) {
    // The part carries no preamble of its own, so several parts can also stand between one head
    // and one foot.
    return KurvendiskussionLatexKopf() + KurvendiskussionLatexTeil(k) + KurvendiskussionLatexFuss();
}

std::string KurvendiskussionLatexTeil(const TKurvendiskussion& k) {
    std::string t;
    t += "\\section*{Kurvendiskussion: $f(" + k.Variable + ") = " + k.TermLatex + "$}\n";
    for (const TKurvenAbschnitt& a : k.Abschnitte) {
        t += "\\subsection*{" + a.Titel + "}\n";
        if (a.Titel.rfind("8.", 0) == 0 && !k.Tabelle.Spalten.empty()) {
            const TVorzeichenTabelle& v = k.Tabelle;
            // Signs, intervals and points' names in maths, the words as text.
            auto reihe = [&](const std::string& kopf, const std::vector<std::string>& zellen) {
                std::string r = kopf;
                for (const std::string& z : zellen) {
                    // The cast is needed because islower is undefined for negative values, which
                    // the bytes of an umlaut have where char is signed. A single letter doesn't
                    // count as a word and goes into maths.
                    const bool wort = z.size() > 1 &&
                                      std::islower(static_cast<unsigned char>(z[0])) &&
                                      z.find('\\') == std::string::npos;
                    r += " & " + (z.empty() || wort || z == "n. d." ? z : "$" + z + "$");
                }
                return r + " \\\\\n";
            };
            // \resizebox scales to exactly the line width, so it would also blow up a small table;
            // up to five columns keep their natural size.
            const bool breit = v.Spalten.size() > 5;
            t += breit ? "\\resizebox{\\linewidth}{!}{%\n" : "";
            // One centred column per head behind the row titles: three columns give "l|ccc".
            t += "\\begin{tabular}{l|" + std::string(v.Spalten.size(), 'c') + "}\n";
            t += reihe("$" + k.Variable + "$", v.SpaltenLatex) + "\\hline\n";
            t += reihe("$f'(" + k.Variable + ")$", v.F1);
            t += reihe("$f$", v.Monotonie);
            t += reihe("$f''(" + k.Variable + ")$", v.F2);
            t += reihe("Krümmung", v.Kruemmung);
            t += "\\end{tabular}";
            // The brace closes the argument of \resizebox opened above, so both places must depend
            // on the same flag.
            t += breit ? "}\n\n" : "\n\n";
        }
        for (const TKurvenZeile& z : a.Zeilen) {
            if (z.Latex.empty()) continue;
            // An entry with LaTeX only ends in a plain line break and runs on into the next one;
            // an entry that also has text ends its paragraph with an empty line.
            t += z.Latex + (z.Text.empty() ? "\n" : "\n\n");
        }
    }
    if (k.Numerisch)
        t += "\\medskip\nMit $\\approx$ bezeichnete Werte sind näherungsweise berechnet.\n";
    return t;
}
