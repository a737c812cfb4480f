// The term writer.
#pragma once

#include "Term.h"

#include <string>

// The text of a term with the fewest parentheses; the term is not changed.
std::string TermAlsText(const TWurzel* term);
// The same text appended to `aus`, whose storage may serve many terms in turn.
void TermSchreiben(const TWurzel* term, std::string& aus);
