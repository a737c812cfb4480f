// The domain marks of the exercises: the true set where a term and its derivative are
// defined, or nothing where the rules cannot state it exactly.
#include "AufgabenBereich.h"
#include "Befehl.h"

#include <gtest/gtest.h>

namespace {

std::optional<TBereichsmarke> Marke(std::string text) {
    std::optional<TBefehlsterme> t = BefehlsTermeBilden(text, "x", TBefehlsweg::Vereinfachen);
    EXPECT_TRUE(t) << text;
    return t ? BereichBestimmen(t->Term.get(), "x") : std::nullopt;
}

TEST(AufgabenBereich, WahreDefinitionsbereiche) {
    const std::pair<const char*, const char*> faelle[] = {
        {"x^3-2*x+e^x", ""},
        {"x^(1/2)", "x > 0"},
        {"(3*x-4)^(1/2)", "x > 4/3"},
        {"1/(x-3)", "x ≠ 3"},
        {"x/(x^2-5*x+6)", "x ≠ 2, x ≠ 3"},
        {"ln(x^2)", "x ≠ 0"},
        {"ln(x)/(2*x-7)", "x > 0, x ≠ 7/2"},
        {"ln(x)/(6*x-3)", "x > 0, x ≠ 1/2"},
        {"sin(x)/(ln(x)+2)", "x > 0, x ≠ e^(-2)"},
        {"x^2/(ln(x)-3)", "x > 0, x ≠ e^3"},
        {"e^x/ln(x)", "x > 0, x ≠ 1"},
        // A root left of 0 is outside the set already.
        {"x^(1/2)/(x^3+5*x+3)", "x > 0"},
        {"e^x/(e^x+3)", ""},
        {"x/(sin(x)+2)", ""},
        {"(ln(x^2+1)+3)^(1/2)", ""},
        {"tan(x)", "x ≠ π/2 + k·π, k ∈ ℤ"},
        {"tan(2*x)", "x ≠ π/4 + k·π/2, k ∈ ℤ"},
        {"x*tan(3*x)", "x ≠ π/6 + k·π/3, k ∈ ℤ"},
        {"tan(sin(x))", ""},
    };
    for (const auto& [term, bereich] : faelle) {
        std::optional<TBereichsmarke> m = Marke(term);
        ASSERT_TRUE(m) << term;
        EXPECT_EQ(m->Text, bereich) << term;
    }
    EXPECT_EQ(Marke("ln(x)/(2*x-7)")->Latex, "x > 0,\\ x \\neq \\frac{7}{2}");
    EXPECT_EQ(Marke("sin(x)/(ln(x)+2)")->Latex, "x > 0,\\ x \\neq \\mathrm{e}^{-2}");
    EXPECT_EQ(Marke("tan(2*x)")->Latex,
              "x \\neq \\frac{\\pi}{4} + k \\cdot \\frac{\\pi}{2},\\ k \\in \\mathbb{Z}");
}

// Sets the rules cannot state exactly in a textbook's form: the exercise is dropped.
TEST(AufgabenBereich, OhneSichereMarkeKeine) {
    for (const char* term : {
             "tan(x^(1/2))",        // poles at (π/2 + k·π)^2
             "x^(1/2)*tan(x)",      // poles on a half-line
             "(x^2+ln(x)+5)^(1/2)", // undefined for 0 < x < 0.0067
             "tan(x^2)",            // poles at roots of π/2 + k·π
             "1/(x^2-2)",           // irrational points
             "x/(cos(x)+1)",        // the zeros of cos(x)+1
             "ln(x)/(tan(x)+2)",    // tan's poles and zeros on a half-line
             "tan(2*x+1)",          // poles off the multiples of π/4
             "ln(4-x^2)",           // a bounded interval
         })
        EXPECT_FALSE(Marke(term)) << term;
}

} // namespace
