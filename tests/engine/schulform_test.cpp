// The school form: the texts it gives, rule by rule and for the derivatives a class
// meets first, and its values, which are the term's wherever the term is defined.
#include "Baum.h"
#include "Knotengrenze.h"
#include "Latex.h"
#include "Lehrbuch.h"
#include "Schulform.h"
#include "Wert.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

struct TFall {
    const char* term;
    const char* schulform;
};

// The term as the reader gives it, not simplified, so that each row shows its rule.
const TFall Regeln[] = {
    // numbers: exact fractions
    {"2^(-1)", "1/2"},
    {"-1+1/2", "-1/2"},
    {"9*x^2*3^(-2)", "x^2"},
    {"2*(1/2)", "1"},
    {"-3*(4*x^(-5))", "-12/x^5"},
    {"4*x*2^(-2)", "x"},
    {"(2/3)^(-2)", "9/4"},
    {"10^30*x", "10^30*x"},
    {"123456789012345678901*x*2", "2*123456789012345678901*x"},
    {"9223372036854775807*x*2", "x*9223372036854775807*2"}, // beyond 64 bits: as read
    // -2^63 has no opposite in 64 bits: the term stays (it came out positive)
    {"x*(-2)^63", "x*(-2)^63"},
    {"x*(-2)^62", "4611686018427387904*x"},
    // powers: negative and fractional exponents, double fractions
    {"x^(-2)", "1/x^2"},
    {"a*b^(-1)", "a/b"},
    {"x^(-1/2)", "1/x^(1/2)"},
    {"x^(-1+1/2)/(2)", "1/(2*x^(1/2))"},
    {"(1/x)/ln(x)", "1/(x*ln(x))"},
    {"x^2*x^(-1/2)", "x^(3/2)"},
    {"(x^(1/2))^2", "x"},
    {"(x^2)^(1/2)", "(x^2)^(1/2)"}, // not x: that is wrong for negative x
    {"2^(1/2)*2^(1/2)", "2"},
    {"e^(2*x)*e^x", "e^(2*x)*e^x"},
    // products: the number first, powers of the variable before functions
    {"x*2*sin(x)", "2*x*sin(x)"},
    {"sin(x)*x*1", "x*sin(x)"},
    {"x*(-1)", "-x"},
    {"cos(x)*e^x*x^2*a", "a*x^2*e^x*cos(x)"},
    {"(x+1)*x", "x*(x+1)"},
    {"(2*x)/(x^2+1)", "2*x/(x^2+1)"}, // the bar under the last factor: no parentheses
    {"-(sin(x)+x*cos(x))", "-sin(x)-x*cos(x)"},
    {"e^x*e^x", "e^(2*x)"},
    // sums: falling degree, equal products collected, a negative start moved behind
    {"1+x+x^2", "x^2+x+1"},
    {"-1+x", "x-1"},
    {"x+x*3-x", "3*x"},
    {"x-x", "0"},
    {"1+ln(x)", "ln(x)+1"},
    {"-sin(x)+cos(x)", "cos(x)-sin(x)"},
    {"-x-1", "-x-1"},
    // a polynomial multiplied out where that is shorter, else as given
    {"2*x*(-1+x)-(1+x^2)", "x^2-2*x-1"},
    {"(x+1)*(x-1)+1", "x^2"},
    {"x*(x+1)+sin(x)", "x^2+x+sin(x)"},
    {"(x+1)^2", "(x+1)^2"},
    {"(1*x-(x+1)*1)/x^2", "-1/x^2"}, // a numerator that collapses to one product
    // numbers with an exponent part, functions of numbers, e^ln and ln(e^u)
    {"x/3e2", "x/300"},
    {"x*(5e-1)", "x/2"},
    {"x*1e4000", "1e4000*x"}, // beyond 64 bits: as read
    {"tan(0)+x*cos(0)+ln(1)", "x"},
    {"ln(e^(2*x))", "2*x"},
    {"e^(2*ln(x)+x)", "x^2*e^x"},
    // polynomial algebra: quotients cancelled, common factors collected
    {"(x^4+2*x^3+3*x^2+2*x+1)/(x^2+x+1)^2", "1"},
    {"e^x*(2*x-2)+e^x*(x^2-2*x+2)", "x^2*e^x"},
    {"(e^x*(e^x+1)-e^(2*x))/(e^x+1)^2", "e^x/(e^x+1)^2"},
    {"(cos(x)^2+sin(x)^2)/cos(x)^2", "1/cos(x)^2"},
    {"x^2-1+(x-1)*(x+1)", "2*x^2-2"},
    {"-a*x^(-a)/x", "-a*x^(-a-1)"},
    // a whole number of the number before the fraction and of every summand under the
    // bar cancels, under a power by its power; not where a summand has no number
    {"2*x/(2*x^2+8)", "x/(x^2+4)"},
    {"6*x/(4*x^2+2)", "3*x/(2*x^2+1)"},
    {"-6*x/(4*x^2-2)", "-3*x/(2*x^2-1)"},
    {"x*sin(x)*6/(4*x^2+2)", "3*x*sin(x)/(2*x^2+1)"},
    {"8*x/(2*x+4)^2", "2*x/(x+2)^2"},
    {"6*x/(4*x^2+3)", "6*x/(4*x^2+3)"},
    {"6*x/(4*x^2+sin(x))", "6*x/(4*x^2+sin(x))"},
    {"x/(2*x+4)", "x/(2*x+4)"},
};

