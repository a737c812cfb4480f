// The exercises are drawn from a small grammar of textbook terms for each topic and
// level, then kept only when the engine agrees: the term read and simplified still has
// the topic's shape at the top (so the Rechenweg's first step is the topic's rule), it
// and its derivative are defined on most of [-10, 10] or on all of it right of 0, and
// the derivative's school form is short enough for its level.
#include "Aufgaben.h"

#include "Befehl.h"
#include "Formeltext.h"
#include "Funktionen.h"
#include "Knotengrenze.h"
#include "Rechenweg.h"
#include "Schulform.h"
#include "Wert.h"
#include "Zahlen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <set>

namespace {

// The topics of one rule are named by it (the rule table's names are literals, so
// their views end in a 0); the others here.
const char* const Namen[] = {
    "Potenz- und Summenregel",     nullptr,   nullptr, nullptr, nullptr, "e- und ln-Funktion",
    "Trigonometrische Funktionen", "Gemischt"};
constexpr TRegel ThemenRegeln[] = {TRegel::Faktorregel, TRegel::Produktregel,
                                   TRegel::Quotientenregel, TRegel::Kettenregel};

// The draws of one set. The numbers come straight from the 64-bit engine, whose
// sequence the standard fixes, so a seed gives the same set with every library.
class TWuerfel {
  public:
    explicit TWuerfel(std::uint64_t saat) : z_(saat) {}
    int Zahl(int von, int bis) {
        return von + static_cast<int>(z_() % static_cast<std::uint64_t>(bis - von + 1));
    }
    bool Muenze() { return Zahl(0, 1) == 1; }
    template <class T> const T& Wahl(const std::vector<T>& aus) {
        return aus[static_cast<std::size_t>(Zahl(0, static_cast<int>(aus.size()) - 1))];
    }

  private:
    std::mt19937_64 z_;
};

// Whether a text holds an operator outside of its parentheses ("-" leading is none).
bool HatOperator(const std::string& s, std::string_view ops) {
    int tiefe = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '(') ++tiefe;
        if (s[i] == ')') --tiefe;
        if (tiefe == 0 && i > 0 && ops.find(s[i]) != std::string_view::npos) return true;
    }
    return false;
}
// A numerator, denominator or base in parentheses only where it needs them.
std::string Geklammert(const std::string& s, std::string_view ops = "+-*/^") {
    return HatOperator(s, ops) ? "(" + s + ")" : s;
}

// The draws of one exercise: its level decides the sizes of coefficients and the
// exponents on offer.
class TBauer {
  public:
    TBauer(TWuerfel& w, int stufe) : w_(w), stufe_(stufe) {}

    int Koeffizient() { return w_.Zahl(2, stufe_ == 1 ? 5 : stufe_ == 2 ? 9 : 12); }
    int Summand() { return w_.Zahl(1, 9); }

    // An exponent of x: whole at level 1, also 1/2 and negative ones above.
    std::string Exponent() {
        static const std::vector<std::string> eins = {"2", "3", "4", "5"};
        static const std::vector<std::string> zwei = {"2", "3", "4", "5", "6", "1/2", "-1", "-2"};
        static const std::vector<std::string> drei = {"2",   "3",   "4",  "5",  "6",  "7",   "8",
                                                      "1/2", "3/2", "-1", "-2", "-3", "-1/2"};
        return w_.Wahl(stufe_ == 1 ? eins : stufe_ == 2 ? zwei : drei);
    }

