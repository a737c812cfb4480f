// How tightly each kind of node binds in a written term, and where an operand needs
// parentheses: one table for every writer of terms (the text writer and any other
// that writes operators in a line).
#pragma once

#include "Term.h"

#include <cstddef>

// The place an operand takes in its parent.
enum class TStelle {
    ErsterSummand, // a in a+b
    Summand,       // b in a+b, written after "+"
    Subtrahend,    // b in a-b: the operand of a negated later summand, written after "-"
    Faktor,        // a or b in a*b
    Zaehler,       // a in a/b
    Nenner,        // b in a/b
    Basis,         // a in a^b
    Exponent,      // b in a^b
    Argument,      // u in sin(u): the function's own parentheses enclose it
    Negiert,       // u in -u
};

// How tightly a kind binds, from the sum, the weakest, up to the functions and the
// leaves, which no operator beside them takes apart. A writer that writes a function
// without its own parentheses (sin x) tells the two apart.
enum class TBindung { Summe = 1, Vorzeichen, Produkt, Quotient, Potenz, Funktion, Atom };

TBindung Bindung(char art);

// The place of the operand with the index `nummer` (0 for the first) of a node of kind
// `eltern`. A writer that writes a later negated summand as a difference, a-b for
// +[a, N[b]], writes the negation's operand at Subtrahend instead.
TStelle StelleIn(char eltern, std::size_t nummer);

// Whether the operand needs parentheses at this place: when it binds no more tightly
// than the place asks. A nested operand of the parent's own kind is enclosed too, so
// (a*b)*c and a/(b/c) show the tree as it is; a quotient binds more tightly than a
// product, so a product in a quotient is enclosed, (a*b)/c, but a quotient in a product
// is not, a/b*c. Leaves and functions never need them.
bool BrauchtKlammern(const TWurzel* operand, TStelle stelle);
