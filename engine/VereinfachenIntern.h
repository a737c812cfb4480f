// The simplifier's flattening and number folding, which the node rules of
// Vereinfachen.cpp call for every sum and product. Internal to engine/Vereinfachen*.
#pragma once

#include "Term.h"
#include "Zahlen.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vereinfachen {

// The changes the simplifier has made in this thread, counted by Veraendert: a walk
// that leaves the count as it found it has changed nothing, and marks its subtree as
// settled. Only the count's growth within one walk means anything.
inline thread_local std::uint64_t Eingriffe = 0;

// Every rule calls this for the node it works on before it changes that node or a node
// below it: the node's fingerprint and settled mark go, and the walks it is part of
// learn that something changed.
inline void Veraendert(TWurzel* knoten) {
    Geaendert(knoten);
    ++Eingriffe;
}

// The node becomes the number leaf with this text; its operands are released.
void ZuZahl(TWurzel* knoten, std::string text);

// ---- Flattening and number folding --------------------------------------------------

// Merges sums standing as operands of a sum, and products standing as operands of a
// product, into their parent at their place. Any other kind is left alone.
void Abflachen(TWurzel* knoten);

// Whether the fold would leave a sum or product as it is: it has no number term, or
// only its first operand is one, written as the fold writes its value, and neither
// the neutral element nor a zero factor.
inline bool NichtsZuFalten(const TWurzel* knoten) {
    const TWurzel* erster = knoten->Sohn;
    if (!erster) return true;
    for (const TWurzel* o = erster->Bruder; o; o = o->Bruder)
        if (IstZahlTerm(o)) return false;
    if (!IstZahlTerm(erster)) return true;
    if (!erster->Bruder) return false;
    const std::string_view text = erster->Art == 'N' ? erster->Sohn->Wert : erster->Wert;
    if (!IstKanonisch(text) || text == "0") return false;
    return !(knoten->Art == '*' && erster->Art == 'Z' && text == "1");
}

// Folds the number terms of a sum or product into one number that goes first, drops
// it when it is the neutral element, and turns a product with a zero factor into 0.
// Any other kind is left alone. Throws Gleitkommaueberlauf when a value is beyond the
// range; the node then has lost its numbers but is whole.
[[gnu::noinline]] void Falten(TWurzel* knoten);

inline void ZahlenZusammenfassen(TWurzel* knoten) {
    if ((knoten->Art == '+' || knoten->Art == '*') && !NichtsZuFalten(knoten)) Falten(knoten);
}

} // namespace vereinfachen
