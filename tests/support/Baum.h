// Test support: terms in the bracket notation used throughout the tests, where a
// node is its kind character followed by its operands in brackets, in chain order,
// and a leaf is its text: *[+[a, b], c] is the product of a+b and c.
#pragma once

#include "Ableit.h"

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

// The number of nodes of a term.
std::size_t Knoten(const TWurzel* term);

// Test texts of the sizes the input field allows: `stueck` `mal` times; `anzahl`
// operands joined by `op`; and `innen` nested `tiefe` deep between `vorn` and `hinten`.
std::string Wiederholt(std::string_view stueck, std::size_t mal);
std::string Kette(std::size_t anzahl, std::string_view operand, std::string_view op);
std::string Verschachtelt(std::size_t tiefe, std::string_view vorn, std::string_view innen,
                          std::string_view hinten);

// Reads a text with TermEinlesen and hands over the term (or nullptr).
TermZeiger Lesen(std::string text);

// A seeded random term text of about `tiefe` levels as users type them: the variable x,
// the parameters a and b, e, small numbers, number texts with a negative exponent,
// the four operations, powers and the four functions.
std::string Zufallsterm(std::mt19937& zufall, int tiefe);

} // namespace baum
