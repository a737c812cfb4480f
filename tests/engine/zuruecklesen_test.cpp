#include "Baum.h"
#include "Lehrbuch.h"

#include <gtest/gtest.h>

namespace {

// The text of every term that a command writes reads back as that term, operand for
// operand, where the reader of user text would reorder leaves (2*x as x*2).
void Zurueck(const TWurzel* term, const std::string& woher) {
    const std::string text = TermAlsText(term);
    TermZeiger gelesen(AusgabeLesen(text));
    ASSERT_TRUE(gelesen) << woher << ": " << text;
    EXPECT_EQ(baum::Notation(gelesen.get()), baum::Notation(term)) << woher << ": " << text;
}

// The terms of "Differenzieren": the input, its raw and its simplified derivative.
void Befehlsterme(std::string text) {
    TermZeiger term = baum::Lesen(text);
    if (!term) return;
    Zurueck(term.get(), text);
    TermVereinfachen(term.get());
    TermZeiger ableitung(Ableitung(term.get(), "x"));
    Zurueck(ableitung.get(), text + " abgeleitet");
    TermVereinfachen(ableitung.get());
    Zurueck(ableitung.get(), text + " abgeleitet und vereinfacht");
}

TEST(Zuruecklesen, LehrbuchUndZufallsterme) {
    for (const std::string& text : baum::Lehrbuch())
        Befehlsterme(text);
    std::mt19937 zufall(19);
    for (int i = 0; i < 500; ++i)
        Befehlsterme(baum::Zufallsterm(zufall, 4));
}

TEST(Zuruecklesen, Baeume) {
    for (const char* notation :
         {"*[2, x]", "+[a, N[N[b]]]", "*[/[a, b], c]", "/[*[a, b], c]", "^[x, ^[y, z]]",
          "+[2e, N[5]]", "*[x, 5e-1]", "^[x, 1E18]", "S[N[+[x, 1]]]", "*[sqrt(x), e]"}) {
        TermZeiger term = baum::Bauen(notation);
        Zurueck(term.get(), notation);
    }
}

// Leaves that the reader makes of texts with parentheses and no operator between them:
// they stand as written, and the read-back takes them whole.
TEST(Zuruecklesen, BlaetterMitKlammern) {
    for (const char* text : {"()()", "(x)y", "sqrt(x+1)", "x(y)z", "(x)(y)+1", "2*(a)b",
                             // a number-like symbol before a sign: no number 2e-2 here
                             "(7*x^2e-2)+1+2", "(2e-2)*x", "2e-2"}) {
        TermZeiger term = baum::Lesen(text);
        ASSERT_TRUE(term) << text;
        Zurueck(term.get(), text);
    }
}

TEST(Zuruecklesen, FremdeTexte) {
    for (const char* text : {"", "x+", "(x", "x)", "a/b/c", "x^y^z", "sin x", "2*(x"})
        EXPECT_EQ(AusgabeLesen(text), nullptr) << text;
}

} // namespace
