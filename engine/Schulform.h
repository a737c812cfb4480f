// The school form: a finished term rewritten as a German textbook prints it, for
// reading. It has the term's value wherever the term is defined; the protocol keeps
// the simplifier's own form.
#pragma once

#include "Term.h"

#include <optional>
#include <string>

// A new term in school form, owned by the caller; the term itself is not changed.
// `variable` decides the order of factors and summands. A term whose numbers leave
// 64-bit arithmetic on the way comes back as a plain copy.
TermZeiger Schulform(const TWurzel* term, const std::string& variable);

// The school form's tree as a textbook sets it, for the typeset writers (the boxes and
// LaTeX): the factors before a product's fraction join its numerator, so 2*x/(x^2+1)
// is set as one fraction, 2x over x²+1, and not as 2 · x/(x²+1). The school form itself
// keeps the bar under the last factor, whose line needs no parentheses; this tree's
// line is (2*x)/(x^2+1). Rewrites `term` in place; makes no node.
void SchulformSetzen(TWurzel* term);

// The text of the school form, one line that the reader reads back to the same value.
std::string SchulformText(const TWurzel* term, const std::string& variable);

// A product split into its constant factor and the rest, both in school form: -12/x^5
// into -12 and 1/x^5, x^2/2 into 1/2 and x^2, 3*a*x^2 into 3*a and x^2. Nothing for a
// sum, for a term whose only constant factor is 1, and for a constant term.
struct TFaktorTeilung {
    TermZeiger Konstant;
    TermZeiger Rest;
};
std::optional<TFaktorTeilung> KonstanterFaktor(const TWurzel* term, const std::string& variable);
