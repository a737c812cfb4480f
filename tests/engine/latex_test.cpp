#include "Ausgabe.h"
#include "Baum.h"
#include "Latex.h"

#include <gtest/gtest.h>

namespace {

struct TLatexfall {
    const char* baum;
    const char* latex;
};

// Neighbouring rows often differ in one decision: *[2, x] is set side by side but *[x, 2] needs a
// \cdot, and the exponent /[1, 2] becomes a root while /[1, 3] stays a fraction.
const TLatexfall Latexfaelle[] = {
    {"12", "12"},
    {"x", "x"},
    {"e", "\\mathrm{e}"},
    {"2x", "\\boxed{\\mathrm{2x}}"}, // one symbol, not the product 2x
    {"ab", "\\boxed{\\mathrm{ab}}"},
    {"u1", "\\mathit{u1}"},
    {"*[a, b]", "a b"},
    {"2e3", "\\mathrm{2e3}"},
    {"*[2, x]", "2 x"},
    {"*[2, a, x]", "2 a x"},
    {"*[2, 3]", "2 \\cdot 3"},
    {"*[x, 2]", "x \\cdot 2"},
    {"*[2, /[1, x]]", "2 \\cdot \\frac{1}{x}"},
    {"*[x, /[1, x]]", "x \\frac{1}{x}"},
    {"*[S[x], C[x]]", "\\sin x \\cdot \\cos x"},
    {"*[+[a, b], c]", "\\left(a + b\\right) c"},
    {"*[N[a], b]", "\\left(-a\\right) b"},
    {"*[*[a, b], c]", "\\left(a b\\right) c"},
    {"/[+[x, 1], ^[x, 2]]", "\\frac{x + 1}{x^{2}}"},
    {"/[/[a, b], /[c, d]]", "\\frac{\\frac{a}{b}}{\\frac{c}{d}}"},
    {"^[/[a, b], 2]", "\\left(\\frac{a}{b}\\right)^{2}"},
    {"^[x, /[1, 2]]", "\\sqrt{x}"},
    {"^[+[x, 1], /[1, 2]]", "\\sqrt{x + 1}"},
    {"^[x, /[1, 3]]", "x^{\\frac{1}{3}}"},
    {"^[x, ^[y, z]]", "x^{y^{z}}"},
    {"^[^[x, y], z]", "\\left(x^{y}\\right)^{z}"},
    {"^[S[x], 2]", "\\left(\\sin x\\right)^{2}"},
    {"^[e, *[2, x]]", "\\mathrm{e}^{2 x}"},
    {"S[C[x]]", "\\sin\\left(\\cos x\\right)"},
    {"S[*[2, x]]", "\\sin\\left(2 x\\right)"},
    {"T[N[x]]", "\\tan\\left(-x\\right)"},
    {"L[2]", "\\ln 2"},
    {"N[*[2, x]]", "-2 x"},
    {"N[+[a, b]]", "-\\left(a + b\\right)"},
    {"N[N[a]]", "-\\left(-a\\right)"},
    {"+[a, N[b], N[+[c, d]], N[N[f]]]", "a - b - \\left(c + d\\right) - \\left(-f\\right)"},
    {"+[N[a], b]", "-a + b"},
    {"+[+[a, b], c]", "\\left(a + b\\right) + c"},
    {"/[*[y], *[z]]", "\\frac{y}{z}"},
    {"^[x, 5e-1]", "x^{\\mathrm{5e-1}}"},
};

TEST(Latex, Texte) {
    for (const TLatexfall& f : Latexfaelle) {
        TermZeiger term = baum::Bauen(f.baum);
        EXPECT_EQ(TermAlsLatex(term.get()), f.latex) << f.baum;
    }
}

// As deep as the input field allows: the writer works on a stack of its own.
TEST(Latex, TieferTerm) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "sin(";
    text += "x";
    text += std::string(20000, ')');
    TermZeiger term = baum::Lesen(text);
    const std::string latex = TermAlsLatex(term.get());
    EXPECT_EQ(latex.substr(0, 11), "\\sin\\left(\\");
    // The 19999 outer sines each add the 17 characters of \sin\left(\right), and the innermost is
    // "\sin x" with 6, since a plain symbol takes no parentheses: 339989 in all.
    EXPECT_EQ(latex.size(), 19999 * std::string("\\sin\\left(\\right)").size() + 6);
}

// The one binding table has two columns: where the line encloses a stacked or raised
// operand the typeset writers do not, and where a typeset base or a negated negation
// is enclosed the line leaves it as it reads; products enclose alike.
TEST(Latex, BindungZeileUndSatz) {
    struct {
        const char *baum, *zeile, *latex;
    } faelle[] = {
        {"/[+[a, b], c]", "(a+b)/c", "\\frac{a + b}{c}"},
        {"/[a, *[b, c]]", "a/(b*c)", "\\frac{a}{b c}"},
        {"^[x, +[a, b]]", "x^(a+b)", "x^{a + b}"},
        {"^[S[x], 2]", "sin(x)^2", "\\left(\\sin x\\right)^{2}"},
        {"*[+[a, b], c]", "(a+b)*c", "\\left(a + b\\right) c"},
        {"N[N[a]]", "--a", "-\\left(-a\\right)"},
    };
    for (const auto& f : faelle) {
        const TermZeiger term = baum::Bauen(f.baum);
        EXPECT_EQ(TermAlsText(term.get()), f.zeile) << f.baum;
        EXPECT_EQ(TermAlsLatex(term.get()), f.latex) << f.baum;
    }
}

} // namespace
