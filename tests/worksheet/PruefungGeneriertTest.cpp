// The check over some thousands of lines built the way learners write them: right
// answers in several algebraic forms and the typical mistakes, each known right or wrong
// by its construction. No right answer may be "Falsch", no wrong one "Richtig", and
// every "Falsch" must name the true values at its point, to the digits it prints.
#include "Ableit.h"
#include "Genauwert.h"
#include "Pruefung.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

struct TFunktion {
    std::string f, ableitung; // in x
    bool ableitungEins;       // the derivative is 1: dropping it changes nothing
    // Powers of it have derivatives beyond 1e15 wherever they are defined: a constant
    // added is below the tolerance of values of that size.
    bool riesig = false;
};

// Inner functions: polynomials, large and small arguments, parameters.
const TFunktion Innere[] = {
    {"x^2+1", "2*x", false},
    {"3*x-2", "3", false},
    {"x^3-x", "3*x^2-1", false},
    {"x^5", "5*x^4", false},
    {"e^x", "e^x", false},
    {"x+1000", "1", true, true},
    {"1-x", "-1", false},
    {"x^x", "x^x*(ln(x)+1)", false},
    {"ln(x)", "1/x", false},
    {"a*x", "a", false},
    {"100*x", "100", false},
    {"sin(x)", "cos(x)", false},
    {"x/1000000", "1/1000000", false, true},
};

// Outer functions of u: the value, its derivative in u, another form of it, and for
// powers the derivative by the mistaken n*u^n.
struct TAussen {
    std::string f, ableitung, andereForm, potenzFehler, lnFehler;
};

const TAussen Aeussere[] = {
    {"sin(U)", "cos(U)", "cos(U)", "", ""},
    {"cos(U)", "-sin(U)", "-(sin(U))", "", ""},
    {"tan(U)", "1+tan(U)^2", "1/cos(U)^2", "", ""},
    {"ln(U)", "1/U", "U^(-1)", "", ""},
    {"e^(U)", "e^(U)", "e^(U)", "", ""},
    {"(U)^3", "3*(U)^2", "3*(U)^3/(U)", "3*(U)^3", ""},
    {"(U)^(-3)", "-3*(U)^(-4)", "-3/(U)^4", "-3*(U)^(-3)", ""},
    {"(U)^(1/2)", "1/(2*(U)^(1/2))", "(U)^(-1/2)/2", "1/2*(U)^(1/2)", ""},
    {"2^(U)", "2^(U)*ln(2)", "ln(2)*2^(U)", "", "2^(U)"},
    {"(U)^10", "10*(U)^9", "10*(U)^9", "10*(U)^10", ""},
};

// Factors of products and quotients, with their derivatives.
const TFunktion Faktoren[] = {
    {"x^2", "2*x", false},
    {"sin(x)", "cos(x)", false},
    {"e^x", "e^x", false},
    {"ln(x)", "1/x", false},
    {"x^3+1", "3*x^2", false},
    {"cos(2*x)", "-2*sin(2*x)", false},
    {"(x+1000)^2", "2*(x+1000)", false},
    {"x^x", "x^x*(ln(x)+1)", false},
};

// The text with every U replaced by (u), in parentheses as a whole.
std::string Ersetzt(std::string text, const std::string& u) {
    for (std::size_t i; (i = text.find('U')) != std::string::npos;)
        text.replace(i, 1, "(" + u + ")");
    return "(" + text + ")";
}

struct TZeile {
    std::string term, ableitung;
    bool richtig;
    std::string art;  // what was done to the answer
    std::string wahr; // a right answer, to judge the values a "Falsch" shows
};

void Formen(std::vector<TZeile>& zeilen, const std::string& term,
            const std::vector<std::string>& richtige, const std::vector<TZeile>& falsche,
            bool riesig = false) {
    for (const std::string& r : richtige) {
        zeilen.push_back({term, r, true, "richtig", richtige.front()});
        // Scaled by large and small factors: the answer scales with the term.
        zeilen.push_back(
            {"1000000000*(" + term + ")", "1000000000*(" + r + ")", true, "richtig", ""});
        zeilen.push_back(
            {"(" + term + ")/1000000000", "(" + r + ")/1000000000", true, "richtig", ""});
    }
    const std::string& r = richtige.front();
    auto falsch = [&](std::string ableitung, const char* art) {
        zeilen.push_back({term, std::move(ableitung), false, art, r});
    };
    falsch("-(" + r + ")", "Vorzeichen");
    if (!riesig) falsch(r + "+1", "Konstante");
    falsch("(" + r + ")*10001/10000", "Faktor 1.0001");
    falsch("(" + r + ")/1000000000", "Faktor 1e-9");
    falsch("0", "Null");
    for (const TZeile& z : falsche)
        zeilen.push_back({term, z.ableitung, false, z.art, r});
}

