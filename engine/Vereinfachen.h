// Pieces of the simplifier that its rules share and that its tests call directly.
// TermVereinfachen itself, the entry point, is declared in Ableit.h.
#pragma once

#include "Term.h"

#include <string>

// One pass of the node rules over one node, its operands not simplified first:
// flattening, number folding, then the rule for the node's kind.
void KnotenVereinfachen(TWurzel* knoten);

// Merges sums standing as operands of a sum, and products standing as operands of a
// product, into their parent at their place. Any other kind is left alone.
void Abflachen(TWurzel* knoten);

// Unlinks the number terms of a sum or product and returns them, in the order in
// which they stood, as the operand chain of a new node of kind I that the caller owns;
// nullptr when there are none.
TWurzel* ZahlenAbtrennen(TWurzel* knoten);

// Folds the number terms of a sum or product into one number that goes first, drops
// it when it is the neutral element, and turns a product with a zero factor into 0.
// Any other kind is left alone. Throws Gleitkommaueberlauf when a value is beyond the
// range; the node then has lost its numbers but is whole.
void ZahlenZusammenfassen(TWurzel* knoten);

// The text of a number leaf for a finite value of 0 or more: rounded half up to a
// whole number, then its exact digits below 10^18, else 18 significant digits
// (rounded half up) with "." and E and the exponent, as in 1.23456789E20. Throws
// Gleitkommaueberlauf for a value that is not finite, or whose rounded text would no
// longer read back as a number.
std::string ZahlAlsText(long double v);

// Makes `faktor` a power whose exponent is a sum, appends to that sum the exponent of
// the factor held by `verweis` (1 when it is no power), negated for op '-', and takes
// that factor out of its chain and releases it. The new exponent is not simplified.
void PotenzenVereinigen(TWurzel* faktor, TWurzel*& verweis, char op);