    // c*x^e as a class writes it: "3*x^2", "x^(1/2)", "2/x^3", "1/x"; c = 1 left out.
    static std::string Monom(int c, const std::string& e) {
        const std::string k = c == 1 ? "" : std::to_string(c);
        if (e == "1") return k.empty() ? "x" : k + "*x";
        if (e == "0") return std::to_string(c);
        if (e[0] == '-') {
            const std::string n = e.substr(1);
            const std::string zaehler = k.empty() ? "1" : k;
            if (n == "1") return zaehler + "/x";
            return zaehler + "/x^" + Hoch(n);
        }
        return (k.empty() ? "" : k + "*") + "x^" + Hoch(e);
    }
    static std::string Hoch(const std::string& e) {
        return e.find('/') == std::string::npos ? e : "(" + e + ")";
    }
    // A power of x with a drawn exponent, no coefficient.
    std::string Potenz() { return Monom(1, Exponent()); }
    // One that is no fraction, for a factor of a product.
    std::string PositivePotenz() {
        std::string e = Exponent();
        while (e[0] == '-')
            e = Exponent();
        return Monom(1, e);
    }

    // Summands joined by their signs; the first stays positive.
    std::string Summe(const std::vector<std::string>& glieder) {
        std::string s = glieder.front();
        for (std::size_t i = 1; i < glieder.size(); ++i)
            s += (w_.Muenze() ? "+" : "-") + glieder[i];
        return s;
    }

    // k*x+m, k*x-m, x+m: an inner function of the first degree.
    std::string Linear() {
        const int k = w_.Zahl(1, stufe_ == 1 ? 5 : 9);
        return Monom(k, "1") + (w_.Muenze() ? "+" : "-") + std::to_string(Summand());
    }
    // A quadratic with no zero: x^2+m, k*x^2+m, x^2+k*x+m with k^2 < 4m.
    std::string Positiv() {
        const int m = Summand();
        switch (w_.Zahl(0, 2)) {
        case 0: return "x^2+" + std::to_string(m);
        case 1: return Monom(Koeffizient(), "2") + "+" + std::to_string(m);
        default: {
            int k = w_.Zahl(1, 5);
            while (k * k >= 4 * m)
                --k;
            if (k == 0) return "x^2+" + std::to_string(m);
            return "x^2" + std::string(w_.Muenze() ? "+" : "-") + Monom(k, "1") + "+" +
                   std::to_string(m);
        }
        }
    }
    // A quadratic that may have zeros, or a polynomial of the third degree.
    std::string Polynom() {
        if (w_.Muenze()) return Positiv();
        return Summe({Monom(w_.Zahl(1, 3), std::to_string(w_.Zahl(2, 3))), Monom(Summand(), "1"),
                      std::to_string(Summand())});
    }
    // An inner function that is not x itself.
    std::string Innen() {
        if (stufe_ == 1) return w_.Muenze() ? Linear() : Monom(Koeffizient(), "1");
        switch (w_.Zahl(0, 3)) {
        case 0: return Linear();
        case 1: return Polynom();
        case 2: return Monom(w_.Zahl(1, 3), std::to_string(w_.Zahl(2, 4)));
        default: return Monom(Koeffizient(), "1");
        }
    }
    // A function of x without coefficient for the factors of products and quotients.
    std::string Grundfunktion() {
        std::vector<std::string> f = {Aufruf(funktion::Sinus, "x"), Aufruf(funktion::Kosinus, "x"),
                                      "e^x", Aufruf(funktion::Logarithmus, "x")};
        if (stufe_ > 1) {
            f.push_back(Aufruf(funktion::Tangens, "x"));
            f.push_back("x^(1/2)");
        }
        return w_.Wahl(f);
    }
    // A function of an inner function, the chain rule's shapes.
    std::string Verkettet() {
        const std::string u = Innen();
        switch (w_.Zahl(0, stufe_ == 1 ? 3 : 5)) {
        case 0:
            return "(" +
                   (stufe_ == 1   ? Linear()
                    : w_.Muenze() ? Linear()
                                  : Polynom()) +
                   ")^" + std::to_string(w_.Zahl(2, stufe_ == 1 ? 5 : 6));
        case 1: return Aufruf(funktion::Sinus, u);
        case 2: return Aufruf(funktion::Kosinus, u);
        case 3: return "e^(" + u + ")";
        case 4: return Aufruf(funktion::Logarithmus, Positiv());
        // Not ^(-1/2): a textbook writes that as a quotient, which the Rechenweg derives
        // by the quotient rule.
        default: return "(" + Positiv() + ")^(1/2)";
        }
    }
    // Two or three rules deep: a chain around a chain, or around a sum of functions.
    std::string Geschachtelt() {
        const std::vector<std::string> innen = {Aufruf(funktion::Sinus, "x"),
                                                Aufruf(funktion::Kosinus, "x"), "e^x", Verkettet(),
                                                "x^2+" + Grundfunktion()};
        const std::string u = w_.Wahl(innen);
        switch (w_.Zahl(0, 4)) {
        case 0:
            // A power of a power is one power: its base is a function instead.
            return Geklammert(HatOperator(u, "^") ? Aufruf(funktion::Sinus, Innen()) : u) + "^" +
                   std::to_string(w_.Zahl(2, 4));
        case 1: return Aufruf(funktion::Sinus, u);
        case 2: return Aufruf(funktion::Kosinus, u);
        case 3: return "e^(" + u + ")";
        default: return "(" + u + "+" + std::to_string(w_.Zahl(3, 9)) + ")^(1/2)";
        }
    }

