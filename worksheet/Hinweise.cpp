#include "Hinweise.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Einlesen.h"
#include "Funktionen.h"
#include "Grenzen.h"
#include "Kleinschreibung.h"
#include "Protokoll.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>

namespace {

bool IstBuchstabe(char c) {
    return c >= 'a' && c <= 'z';
}
bool IstNamenszeichen(char c) {
    return IstBuchstabe(c) || IstZiffer(c);
}
bool IstLeer(char c) {
    return c == ' ' || c == '\t';
}

std::string Zitat(std::string_view stelle) {
    return "„" + std::string(stelle) + "“";
}

// ---- Dropped characters -------------------------------------------------------------

// The operand in front of position `ende`: a name or number, or a parenthesised group
// with the name in front of it (sin(x)); blanks before `ende` are skipped. Empty when
// there is none or its group does not close.
std::string_view OperandDavor(std::string_view text, std::size_t ende) {
    while (ende > 0 && IstLeer(text[ende - 1]))
        --ende;
    std::size_t anfang = ende;
    if (anfang > 0 && text[anfang - 1] == ')') {
        int tiefe = 0;
        do {
            --anfang;
            if (text[anfang] == ')') ++tiefe;
            if (text[anfang] == '(') --tiefe;
        } while (tiefe > 0 && anfang > 0);
        if (tiefe > 0) return {};
    }
    while (anfang > 0 && IstNamenszeichen(text[anfang - 1]))
        --anfang;
    return text.substr(anfang, ende - anfang);
}

// The operand behind position `anfang`, the same way; a group that does not close runs
// to the end of the text, as the reader closes it there.
std::string_view OperandDahinter(std::string_view text, std::size_t anfang) {
    while (anfang < text.size() && IstLeer(text[anfang]))
        ++anfang;
    std::size_t ende = anfang;
    while (ende < text.size() && IstNamenszeichen(text[ende]))
        ++ende;
    if (ende < text.size() && text[ende] == '(') {
        int tiefe = 0;
        do {
            if (text[ende] == '(') ++tiefe;
            if (text[ende] == ')') --tiefe;
            ++ende;
        } while (tiefe > 0 && ende < text.size());
    }
    return text.substr(anfang, ende - anfang);
}

// Whether the operand can stand as the base of a power without parentheses.
bool IstEinfacheBasis(std::string_view operand) {
    return operand.back() == ')' || std::all_of(operand.begin(), operand.end(), IstBuchstabe) ||
           std::all_of(operand.begin(), operand.end(), IstZiffer);
}

// The signs that the reader drops although they mean something: ² and ³ (a power), ·
// and × (a product), √ (a root).
struct TZeichen {
    std::string_view Text;
    char Art; // 'h' a power of the operand before, 'm' a product, 'w' a root of the one after
    const char* Hochzahl;
};
constexpr TZeichen Zeichen[] = {
    {"\u00b2", 'h', "2"},     {"\u00b3", 'h', "3"},     {"\u00b7", 'm', nullptr},
    {"\u00d7", 'm', nullptr}, {"\u221a", 'w', nullptr},
};

std::optional<THinweis> ZeichenHinweis(std::string_view text, std::size_t i, const TZeichen& z) {
    const std::string_view davor = OperandDavor(text, i);
    const std::string_view dahinter = OperandDahinter(text, i + z.Text.size());
    std::string stelle, gelesen, statt;
    switch (z.Art) {
    case 'h':
        if (davor.empty()) return std::nullopt;
        stelle = std::string(davor) + std::string(z.Text);
        gelesen = davor;
        statt = std::string(davor) + "^" + z.Hochzahl;
        break;
    case 'm':
        if (davor.empty() || dahinter.empty()) return std::nullopt;
        stelle = std::string(davor) + std::string(z.Text) + std::string(dahinter);
        gelesen = std::string(davor) + std::string(dahinter);
        statt = std::string(davor) + "*" + std::string(dahinter);
        break;
    default:
        if (dahinter.empty()) return std::nullopt;
        stelle = std::string(z.Text) + std::string(dahinter);
        gelesen = dahinter;
        statt = IstEinfacheBasis(dahinter) ? std::string(dahinter) : "(" + gelesen + ")";
        statt += "^(1/2)";
        break;
    }
    return THinweis{stelle, Zitat(stelle) + " wird als " + gelesen + " gelesen; schreiben Sie " +
                                statt + "."};
}

// The fraction that a decimal text "ganz.teil" stands for, reduced: 0.5 gives 1/2,
// 2.0 gives 2. Empty when the digits are too many to reckon with exactly.
std::string Bruch(std::string_view ganz, std::string_view teil) {
    if (ganz.size() + teil.size() > 18) return {};
    std::uint64_t zaehler = 0, nenner = 1;
    for (char c : ganz)
        zaehler = zaehler * 10 + static_cast<std::uint64_t>(c - '0');
    for (char c : teil) {
        zaehler = zaehler * 10 + static_cast<std::uint64_t>(c - '0');
        nenner *= 10;
    }
    const std::uint64_t teiler = std::gcd(zaehler, nenner);
    zaehler /= teiler;
    nenner /= teiler;
    if (nenner == 1) return std::to_string(zaehler);
    return std::to_string(zaehler) + "/" + std::to_string(nenner);
}

// A number with a point or comma in it, from `anfang` to `ende`: the reader drops the
// separators and reads the digits as one whole number.
THinweis ZahlHinweis(std::string_view text, std::size_t anfang, std::size_t ende) {
    const std::string_view zahl = text.substr(anfang, ende - anfang);
    std::string gelesen;
    std::size_t punkte = 0, kommas = 0;
    for (char c : zahl) {
        if (c == '.')
            ++punkte;
        else if (c == ',')
            ++kommas;
        else
            gelesen += c;
    }
    const std::string zitat = Zitat(zahl) + " ";
    const std::string lesart = "(gelesen: " + gelesen + ")";
    if (punkte + kommas > 1) {
        const char* wer = kommas == 0   ? "Die Punkte in "
                          : punkte == 0 ? "Die Kommas in "
                                        : "Punkt und Komma in ";
        return {std::string(zahl), wer + zitat + "werden überlesen " + lesart + "."};
    }
    std::string satz =
        (punkte ? "Der Punkt in " : "Das Komma in ") + zitat + "wird überlesen " + lesart;
    const std::size_t trenner = zahl.find_first_of(".,");
    std::string bruch = Bruch(zahl.substr(0, trenner), zahl.substr(trenner + 1));
    if (bruch.empty()) return {std::string(zahl), satz + "."};
    // Next to a power, a quotient or a name the fraction needs its parentheses.
    std::size_t vorne = anfang;
    while (vorne > 0 && IstLeer(text[vorne - 1]))
        --vorne;
    const char davor = vorne > 0 ? text[vorne - 1] : ' ';
    const char dahinter = ende < text.size() ? text[ende] : ' ';
    if (bruch.find('/') != std::string::npos && (davor == '^' || davor == '/' || dahinter == '^' ||
                                                 dahinter == '(' || IstBuchstabe(dahinter)))
        bruch = "(" + bruch + ")";
    return {std::string(zahl), satz + "; schreiben Sie " + bruch + "."};
}

// The hints for the characters that the reader dropped, in the order of the text.
void ZeichenHinweise(std::string_view text, const TLeseprotokoll& protokoll,
                     std::vector<THinweis>& hinweise) {
    for (const TLesart& l : protokoll.Lesarten) {
        if (l.Art == TLesartArt::Dezimalzahl) {
            hinweise.push_back(ZahlHinweis(text, l.Stelle, l.Stelle + l.Laenge));
            continue;
        }
        if (l.Art != TLesartArt::Ueberlesen) continue;
        const std::string_view zeichen = text.substr(l.Stelle, l.Laenge);
        const TZeichen* z = std::find_if(std::begin(Zeichen), std::end(Zeichen),
                                         [&](auto& k) { return k.Text == zeichen; });
        if (z == std::end(Zeichen)) continue;
        if (std::optional<THinweis> h = ZeichenHinweis(text, l.Stelle, *z)) hinweise.push_back(*h);
    }
}

// ---- Symbols as read ----------------------------------------------------------------

bool IstFunktionsname(std::string_view name) {
    return std::any_of(Funktionen.begin(), Funktionen.end(),
                       [&](const TFunktion& f) { return f.Name == name; });
}

// The names of the functions as a sentence lists them, the last one behind "und".
std::string Funktionsliste() {
    std::string aus;
    for (std::size_t i = 0; i < Funktionen.size(); ++i) {
        if (i > 0) aus += i + 1 == Funktionen.size() ? " und " : ", ";
        aus += Funktionen[i].Name;
    }
    return aus;
}

// Whether an "e" at position i is the exponent part of a number, as in 2e-5 or 1e18.
bool IstExponentTeil(std::string_view text, std::size_t i) {
    if (text[i] != 'e') return false;
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    return j < text.size() && IstZiffer(text[j]);
}

// The symbol's text with a "*" wherever two operands stand side by side: 3x, )( and
// )x, 2( and x( (but not behind a function's name, nor in a number's exponent part).
std::string MitMalpunkten(std::string_view name) {
    std::string aus;
    std::size_t buchstabenAnfang = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0) {
            const char a = name[i - 1];
            const bool funktion =
                IstBuchstabe(a) &&
                IstFunktionsname(name.substr(buchstabenAnfang, i - buchstabenAnfang));
            if ((IstZiffer(a) && ((IstBuchstabe(c) && !IstExponentTeil(name, i)) || c == '(')) ||
                (a == ')' && (c == '(' || IstNamenszeichen(c))) ||
                (IstBuchstabe(a) && c == '(' && !funktion))
                aus += '*';
        }
        if (IstBuchstabe(c) && (i == 0 || !IstBuchstabe(name[i - 1]))) buchstabenAnfang = i;
        aus += c;
    }
    return aus;
}

