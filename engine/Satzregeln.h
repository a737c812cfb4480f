// What the typeset writers (the box layout and the LaTeX writer) decide alike, so that
// a term looks the same in the window and in a worksheet: where an operand is enclosed
// in parentheses, where a product shows a centred dot, when a power is a root and when
// a function's argument goes without parentheses.
#pragma once

#include "Term.h"

namespace satz {

// The power's exponent is the quotient 1/2 of two number leaves: it is set as a root.
bool IstWurzel(const TWurzel* potenz);

// A function's argument goes without parentheses when it is a single symbol or number
// (sin x, ln 2), but sin(2x) and sin(-x).
bool ArgumentOhneKlammern(const TWurzel* argument);

// Whether the operand at this position (0 for the first) of a node of kind `eltern`
// is enclosed in parentheses, by the writers' binding table (Bindung.h, typeset). A
// fraction's parts and an exponent never are, being stacked or raised; a power's base
// is unless it is a plain leaf; products and sums enclose what the one-line text
// encloses; a number leaf that carries a sign (5e-1) is, but in a fraction. For a sum, `operand` is
// the summand as written: behind a replaced minus sign that is the negation's own operand, which is
// then enclosed when it is a sum or a negation again (a − (b + c), a − (−b)).
bool OperandInKlammern(const TWurzel* operand, char eltern, int stelle);

// Whether the negation's operand is enclosed: −(a + b) and −(−a), but −ab.
bool NegationInKlammern(const TWurzel* operand);

// Whether a product shows a centred dot between these two neighbouring factors: where
// two numbers would run together (2·3, x·2, 2·x² reads fine as 2x², but x·2^n not),
// before a fraction that follows a number (2·½ is no mixed number) and after a
// function, whose argument would otherwise seem to go on (sin x · cos x).
bool PunktZwischen(const TWurzel* links, const TWurzel* rechts);

// Whether a symbol's name could be taken for a product if it were set as letters side
// by side: one of several characters that begins with a digit (2x), holds parentheses
// or has several letters (ab, as a·b would look). It is set as one upright run in a
// thin frame. A letter with digits after it (u1) reads as one name already.
bool SymbolAlsEinheit(const TWurzel* symbol);

// A product's factor as it is set: a product with a single factor is set as that factor.
const TWurzel* Gesetzt(const TWurzel* knoten);

} // namespace satz