std::vector<TZeile> Zeilen() {
    std::vector<TZeile> zeilen;
    for (const TFunktion& g : Innere)
        for (const TAussen& f : Aeussere) {
            const std::string u = g.f, du = g.ableitung;
            const std::string term = Ersetzt(f.f, u);
            const std::string aussen = Ersetzt(f.ableitung, u);
            std::vector<std::string> richtige{aussen + "*(" + du + ")", "(" + du + ")*" + aussen,
                                              Ersetzt(f.andereForm, u) + "*(" + du + ")"};
            if (f.andereForm == f.ableitung) richtige.pop_back();
            std::vector<TZeile> falsche;
            if (!g.ableitungEins) falsche.push_back({"", aussen, false, "innere Ableitung", ""});
            if (!f.potenzFehler.empty())
                falsche.push_back(
                    {"", Ersetzt(f.potenzFehler, u) + "*(" + du + ")", false, "n*x^n", ""});
            if (!f.lnFehler.empty())
                falsche.push_back(
                    {"", Ersetzt(f.lnFehler, u) + "*(" + du + ")", false, "ln(a) vergessen", ""});
            Formen(zeilen, term, richtige, falsche, g.riesig);
        }
    for (const TFunktion& u : Faktoren)
        for (const TFunktion& v : Faktoren) {
            if (&u == &v) continue;
            const std::string U = "(" + u.f + ")", V = "(" + v.f + ")";
            const std::string dU = "(" + u.ableitung + ")", dV = "(" + v.ableitung + ")";
            Formen(zeilen, U + "*" + V,
                   {dU + "*" + V + "+" + U + "*" + dV, U + "*" + dV + "+" + V + "*" + dU},
                   {{"", dU + "*" + dV, false, "u'*v'", ""},
                    {"", dU + "*" + V + "-" + U + "*" + dV, false, "Vorzeichen innen", ""}});
            Formen(zeilen, U + "/" + V,
                   {"(" + dU + "*" + V + "-" + U + "*" + dV + ")/" + V + "^2",
                    dU + "/" + V + "-" + U + "*" + dV + "/(" + V + "*" + V + ")"},
                   {{"", "(" + dU + "*" + V + "+" + U + "*" + dV + ")/" + V + "^2", false,
                     "Quotientenregel Vorzeichen", ""},
                    {"", "(" + U + "*" + dV + "-" + dU + "*" + V + ")/" + V + "^2", false,
                     "Quotientenregel vertauscht", ""},
                    {"", dU + "/" + dV, false, "u'/v'", ""}});
        }
    // Angles far beyond long double's digits, and stretches away from 0, where the point
    // shown has values of many digits.
    const std::pair<std::string, std::string> schwer[] = {
        {"sin(1-(2+x+e^x))+ln(x-44)", "-cos(1-(2+x+e^x))*(1+e^x)+1/(x-44)"},
        {"sin(x^5)+ln(x-30)", "5*x^4*cos(x^5)+1/(x-30)"},
        {"cos(e^x)*(x-20)^(1/2)", "-sin(e^x)*e^x*(x-20)^(1/2)+cos(e^x)/(2*(x-20)^(1/2))"},
        {"sin((x^x)^3)", "3*x^(3*x)*(1+ln(x))*cos(x^(3*x))"},
        {"tan(x^4)", "4*x^3/cos(x^4)^2"},
    };
    for (const auto& [term, r] : schwer) {
        zeilen.push_back({term, r, true, "richtig", r});
        zeilen.push_back({term, "(" + r + ")*10001/10000", false, "Faktor 1.0001", r});
        zeilen.push_back({term, "-(" + r + ")", false, "Vorzeichen", r});
    }
    // Identities: the derivative is 0 in truth, however the term is written.
    for (const char* term : {"sin(x)^2+cos(x)^2", "ln(x^2)-2*ln(x)", "x^2*1/x^2*1000000000000",
                             "e^(x)*e^(-x)", "tan(x)*cos(x)/sin(x)"}) {
        zeilen.push_back({term, "0", true, "richtig", "0"});
        zeilen.push_back({term, "1", false, "Konstante", "0"});
    }
    return zeilen;
}

// The number in `text` from `anfang` up to the next of `ende`.
std::string Stueck(const std::string& text, const std::string& anfang, const std::string& ende) {
    std::size_t a = text.find(anfang);
    if (a == std::string::npos) return {};
    a += anfang.size();
    return text.substr(a, text.find(ende, a) - a);
}

