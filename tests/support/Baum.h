// Test support: terms in the bracket notation used throughout the tests, where a
// node is its kind character followed by its operands in brackets, in chain order,
// and a leaf is its text: *[+[a, b], c] is the product of a+b and c.
#pragma once

#include "Ableit.h"
#include "Testtexte.h"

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

// The value of a term with every symbol but `variable` set to 1.5 and the variable to
// `x` (e is Euler's number). Helps check results by meaning where the text is not
// the point.
long double Wert(const TWurzel* term, const std::string& variable, long double x);

} // namespace baum