// A name that looks like a function: what the program writes instead, where it has a
// way.
std::string FunktionsHinweis(std::string_view name, std::string_view argument) {
    std::string a = argument.empty() ? "x" : std::string(argument);
    if (name == "sqrt" || name == "wurzel") {
        if (!IstEinfacheBasis(a)) a = "(" + a + ")";
        return "Wurzeln schreiben Sie als " + a + "^(1/2).";
    }
    if (name == "exp") return "schreiben Sie e^(" + a + ") statt exp(" + a + ").";
    if (name == "log") return "schreiben Sie ln statt log.";
    return "Tirak kennt nur die Funktionen " + Funktionsliste() + ".";
}

// The hint for one symbol leaf, if its name is not what it seems. `davor` holds the
// letters that stand right before it in the cleaned text: the function name that the
// reader took off, as sin of sinh(x).
std::optional<THinweis> SymbolHinweis(const std::string& name, std::string_view davor) {
    const std::string gelesen = Zitat(name) + " wird als ein Symbol gelesen; ";
    std::size_t ziffern = 0;
    while (ziffern < name.size() && IstZiffer(name[ziffern]))
        ++ziffern;
    std::size_t buchstaben = ziffern;
    while (buchstaben < name.size() && IstBuchstabe(name[buchstaben]))
        ++buchstaben;
    const std::size_t klammer = name.find('(');
    if (klammer == std::string::npos) {
        if (ziffern == 0 || buchstaben == ziffern) return std::nullopt;
        std::string text = gelesen + "ein Produkt schreiben Sie " + MitMalpunkten(name);
        // 2e is what is left of 2e-3 in a product, where the minus sign splits. The
        // fraction, not (2e-3): a folded value is written as a whole number, so 2e-3
        // would become 0.
        if (name.substr(ziffern) == "e") {
            const std::string_view zahl = std::string_view(name).substr(0, ziffern);
            const std::size_t stellen = 3;
            const std::string nullen(stellen > zahl.size() ? stellen - zahl.size() : 0, '0');
            const std::string_view ganz =
                zahl.size() > stellen ? zahl.substr(0, zahl.size() - stellen) : "0";
            const std::string teil =
                nullen + std::string(zahl.substr(ganz == "0" ? 0 : ganz.size()));
            if (const std::string bruch = Bruch(ganz, teil); !bruch.empty())
                text += "; eine Zahl wie " + name + "-3 schreiben Sie als Bruch: " + bruch;
        }
        return THinweis{name, text + "."};
    }
    if (name.find("()") != std::string::npos)
        return THinweis{name, gelesen + "prüfen Sie die Klammern."};
    if (ziffern == 0 && klammer == buchstaben && !davor.empty()) {
        const std::string stelle = std::string(davor) + name;
        return THinweis{
            stelle, Zitat(stelle) + " wird als " + std::string(davor) + "(" + name + ") gelesen; " +
                        FunktionsHinweis(std::string(davor) + name.substr(0, klammer), {})};
    }
    // xsin(x): one letter in front of a function, without the product's "*" (a longer
    // name, as in arcsin, is taken for a function of its own).
    for (const TFunktion& funktion : Funktionen)
        if (const std::string_view f = funktion.Name;
            klammer == buchstaben && buchstaben == ziffern + 1 + f.size() &&
            std::string_view(name).substr(klammer - f.size(), f.size()) == f)
            return THinweis{name, gelesen + "ein Produkt schreiben Sie " +
                                      MitMalpunkten(name.substr(0, klammer - f.size())) + "*" +
                                      name.substr(klammer - f.size()) + "."};
    if (ziffern == 0 && klammer == buchstaben && buchstaben >= 2) {
        // The argument, when the name's parentheses enclose the rest of it.
        std::string_view argument;
        int tiefe = 0;
        std::size_t i = klammer;
        for (; i < name.size(); ++i) {
            tiefe += name[i] == '(' ? 1 : name[i] == ')' ? -1 : 0;
            if (tiefe == 0) break;
        }
        if (i + 1 == name.size())
            argument = std::string_view(name).substr(klammer + 1, i - klammer - 1);
        return THinweis{name, gelesen + FunktionsHinweis(name.substr(0, klammer), argument)};
    }
    return THinweis{name, gelesen + "ein Produkt schreiben Sie " + MitMalpunkten(name) + "."};
}

