// The evaluation in numbers of high precision: the same values as long double where
// long double holds them, the digits long double loses, the number texts converted at
// the chosen precision, and no value where the digits cannot decide one.
#include "Baum.h"
#include "Genauwert.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

const TParameter Parameter{{"a", 2}, {"b", 0.5}};
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

auswertung::TDual<TLangzahl> GenauVon(const char* text, const TLangzahl& x,
                                      mpfr_prec_t genauigkeit = 128) {
    TermZeiger term = baum::Lesen(text);
    EXPECT_NE(term, nullptr) << text;
    TWertProgramm programm = WertProgramm(term.get(), "x");
    TGenauAuswertung auswertung(programm, genauigkeit);
    return auswertung.Werte(x, Parameter);
}

auswertung::TDual<TLangzahl> GenauVon(const char* text, double x) {
    return GenauVon(text, TLangzahl::AusDouble(x, 128));
}

// Equal to the digits of long double, or both NaN.
::testing::AssertionResult Genau(const TLangzahl& ist, double soll) {
    long double wert = ist.AlsLongDouble();
    if (std::isnan(soll) ? std::isnan(wert)
                         : std::fabs(wert - soll) <= 1e-18L * std::max(1.0L, std::fabs(wert)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>(wert) << " instead of " << soll;
}

struct Fall {
    const char* text;
    double x;
    double f, f1, f2;
};

// Values that long double gives as well, undefined points among them, and values that
// long double cannot hold or loses.
const Fall Faelle[] = {
    {"x^2", -3, 9, -6, 2},
    {"x^2", 0, 0, 0, 2},
    {"x^(-1)", -2, -0.5, -0.25, -0.25},
    {"x^(5e-1)", 4, 2, 0.25, -1.0 / 32},
    {"x^x", 1, 1, 1, 2},
    {"e^x", 0, 1, 1, 1},
    {"ln(x)", 1, 0, 1, -1},
    {"a*x^2+b", 3, 18.5, 12, 4},
    {"sin(x)", 0, 0, 1, 0},
    {"cos(x)", 0, 1, 0, -1},
    {"tan(x)", 0, 0, 1, 0},
    {"ln(x)", 0, Nan, Nan, Nan},
    {"1/x", 0, Nan, Nan, Nan},
    {"(-2)^x", 0.5, Nan, Nan, Nan},
    {"x^(5e-1)", 0, 0, Nan, Nan},
    {"y*x", 1, Nan, Nan, Nan},
    // A whole exponent is decided on its text, exactly: 10e-1 is 1, so the power is
    // defined for a negative base; an exponent just above 1 is not whole.
    {"x^(10e-1)", -2, -2, 1, 0},
    {"x^(10000000000000000000001e-22)", -2, Nan, Nan, Nan},
    // The texts are converted at the chosen precision: 10^20+1 minus 10^20 is 1 here,
    // 0 in long double.
    {"100000000000000000001-100000000000000000000+x", 0, 1, 1, 0},
    // 10^30 + x - 10^30 keeps x.
    {"1000000000000000000000000000000+x-1000000000000000000000000000000", 2, 2, 1, 0},
};

TEST(GenauAuswertung, Tabelle) {
    for (const Fall& fall : Faelle) {
        SCOPED_TRACE(std::string(fall.text) + " at " + std::to_string(fall.x));
        auswertung::TDual<TLangzahl> w = GenauVon(fall.text, fall.x);
        EXPECT_TRUE(Genau(w.w, fall.f)) << "f";
        EXPECT_TRUE(Genau(w.d1, fall.f1)) << "f '";
        EXPECT_TRUE(Genau(w.d2, fall.f2)) << "f ''";
    }
}

// Beyond the range of long double the values go on; their size shows in the exponent.
TEST(GenauAuswertung, JenseitsVonLongDouble) {
    auswertung::TDual<TLangzahl> w = GenauVon("1e99999*x", 2);
    ASSERT_TRUE(isfinite(w.w));
    EXPECT_EQ(mpfr_get_exp(w.d1.Roh()), mpfr_get_exp(TLangzahl::AusText("1e99999", 128).Roh()));
}

// The sine of an argument whose units are lost at the precision has no value; at a
// higher precision the same argument has one.
TEST(GenauAuswertung, WinkelOhneStellen) {
    TLangzahl x = TLangzahl::Dezimal(123, -1, 256);
    EXPECT_TRUE(isnan(GenauVon("sin(x^40)", TLangzahl::AusDouble(12.3, 128), 128).w));
    EXPECT_TRUE(isfinite(GenauVon("sin(x^40)", x, 256).w));
}

// Where long double's values are exact, both agree to its last digits: the evaluation
// loop is the same for both types.
TEST(GenauAuswertung, WieLongDouble) {
    std::mt19937 zufall(4);
    int verglichen = 0;
    for (int i = 0; i < 500; ++i) {
        std::string text = baum::Zufallsterm(zufall, 3);
        TermZeiger term = baum::Lesen(text);
        ASSERT_NE(term, nullptr) << text;
        TWertProgramm programm = WertProgramm(term.get(), "x");
        TGenauAuswertung genau(programm, 128);
        for (double x : {-1.5, 0.5, 2.0}) {
            TWerte w = Werte(programm, x, Parameter);
            auswertung::TDual<TLangzahl> g = genau.Werte(TLangzahl::AusDouble(x, 128), Parameter);
            for (auto [kurz, lang] : {std::pair{w.f, g.w}, {w.f1, g.d1}}) {
                double l = static_cast<double>(lang.AlsLongDouble());
                if (!std::isfinite(kurz) || !std::isfinite(l)) continue;
                EXPECT_NEAR(l, kurz, 1e-6 * std::max(1.0, std::fabs(l))) << text << " at " << x;
                ++verglichen;
            }
        }
    }
    EXPECT_GT(verglichen, 1000);
}

TEST(Langzahl, Zahltexte) {
    EXPECT_TRUE(TLangzahl::AusText("3e-1", 200) == TLangzahl::Dezimal(3, -1, 200));
    EXPECT_TRUE(TLangzahl::AusText("25", 64) == 25);
    EXPECT_TRUE(TLangzahl::AusText("2E3", 64) == 2000);
    // No radix character: the engine's texts have none, and the locale would decide it.
    EXPECT_TRUE(isnan(TLangzahl::AusText("2.5", 64)));
    EXPECT_TRUE(isnan(TLangzahl::AusText("", 64)));
    EXPECT_TRUE(isnan(TLangzahl::AusText("2x", 64)));
    EXPECT_EQ(TLangzahl::Dezimal(5, 0, 300).Genauigkeit(), 300);
    EXPECT_EQ(TLangzahl::Dezimal(5, 0, 1000).Genauigkeit(), TLangzahl::Hoechstgenauigkeit);
}

// A result takes the larger precision of its operands; a copy keeps its own.
TEST(Langzahl, Genauigkeit) {
    TLangzahl a = TLangzahl::AusDouble(1, 200), b = TLangzahl::AusDouble(3, 100);
    EXPECT_EQ((a / b).Genauigkeit(), 200);
    EXPECT_EQ((2 * b).Genauigkeit(), 100);
    TLangzahl c = b;
    c = a / b;
    EXPECT_EQ(c.Genauigkeit(), 200);
    EXPECT_FALSE(TLangzahl() == TLangzahl());
    EXPECT_FALSE(TLangzahl() < 0);
    EXPECT_TRUE(-a < 0);
}

// The long double sine, cosine and tangent reduce their argument themselves: within a
// few units in the last place of the correctly rounded values in every quarter, next to
// the multiples of pi/2 where the reduction cancels most, and beyond its range.
TEST(GenauAuswertung, WinkelfunktionenLongDouble) {
    std::vector<long double> stellen{0.0L,  1e-30L, -0.5L, 0.785398L, 2.0L,
                                     -4.0L, 5.5L,   1e9L,  3e12L};
    for (int k = -2000; k <= 2000; k += 7)
        stellen.push_back(static_cast<long double>(k) * 1.5707963267948966192313216916397514L);
    std::mt19937_64 zufall(17);
    std::uniform_real_distribution<double> verteilung(-3000, 3000);
    for (int i = 0; i < 500; ++i)
        stellen.push_back(verteilung(zufall));
    mpfr_t a, b;
    mpfr_inits2(256, a, b, static_cast<mpfr_ptr>(nullptr));
    auto genau = [&](int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), long double x) {
        mpfr_set_ld(a, x, MPFR_RNDN);
        f(b, a, MPFR_RNDN);
        return mpfr_get_ld(b, MPFR_RNDN);
    };
    auto stellenWeit = [](long double ist, long double soll) {
        const long double einheit =
            std::nextafter(std::fabs(soll), std::numeric_limits<long double>::infinity()) -
            std::fabs(soll);
        return std::fabs(ist - soll) / einheit;
    };
    for (long double x : stellen) {
        long double s, c;
        auswertung::SinusKosinus(x, s, c);
        EXPECT_LE(stellenWeit(s, genau(mpfr_sin, x)), 2) << "sin " << static_cast<double>(x);
        EXPECT_LE(stellenWeit(c, genau(mpfr_cos, x)), 2) << "cos " << static_cast<double>(x);
        EXPECT_LE(stellenWeit(auswertung::Tan(x), genau(mpfr_tan, x)), 4)
            << "tan " << static_cast<double>(x);
    }
    mpfr_clears(a, b, static_cast<mpfr_ptr>(nullptr));
}

} // namespace
