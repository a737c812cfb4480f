#include "Heftschreibweise.h"

#include "Ausgabe.h"
#include "Befehl.h"
#include "Einlesen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The tree a text reads as, written out; "-" where the reader rejects it.
std::string Gelesen(std::string text) {
    TermZeiger term = TermEinlesen(text);
    return term ? TermAlsText(term.get()) : "-";
}

// School notation read as a pupil means it, and as the same term in Tirak's notation.
struct THeftfall {
    const char* heft;
    const char* tirak;
};

const THeftfall Heftfaelle[] = {
    // Products without a sign.
    {"3x", "3*x"},
    {"3x^2+2x-5", "3*x^2+2*x-5"},
    {"2(x+1)", "2*(x+1)"},
    {"2sin(x)", "2*sin(x)"},
    {"3e^(2x)", "3*e^(2*x)"},
    {"x(x-2)", "x*(x-2)"},
    {"xsin(x)", "x*sin(x)"},
    {"xe^x", "x*e^x"},
    {"a(x-b)^2", "a*(x-b)^2"},
    {"(x+1)(x-1)", "(x+1)*(x-1)"},
    {"(x+1)^2(x-1)", "(x+1)^2*(x-1)"},
    {"ax^2+bx+c", "a*x^2+b*x+c"},
    {"kx", "k*x"},
    {"2 x^2 + 3 x", "2*x^2+3*x"},
    {"sinx", "sin(x)"},
    {"pi x", "pi*x"},
    // Numbers.
    {"0.5x", "1/2*x"},
    {"0,5", "1/2"},
    {"2,25", "9/4"},
    {"0.25x^2", "1/4*x^2"},
    {"x^0.5", "x^(1/2)"},
    {"x^1.5", "x^(3/2)"},
    {"3.0x", "3*x"},
    // Powers.
    {"x\u00b2", "x^2"},
    {"x\u00b3+x\u2074", "x^3+x^4"},
    {"x\u207b\u00b9", "x^(-1)"},
    {"(x+1)\u00b2", "(x+1)^2"},
    {"x^-1", "x^(-1)"},
    {"x^-2", "x^(-2)"},
    {"sin^2(x)", "sin(x)^2"},
    {"sin\u00b2(x)", "sin(x)^2"},
    // Roots and functions.
    {"sqrt(x)", "x^(1/2)"},
    {"\u221ax", "x^(1/2)"},
    {"\u221a(x+1)", "(x+1)^(1/2)"},
    {"exp(x)", "e^x"},
    {"exp(2x)", "e^(2*x)"},
    // Signs.
    {"3\u00b7x", "3*x"},
    {"3\u00d7x", "3*x"},
    {"x:2", "x/2"},
    {"x\u00f72", "x/2"},
    {"x\u22122", "x-2"},
    {"x\u20132", "x-2"},
    // Read one stated way.
    {"e^2x", "e^2*x"},
    {"1/2x", "1/2*x"},
    {"sin x^2", "sin(x^2)"},
    {"sin 2x", "sin(2*x)"},
    {"sin x+1", "sin(x)+1"},
    {"x^2^3", "x^(2^3)"},
    // Tirak's own notation stays what it is.
    {"3*x^2", "3*x^2"},
    {"sin(x)/x", "sin(x)/x"},
    {"-x^2", "-x^2"},
    {"e^(-x)", "e^(-x)"},
};

TEST(Heftschreibweise, WieImHeft) {
    for (const THeftfall& fall : Heftfaelle) {
        const THeftLesung lesung = HeftLesen(fall.heft, "x");
        ASSERT_TRUE(lesung.Text) << fall.heft;
        EXPECT_EQ(Gelesen(*lesung.Text), Gelesen(fall.tirak))
            << fall.heft << " -> " << *lesung.Text;
    }
}

// The variable's name, however long, is one name; so are the functions' names.
TEST(Heftschreibweise, NamenBleibenGanz) {
    EXPECT_EQ(Gelesen(*HeftLesen("3zeit^2", "zeit").Text), Gelesen("3*zeit^2"));
    EXPECT_EQ(Gelesen(*HeftLesen("tan(t)", "t").Text), Gelesen("tan(t)"));
    EXPECT_EQ(Gelesen(*HeftLesen("ln(x)", "x").Text), Gelesen("ln(x)"));
    EXPECT_EQ(Gelesen(*HeftLesen("abc", "abc").Text), Gelesen("abc"));
    EXPECT_EQ(Gelesen(*HeftLesen("abc", "x").Text), Gelesen("a*b*c"));
}