    std::string PotenzSumme() {
        const std::size_t anzahl = static_cast<std::size_t>(w_.Zahl(2, stufe_ == 3 ? 4 : 3));
        // By falling degree, as a class writes a polynomial.
        std::map<double, std::string, std::greater<>> exponenten;
        while (exponenten.size() < anzahl) {
            const std::string e = stufe_ == 1 ? std::to_string(w_.Zahl(1, 5)) : Exponent();
            const std::size_t bruch = e.find('/');
            const double wert = bruch == std::string::npos ? std::stod(e)
                                                           : std::stod(e.substr(0, bruch)) /
                                                                 std::stod(e.substr(bruch + 1));
            exponenten.emplace(wert, e);
        }
        std::vector<std::string> glieder;
        for (const auto& [wert, e] : exponenten)
            glieder.push_back(Monom(w_.Muenze() ? 1 : Koeffizient(), e));
        if (w_.Muenze()) glieder.push_back(std::to_string(Summand()));
        return Summe(glieder);
    }
    std::string Faktor() {
        // One rule on one power leaves little to vary: level 1 takes factors up to 9.
        const std::string k = std::to_string(stufe_ == 1 ? w_.Zahl(2, 9) : Koeffizient());
        if (stufe_ == 1) {
            switch (w_.Zahl(0, 3)) {
            case 0: return k + "*x";
            case 1:
            case 2: return k + "*x^" + std::to_string(w_.Zahl(2, 6));
            default: return k + "*" + Grundfunktion();
            }
        }
        if (stufe_ == 3) {
            // The factor before a chain, or before a chain of chains.
            switch (w_.Zahl(0, 3)) {
            case 0: return Monom(Koeffizient(), Exponent());
            case 1: return k + "*" + Geklammert(Geschachtelt(), "+-*/");
            default: return k + "*" + Geklammert(Verkettet(), "+-*/");
            }
        }
        switch (w_.Zahl(0, 3)) {
        case 0: return Monom(Koeffizient(), Exponent());
        case 1: return "x^" + std::to_string(w_.Zahl(2, 6)) + "/" + k;
        case 2: return k + "*" + Grundfunktion();
        default: return k + "*(" + Polynom() + ")";
        }
    }
    std::string Produkt() {
        if (stufe_ == 1) {
            const std::string rechts = Grundfunktion();
            std::string links = rechts;
            while (links == rechts)
                links = w_.Wahl(std::vector<std::string>{
                    Monom(1, std::to_string(w_.Zahl(1, 4))),
                    "(x" + std::string(w_.Muenze() ? "+" : "-") + std::to_string(Summand()) + ")",
                    Grundfunktion()});
            return links + "*" + rechts;
        }
        const std::string links = w_.Wahl(std::vector<std::string>{
            PositivePotenz(), "(" + Linear() + ")", Monom(Koeffizient(), "2")});
        const std::string rechts = stufe_ == 3 ? Verkettet() : Grundfunktion();
        return links + "*" + rechts;
    }
    std::string Quotient() {
        if (stufe_ == 1) {
            const std::string oben =
                // A numerator c*x would be a constant factor before x/(...) in school form.
                w_.Muenze() ? Linear() : Monom(1, std::to_string(w_.Zahl(1, 2)));
            return Geklammert(oben, "+-") + "/(" + Linear() + ")";
        }
        const std::string oben =
            stufe_ == 2
                ? w_.Wahl(std::vector<std::string>{Grundfunktion(), Potenz(), Polynom()})
                : w_.Wahl(std::vector<std::string>{Verkettet(), Polynom(), Grundfunktion()});
        const std::string unten = w_.Wahl(std::vector<std::string>{
            "x", Linear(), Positiv(), Grundfunktion() + "+" + std::to_string(w_.Zahl(2, 5))});
        return Geklammert(oben, "+-") + "/" + Geklammert(unten, "+-*/");
    }
    std::string Kette() { return stufe_ == 3 && w_.Zahl(0, 3) > 0 ? Geschachtelt() : Verkettet(); }
    std::string ExpLn() {
        if (stufe_ == 1)
            return w_.Muenze() ? "e^(" + Innen() + ")"
                               : Aufruf(funktion::Logarithmus,
                                        Monom(1, "2") + "+" + std::to_string(Summand()));
        const std::string u =
            stufe_ == 2
                ? Innen()
                : w_.Wahl(std::vector<std::string>{Aufruf(funktion::Sinus, "x"),
                                                   Aufruf(funktion::Kosinus, Linear()), Verkettet(),
                                                   "x^2+" + Grundfunktion(), Innen()});
        if (w_.Muenze()) return "e^(" + u + ")";
        const std::vector<std::string> positiv = {Positiv(), "e^x+" + std::to_string(Summand()),
                                                  Aufruf(funktion::Sinus, Linear()) + "+" +
                                                      std::to_string(w_.Zahl(2, 5)),
                                                  "(" + Positiv() + ")^(1/2)"};
        return Aufruf(funktion::Logarithmus, stufe_ == 2 ? Positiv() : w_.Wahl(positiv));
    }
    std::string Trigonometrie() {
        // At the first level the first of the trigonometric functions takes the place
        // of the last.
        std::vector<std::string> funktionen;
        for (const TFunktion& w : Funktionen)
            if (w.Winkelfunktion) funktionen.emplace_back(w.Name);
        if (stufe_ == 1) funktionen.back() = funktionen.front();
        const std::string f = w_.Wahl(funktionen);
        std::string u;
        if (stufe_ == 1)
            u = Innen();
        else if (stufe_ == 2)
            u = w_.Wahl(std::vector<std::string>{Innen(), "x^(1/2)", Monom(1, "2")});
        else
            u = w_.Wahl(std::vector<std::string>{
                Verkettet(), "x^2+" + Grundfunktion(),
                "x*" + w_.Wahl(std::vector<std::string>{Aufruf(funktion::Sinus, "x"),
                                                        Aufruf(funktion::Kosinus, "x"), "e^x",
                                                        Aufruf(funktion::Logarithmus, "x")}),
                Innen()});
        return f + "(" + u + ")";
    }

