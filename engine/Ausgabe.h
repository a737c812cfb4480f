// The term writer.
#pragma once

#include "Term.h"

#include <string>

// The text of a term with the fewest parentheses; the term is not changed.
std::string TermAlsText(const TWurzel* term);