bool HatArt(const THeftLesung& lesung, THeftArt art) {
    return std::any_of(lesung.Lesarten.begin(), lesung.Lesarten.end(),
                       [&](const THeftLesart& l) { return l.Art == art; });
}

// A text that can be meant two ways is read the stated way, and the record names the
// other reading.
TEST(Heftschreibweise, MehrdeutigMitDerAnderenLesart) {
    const struct {
        const char* heft;
        const char* gelesen;
        const char* anders;
    } faelle[] = {
        {"e^2x", "e^2*x", "e^(2*x)"},
        {"1/2x", "1/2*x", "1/(2*x)"},
        {"sin x^2", "sin(x^2)", "sin(x)^2"},
        {"sin 2x", "sin(2*x)", "sin(2)*x"},
        {"x^2^3", "x^(2^3)", "(x^2)^3"},
        {"x^-2^3", "x^(-2^3)", "(x^(-2))^3"},
        // A tower under the exponent's sign: the other reading keeps the sign.
        {"x^-1^2", "x^(-1^2)", "(x^(-1))^2"},
        {"7^ -1^x", "7^(-1^x)", "(7^(-1))^x"},
    };
    for (const auto& fall : faelle) {
        const THeftLesung lesung = HeftLesen(fall.heft, "x");
        const auto mehrdeutig =
            std::find_if(lesung.Lesarten.begin(), lesung.Lesarten.end(),
                         [](const THeftLesart& l) { return l.Art == THeftArt::Mehrdeutig; });
        ASSERT_NE(mehrdeutig, lesung.Lesarten.end()) << fall.heft;
        EXPECT_EQ(mehrdeutig->Gelesen, fall.gelesen) << fall.heft;
        EXPECT_EQ(mehrdeutig->Anders, fall.anders) << fall.heft;
        EXPECT_EQ(mehrdeutig->Text, fall.heft);
    }
    // Plain products and parentheses are meant one way.
    for (const char* eindeutig : {"3x^2", "(x+1)^2(x-1)", "e^(2x)", "sin(x)^2", "2 x^2 + 3 x"})
        EXPECT_FALSE(HatArt(HeftLesen(eindeutig, "x"), THeftArt::Mehrdeutig)) << eindeutig;
}

// What Tirak's functions cannot express is no term, with a record of what it was.
TEST(Heftschreibweise, UnbekanntesBleibtFehler) {
    for (const char* text : {"|x|", "log(x)", "arcsin(x)", "x!", "lg(x)", "sinh(x)", "sin^-1(x)",
                             "sin\u207b\u00b9(x)"}) {
        const THeftLesung lesung = HeftLesen(text, "x");
        EXPECT_FALSE(lesung.Text) << text;
        EXPECT_TRUE(HatArt(lesung, THeftArt::Unbekannt)) << text;
    }
    for (const char* text : {"x+", "3*", "sin", "()", "x)"})
        EXPECT_FALSE(HeftLesen(text, "x").Text) << text;
}

} // namespace

// Without the wish a command reads every text Tirak's way, as the reader alone does; with
// it, as the school notation reads it.
TEST(Heftschreibweise, NurAufWunsch) {
    for (const THeftfall& fall : Heftfaelle) {
        const TBefehl tirak(fall.heft, "x", TBefehlsweg::Lesen);
        EXPECT_EQ(tirak.Term() ? TermAlsText(tirak.Term()) : "-", Gelesen(fall.heft)) << fall.heft;
        EXPECT_FALSE(tirak.Lesung().WieImHeft);
        const TBefehl heft(fall.heft, "x", TBefehlsweg::Lesen, {}, TBefehlswunsch().WieImHeft());
        ASSERT_TRUE(heft.Term()) << fall.heft;
        EXPECT_EQ(TermAlsText(heft.Term()), Gelesen(fall.tirak)) << fall.heft;
    }
}

// A factor read ahead for the record of e^2x is read once however deep such factors
// nest; read again at every level, 60 levels would not end.
TEST(Heftschreibweise, VorausGelesenesInEinander) {
    std::string heft, tirak;
    for (int i = 0; i < 60; ++i) {
        heft += "e^xsin(";
        tirak += "e^x*sin(";
    }
    heft += "x" + std::string(60, ')');
    tirak += "x" + std::string(60, ')');
    const THeftLesung lesung = HeftLesen(heft, "x");
    ASSERT_TRUE(lesung.Text);
    EXPECT_EQ(*lesung.Text, tirak);
    EXPECT_EQ(std::count_if(lesung.Lesarten.begin(), lesung.Lesarten.end(),
                            [](const THeftLesart& l) { return l.Art == THeftArt::Mehrdeutig; }),
              60);
}