    std::string Term(TThema thema) {
        switch (thema) {
        case TThema::PotenzSumme: return PotenzSumme();
        case TThema::Faktor: return Faktor();
        case TThema::Produkt: return Produkt();
        case TThema::Quotient: return Quotient();
        case TThema::Kette: return Kette();
        case TThema::ExpLn: return ExpLn();
        case TThema::Trigonometrie:
        case TThema::Gemischt: break;
        }
        return Trigonometrie();
    }

  private:
    TWuerfel& w_;
    int stufe_;
};

bool IstX(const TWurzel* k) {
    return k->Art == 'K' && k->Wert == AufgabenVariable;
}
bool IstE(const TWurzel* k) {
    return k->Art == 'K' && k->Wert == "e";
}

bool HaengtVonXAb(const TWurzel* k) {
    return !JederKnoten(k, [](const TWurzel* n) { return !IstX(n); });
}

// Only powers of x with constant exponents, in sums, products and quotients.
bool NurPotenzen(const TWurzel* k) {
    if (!HaengtVonXAb(k)) return true;
    switch (k->Art) {
    case 'K': return true;
    case '^': return IstX(k->Sohn) && !HaengtVonXAb(k->Sohn->Bruder);
    case '+':
    case '*':
    case '/':
    case 'N':
        for (const TWurzel* o = k->Sohn; o; o = o->Bruder)
            if (!NurPotenzen(o)) return false;
        return true;
    default: return false;
    }
}

