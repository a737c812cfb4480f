// The simplifier.
#pragma once

#include "Term.h"

// Simplifies the term in place; the root keeps its record. May throw
// Gleitkommaueberlauf, leaving the term partly rewritten but whole.
void TermVereinfachen(TWurzel* term);
// A simplified copy owned by the caller; the term is not changed.
TermZeiger VereinfachteKopie(const TWurzel* term);

// One pass of the node rules over one node, its operands not simplified first:
// flattening, number folding, then the rule for the node's kind. The rules call it
// for the subterms they build; its tests call it to see one pass alone.
void KnotenVereinfachen(TWurzel* knoten);