// Where a symbol's hint stands among the others: at the first place where its name
// stands as an operand, which may be inside a symbol or a number that the reader read
// whole, as 2e in (2e-5) or in x(2e-5); there the place is the one of the whole and the
// offset in it.
struct TFundstelle {
    std::size_t Stelle;
    std::size_t Innen = 0;
    std::string Davor; // the function names taken off right before it (sin of sinh(x))
    bool operator<(const TFundstelle& b) const {
        return Stelle != b.Stelle ? Stelle < b.Stelle : Innen < b.Innen;
    }
};

void Vormerken(std::map<std::string_view, TFundstelle>& erste, std::string_view name,
               TFundstelle fund) {
    auto [f, neu] = erste.try_emplace(name, fund);
    if (!neu && fund < f->second) f->second = std::move(fund);
}

// The length of a function name that the reader takes off at `a`, with text left
// behind it before `ende`; 0 when there is none.
std::size_t Funktionslaenge(std::string_view text, std::size_t a, std::size_t ende) {
    for (const TFunktion& f : Funktionen)
        if (text.substr(a, f.Name.size()) == f.Name && a + f.Name.size() < ende)
            return f.Name.size();
    return 0;
}

// The names that stand as operands inside the text of a symbol read whole: behind an
// operator or a "(" in it, a run of letters, digits and parenthesised groups up to the
// next operator or ")", behind the function names that the reader would take off.
void InnereFundstellen(const TLesart& ganzes, const std::map<std::string_view, TFundstelle>& namen,
                       std::map<std::string_view, TFundstelle>& erste) {
    const std::string_view text = ganzes.Gelesen;
    std::vector<std::size_t> partner(text.size(), std::string_view::npos), offen;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') offen.push_back(i);
        if (text[i] == ')' && !offen.empty()) {
            partner[offen.back()] = i;
            offen.pop_back();
        }
    }
    auto IstOperator = [](char c) {
        return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
    };
    for (std::size_t p = 1; p < text.size(); ++p) {
        if ((!IstOperator(text[p - 1]) && text[p - 1] != '(') || IstOperator(text[p]) ||
            text[p] == ')')
            continue;
        std::size_t q = p;
        while (q < text.size()) {
            if (IstNamenszeichen(text[q]))
                ++q;
            else if (text[q] == '(' && partner[q] != std::string_view::npos)
                q = partner[q] + 1;
            else
                break;
        }
        for (std::size_t a = p;;) {
            const auto name = namen.find(text.substr(a, q - a));
            if (name != namen.end())
                Vormerken(erste, name->first,
                          {ganzes.Stelle, a, std::string(text.substr(p, a - p))});
            const std::size_t f = Funktionslaenge(text, a, q);
            if (f == 0) break;
            a += f;
        }
    }
}

