#include "AufgabenTerme.h"

#include "Funktionen.h"

#include <functional>
#include <map>
#include <numeric>

namespace {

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
            switch (w_.Zahl(0, 5)) {
            case 0: return k + "*x";
            case 1: return k + "*x^" + std::to_string(w_.Zahl(2, 6));
            case 2: return "x^" + std::to_string(w_.Zahl(2, 6)) + "/" + k;
            case 3: return "-" + k + "*x^" + std::to_string(w_.Zahl(2, 6));
            case 4: return k + "*" + Grundfunktion();
            default: {
                // A fraction in lowest terms before a power: 3/4*x^2.
                int z = w_.Zahl(1, 8), n = w_.Zahl(2, 9);
                while (std::gcd(z, n) != 1)
                    n = w_.Zahl(2, 9);
                return std::to_string(z) + "/" + std::to_string(n) + "*x^" +
                       std::to_string(w_.Zahl(2, 6));
            }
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
                ? w_.Wahl(std::vector<std::string>{Grundfunktion(), PositivePotenz(), Polynom()})
                : w_.Wahl(std::vector<std::string>{Verkettet(), Polynom(), Grundfunktion()});
        const std::string unten = w_.Wahl(std::vector<std::string>{
            "x", Linear(), Positiv(), Grundfunktion() + "+" + std::to_string(w_.Zahl(2, 5))});
        return Geklammert(oben, "+-") + "/" + Geklammert(unten, "+-*/");
    }
    std::string Kette() { return stufe_ == 3 && w_.Zahl(0, 3) > 0 ? Geschachtelt() : Verkettet(); }
    // The first level's plain rules: the functions of x themselves, with a factor or a
    // constant summand, as a class meets them before the chain rule.
    std::string Schlicht(const std::vector<std::string>& funktionen) {
        const std::string f = w_.Wahl(funktionen);
        const std::string k = std::to_string(Koeffizient());
        switch (w_.Zahl(0, 5)) {
        case 0: return f;
        case 1: return k + "*" + f;
        case 2: return f + "/" + k;
        case 3: return "-" + k + "*" + f;
        case 4: return Summe({f, std::to_string(Summand())});
        default: return Summe({std::to_string(Summand()), f});
        }
    }
    std::string ExpLn() {
        if (stufe_ == 1) return Schlicht({"e^x", Aufruf(funktion::Logarithmus, "x")});
        // The chain rule from the second level on: inner functions of the first degree
        // and polynomials; at the third, functions of functions.
        if (stufe_ == 2)
            return w_.Muenze()
                       ? "e^(" + Innen() + ")"
                       : Aufruf(funktion::Logarithmus,
                                w_.Muenze() ? Positiv() : "x^2+" + std::to_string(Summand()));
        const std::string u = w_.Wahl(std::vector<std::string>{
            Aufruf(funktion::Sinus, "x"), Aufruf(funktion::Kosinus, Linear()), Verkettet(),
            "x^2+" + Grundfunktion(), Innen()});
        if (w_.Muenze()) return "e^(" + u + ")";
        const std::vector<std::string> positiv = {Positiv(), "e^x+" + std::to_string(Summand()),
                                                  Aufruf(funktion::Sinus, Linear()) + "+" +
                                                      std::to_string(w_.Zahl(2, 5)),
                                                  "(" + Positiv() + ")^(1/2)"};
        return Aufruf(funktion::Logarithmus, w_.Wahl(positiv));
    }
    std::string Trigonometrie() {
        std::vector<std::string> funktionen;
        for (const TFunktion& w : Funktionen)
            if (w.Winkelfunktion) funktionen.push_back(Aufruf(w, "x"));
        if (stufe_ == 1) return Schlicht(funktionen);
        const std::string f(
            FunktionZuArt(w_.Wahl(std::vector<char>{funktion::Sinus.Art, funktion::Kosinus.Art,
                                                    funktion::Tangens.Art}))
                ->Name);
        std::string u;
        if (stufe_ == 2)
            u = w_.Wahl(std::vector<std::string>{Innen(), Linear(), "x^(1/2)",
                                                 Monom(1, std::to_string(w_.Zahl(2, 4)))});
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
        case TThema::Gemischt:
        case TThema::Kurvendiskussion: break;
        }
        return Trigonometrie();
    }

  private:
    TWuerfel& w_;
    int stufe_;
};

} // namespace

std::string TermZiehen(TWuerfel& w, TThema thema, int stufe) {
    TBauer bauer(w, stufe);
    return bauer.Term(thema);
}
