// Test support: terms in the bracket notation used throughout the tests, where a
// node is its kind character followed by its operands in brackets, in chain order,
// and a leaf is its text: *[+[a, b], c] is the product of a+b and c.
#pragma once

#include "Ableit.h"
#include "Testtexte.h"

#include <random>
#include <string>
#include <string_view>

namespace baum {

// The bracket notation of a term.
std::string Notation(const TWurzel* term);

// Builds a term from the bracket notation; a leaf whose text is a number becomes a
// number leaf, every other leaf a symbol. The caller owns the result.
TermZeiger Bauen(std::string_view notation);

// Whether every node of the term is reached by exactly one link, and the root has
// no sibling. Returns an empty text when so, else a description of the fault.
std::string Geteilt(const TWurzel* term);

// Whether the term is one that the engine may hand on: TermFertig holds and no node
// is shared. Returns an empty text when so, else a description of the fault.
std::string Fertig(const TWurzel* term);

// The number of nodes of a term.
std::size_t Knoten(const TWurzel* term);

// Reads a text with TermEinlesen and hands over the term (or nullptr).
TermZeiger Lesen(std::string text);

// A seeded random term text of about `tiefe` levels as users type them: the variable x,
// the parameters a and b, e, small numbers, number texts with a negative exponent,
// the four operations, powers and the four functions.
std::string Zufallsterm(std::mt19937& zufall, int tiefe);

} // namespace baum