// The hints for the symbols that look like more than one, each name once, in the order
// of their places.
void SymbolHinweise(const TLeseprotokoll& protokoll, std::vector<THinweis>& hinweise) {
    // The functions applied without parentheses, by where their operand begins.
    std::unordered_map<std::size_t, const TLesart*> funktionVor;
    for (const TLesart& l : protokoll.Lesarten)
        if (l.Art == TLesartArt::FunktionOhneKlammer) funktionVor.emplace(l.Operand, &l);
    // Each name at the first place where the reader read it.
    std::map<std::string_view, TFundstelle> erste;
    for (const TLesart& l : protokoll.Lesarten) {
        if (l.Art != TLesartArt::Symbol) continue;
        // The names of the functions that the reader took off right before it, outermost
        // first.
        std::vector<std::string_view> namen;
        for (auto f = funktionVor.find(l.Stelle); f != funktionVor.end();
             f = funktionVor.find(f->second->Stelle))
            namen.push_back(f->second->Gelesen);
        std::string davor;
        for (auto n = namen.rbegin(); n != namen.rend(); ++n)
            davor += *n;
        Vormerken(erste, l.Gelesen, {l.Stelle, 0, std::move(davor)});
    }
    const std::map<std::string_view, TFundstelle> gelesen = erste;
    for (const TLesart& l : protokoll.Lesarten) {
        if (l.Art == TLesartArt::Symbol && l.Gelesen.find('(') != std::string::npos)
            InnereFundstellen(l, gelesen, erste);
        if (l.Art == TLesartArt::Exponentzahl) {
            const std::string_view mantisse =
                std::string_view(l.Gelesen).substr(0, l.Gelesen.find_first_of("+-", 1));
            if (const auto name = gelesen.find(mantisse); name != gelesen.end())
                Vormerken(erste, name->first, {l.Stelle, 0, {}});
        }
    }
    std::vector<std::pair<std::string_view, const TFundstelle*>> folge;
    for (const auto& [name, fund] : erste)
        folge.emplace_back(name, &fund);
    std::stable_sort(folge.begin(), folge.end(),
                     [](const auto& a, const auto& b) { return *a.second < *b.second; });
    for (const auto& [name, fund] : folge)
        if (std::optional<THinweis> h = SymbolHinweis(std::string(name), fund->Davor))
            hinweise.push_back(std::move(*h));
}