bool IstWinkelfunktion(char art) {
    const TFunktion* f = FunktionZuArt(art);
    return f && f->Winkelfunktion;
}

// The top of the simplified term has the shape whose rule the topic teaches.
bool FormPasst(TThema thema, const TWurzel* t) {
    if (!HaengtVonXAb(t)) return false;
    const TWurzel* a = t->Sohn;
    switch (thema) {
    case TThema::PotenzSumme:
        return (t->Art == '+' || (t->Art == '^' && IstX(a))) && NurPotenzen(t);
    case TThema::Faktor:
    case TThema::Produkt: {
        if (t->Art != '*') return false;
        int variabel = 0, konstant = 0;
        for (const TWurzel* f = a; f; f = f->Bruder)
            ++(HaengtVonXAb(f) ? variabel : konstant);
        return thema == TThema::Faktor ? konstant > 0 : konstant == 0 && variabel >= 2;
    }
    case TThema::Quotient: return t->Art == '/' && HaengtVonXAb(a->Bruder);
    case TThema::Kette:
        if (IstFunktion(t->Art)) return !IstX(a);
        if (t->Art != '^') return false;
        if (IstE(a)) return !IstX(a->Bruder);
        return HaengtVonXAb(a) && !IstX(a) && !HaengtVonXAb(a->Bruder);
    case TThema::ExpLn:
        return (t->Art == '^' && IstE(a) && HaengtVonXAb(a->Bruder)) ||
               t->Art == funktion::Logarithmus.Art;
    case TThema::Trigonometrie: return IstWinkelfunktion(t->Art);
    case TThema::Gemischt: return true;
    }
    return false;
}

// The rules of the Rechenweg's first step for an exercise of the topic: the chain rule
// goes by the rule of its outer function where that has a rule of its own.
bool RegelPasst(TThema thema, const TRechenschritt& schritt) {
    auto eine = [&](std::initializer_list<TRegel> regeln) {
        return std::find(regeln.begin(), regeln.end(), schritt.Regel) != regeln.end();
    };
    const bool grundfunktion = schritt.Regel == TRegel::Grundfunktion;
    switch (thema) {
    case TThema::PotenzSumme:
        return eine({TRegel::Summenregel, TRegel::SummenregelViele, TRegel::Potenzregel});
    case TThema::Faktor: return eine({TRegel::Faktorregel});
    case TThema::Produkt: return eine({TRegel::Produktregel});
    case TThema::Quotient: return eine({TRegel::Quotientenregel});
    case TThema::Kette:
        return eine({TRegel::Kettenregel, TRegel::Potenzregel, TRegel::Exponentialfunktion});
    case TThema::ExpLn:
        return eine({TRegel::Kettenregel, TRegel::Exponentialfunktion, TRegel::EFunktion}) ||
               (grundfunktion && schritt.Funktion == funktion::Logarithmus.Art);
    case TThema::Trigonometrie:
        return eine({TRegel::Kettenregel}) ||
               (grundfunktion && IstWinkelfunktion(schritt.Funktion));
    case TThema::Gemischt: break;
    }
    return true;
}