// The school form as a textbook sets it (SchulformSetzen): the factors before the
// fraction join its numerator. As LaTeX, which shows the tree the layout sets.
const TFall Gesetzt[] = {
    {"2*x/(x^2+1)", "\\frac{2 x}{x^{2} + 1}"},
    {"2*x/cos(x^2)^2", "\\frac{2 x}{\\left(\\cos\\left(x^{2}\\right)\\right)^{2}}"},
    {"-3*x^(1/2)/2", "-\\frac{3 \\sqrt{x}}{2}"},
    {"a*x*e^x/(x+1)+1", "\\frac{a x \\mathrm{e}^{x}}{x + 1} + 1"},
    {"e^(3*x/2)", "\\mathrm{e}^{\\frac{3 x}{2}}"},
    {"sin(2*x/(x+1))", "\\sin\\left(\\frac{2 x}{x + 1}\\right)"},
    {"3/(x+1)", "\\frac{3}{x + 1}"},
    {"x^2/2", "\\frac{x^{2}}{2}"},
};

// The simplified derivative of the term, in school form.
const TFall Ableitungen[] = {
    {"x^(1/2)", "1/(2*x^(1/2))"},
    {"(x^2+1)^(1/2)", "x/(x^2+1)^(1/2)"},
    {"x^3/3+x^2/2+x", "x^2+x+1"},
    {"x/2", "1/2"},
    {"ln(ln(x))", "1/(x*ln(x))"},
    {"1/x^2", "-2/x^3"},
    {"(x^2+1)/(x-1)", "(x^2-2*x-1)/(x-1)^2"},
    {"tan(x)/x", "(x/cos(x)^2-tan(x))/x^2"},
    {"x*e^x", "e^x+x*e^x"},
    {"x^2*sin(x)", "2*x*sin(x)+x^2*cos(x)"},
    {"sin(x^2)^3", "6*x*sin(x^2)^2*cos(x^2)"},
    {"(2*x+1)^5", "10*(2*x+1)^4"},
    {"a*x^3", "3*a*x^2"},
    {"x^x", "x^x*(ln(x)+1)"},
    {"x^2/2", "x"},
    // no identity beyond algebra: cancelled, collected, sin^2+cos^2 = 1
    {"(x^3-1)/(x^2+x+1)", "1"},
    {"(x+1)^2/(x-1)^2", "-4*(x+1)/(x-1)^3"},
    {"(ln(x)+1)/(ln(x)-1)", "-2/(x*(ln(x)-1)^2)"},
    {"(x^2-2*x+2)*e^x", "x^2*e^x"},
    {"e^x/(1+e^x)", "e^x/(e^x+1)^2"},
    {"e^(ln(x))", "1"},
    {"e^(2*ln(x))", "2*x"},
    {"ln(x^2*e^x)", "2/x+1"},
    {"sin(x)/cos(x)", "1/cos(x)^2"},
    {"x^(-a)", "-a*x^(-a-1)"},
    {"x^2/1e3", "x/500"},
    {"x^4+4*x^3+6*x^2+4*x+1", "4*(x+1)^3"},
    {"(x+1/x)^2", "2*x-2/x^3"},
    {"sin(x)/(1+cos(x))", "1/(cos(x)+1)"},
};