// Appends the hints for spots that the list has no hint for yet: a spot that occurs
// twice, or in both texts of a check, is told once.
void Dazu(std::vector<THinweis>& hinweise, std::vector<THinweis> neue) {
    std::set<std::string> stellen;
    for (const THinweis& h : hinweise)
        stellen.insert(h.Stelle);
    for (THinweis& h : neue)
        if (stellen.insert(h.Stelle).second) hinweise.push_back(std::move(h));
}

// The term as read under a command's guard, as the commands read it, and the reader's
// records; nullptr when the reader rejects the text or the text is too large to read,
// which its command tells on its own.
TermZeiger Gelesen(std::string& text, TLeseprotokoll& protokoll) {
    try {
        const TBefehlsschutz schutz(text, "der Term");
        return TermEinlesen(text, &protokoll);
    } catch (const TermZuGross&) {
        return nullptr;
    } catch (const Gleitkommaueberlauf&) {
        return nullptr;
    }
}

// The reading of a text as a command's value would keep it, and the term as read into
// `term` (nullptr when the text cannot be read).
TLesung GelesenMitProtokoll(std::string_view text, TermZeiger& term) {
    TLesung lesung;
    lesung.Eingabe = Kleinschreibung(std::string(text));
    std::string gelesen = lesung.Eingabe;
    term = Gelesen(gelesen, lesung.Protokoll);
    lesung.Gelesen = term != nullptr;
    return lesung;
}

} // namespace

