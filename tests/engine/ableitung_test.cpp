#include "Baum.h"
#include "Wert.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Ableitfall {
    const char* baum;
    const char* roh; // printed raw derivative with respect to x
};

const Ableitfall Ableitfaelle[] = {
    {"x", "1"},
    {"a", "0"},
    {"5", "0"},
    {"N[x]", "-1"},
    {"+[x, a]", "1+0"},
    {"*[a, x]", "0*x+a*1"},
    {"*[a, x, x]", "0*x*x+a*(1*x+x*1)"},
    {"*[a, x, x, x]", "0*x*x*x+a*(1*x*x+x*(1*x+x*1))"},
    {"/[a, x]", "(0*x-a*1)/x^2"},
    {"^[x, a]", "x^a*(1/x*a+ln(x)*0)"},
    {"^[x, 2]", "x^2*(1/x*2+ln(x)*0)"},
    {"^[2, x]", "2^x*(0/2*x+ln(2)*1)"},
    {"L[x]", "1/x"},
    {"S[x]", "cos(x)*1"},
    {"C[x]", "-sin(x)*1"},
    {"T[x]", "1/cos(x)^2"},
    {"S[^[x, 2]]", "cos(x^2)*(x^2*(1/x*2+ln(x)*0))"},
    {"*[^[x, 2], S[x]]", "(x^2*(1/x*2+ln(x)*0))*sin(x)+x^2*(cos(x)*1)"},
    {"L[e]", "0/e"},
    {"xy", "0"},
    // A product that cancelling left with one factor: the derivative of that factor.
    {"*[S[x]]", "cos(x)*1"},
};

class Ableiten : public testing::TestWithParam<Ableitfall> {};

TEST_P(Ableiten, RoheAbleitung) {
    TermZeiger term = baum::Bauen(GetParam().baum);
    TermZeiger abl(Ableitung(term.get(), "x"));
    ASSERT_NE(abl, nullptr);
    EXPECT_EQ(TermAlsText(abl.get()), GetParam().roh);
    EXPECT_EQ(baum::Notation(term.get()), GetParam().baum); // the input is unchanged
    if (term->Art == '*' && !term->Sohn->Bruder) return;    // not a finished term
    EXPECT_TRUE(TermGueltig(abl.get()));
    EXPECT_EQ(baum::Geteilt(abl.get()), "");
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Ableiten, testing::ValuesIn(Ableitfaelle));

TEST(Ableiten, VariableNachTextVerglichen) {
    struct {
        const char* baum;
        const char* variable;
        const char* roh;
    } faelle[] = {
        {"S[x]", "t", "cos(x)*0"},
        {"*[2, x]", "2", "1*x+2*0"},
        {"+[x, y, 3]", "", "0+0+0"},
        {"S[x]", "x ", "cos(x)*0"},
    };
    for (auto& f : faelle) {
        TermZeiger term = baum::Bauen(f.baum);
        TermZeiger abl(Ableitung(term.get(), f.variable));
        EXPECT_EQ(TermAlsText(abl.get()), f.roh) << f.baum << " / '" << f.variable << "'";
    }
}

// The result shares no node with the input: each can be released without the other.
TEST(Ableiten, KeineGemeinsamenKnoten) {
    TermZeiger term = baum::Lesen("x^2*sin(x)*ln(x)/tan(x)-cos(x^x)");
    ASSERT_NE(term, nullptr);
    std::string vorher = baum::Notation(term.get());
    TermZeiger abl(Ableitung(term.get(), "x"));
    term.reset();
    EXPECT_EQ(baum::Geteilt(abl.get()), "");
    TermZeiger wieder = baum::Lesen("x^2*sin(x)*ln(x)/tan(x)-cos(x^x)");
    TermZeiger abl2(Ableitung(wieder.get(), "x"));
    abl2.reset();
    EXPECT_EQ(baum::Notation(wieder.get()), vorher);
}

// The raw derivative has the value of the true derivative: compared with a central
// difference quotient at a few points.
TEST(Ableiten, WertStimmtMitDifferenzenquotient) {
    const TParameter a{{"a", 1.5}};
    for (const char* text :
         {"x^2*sin(x)", "a*x*x*x", "(x^3+x)/(x^2+1)", "ln(x^2+1)", "tan(cos(x))", "x^x", "e^(2*x)",
          "sin(x)*cos(x)*tan(x)*ln(x)", "-(x^(-1))", "2^x-x^a", "x/(x/(x+1))"}) {
        TermZeiger term = baum::Lesen(text);
        ASSERT_NE(term, nullptr) << text;
        TermZeiger abl(Ableitung(term.get(), "x"));
        for (double x : {0.7, 1.3, 2.1}) {
            const double h = 1e-6;
            double differenz =
                (TermWert(term.get(), "x", x + h, a) - TermWert(term.get(), "x", x - h, a)) /
                (2 * h);
            EXPECT_NEAR(TermWert(abl.get(), "x", x, a), differenz,
                        1e-5 * (1 + std::fabs(differenz)))
                << text << " at " << x;
        }
    }
}

// Deep nestings: the derivative grows quadratically, and must not run out of stack.
TEST(Ableiten, TiefeVerschachtelung) {
    const int tiefe = 1000;
    std::string sinus = baum::Verschachtelt(tiefe, "sin(", "x", ")");
    TermZeiger term = baum::Lesen(sinus);
    ASSERT_NE(term, nullptr);
    TermZeiger abl(Ableitung(term.get(), "x"));
    ASSERT_NE(abl, nullptr);
    // Level k contributes a product of a cosine over a copy of the k levels below it.
    EXPECT_EQ(baum::Knoten(abl.get()), std::size_t(tiefe) * (tiefe + 1) / 2 + 2 * tiefe + 1);
    EXPECT_GT(TermAlsText(abl.get()).size(), sinus.size());

    term = baum::Lesen(baum::Verschachtelt(1000, "(x^", "2", ")"));
    ASSERT_NE(term, nullptr);
    abl = Ableitung(term.get(), "x");
    EXPECT_TRUE(TermGueltig(abl.get()));

    term = baum::Lesen("x" + baum::Wiederholt("+x*y", 8000));
    abl = Ableitung(term.get(), "x");
    EXPECT_TRUE(TermGueltig(abl.get()));
}

} // namespace
