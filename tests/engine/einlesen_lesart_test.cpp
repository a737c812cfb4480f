// The reader's records of how it read a text: each decision a learner may not expect,
// at its place in the text as given.
#include "Einlesen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* Name(TLesartArt art) {
    switch (art) {
    case TLesartArt::Ueberlesen: return "ueberlesen";
    case TLesartArt::Dezimalzahl: return "zahl";
    case TLesartArt::Exponentzahl: return "exponent";
    case TLesartArt::Klammerersatz: return "klammerersatz";
    case TLesartArt::KlammerErgaenzt: return "ergaenzt";
    case TLesartArt::Vorzeichenfolge: return "vorzeichen";
    case TLesartArt::Symbol: return "symbol";
    case TLesartArt::FunktionOhneKlammer: return "funktion";
    case TLesartArt::Divisorprodukt: return "divisor";
    case TLesartArt::OperatorOhneOperand: return "operator";
    }
    return "?";
}

// "art stelle+laenge gelesen", and for a function where its operand begins.
std::vector<std::string> Notiert(const TLeseprotokoll& protokoll) {
    std::vector<std::string> aus;
    for (const TLesart& l : protokoll.Lesarten) {
        std::string z = std::string(Name(l.Art)) + " " + std::to_string(l.Stelle) + "+" +
                        std::to_string(l.Laenge);
        if (!l.Gelesen.empty()) z += " " + l.Gelesen;
        if (l.Art == TLesartArt::FunktionOhneKlammer) z += " @" + std::to_string(l.Operand);
        aus.push_back(z);
    }
    return aus;
}

struct Lesartfall {
    const char* text;
    std::vector<std::string> lesarten;
};

const Lesartfall Lesartfaelle[] = {
    {"x^2+2*x", {}},
    {"sin(x)*ln(x+1)", {}},
    {"", {}},
    // Symbols that look like products or calls, at their place in the text as given.
    {"3x^2+x", {"symbol 0+2 3x"}},
    {"(x+1)(x-1)", {"symbol 0+10 (x+1)(x-1)"}},
    {"a + sqrt(x)", {"ueberlesen 1+1", "ueberlesen 3+1", "symbol 4+7 sqrt(x)"}},
    {"x*2e-3", {"symbol 2+2 2e"}},
    {"x+(2e-3)-2e+3", {"exponent 3+4 2e-3", "symbol 9+2 2e"}},
    {"-2x", {"symbol 1+2 2x"}},
    // A function applied to the operand behind its name; sinh(x) is sin of h(x).
    {"sin x+1", {"ueberlesen 3+1", "funktion 0+5 sin @4"}},
    {"sinh(x)", {"funktion 0+7 sin @3", "symbol 3+4 h(x)"}},
    {"sin(x)^2", {}},
    {"s in  x", {"ueberlesen 1+1", "ueberlesen 4+1", "ueberlesen 5+1", "funktion 0+7 sin @6"}},
    // Dropped characters, one record each, and numbers with points and commas.
    {"x²", {"ueberlesen 1+2"}},
    {"a·b", {"ueberlesen 1+2"}},
    {"2.5*x", {"zahl 0+3 25"}},
    {"2.5*3x+1,0*2x", {"zahl 0+3 25", "zahl 7+3 10", "symbol 4+2 3x", "symbol 11+2 2x"}},
    {"x*1.000,5", {"zahl 2+7 10005"}},
    {"x+.5.", {"zahl 2+2 5", "ueberlesen 4+1"}},
    {"1..5", {"zahl 0+4 15"}},
    {"x.+x", {"ueberlesen 1+1"}},
    {"x\xc2\xc2\xb2", {"ueberlesen 1+1", "ueberlesen 2+2"}}, // a stray byte, then ²
    // Parentheses changed and added; the outer pair of (x) is no surprise.
    {"[x+1]*2", {"klammerersatz 0+1 (", "klammerersatz 4+1 )"}},
    {"a+b)*c", {"ergaenzt 0+0 ("}},
    {"(x+1", {"ergaenzt 4+0 )"}},
    {"((x))", {}},
    // Runs of signs, with the blanks inside them.
    {"x- -y", {"vorzeichen 1+3 +", "ueberlesen 2+1"}},
    {"x+-+-+-y", {"vorzeichen 1+6 -"}},
    {"----x", {"vorzeichen 0+4 +"}},
    // Quotients and operators without operand.
    {"a/b/c", {"divisor 2+3 b/c"}},
    {"a/b/c/d", {"divisor 4+3 c/d", "divisor 2+5 b/c/d"}},
    {"a/(b/c)", {}},
    {"a+b+", {"operator 3+1 +"}},
    {"x^2^", {"operator 3+1 ^"}},
};

TEST(Lesarten, Tabelle) {
    for (const Lesartfall& fall : Lesartfaelle) {
        SCOPED_TRACE(fall.text);
        std::string text = fall.text;
        TLeseprotokoll protokoll;
        TermZeiger term = TermEinlesen(text, &protokoll);
        EXPECT_EQ(Notiert(protokoll), fall.lesarten);
    }
}

// A rejected text keeps the cleaning's records, and a second reading replaces the first
// one's records.
TEST(Lesarten, AbgelehnterTextUndNeueLesung) {
    TLeseprotokoll protokoll;
    std::string text = "2x²*()";
    EXPECT_EQ(TermEinlesen(text, &protokoll), nullptr);
    EXPECT_EQ(Notiert(protokoll), (std::vector<std::string>{"ueberlesen 2+2", "symbol 0+2 2x"}));
    text = "x";
    ASSERT_NE(TermEinlesen(text, &protokoll), nullptr);
    EXPECT_TRUE(protokoll.Lesarten.empty());
}

} // namespace