std::vector<THinweis> Lesehinweise(std::string_view text) {
    TermZeiger term;
    return Lesehinweise(GelesenMitProtokoll(text, term));
}

namespace {

// What the school notation cannot express, by the text it was written as.
std::string UnbekanntHinweis(std::string_view text) {
    const std::string kennt =
        "Tirak kennt die Funktionen " + Funktionsliste() + ", dazu e^(…), sqrt(…) und exp(…).";
    if (text == "|") return "Beträge |…| kann Tirak nicht rechnen; " + kennt;
    if (text == "!") return "Fakultäten kann Tirak nicht rechnen.";
    if (text == "log" || text == "lg" || text == "lb")
        return "„" + std::string(text) +
               "“ kennt Tirak nicht; für den natürlichen Logarithmus "
               "schreiben Sie ln. " +
               kennt;
    if (text.find("^-1") != std::string_view::npos ||
        text.find("\u207b\u00b9") != std::string_view::npos)
        return "„" + std::string(text) + "“ ist eine Umkehrfunktion, die Tirak nicht kennt. " +
               kennt;
    if (!text.empty() && IstBuchstabe(text[0]))
        return "„" + std::string(text) + "“ kennt Tirak nicht. " + kennt;
    return "„" + std::string(text) + "“ kann Tirak nicht lesen.";
}

// The hints of a reading as in an exercise book: the texts that can be meant two ways,
// with the other reading, and what Tirak cannot express. The plain readings (3x as
// 3*x) need none: the preview and the protocol show them.
std::vector<THinweis> HeftHinweise(const TLesung& lesung) {
    std::vector<THinweis> hinweise;
    for (const THeftLesart& l : lesung.Heft) {
        if (l.Art == THeftArt::Mehrdeutig)
            hinweise.push_back({l.Text, "„" + l.Text + "“ liest Tirak als " + l.Gelesen + "; für " +
                                            l.Anders + " schreiben Sie " + l.Anders + "."});
        else if (l.Art == THeftArt::Unbekannt)
            hinweise.push_back({l.Text, UnbekanntHinweis(l.Text)});
    }
    return hinweise;
}

} // namespace

std::vector<THinweis> Lesehinweise(const TLesung& lesung) {
    if (lesung.WieImHeft) return HeftHinweise(lesung);
    std::vector<THinweis> alle, hinweise;
    ZeichenHinweise(lesung.Eingabe, lesung.Protokoll, alle);
    if (lesung.Gelesen) SymbolHinweise(lesung.Protokoll, alle);
    Dazu(hinweise, std::move(alle));
    return hinweise;
}

std::vector<THinweis> PruefHinweise(std::string_view termText, std::string_view ableitungText,
                                    const std::string& variable) {
    // Texts too large for the check give the hints of their text alone.
    const TKnotenGrenze lesen("der Term", PruefLeseKnoten);
    TermZeiger t, a;
    const TLesung term = GelesenMitProtokoll(termText, t);
    const TLesung ableitung = GelesenMitProtokoll(ableitungText, a);
    if (!t || !a) return PruefHinweise(term, ableitung, {}, {});
    return PruefHinweise(term, ableitung, TermSymbole(t.get(), variable),
                         TermSymbole(a.get(), variable));
}