// Where the term and its derivative are defined: "" where they are at nine points in
// ten of [-10, 10], "x > 0" where they are at every point right of 0; nothing
// otherwise, and the exercise is not taken.
std::optional<std::string> Bereich(const TWurzel* term) {
    const TWertProgramm programm = WertProgramm(term, AufgabenVariable);
    int definiert = 0, rechts = 0, rechtsDefiniert = 0;
    constexpr int Punkte = 200;
    for (int i = 0; i < Punkte; ++i) {
        const double x = -10 + (i + 0.5) * 20.0 / Punkte;
        const TWerte w = Werte(programm, x, {});
        const bool da = std::isfinite(w.f) && std::isfinite(w.f1);
        definiert += da;
        if (x > 0) {
            ++rechts;
            rechtsDefiniert += da;
        }
    }
    if (definiert * 10 >= Punkte * 9) return std::string();
    if (rechtsDefiniert == rechts) return std::string("x > 0");
    return std::nullopt;
}

// The exercise of a text, when the engine keeps it for the topic and level.
std::optional<TAufgabe> Pruefen(std::string text, TThema thema, int stufe) {
    TAufgabe a;
    a.Term = text;
    a.Thema = thema;
    a.Stufe = stufe;
    try {
        std::optional<TBefehlsterme> terme =
            BefehlsTermeBilden(text, AufgabenVariable, TBefehlsweg::Ableiten);
        if (!terme || terme->Ableitungen.empty()) return std::nullopt;
        if (!FormPasst(thema, terme->Term.get())) return std::nullopt;
        std::optional<std::string> bereich = Bereich(terme->Term.get());
        if (!bereich) return std::nullopt;
        a.Bereich = *bereich;
        a.Ableitung = SchulformText(terme->Ableitungen.front().get(), AufgabenVariable);
        if (a.Ableitung.size() > AbleitungsLaenge[static_cast<std::size_t>(stufe - 1)] ||
            a.Ableitung == "0")
            return std::nullopt;
        std::optional<TRechenweg> weg = RechenwegBilden(a.Term, AufgabenVariable);
        if (!weg) return std::nullopt;
        if (!RegelPasst(thema, weg->Anfang)) return std::nullopt;
        a.Regel = weg->Anfang.Regel;
        a.Funktion = weg->Anfang.Funktion;
        a.Formel = FormelText(weg->Anfang);
    } catch (const Gleitkommaueberlauf&) {
        return std::nullopt;
    } catch (const TermZuGross&) {
        return std::nullopt;
    }
    return a;
}

} // namespace

const char* ThemaName(TThema thema) {
    const auto i = static_cast<std::size_t>(thema);
    return Namen[i] ? Namen[i] : RegelName(ThemenRegeln[i - 1]).data();
}

std::optional<TThema> ThemaAusName(std::string_view name) {
    auto klein = [](std::string_view s) {
        std::string k(s);
        for (char& c : k)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return k;
    };
    for (TThema t : AlleThemen)
        if (klein(ThemaName(t)) == klein(name)) return t;
    return std::nullopt;
}

std::vector<TAufgabe> AufgabenBilden(TThema thema, int stufe, std::size_t anzahl,
                                     std::uint64_t saat) {
    stufe = std::clamp(stufe, 1, HoechsteStufe);
    TWuerfel wuerfel(saat * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(thema) * 8 +
                     static_cast<std::uint64_t>(stufe));
    TBauer bauer(wuerfel, stufe);
    std::vector<TAufgabe> aufgaben;
    std::set<std::string> gesehen;
    // Mixed sets go round the topics, so that every rule comes up.
    std::size_t runde = static_cast<std::size_t>(wuerfel.Zahl(0, 6));
    for (std::size_t versuch = 0; aufgaben.size() < anzahl && versuch < 200 * anzahl + 200;
         ++versuch) {
        const TThema t = thema != TThema::Gemischt ? thema : AlleThemen[runde % 7];
        std::string text = bauer.Term(t);
        // e^(ln(u)) is u, which no textbook would set as an exercise.
        if (text.find("e^(" + std::string(funktion::Logarithmus.Name) + "(") != std::string::npos)
            continue;
        if (!gesehen.insert(text).second) continue;
        if (std::optional<TAufgabe> a = Pruefen(std::move(text), t, stufe)) {
            aufgaben.push_back(std::move(*a));
            ++runde;
        }
    }
    return aufgaben;
}