// The simplified derivative of (x-tan(x))^3 divides by tan(x)-x and is undefined at 0,
// where the derivative is defined: its school form cancels the factor and is defined
// there, with the derivative's value 0.
TEST(Schulform, KuerzenGewinntDefinitionsbereich) {
    TermZeiger term = baum::Lesen("(-(tan(x)-x))^3");
    TermVereinfachen(term.get());
    TermZeiger ableitung(Ableitung(term.get(), "x"));
    TermVereinfachen(ableitung.get());
    TermZeiger schule = Schulform(ableitung.get(), "x");
    EXPECT_EQ(TermAlsText(schule.get()), "-3*sin(x)^2*(x-tan(x))^2/cos(x)^2");
    EXPECT_FALSE(std::isfinite(Werte(WertProgramm(ableitung.get(), "x"), 0.0, {}).f));
    EXPECT_EQ(Werte(WertProgramm(schule.get(), "x"), 0.0, {}).f, 0.0);
}

// A power too large for the algebra's bounds keeps today's form and ends at once.
TEST(Schulform, AlgebraInGrenzen) {
    for (const char* text : {"(x+1)^100000/(x+1)^99999", "(x^2+123456789012*x+1)^30/(x-1)"}) {
        const TKnotenGrenze grenze("der Term");
        TermZeiger term = baum::Lesen(text);
        ASSERT_NE(term, nullptr) << text;
        TermZeiger schule = Schulform(term.get(), "x");
        EXPECT_EQ(baum::Fertig(schule.get()), "") << text;
    }
}

TEST(Schulform, Regeln) {
    for (const TFall& f : Regeln) {
        TermZeiger term = baum::Lesen(f.term);
        ASSERT_NE(term, nullptr) << f.term;
        TermZeiger schule = Schulform(term.get(), "x");
        EXPECT_EQ(TermAlsText(schule.get()), f.schulform) << f.term;
        EXPECT_EQ(baum::Fertig(schule.get()), "") << f.term;
        EXPECT_EQ(TermAlsText(term.get()), TermAlsText(baum::Lesen(f.term).get()))
            << f.term << ": the term itself changed";
    }
}

TEST(Schulform, Gesetzt) {
    for (const TFall& f : Gesetzt) {
        TermZeiger schule = Schulform(baum::Lesen(f.term).get(), "x");
        const std::string text = TermAlsText(schule.get());
        SchulformSetzen(schule.get());
        EXPECT_EQ(TermAlsLatex(schule.get(), "x"), f.schulform) << f.term;
        EXPECT_EQ(baum::Fertig(schule.get()), "") << f.term;
        EXPECT_EQ(SchulformText(baum::Lesen(text).get(), "x"), text) << f.term;
    }
}

TEST(Schulform, Ableitungen) {
    for (const TFall& f : Ableitungen) {
        TermZeiger term = baum::Lesen(f.term);
        TermVereinfachen(term.get());
        TermZeiger ableitung(Ableitung(term.get(), "x"));
        TermVereinfachen(ableitung.get());
        EXPECT_EQ(SchulformText(ableitung.get(), "x"), f.schulform) << f.term;
    }
}

// The derivative of ((20*x)^2)^7 keeps the one-factor product (x) that the cancelling
// leaves in its denominator; its school form carried it on and failed the shape check.
TEST(Schulform, OhneEinzelprodukt) {
    TermZeiger term = baum::Lesen("((20*x)^2)^7");
    TermVereinfachen(term.get());
    TermZeiger ableitung(Ableitung(term.get(), "x"));
    TermVereinfachen(ableitung.get());
    TermZeiger schule = Schulform(ableitung.get(), "x");
    EXPECT_TRUE(TermGueltig(schule.get())) << TermAlsText(schule.get());
}

// The variable decides the order: with t, x is a constant.
TEST(Schulform, AndereVariable) {
    TermZeiger term = baum::Lesen("t*x+1+t^2");
    EXPECT_EQ(SchulformText(term.get(), "t"), "t^2+x*t+1");
    EXPECT_EQ(SchulformText(term.get(), "x"), "t*x+t^2+1");
}

const double Stellen[] = {-1.7, -0.6, 0.3, 1.1, 2.6};

