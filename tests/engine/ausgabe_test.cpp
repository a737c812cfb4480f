#include "Baum.h"

#include <gtest/gtest.h>

namespace {

struct Schreibfall {
    const char* baum;
    const char* text;
};

const Schreibfall Schreibfaelle[] = {
    {"12", "12"},
    {"x", "x"},
    {"*[+[a, b], c]", "(a+b)*c"},
    {"*[a, +[b, c]]", "a*(b+c)"},
    {"+[a, N[b]]", "a-b"},
    {"+[N[a], b]", "-a+b"},
    {"+[a, N[+[b, c]]]", "a-(b+c)"},
    {"+[a, N[N[b]]]", "a--b"},
    {"+[a, N[*[b, c]]]", "a-b*c"},
    {"+[+[a, b], c]", "(a+b)+c"},
    {"N[+[a, b]]", "-(a+b)"},
    {"N[*[a, b]]", "-a*b"},
    {"N[N[a]]", "--a"},
    {"*[N[a], b]", "(-a)*b"},
    {"*[a, N[b]]", "a*(-b)"},
    {"^[N[x], 2]", "(-x)^2"},
    {"N[^[x, 2]]", "-x^2"},
    {"^[x, ^[y, z]]", "x^(y^z)"},
    {"^[^[x, y], z]", "(x^y)^z"},
    {"/[a, *[b, c]]", "a/(b*c)"},
    {"/[*[a, b], c]", "(a*b)/c"},
    {"*[/[a, b], c]", "a/b*c"},
    {"/[a, /[b, c]]", "a/(b/c)"},
    {"*[*[a, b], c]", "(a*b)*c"},
    {"^[S[x], 2]", "sin(x)^2"},
    {"S[N[x]]", "sin(-x)"},
    {"L[+[x, 1]]", "ln(x+1)"},
    {"T[x]", "tan(x)"},
    {"/[1, ^[C[x], 2]]", "1/cos(x)^2"},
    {"N[*[S[x], 1]]", "-sin(x)*1"},
    {"/[+[*[0, x], N[*[a, 1]]], ^[x, 2]]", "(0*x-a*1)/x^2"},
    {"+[*[*[^[x, 2], +[*[/[1, x], 2], *[L[x], 0]]], S[x]], *[^[x, 2], *[C[x], 1]]]",
     "(x^2*(1/x*2+ln(x)*0))*sin(x)+x^2*(cos(x)*1)"},
    // A product left with one factor is written as that factor, in parentheses
    // wherever a product would need them.
    {"/[*[1, y], *[z]]", "(1*y)/(z)"},
    {"*[x]", "x"},
};

class Schreiben : public testing::TestWithParam<Schreibfall> {};

TEST_P(Schreiben, Text) {
    TermZeiger t = baum::Bauen(GetParam().baum);
    EXPECT_EQ(TermAlsText(t.get()), GetParam().text);
    EXPECT_EQ(baum::Notation(t.get()), GetParam().baum); // the writer changes nothing
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Schreiben, testing::ValuesIn(Schreibfaelle));

// What the writer prints reads back as a term of the same shape. The reader places
// leaves of a sum or product out of text order (swapping the first two, or reversing
// them behind a non-leaf), which undoes itself on a second round trip.
TEST(Schreiben, WiederEinlesbar) {
    for (const char* eingabe : {"x^2*sin(x)", "a-(b+c)*d", "-x^2+1", "a/(b/c)", "(a*b)/c",
                                "x^(y^z)", "(x^y)^z", "ln(x+1)/cos(x)^2", "-(a+b)", "a--b"}) {
        TermZeiger erst = baum::Lesen(eingabe);
        ASSERT_NE(erst, nullptr) << eingabe;
        std::string text = TermAlsText(erst.get());
        TermZeiger zweit = baum::Lesen(text);
        ASSERT_NE(zweit, nullptr) << text;
        TermZeiger dritt = baum::Lesen(TermAlsText(zweit.get()));
        ASSERT_NE(dritt, nullptr);
        EXPECT_TRUE(TermeGleich(erst.get(), dritt.get())) << eingabe;
        EXPECT_EQ(text.find(' '), std::string::npos);
        EXPECT_EQ(text.find("+-"), std::string::npos);
    }
}

// The binding table leaves out no parentheses that the reader needs: every kind of
// operand at every place of every operator, the sign and a function reads back as the
// tree it came from. (A sign over a sign, --a, reads as a: the reader's clean-up
// shortens a run of signs by design.)
TEST(Schreiben, BindungGenuegtDemLeser) {
    const char* operanden[] = {"+[a, b]", "N[a]", "*[a, b]", "/[a, b]", "^[a, b]", "L[a]", "a"};
    for (const char* o : operanden) {
        const std::string op(o);
        for (const std::string& baum :
             {"+[" + op + ", c]", "+[c, " + op + "]", "+[c, N[" + op + "]]", "*[" + op + ", c]",
              "*[c, " + op + "]", "/[" + op + ", c]", "/[c, " + op + "]", "^[" + op + ", c]",
              "^[c, " + op + "]", "N[" + op + "]", "S[" + op + "]"}) {
            if (baum.find("N[N[") != std::string::npos) continue;
            TermZeiger t = baum::Bauen(baum);
            TermZeiger zurueck = baum::Lesen(TermAlsText(t.get()));
            ASSERT_NE(zurueck, nullptr) << baum;
            TermZeiger nochmal = baum::Lesen(TermAlsText(zurueck.get()));
            EXPECT_EQ(baum::Notation(nochmal.get()), baum) << TermAlsText(t.get());
        }
    }
}

TEST(Schreiben, LangeSummeOhneRekursionUeberGeschwister) {
    std::string text = "y" + baum::Wiederholt("+sin(x)", 8000);
    TermZeiger t = baum::Lesen(text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TermAlsText(t.get()).size(), text.size());
}

} // namespace
