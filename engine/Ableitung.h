// The derivative rules.
#pragma once

#include "Term.h"

#include <cstdint>
#include <string>

// The raw derivative with respect to the variable named by `variable`: a new term
// owned by the caller that shares no node with the input, which is not changed.
// Returns nullptr only for a kind that has no rule. May throw TermZuGross while the
// command's node limit is armed, with nothing made.
TermZeiger Ableitung(const TWurzel* term, const std::string& variable);

// The number of nodes of that derivative, counted without building it.
std::uint64_t AbleitungsGroesse(const TWurzel* term);