// Where the term is defined, its school form has its value, and so have the school
// form's text read back and its tree as a textbook sets it.
void WertBleibt(const TWurzel* term, const TParameter& parameter, const std::string& text,
                int& verglichen) {
    TermZeiger schule = Schulform(term, "x");
    ASSERT_EQ(baum::Fertig(schule.get()), "") << text;
    const std::string schultext = TermAlsText(schule.get());
    TermZeiger zurueck = baum::Lesen(schultext);
    ASSERT_NE(zurueck, nullptr) << text << " -> " << schultext;
    TermZeiger gesetzt(KnotenKopieren(schule.get()));
    SchulformSetzen(gesetzt.get());
    ASSERT_EQ(baum::Fertig(gesetzt.get()), "") << text;
    TWertProgramm p = WertProgramm(term, "x"), q = WertProgramm(schule.get(), "x"),
                  r = WertProgramm(zurueck.get(), "x"), g = WertProgramm(gesetzt.get(), "x");
    for (double x : Stellen) {
        const double soll = Werte(p, x, parameter).f;
        // Beside a pole rounding decides the digits: a cancelled form differs there.
        if (!std::isfinite(soll) || std::fabs(soll) > 1e12) continue;
        const double toleranz = 1e-9 * std::max(1.0, std::fabs(soll));
        ++verglichen;
        EXPECT_NEAR(Werte(q, x, parameter).f, soll, toleranz)
            << text << " -> " << schultext << " at x = " << x;
        EXPECT_NEAR(Werte(r, x, parameter).f, soll, toleranz)
            << text << " -> " << schultext << " read back, at x = " << x;
        EXPECT_NEAR(Werte(g, x, parameter).f, soll, toleranz)
            << text << " -> " << schultext << " as set, at x = " << x;
    }
}

// The simplified term and its simplified derivative, as the commands give them.
void TermPruefen(const std::string& text, const TParameter& parameter, int& verglichen) {
    TermZeiger term = baum::Lesen(text);
    ASSERT_NE(term, nullptr) << text;
    WertBleibt(term.get(), parameter, text, verglichen);
    TermVereinfachen(term.get());
    WertBleibt(term.get(), parameter, text + " simplified", verglichen);
    TermZeiger ableitung(Ableitung(term.get(), "x"));
    TermVereinfachen(ableitung.get());
    WertBleibt(ableitung.get(), parameter, "(" + text + ")'", verglichen);
}

TEST(Schulform, WertZufallsterme) {
    const TParameter parameter{{"a", 1.5}, {"b", -0.7}};
    std::mt19937 zufall(18);
    int verglichen = 0;
    for (int i = 0; i < 3000; ++i)
        TermPruefen(baum::Zufallsterm(zufall, 4), parameter, verglichen);
    EXPECT_GT(verglichen, 3000 * 3 * 2);
}

TEST(Schulform, WertLehrbuch) {
    const std::vector<std::string> terme = baum::Lehrbuch();
    ASSERT_GT(terme.size(), 300u) << TIRAK_KORPUS;
    int verglichen = 0;
    for (const std::string& zeile : terme) {
        TParameter parameter;
        for (const std::string& name : TermSymbole(baum::Lesen(zeile).get(), "x"))
            parameter[name] = 1.3;
        TermPruefen(zeile, parameter, verglichen);
    }
    EXPECT_GT(verglichen, static_cast<int>(terme.size()) * 3 * 3);
}

// Nests whose sums stand in the polynomials of the sums around them: each inner sum
// was taken apart again for every polynomial, three times as often at every level
// (a Horner form of 506 characters took 10 s, a continued fraction of 24 levels 6 s,
// a power tower of 19 levels 8 s). Within the command's bound they get their results,
// with the values of their terms.
TEST(Schulform, VerschachtelteSummenEinmalZerlegt) {
    std::string horner = "x+1";
    for (int i = 2; horner.size() < 500; ++i)
        horner = "(" + horner + ")*x+" + std::to_string(i);
    std::string kette = "x";
    for (int i = 0; i < 24; ++i)
        kette = "1/(x+" + kette + ")";
    std::string turm = "x";
    for (int i = 0; i < 19; ++i)
        turm = "(" + turm + ")^x";
    int verglichen = 0;
    for (const std::string& text : {horner, kette, turm}) {
        const TKnotenGrenze grenze("der Term");
        TermPruefen(text, {}, verglichen);
    }
    EXPECT_GT(verglichen, 10);
}

} // namespace