// The right value of a "Falsch" line: up to the full stop that ends the sentence.
std::string Richtig(const std::string& urteil) {
    std::string b = Stueck(urteil, "richtig ist ", ". ");
    if (!b.empty() && b.back() == '.') b.pop_back();
    return b;
}

long double Zahl(const std::string& text) {
    long double v = std::nanl("");
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// A point as printed, exactly: digits with an optional point and exponent part.
TLangzahl Dezimal(const std::string& text) {
    long long m = 0;
    int k = 0;
    bool negativ = false, nachPunkt = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '-') negativ = true;
        if (text[i] == '.') nachPunkt = true;
        if (text[i] >= '0' && text[i] <= '9') {
            m = m * 10 + (text[i] - '0');
            k -= nachPunkt;
        }
    }
    if (i < text.size()) k += std::stoi(text.substr(i + 1));
    return TLangzahl::Dezimal(negativ ? -m : m, k, 256);
}

// The significant digits printed in a number text.
int Stellen(const std::string& text) {
    int n = 0;
    bool begonnen = false;
    for (char c : text) {
        if (c == 'e') break;
        if (c >= '1' && c <= '9') begonnen = true;
        if (begonnen && c >= '0' && c <= '9') ++n;
    }
    return std::max(n, 1);
}

// Whether `gezeigt`, printed with its digits, is the true value of `ableitung` at the
// point the verdict names: within half a unit of its last digit.
::testing::AssertionResult Wahr(const std::string& ableitung, const std::string& urteil,
                                const std::string& gezeigt) {
    std::string text = ableitung;
    TermZeiger term(TermEinlesen(text));
    if (!term) return ::testing::AssertionFailure() << "unreadable: " << ableitung;
    const TLangzahl x = Dezimal(Stueck(urteil, "bei x = ", " "));
    TParameter parameter{{"a", 1}};
    if (std::string a = Stueck(urteil, " und a = ", " "); !a.empty())
        parameter["a"] = static_cast<double>(Zahl(a));
    TWertProgramm programm = WertProgramm(term.get(), "x");
    TGenauAuswertung genau(programm, 256);
    const long double soll = genau.Werte(x, parameter).w.AlsLongDouble();
    if (!std::isfinite(soll)) return ::testing::AssertionSuccess(); // another domain
    const long double ist = Zahl(gezeigt);
    const long double einheit =
        soll == 0 ? 0
                  : 0.51L * std::pow(10.0L, std::floor(std::log10(std::fabs(soll))) -
                                                (Stellen(gezeigt) - 1));
    if (std::fabs(ist - soll) <= einheit ||
        (soll != 0 && gezeigt == "0" && std::fabs(soll) < 1e-30L))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << gezeigt << " at " << Stueck(urteil, "bei ", " ergibt")
                                         << ", the true value is " << static_cast<double>(soll);
}

TEST(AbleitungPruefen, ErzeugteZeilen) {
    const std::vector<TZeile> zeilen = Zeilen();
    std::map<std::string, int> zaehler;
    for (const TZeile& z : zeilen) {
        const TUrteil u = AbleitungPruefen(z.term, z.ableitung, "x", {});
        const std::string zeile = z.term + ";" + z.ableitung + " (" + z.art + "): " + u.Text;
        const bool ja = u.Art == TUrteilArt::Richtig || u.Art == TUrteilArt::Gleichwertig;
        ++zaehler[std::string(z.richtig ? "richtig" : "falsch") + " -> " +
                  (ja                            ? "Richtig"
                   : u.Art == TUrteilArt::Falsch ? "Falsch"
                                                 : "Nicht entscheidbar")];
        if (z.richtig) {
            EXPECT_NE(u.Art, TUrteilArt::Falsch) << zeile;
        } else {
            EXPECT_FALSE(ja) << zeile;
        }
        EXPECT_NE(u.Art, TUrteilArt::Fehlerhaft) << zeile;
        if (u.Art == TUrteilArt::NichtEntscheidbar) std::cout << zeile << '\n';
        if (u.Art == TUrteilArt::Falsch && !z.wahr.empty()) {
            EXPECT_TRUE(Wahr(z.ableitung, u.Text, Stueck(u.Text, "Ihre Ableitung ", ","))) << zeile;
            EXPECT_TRUE(Wahr(z.wahr, u.Text, Richtig(u.Text))) << zeile;
        }
    }
    std::cout << zeilen.size() << " lines:";
    for (const auto& [art, n] : zaehler)
        std::cout << "  " << art << ": " << n;
    std::cout << '\n';
}

} // namespace