std::string FormelLesbar(std::string_view formel) {
    std::string s;
    // Signs inside an exponent stay close: u^(n-1).
    int hoch = 0, tiefe = 0;
    for (std::size_t i = 0; i < formel.size(); ++i) {
        const char c = formel[i];
        const char vor = i > 0 ? formel[i - 1] : ' ';
        if (c == '(') {
            ++tiefe;
            if (vor == '^' && hoch == 0) hoch = tiefe;
        } else if (c == ')') {
            if (hoch == tiefe) hoch = 0;
            --tiefe;
        }
        if (c == '*') {
            s += "·";
        } else if ((c == '+' || c == '-') && hoch == 0 && vor != '(' && vor != ' ' && vor != '=') {
            s += ' ';
            s += c;
            s += ' ';
        } else {
            s += c;
        }
    }
    return s;
}

std::string AufgabenblattText(const std::vector<TAufgabe>& aufgaben, bool loesungen) {
    std::string s;
    for (std::size_t i = 0; i < aufgaben.size(); ++i) {
        s += std::to_string(i + 1) + ". f(x) = " + aufgaben[i].Term;
        if (!aufgaben[i].Bereich.empty()) s += " für " + aufgaben[i].Bereich;
        s += '\n';
    }
    if (!loesungen) return s;
    s += "\nLösungen\n";
    for (std::size_t i = 0; i < aufgaben.size(); ++i)
        s += std::to_string(i + 1) + ". f '(x) = " + aufgaben[i].Ableitung + '\n';
    return s;
}

namespace {

std::string Latex(const std::string& text) {
    // Every text here is one the writer wrote, which the reader takes back.
    std::optional<std::string> latex = LatexAusText(text);
    return latex ? *latex : "\\text{" + text + "}";
}

std::string BereichLatex(const std::string& bereich) {
    return bereich.empty() ? "" : " \\quad \\text{für } " + bereich;
}

} // namespace

std::string AufgabenblattLatex(const std::vector<TAufgabe>& aufgaben, TThema thema, int stufe,
                               bool loesungen) {
    std::string s = "\\documentclass[a4paper,12pt]{article}\n"
                    "\\usepackage[T1]{fontenc}\n"
                    "\\usepackage[utf8]{inputenc}\n"
                    "\\usepackage{amsmath}\n"
                    "\\pagestyle{empty}\n"
                    "\\begin{document}\n";
    const std::string kopf = std::string(ThemaName(thema)) + ", Stufe " + std::to_string(stufe);
    s += "\\section*{Übungsblatt: " + kopf + "}\n";
    s += "Bilden Sie jeweils die Ableitung.\n\\begin{enumerate}\n";
    for (const TAufgabe& a : aufgaben)
        s += "\\item $\\displaystyle f(x) = " + Latex(a.Term) + BereichLatex(a.Bereich) + "$\n";
    s += "\\end{enumerate}\n";
    if (loesungen) {
        s += "\\newpage\n\\section*{Lösungen: " + kopf + "}\n\\begin{enumerate}\n";
        for (const TAufgabe& a : aufgaben)
            s += "\\item $\\displaystyle f'(x) = " + Latex(a.Ableitung) + "$\n";
        s += "\\end{enumerate}\n";
    }
    return s + "\\end{document}\n";
}
