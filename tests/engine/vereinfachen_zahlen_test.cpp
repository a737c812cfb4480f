// Number folding: the texts written for folded values, exactness in the accumulator,
// and the overflow error, after which the term must still be whole and releasable.
#include "Baum.h"
#include "Vereinfachen.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

TEST(ZahlAlsText, Texte) {
    struct {
        long double wert;
        const char* text;
    } faelle[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {0.4L, "0"},
        {0.002L, "0"},
        {0.5L, "1"},
        {1.5L, "2"},
        {2.5L, "3"},
        {999999999999999999.25L, "999999999999999999"},
        {999999999999999998.0L, "999999999999999998"},
        // The choice of form follows the rounding to a whole number.
        {999999999999999999.5L, "1E18"},
        {1e18L, "1E18"},
        {2e18L, "2E18"},
        // Below 2^64 the value is exact: 18 digits would change it.
        {1000000000000000004.0L, "1000000000000000004"},
        {1000000000000000005.0L, "1000000000000000005"},
        {1999999999999999999.0L, "1999999999999999999"},
        {18446744073709551615.0L, "18446744073709551615"},
        {9999999999999999994.0L, "9999999999999999994"},
        {10000000000000000000.0L, "1E19"},
        // From 2^64 on a binary value is no longer its decimal one: 18 digits.
        {18446744073709551616.0L, "184467440737095516E2"},
        {27670116110564327424.0L, "276701161105643274E2"},
        // The significant digits as a whole number, so that the text reads back.
        {123456789e12L, "123456789E12"},
        {5e20L, "5E20"},
        {1e4000L, "1E4000"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ZahlAlsText(f.wert), f.text) << static_cast<double>(f.wert);
}

TEST(ZahlAlsText, UeberlaufStattUnendlich) {
    EXPECT_THROW(ZahlAlsText(std::numeric_limits<long double>::infinity()), Gleitkommaueberlauf);
    // 1.18973149535723176502E4932 rounds up to a text beyond the range.
    EXPECT_THROW(ZahlAlsText(LDBL_MAX), Gleitkommaueberlauf);
    // Just below it, the text stays in range.
    EXPECT_EQ(ZahlAlsText(TextAlsZahl("118973149535723176E4915")), "118973149535723176E4915");
}

// The rule applied to the full digit string, for comparison with the shortcut the
// simplifier takes for large values.
std::string NachRegel(long double ganz) {
    std::string z = GanzzahlZiffern(ganz);
    if (z.size() <= 18) return z;
    std::size_t exponent = z.size() - 1;
    std::string s = z.substr(0, 18);
    if (z[18] >= '5') {
        int i = 17;
        while (i >= 0 && s[i] == '9')
            s[i--] = '0';
        if (i < 0) {
            s[0] = '1';
            ++exponent;
        } else {
            ++s[i];
        }
    }
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    return s + "E" + std::to_string(exponent - (s.size() - 1));
}

// Every text reads back, also under a German locale, to a value that is written as
// the same text again; large values agree with the rule on the full digit string,
// including values whose digits after the eighteenth are runs of nines or zeros.
TEST(ZahlAlsText, WirdZurueckgelesen) {
    std::vector<long double> werte;
    std::mt19937_64 zufall(7);
    std::uniform_real_distribution<double> mantisse(1.0, 2.0);
    for (int i = 0; i < 300; ++i)
        werte.push_back(std::ldexp(static_cast<long double>(mantisse(zufall)), i * 54));
    for (long double basis : {1e18L, 1e19L, 1e25L, 1e300L, 1e4000L}) {
        for (long double d = -8; d <= 8; ++d) {
            long double v = std::nextafter(basis, 0.0L);
            werte.push_back(basis + d * (basis - v));
        }
    }
    for (int k = 19; k < 60; ++k)
        werte.push_back(std::floor(std::pow(10.0L, k) - 1)); // runs of nines
    const bool deutsch = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    for (long double v : werte) {
        long double ganz = std::floor(v);
        if (v - ganz >= 0.5L) ganz += 1;
        std::string text = ZahlAlsText(v);
        TermZeiger zahl(NeueZahl(text));
        long double zurueck = ZahlWert(zahl.get());
        ASSERT_TRUE(std::isfinite(zurueck)) << text;
        EXPECT_EQ(ZahlAlsText(zurueck), text);
        if (ganz < GanzGenauBis) {
            EXPECT_EQ(zurueck, ganz) << text;
        } else {
            EXPECT_EQ(text, NachRegel(ganz));
            EXPECT_LE(std::fabs(zurueck - ganz), ganz * 1e-17L) << text;
        }
    }
    std::setlocale(LC_ALL, "C");
    if (!deutsch) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed; checked in C only";
}

struct Fall {
    const char* eingabe;
    const char* ergebnis;
};

// Folding through the reader: whole numbers exact at every size, written with all
// their digits unless zeros end them (1E18); a value that is not whole rounded.
TEST(ZahlenZusammenfassen, GenauUndGeschrieben) {
    const Fall faelle[] = {
        {"999999999999999998+1", "999999999999999999"},
        {"999999999*999999999", "999999998000000001"},
        {"999999999*1000000001", "999999999999999999"},
        {"999999999999999999+1", "1E18"},
        {"1e9*1e9", "1E18"},
        {"123456789*1e12", "123456789E12"},
        {"(9999999999999999995e-1)*1", "1E18"},
        {"1000000000000000004*1", "1000000000000000004"},
        {"1000000000000000005*1", "1000000000000000005"},
        {"18446744073709551615-18446744073709551614", "1"},
        {"18446744073709551615*1", "18446744073709551615"},
        {"4294967296*4294967296", "18446744073709551616"},
        {"18446744073709551616+x", "18446744073709551616+x"},
        {"x-18446744073709551616", "-18446744073709551616+x"},
        {"2e3*x", "2000*x"},
        {"1e4000*(1e-3999)", "10"},
        // Values that long double would change: an odd exponent made even, small
        // parts lost beside large ones.
        {"2e18-1", "1999999999999999999"},
        {"1e18+1", "1000000000000000001"},
        {"9223372036854775807+1", "9223372036854775808"},
        {"2e19+1-2e19", "1"},
        {"x*(2e19+1-2e19)", "x"},
        {"-(2e19)-1+2e19", "-1"},
        {"12345678901234567890123*1", "12345678901234567890123"},
        {"3*12345678901234567890123", "37037036703703703670369"},
        {"1e30*x", "1E30*x"},
        {"1e30+1", "1000000000000000000000000000001"},
        // Not whole: long double as before.
        {"(10e-1)*1e30", "1E30"},
    };
    for (const Fall& f : faelle) {
        TermZeiger term = baum::Lesen(f.eingabe);
        ASSERT_NE(term, nullptr) << f.eingabe;
        TermVereinfachen(term.get());
        EXPECT_EQ(TermAlsText(term.get()), f.ergebnis) << f.eingabe;
        // The folded texts read back as numbers.
        JederKnoten(term.get(), [](const TWurzel* k) {
            if (k->Art == 'Z') {
                EXPECT_TRUE(std::isfinite(ZahlWert(k))) << k->Wert;
            }
            return true;
        });
    }
}

// Overflow in each place where folding or reading a number can meet it. The error
// reaches the caller with its message, and the term left behind is whole: no node
// shared, none lost (the sanitizer build checks that releasing it leaks nothing).
class Ueberlauf : public testing::TestWithParam<const char*> {};

TEST_P(Ueberlauf, TermBleibtFreigebbar) {
    TermZeiger term = baum::Lesen(GetParam());
    ASSERT_NE(term, nullptr);
    try {
        TermVereinfachen(term.get());
        FAIL() << "no overflow: " << TermAlsText(term.get());
    } catch (const Gleitkommaueberlauf& e) {
        EXPECT_STREQ(e.what(), "Überlauf bei Fließkommaoperation");
    }
    EXPECT_EQ(baum::Geteilt(term.get()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Stellen, Ueberlauf,
    testing::Values("1e3000*1e3000",                    // fold before the operands
                    "x*1e3000*1e3000", "1e4932+1e4932", // fold leaving an operand
                    "1e5000+x",                         // a text beyond the range
                    "x^1e5000",                         // read by the power rules
                    "ln(1e5000)",                       // read by the ln rules
                    "1e4932*x+1e4932*x",                // count times the numeric factor
                    "1e3000/a*(1e3000/b)",              // numerator of collected quotients
                    "(x^1e3000)^1e3000",                // exponent of a power of a power
                    "x^9e4931*x^8e4931",                // merged exponents
                    "1189731495357231765e4914*(10e-1)", // text rounded beyond the range
                    "1189731495357231766e4914*1",       // whole, just beyond the range
                    "sin(1e4000*1e4000)+sin(x)"));

} // namespace
