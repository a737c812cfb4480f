#include "Baum.h"
#include "Vereinfachen.h"

#include <cfloat>
#include <chrono>
#include <clocale>
#include <gtest/gtest.h>

namespace {

struct Fall {
    const char* eingabe;
    const char* ergebnis;
};

std::ostream& operator<<(std::ostream& os, const Fall& f) {
    return os << f.eingabe;
}

// Input text, read, simplified and written.
const Fall Textfaelle[] = {
    // Driver, flattening and folding.
    {"x", "x"},
    {"007", "007"}, // a leaf is not touched, not even a number
    {"x+0", "x"},
    {"0+x", "x"},
    {"x*1", "x"},
    {"2+x-2", "x"},
    {"(-1)*x*(-1)", "x"},
    {"x*0*y", "0"},
    {"x*(-0)", "0"},
    {"2*3", "6"},
    {"1+2", "3"},
    {"2-2", "0"},
    {"2-5", "-3"},
    {"3+x+2", "5+x"},
    {"2-5+x", "-3+x"},
    {"(x+1)*1", "1+x"},
    {"x+x", "2*x"},
    {"--x", "x"},
    {"1000000000*1000000000", "1E18"},
    {"999999999*1000000000", "999999999000000000"},
    {"x+2e-3", "x"},   // 0.002 is written 0, which the next pass drops
    {"(5e-1)*x", "x"}, // 0.5 is written 1, which the next pass drops
    {"(15e-1)*x", "2*x"},
    {"(5e-1)*(5e-1)", "0"},
    {"(5e-1)+(5e-1)", "1"},
    {"(25e-1)+0", "3"},
    {"(4e-1)+0", "0"},
    {"x^(2e-1+3)", "x^3"},
    // Negations and sums.
    {"x+x+x", "3*x"},
    {"2*x+2*x", "4*x"},
    {"-x+(-x)", "-2*x"},
    {"-0", "0"},
    {"-(-0)", "0"},
    {"-5", "-5"},
    {"-00", "-00"},
    {"x-x", "x-x"},
    {"2*x+3*x", "2*x+3*x"},
    {"x+x+y+y", "2*x+2*y"},
    {"sin(x)+sin(x)", "2*sin(x)"},
    {"(x+x)+(x+x)", "4*x"},
    {"-(x+y)", "-(y+x)"},
    // Products.
    {"x*x", "x^2"},
    {"x*x*x", "x^3"},
    {"(x+1)*(x+1)", "(1+x)^2"},
    {"x*x^2", "x^3"},
    {"x^2*x", "x^3"},
    {"x^2*x^3*x", "x^6"},
    {"x*x^2*x^3", "x^6"},
    {"x*x*x^2", "x^4"},
    {"x^a*x", "x^(1+a)"},
    {"x*x^a", "x^(1+a)"},
    {"2*x*3*x", "6*x^2"},
    {"x*y*x", "y*x^2"},
    {"x^a*x^b", "x^(a+b)"},
    {"sin(x)^2*sin(x)", "sin(x)^3"},
    {"2*2^x", "2^(1+x)"},
    {"x^2*x^(-2)", "1"},
    {"(-x)*(-y)", "x*y"},
    {"(-x)*y", "-x*y"},
    {"(-x)*(-y)*(-z)", "-x*y*z"},
    {"(-x)*x", "-x^2"},
    {"(-2)*x", "-2*x"},
    {"(-2)*x*x^(-1)", "-2"},
    {"(-y)*x*x^(-1)", "-y"},
    {"(-sin(y))*x*x^(-1)", "-sin(y)"},
    {"a/b*c/d", "(a*c)/(b*d)"},
    {"a/b*c", "(a*c)/b"},
    {"a/b*b", "a"},
    {"a/b*b/a", "1"},
    {"x^2/y*y^3", "x^2*y^2"},
    {"x*(-2)/x", "-x*2/x"},
    {"a/(x^2/b)", "a*b*x^(-2)"},
    // Quotients.
    {"x^2/x", "x"},
    {"x/x", "1"},
    {"(x+1)/(x+1)", "1"},
    {"sin(x)/sin(x)", "1"},
    {"(x+1)^2/(x+1)", "1+x"},
    {"(x*y)^2/(x*y)", "(y*x)^2/(y*x)"},
    {"x/x^2", "x^(-1)"},
    {"x^3/x^2", "x"},
    {"x^2/x^2", "1"},
    {"x/y^2", "x*y^(-2)"},
    {"x^y/x^y", "x^(y-y)"},
    {"x^y/x", "x^(-1+y)"},
    {"(x*y)/x", "y"},
    {"(x*y*z)/(x*z)", "y"},
    {"(x^2*y)/(x*y)", "x"},
    {"(x*y)/(x*y)", "1"},
    {"(x*y)/(y*x)", "1"},
    {"x*y/(x*y)", "1"},
    {"(x*y)/(x*z)", "(y*1)/(z)"},
    {"x/(x*y)", "1/(y)"},
    {"x^2/(y*x)", "x/(y)"},
    {"(2*x)/(4*x)", "(2*1)/(4)"},
    {"6/3", "6/3"},
    {"2/2", "1"},
    {"0/x", "0"},
    {"0/(-y)", "0"},
    {"(-x)/y", "-x/y"},
    {"(-x)/(-y)", "x/y"},
    {"x/(-y)+z", "-x/y+z"},
    {"a/(b/c)", "(a*c)/b"},
    {"x/(y/x)", "x^2/y"},
    {"(-x)/(y/z)", "-x*z/y"},
    {"(x/y)/z", "(x/y)/z"},
    // Powers and logarithms.
    // A power of a power merges its exponents for a whole outer exponent, or for the
    // base e or a positive number: only then has b^(f*E) the value of (b^f)^E wherever
    // that is defined.
    {"(x^2)^3", "x^6"},
    {"((x^2)^3)^4", "x^24"},
    {"(x^a)^(-2)", "x^(-2*a)"},
    {"(x^a)^0", "x^0"},
    {"(x^(-1))^(-1)", "x^1"},
    {"(x^(1/2))^2", "x^1"},
    {"(e^x)^a", "e^(x*a)"},
    {"(2^x)^(1/2)", "2^(x/2)"},
    {"((x^2)^(1/2))^3", "(x^2)^(3/2)"},
    // Otherwise it stays: (x^2)^(1/2) is |x|, and (x^2)^x is defined for x < 0.
    {"(x^a)^b", "(x^a)^b"},
    {"(x^2)^(1/2)", "(x^2)^(1/2)"},
    {"(x^2)^x", "(x^2)^x"},
    {"(x^2)^(5e-1)", "(x^2)^(5e-1)"},
    {"((x+x)^10)^(-3/2)", "((2*x)^10)^(-3/2)"},
    {"((-2)^x)^a", "((-2)^x)^a"},
    {"(x^(1/2))^(1/2)", "(x^(1/2))^(1/2)"},
    // The unmerged base u^a itself counts with exponent 1 where factors merge.
    {"(x^a)^b*x^a", "(x^a)^(1+b)"},
    {"(x^a)^b/x^a", "(x^a)^(-1+b)"},
    {"(x^a)^b*(x^a)^c", "(x^a)^(b+c)"},
    {"x^0", "1"},
    {"2^3", "2^3"}, // numbers are folded in sums and products only
    {"2^0", "1"},
    {"x^1", "x"},
    {"(x+1)^1", "1+x"},
    {"x^(2-1)", "x"},
    {"1^x", "1"},
    {"0^x", "0"},
    {"0^0", "0"},
    {"0^(-1)", "0"},
    {"1^0", "1"},
    {"(-1)^x", "(-1)^x"},
    {"x^(-1)", "x^(-1)"},
    {"ln(e^x)", "x"},
    {"ln(e^2)", "2"},
    {"ln(e^(2*x))", "2*x"},
    {"ln(e^(x+1))", "1+x"},
    {"ln((e^x)^2)", "2*x"},
    {"ln(e)", "1"},
    {"ln(1)", "0"},
    {"ln(01)", "0"},
    {"ln(e^1)", "1"},
    {"ln(e^0)", "0"},
    {"ln(ln(e))", "0"},
    {"ln(x^2)", "ln(x^2)"},
    {"ln(2^x)", "ln(2^x)"},
    {"ln(e*x)", "ln(x*e)"},
    {"ln(-1)", "ln(-1)"},
    {"ln(ee)", "ln(ee)"},
    {"e^ln(x)", "e^ln(x)"},
    // The raw derivative of x^2*sin(x).
    {"(x^2*(1/x*2+ln(x)*0))*sin(x)+x^2*(cos(x)*1)", "2*x*sin(x)+x^2*cos(x)"},
};

class Vereinfachen : public testing::TestWithParam<Fall> {};

TEST_P(Vereinfachen, Text) {
    TermZeiger term = baum::Lesen(GetParam().eingabe);
    ASSERT_NE(term, nullptr);
    TWurzel* wurzel = term.get();
    TermVereinfachen(wurzel);
    EXPECT_EQ(term.get(), wurzel);
    EXPECT_EQ(TermAlsText(term.get()), GetParam().ergebnis) << baum::Notation(term.get());
    EXPECT_EQ(baum::Fertig(term.get()), "");
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Vereinfachen, testing::ValuesIn(Textfaelle));

// Trees that the reader does not build, or whose exact shape is the point.
const Fall Baumfaelle[] = {
    {"N[N[x]]", "x"},
    {"N[N[0]]", "0"},
    {"+[x, +[y, z]]", "+[x, y, z]"},
    {"*[*[*[a, b], c], d]", "*[a, b, c, d]"},
    {"+[a, +[b, c], d]", "+[a, b, c, d]"},
    {"*[2, *[x, 3]]", "*[6, x]"},
    {"*[+[a, b], 1]", "+[a, b]"},
    {"+[2, x, N[2]]", "x"},
    {"+[x, y, x]", "+[*[2, x], y]"},
    {"+[x, 2, x]", "+[2, *[2, x]]"},
    {"+[x, *[2, x], x]", "+[*[2, x], *[2, x]]"},
    {"*[x, y, x]", "*[^[x, 2], y]"},
    {"*[y, ^[x, 2], x]", "*[y, ^[x, 3]]"},
    {"*[x, y, x, y]", "*[^[x, 2], ^[y, 2]]"},
    {"*[N[x], y]", "N[*[x, y]]"},
    {"*[N[x], x]", "N[^[x, 2]]"},
    {"*[N[2], x]", "N[*[2, x]]"},
    {"*[/[a, b], /[c, d], e]", "/[*[a, c, e], *[b, d]]"},
    {"/[*[x, y], *[x, z]]", "/[*[1, y], *[z]]"},
    {"/[x, ^[x, 2]]", "^[x, N[1]]"},
    {"/[x, ^[y, 2]]", "*[x, ^[y, N[2]]]"},
    {"/[N[x], y]", "N[/[x, y]]"},
    {"/[N[x], /[y, z]]", "N[*[x, /[z, y]]]"},
    // The power denominator of a collected quotient goes behind it; with no other
    // denominator the node stays that product.
    {"*[a, /[b, ^[x, 2]]]", "*[a, b, ^[x, N[2]]]"},
    // A numerator that was itself a quotient is lifted, not collected again.
    {"*[/[/[a, b], c], d]", "/[/[*[a, d], b], c]"},
    {"^[^[x, 2], 3]", "^[x, 6]"},
    {"L[^[e, +[x, 1]]]", "+[1, x]"},
};

class VereinfachenBaum : public testing::TestWithParam<Fall> {};

TEST_P(VereinfachenBaum, Baum) {
    TermZeiger term = baum::Bauen(GetParam().eingabe);
    TermVereinfachen(term.get());
    EXPECT_EQ(baum::Notation(term.get()), GetParam().ergebnis);
    EXPECT_EQ(baum::Fertig(term.get()), "");
}

INSTANTIATE_TEST_SUITE_P(Tabelle, VereinfachenBaum, testing::ValuesIn(Baumfaelle));

// One pass of the node rules over the root alone, its operands as built.
TEST(KnotenVereinfachen, EinDurchgang) {
    const Fall faelle[] = {
        // Every later equal denominator factor cancels against the same numerator factor.
        {"/[x, *[y, x, x]]", "/[^[x, N[1]], *[y]]"},
        {"/[*[x, y], *[z, x, y, x]]", "/[*[^[x, N[1]], 1], *[z]]"},
        // The kind changes, and this pass ends there.
        {"+[x, x]", "*[2, x]"},
        {"/[x, ^[y, 2]]", "*[x, ^[y, N[2]]]"},
        {"*[/[a, b], c]", "/[*[a, c], b]"},
        {"N[N[N[x]]]", "N[x]"},
    };
    for (const Fall& f : faelle) {
        TermZeiger term = baum::Bauen(f.eingabe);
        KnotenVereinfachen(term.get());
        EXPECT_EQ(baum::Notation(term.get()), f.ergebnis) << f.eingabe;
        EXPECT_EQ(baum::Fertig(term.get()), "");
    }
}

TEST(Vereinfachen, AbleitungVonXQuadratMalSinus) {
    TermZeiger term = baum::Lesen("x^2*sin(x)");
    TermVereinfachen(term.get());
    EXPECT_EQ(TermAlsText(term.get()), "x^2*sin(x)");
    TermZeiger abl(Ableitung(term.get(), "x"));
    EXPECT_EQ(TermAlsText(abl.get()), "(x^2*(1/x*2+ln(x)*0))*sin(x)+x^2*(cos(x)*1)");
    TermVereinfachen(abl.get());
    EXPECT_EQ(TermAlsText(abl.get()), "2*x*sin(x)+x^2*cos(x)");
    EXPECT_EQ(baum::Fertig(abl.get()), "");
}

} // namespace