std::vector<THinweis> PruefHinweise(const TLesung& term, const TLesung& ableitung,
                                    const std::vector<std::string>& imTerm,
                                    const std::vector<std::string>& inAbleitung) {
    std::vector<THinweis> hinweise = Lesehinweise(term);
    Dazu(hinweise, Lesehinweise(ableitung));
    if (!term.Gelesen || !ableitung.Gelesen) return hinweise;
    for (const std::string& name : inAbleitung) {
        const bool bekannt = std::find(imTerm.begin(), imTerm.end(), name) != imTerm.end() ||
                             std::any_of(hinweise.begin(), hinweise.end(),
                                         [&](const THinweis& h) { return h.Stelle == name; });
        if (!bekannt)
            hinweise.push_back({name, Zitat(name) + " kommt im Term nicht vor; eine Ableitung "
                                                    "enthält kein neues Symbol."});
    }
    return hinweise;
}

namespace {

bool IstRechenzeichen(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

// The text with the blanks dropped and brackets and braces read as parentheses, as the
// reader's cleaning reads them.
std::string Bereinigt(std::string_view text) {
    std::string s;
    for (char c : text) {
        if (IstLeer(c)) continue;
        s += c == '[' || c == '{' ? '(' : c == ']' || c == '}' ? ')' : c;
    }
    return s;
}

} // namespace

std::optional<THinweis> Ablehnungshinweis(std::string_view text) {
    const std::string s = Bereinigt(text);
    if (s.empty()) return std::nullopt;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const char op = s[i], vz = s[i + 1];
        if ((op == '^' || op == '*' || op == '/') && (vz == '-' || vz == '+')) {
            const std::string_view operand = OperandDahinter(s, i + 2);
            if (operand.empty()) break; // an operator at the end, told below
            const std::string basis(OperandDavor(s, i));
            const std::string geschrieben = basis + s.substr(i, 2) + std::string(operand);
            const std::string richtig = basis + op + "(" + vz + std::string(operand) + ")";
            return THinweis{geschrieben,
                            (op == '^' ? std::string("Ein Exponent mit Vorzeichen")
                                       : "Ein Vorzeichen hinter „" + std::string(1, op) + "“") +
                                " braucht Klammern: " + richtig + " statt " + geschrieben + "."};
        }
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (!IstRechenzeichen(c)) continue;
        const char davor = i > 0 ? s[i - 1] : '(';
        const char dahinter = i + 1 < s.size() ? s[i + 1] : ')';
        const std::string zeichen = Zitat(std::string(1, c));
        if (dahinter == ')')
            return THinweis{s.substr(i, 1), (i + 1 == s.size() ? "Hinter " + zeichen + " am Ende"
                                                               : "Hinter " + zeichen + " vor „)“") +
                                                std::string(" fehlt ein Operand.")};
        if (c != '+' && c != '-' && davor == '(')
            return THinweis{s.substr(i, 1), "Vor " + zeichen +
                                                (i == 0 ? " am Anfang" : " hinter „(“") +
                                                " fehlt ein Operand."};
        if (IstRechenzeichen(dahinter) && dahinter != '+' && dahinter != '-')
            return THinweis{
                s.substr(i, 2),
                "Zwischen " + zeichen + " und " + Zitat(std::string(1, dahinter)) +
                    " fehlt ein Operand" +
                    (c == '*' && dahinter == '*' ? "; eine Potenz schreiben Sie mit ^." : ".")};
    }
    // The reader adds the parentheses that lack, at the text's start or end; what it
    // cannot mend is a pair with nothing in it.
    if (s.find("()") != std::string::npos)
        return THinweis{"()", "Zwischen den Klammern „()“ fehlt ein Term."};
    if (s.back() == '(') return THinweis{"(", "Hinter der „(“ am Ende fehlt ein Term."};
    if (s.find_first_not_of("()") == std::string::npos)
        return THinweis{s, "In den Klammern fehlt ein Term."};
    return std::nullopt;
}

std::string MitHinweisen(std::string zeile, const std::vector<std::string>& hinweise) {
    for (const std::string& h : hinweise)
        zeile += " Hinweis: " + h;
    return zeile;
}

std::vector<std::string> HinweisTexte(const std::vector<THinweis>& hinweise) {
    std::vector<std::string> texte;
    for (const THinweis& h : hinweise)
        texte.push_back(h.Text);
    return texte;
}
