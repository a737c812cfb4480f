// The LaTeX writer: a term as LaTeX for a worksheet, set as the window sets it.
#pragma once

#include "Term.h"

#include <string>
#include <string_view>

// The term in LaTeX maths: \frac{}{}, ^{}, \sqrt{}, \sin, \cos, \tan, \ln, \left( \right),
// \cdot exactly where the window shows a dot, the symbol e as \mathrm{e} unless it is
// the variable, which is italic as every variable is. The term is finished and is not
// changed.
std::string TermAlsLatex(const TWurzel* term, std::string_view variable = {});
