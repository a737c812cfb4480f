// The numeric values of terms: values and exact derivatives at points, NaN where
// undefined, and agreement with the values of the engine's own derivative.
#include "Baum.h"
#include "Wert.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>

namespace {

const TParameter Parameter{{"a", 2}, {"b", 0.5}, {"x", 3}};
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double E = std::numbers::e;
constexpr double Ln2 = std::numbers::ln2;

TWerte WerteVon(const char* text, const char* variable, double x) {
    TermZeiger term = baum::Lesen(text);
    EXPECT_NE(term, nullptr) << text;
    if (!term) return {Nan, Nan, Nan};
    return Werte(WertProgramm(term.get(), variable), x, Parameter);
}

// Equal, or both NaN; close within a relative 1e-12.
::testing::AssertionResult Gleich(double ist, double soll) {
    if (std::isnan(soll) ? std::isnan(ist)
                         : std::fabs(ist - soll) <= 1e-12 * std::max(1.0, std::fabs(soll)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ist << " instead of " << soll;
}

struct Wertfall {
    const char* text;
    const char* variable;
    double x;
    TWerte soll;
};

// a = 2, b = 0.5, and x = 3 where x is a parameter.
const Wertfall Wertfaelle[] = {
    {"x^2", "x", -3, {9, -6, 2}},
    // A constant exponent needs no ln of the base: defined at 0 and below.
    {"x^2", "x", 0, {0, 0, 2}},
    {"x^3", "x", -2, {-8, 12, -12}},
    {"x^1", "x", 0, {0, 1, 0}},
    {"x^0", "x", 0, {1, 0, 0}},
    {"x^a", "x", -3, {9, -6, 2}},
    {"x^(-1)", "x", -2, {-0.5, -0.25, -0.25}},
    {"x^(5e-1)", "x", 4, {2, 0.25, -1.0 / 32}},
    {"(x^2)^(5e-1)", "x", -2, {2, -1, 0}},
    {"x^x", "x", 1, {1, 1, 2}},
    {"2^x", "x", 0, {1, Ln2, Ln2* Ln2}},
    {"e^x", "x", 0, {1, 1, 1}},
    {"e", "x", 5, {E, 0, 0}},
    {"ln(e)", "x", 5, {1, 0, 0}},
    {"sin(x)", "x", 0, {0, 1, 0}},
    {"cos(x)", "x", 0, {1, 0, -1}},
    {"tan(x)", "x", 0, {0, 1, 0}},
    {"ln(x)", "x", 1, {0, 1, -1}},
    {"1/x", "x", 2, {0.5, -0.25, 0.25}},
    {"-x", "x", 1, {-1, -1, 0}},
    {"a*x^2", "x", 3, {18, 12, 4}},
    {"a+b*x-x", "x", 4, {0, -0.5, 0}},
    {"2.5", "x", 0, {25, 0, 0}}, // read as 25
    {"ln(t)*x", "t", 1, {0, 3, -3}},
    // The variable named e is the variable, not Euler's number.
    {"e^2", "e", 3, {9, 6, 2}},
    // Undefined values.
    {"ln(x)", "x", 0, {Nan, Nan, Nan}},
    {"ln(x)", "x", -1, {Nan, Nan, Nan}},
    {"1/x", "x", 0, {Nan, Nan, Nan}},
    {"x/(a-2)", "x", 1, {Nan, Nan, Nan}},
    {"x^(-1)", "x", 0, {Nan, Nan, Nan}},
    {"0^x", "x", -1, {Nan, Nan, Nan}},
    {"x^b", "x", -1, {Nan, Nan, Nan}},
    {"(-2)^x", "x", 0.5, {Nan, Nan, Nan}},
    {"x^x", "x", -0.5, {Nan, Nan, Nan}},
    {"e^x", "x", 20000, {Nan, Nan, Nan}},
    {"1e4000*x", "x", 1, {Nan, Nan, Nan}},  // beyond double
    {"1e99999*x", "x", 1, {Nan, Nan, Nan}}, // beyond long double
    {"y*x", "x", 1, {Nan, Nan, Nan}},       // no value given for y
    {"ln(x)+1/x-1/x", "x", 0, {Nan, Nan, Nan}},
    // Defined values whose derivatives are not.
    {"x^(5e-1)", "x", 0, {0, Nan, Nan}},
    {"(-2)^x", "x", 2, {4, Nan, Nan}},
};

TEST(Werte, Tabelle) {
    for (const Wertfall& fall : Wertfaelle) {
        TWerte w = WerteVon(fall.text, fall.variable, fall.x);
        SCOPED_TRACE(std::string(fall.text) + " at " + std::to_string(fall.x));
        EXPECT_TRUE(Gleich(w.f, fall.soll.f)) << "f";
        EXPECT_TRUE(Gleich(w.f1, fall.soll.f1)) << "f '";
        EXPECT_TRUE(Gleich(w.f2, fall.soll.f2)) << "f ''";
    }
}

TEST(Werte, TangensNahDerPolstelleEndlich) {
    TWerte w = WerteVon("tan(x)", "x", std::numbers::pi / 2);
    EXPECT_TRUE(std::isfinite(w.f));
    EXPECT_GT(std::fabs(w.f), 1e15);
}

// The program holds nothing of the tree, and a whole series gives what single points do.
TEST(Werte, ProgrammUndReihe) {
    TWertProgramm programm;
    {
        TermZeiger term = baum::Lesen("a*x^3-ln(x)");
        programm = WertProgramm(term.get(), "x");
    }
    std::vector<double> x{-1, 0, 0.5, 1, 2};
    std::vector<TWerte> reihe(x.size());
    WerteReihe(programm, x, Parameter, reihe);
    for (std::size_t i = 0; i < x.size(); ++i) {
        TWerte einzeln = Werte(programm, x[i], Parameter);
        EXPECT_TRUE(Gleich(reihe[i].f, einzeln.f));
        EXPECT_TRUE(Gleich(reihe[i].f1, einzeln.f1));
        EXPECT_TRUE(Gleich(reihe[i].f2, einzeln.f2));
    }
    EXPECT_TRUE(Gleich(reihe[4].f, 16 - std::log(2.0)));
    EXPECT_TRUE(std::isnan(reihe[0].f));
}

TEST(Werte, Symbole) {
    TermZeiger term = baum::Lesen("b*x+ln(e*abc)^a-b/t");
    EXPECT_EQ(TermSymbole(term.get(), "x"), (std::vector<std::string>{"b", "abc", "a", "t"}));
    EXPECT_EQ(TermSymbole(term.get(), "b"), (std::vector<std::string>{"x", "abc", "a", "t"}));
    // The reader puts x before b in the product: first seen in the term as read.
    EXPECT_EQ(TermSymbole(term.get(), "e"), (std::vector<std::string>{"x", "b", "abc", "a", "t"}));
}

// Whole exponents up to 65536 go by repeated squaring, larger ones by the general power:
// both agree with the library's power, with the sign of a negative base's odd powers.
TEST(Werte, GrosseGanzeExponenten) {
    for (const char* n : {"1024", "1025", "4001", "65536", "65537"})
        for (double x : {-1.0001, 0.9999}) {
            SCOPED_TRACE(std::string(n) + " at " + std::to_string(x));
            const long double k = std::stold(n);
            const TWerte w = WerteVon((std::string("x^") + n).c_str(), "x", x);
            EXPECT_TRUE(Gleich(w.f, static_cast<double>(std::pow(static_cast<long double>(x), k))));
            EXPECT_TRUE(Gleich(
                w.f1, static_cast<double>(k * std::pow(static_cast<long double>(x), k - 1))));
        }
}

// Terms deeper than any call stack would hold are evaluated all the same.
TEST(Werte, TiefeVerschachtelung) {
    TermZeiger term = baum::Lesen(baum::Verschachtelt(30000, "sin(", "x", ")"));
    TWerte w = Werte(WertProgramm(term.get(), "x"), 0, {});
    EXPECT_EQ(w.f, 0);
    EXPECT_EQ(w.f1, 1);
}

// f ' and f '' by forward mode have the values of the engine's raw first and second
// derivative wherever both are defined; the raw derivatives take the general power rule,
// so they are undefined at points where forward mode is not.
TEST(Werte, StimmenMitAbleitungUeberein) {
    std::mt19937 zufall(10);
    int verglichen = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = baum::Zufallsterm(zufall, 4);
        TermZeiger term = baum::Lesen(text);
        ASSERT_NE(term, nullptr) << text;
        TermZeiger erste(Ableitung(term.get(), "x"));
        TermZeiger zweite(Ableitung(erste.get(), "x"));
        TWertProgramm programm = WertProgramm(term.get(), "x");
        TWertProgramm p1 = WertProgramm(erste.get(), "x");
        TWertProgramm p2 = WertProgramm(zweite.get(), "x");
        for (double x : {-2.3, -0.7, 0.4, 1.9}) {
            TWerte w = Werte(programm, x, Parameter);
            double roh1 = Werte(p1, x, Parameter).f, roh2 = Werte(p2, x, Parameter).f;
            auto nah = [](double a, double b) {
                return std::fabs(a - b) <= 1e-7 * std::max(1.0, std::fabs(b));
            };
            if (std::isfinite(w.f1) && std::isfinite(roh1)) {
                EXPECT_PRED2(nah, w.f1, roh1) << text << " at " << x;
                ++verglichen;
            }
            if (std::isfinite(w.f2) && std::isfinite(roh2)) {
                EXPECT_PRED2(nah, w.f2, roh2) << "f '' of " << text << " at " << x;
            }
            // Forward mode is defined wherever the raw derivative is.
            if (std::isfinite(roh1) && std::isfinite(w.f)) {
                EXPECT_FALSE(std::isnan(w.f1)) << text << " at " << x;
            }
        }
    }
    EXPECT_GT(verglichen, 4000);
}

} // namespace
