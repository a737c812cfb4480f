// The derivative rules.
#pragma once

#include "Term.h"

#include <string>

// The raw derivative with respect to the variable named by `variable`: a new term
// owned by the caller that shares no node with the input, which is not changed.
// Returns nullptr only for a kind that has no rule.
TWurzel* Ableitung(const TWurzel* term, const std::string& variable);
