#include "Hinweise.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Grenzen.h"
#include "Kleinschreibung.h"
#include "Protokoll.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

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

void ZeichenHinweise(std::string_view text, std::vector<THinweis>& hinweise) {
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if ((c == '.' || c == ',') && i + 1 < text.size() && IstZiffer(text[i + 1])) {
            std::size_t anfang = i, ende = i;
            auto teil = [](char z) { return IstZiffer(z) || z == '.' || z == ','; };
            while (anfang > 0 && teil(text[anfang - 1]))
                --anfang;
            while (ende < text.size() && teil(text[ende]))
                ++ende;
            // A trailing separator is no decimal.
            while (text[ende - 1] == '.' || text[ende - 1] == ',')
                --ende;
            hinweise.push_back(ZahlHinweis(text, anfang, ende));
            i = ende;
            continue;
        }
        const TZeichen* z = std::find_if(std::begin(Zeichen), std::end(Zeichen), [&](auto& k) {
            return text.substr(i, k.Text.size()) == k.Text;
        });
        if (z == std::end(Zeichen)) {
            ++i;
            continue;
        }
        if (std::optional<THinweis> h = ZeichenHinweis(text, i, *z)) hinweise.push_back(*h);
        i += z->Text.size();
    }
}

// ---- Symbols as read ----------------------------------------------------------------

bool IstFunktionsname(std::string_view name) {
    return name == "sin" || name == "cos" || name == "tan" || name == "ln";
}

// Whether an "e" at position i is the exponent part of a number, as in 2e-5 or 1e18.
bool IstExponentTeil(std::string_view text, std::size_t i) {
    if (text[i] != 'e') return false;
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    return j < text.size() && IstZiffer(text[j]);
}

// The symbol's text with a "*" wherever two operands stand side by side: 3x, )( and
// )x, 2( and x( (but not behind sin, cos, tan or ln, nor in a number's exponent part).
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
    return "Tirak kennt nur die Funktionen sin, cos, tan und ln.";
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
    for (std::string_view f : {"sin", "cos", "tan", "ln"})
        if (klammer == buchstaben && buchstaben == ziffern + 1 + f.size() &&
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

// The symbol leaves of a term, each name once, in the order in which they are met.
std::vector<std::string> Symbolnamen(const TWurzel* term) {
    std::vector<std::string> namen;
    std::set<std::string_view> gesehen;
    std::vector<const TWurzel*> offen{term};
    while (!offen.empty()) {
        const TWurzel* k = offen.back();
        offen.pop_back();
        if (k->Art == 'K' && gesehen.insert(k->Wert.Text()).second)
            namen.emplace_back(k->Wert.Text());
        std::size_t anfang = offen.size();
        for (const TWurzel* s = k->Sohn; s; s = s->Bruder)
            offen.push_back(s);
        std::reverse(offen.begin() + static_cast<std::ptrdiff_t>(anfang), offen.end());
    }
    return namen;
}

// Where a symbol first stands in the cleaned text, and the function names that the
// reader took off in front of it there (sin of sinh(x)).
struct TFundstelle {
    std::size_t Stelle;
    std::string_view Davor;
};

// The length of a function name that the reader takes off at `a`, with text left
// behind it before `ende`; 0 when there is none.
std::size_t Funktionslaenge(std::string_view text, std::size_t a, std::size_t ende) {
    if (text.substr(a, 2) == "ln" && a + 2 < ende) return 2;
    if (IstFunktionsname(text.substr(a, 3)) && a + 3 < ende) return 3;
    return 0;
}

// A leaf stands in the cleaned text as an operand: behind an operator, a "(" or the
// start, a run of letters, digits and parenthesised groups up to the next operator or
// ")" (behind function names that the reader takes off). One walk over the text finds
// the first place of every name, jumping over groups by their partners, so that it
// stays linear for deep nestings and many symbols.
std::unordered_map<std::string_view, TFundstelle>
Fundstellen(std::string_view text, const std::vector<std::string>& namen) {
    std::unordered_map<std::string_view, TFundstelle> aus;
    std::unordered_set<std::string_view> gesucht(namen.begin(), namen.end());
    std::unordered_set<std::size_t> laengen;
    for (const std::string& name : namen)
        laengen.insert(name.size());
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
    for (std::size_t p = 0; p < text.size(); ++p) {
        if ((p > 0 && !IstOperator(text[p - 1]) && text[p - 1] != '(') || IstOperator(text[p]) ||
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
            const std::string_view stueck = text.substr(a, q - a);
            if (laengen.count(stueck.size()) && gesucht.count(stueck))
                aus.try_emplace(stueck, TFundstelle{a, text.substr(p, a - p)});
            const std::size_t f = Funktionslaenge(text, a, q);
            if (f == 0) break;
            a += f;
        }
    }
    return aus;
}

void SymbolHinweise(const std::string& gereinigt, const TWurzel* term,
                    std::vector<THinweis>& hinweise) {
    const std::vector<std::string> namen = Symbolnamen(term);
    const auto fundstellen = Fundstellen(gereinigt, namen);
    std::vector<std::pair<std::size_t, THinweis>> gefunden;
    for (const std::string& name : namen) {
        const auto f = fundstellen.find(name);
        const TFundstelle fund =
            f == fundstellen.end() ? TFundstelle{std::string::npos, {}} : f->second;
        if (std::optional<THinweis> h = SymbolHinweis(name, fund.Davor))
            gefunden.emplace_back(fund.Stelle, std::move(*h));
    }
    std::stable_sort(gefunden.begin(), gefunden.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [stelle, h] : gefunden)
        hinweise.push_back(std::move(h));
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

// The term as read, on the commands' road; nullptr when the reader rejects the text or
// the text is too large to read, which its command tells on its own.
TermZeiger Gelesen(std::string& text) {
    try {
        std::optional<TBefehlsterme> terme = BefehlsTermeBilden(text, {}, TBefehlsweg::Lesen);
        return terme ? std::move(terme->Term) : nullptr;
    } catch (const TermZuGross&) {
        return nullptr;
    } catch (const Gleitkommaueberlauf&) {
        return nullptr;
    }
}

// The reading hints of a text, and the term as read into `term` (nullptr when the text
// cannot be read).
std::vector<THinweis> Lesehinweise(std::string_view text, TermZeiger& term) {
    std::string klein = Kleinschreibung(std::string(text));
    std::vector<THinweis> alle, hinweise;
    ZeichenHinweise(klein, alle);
    term = Gelesen(klein);
    if (term) SymbolHinweise(klein, term.get(), alle);
    Dazu(hinweise, std::move(alle));
    return hinweise;
}

} // namespace

std::vector<THinweis> Lesehinweise(std::string_view text) {
    TermZeiger term;
    return Lesehinweise(text, term);
}

std::vector<THinweis> PruefHinweise(std::string_view termText, std::string_view ableitungText,
                                    const std::string& variable) {
    // Texts too large for the check give the hints of their text alone.
    const TKnotenGrenze lesen("der Term", PruefLeseKnoten);
    TermZeiger t, a;
    std::vector<THinweis> hinweise = Lesehinweise(termText, t);
    Dazu(hinweise, Lesehinweise(ableitungText, a));
    if (!t || !a) return hinweise;
    const std::vector<std::string> imTerm = TermSymbole(t.get(), variable);
    for (const std::string& name : TermSymbole(a.get(), variable)) {
        const bool bekannt = std::find(imTerm.begin(), imTerm.end(), name) != imTerm.end() ||
                             std::any_of(hinweise.begin(), hinweise.end(),
                                         [&](const THinweis& h) { return h.Stelle == name; });
        if (!bekannt)
            hinweise.push_back({name, Zitat(name) + " kommt im Term nicht vor; eine Ableitung "
                                                    "enthält kein neues Symbol."});
    }
    return hinweise;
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
