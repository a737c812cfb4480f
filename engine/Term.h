// Term trees: the node record, its kinds, and the operations that build, test,
// copy, restructure and release trees. Everything else in the engine builds on these.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One node of a term tree. A node owns its operand chain (Sohn, then the Bruder
// links from there); no node is ever shared, every copy is deep.
struct TWurzel {
    char Art;         // node kind, see below
    std::string Wert; // number text or symbol name; empty for every other kind
    TWurzel* Sohn;    // first operand, or nullptr
    TWurzel* Bruder;  // next operand of the same parent, or nullptr
};

// Node kinds of a finished term:
//   Z number leaf, K symbol leaf, N negation (1), + sum (2+), * product (2+),
//   / quotient (2), ^ power (2), S sin, C cos, T tan, L ln (1 each).
// Transient kinds, never in a term that is handed on:
//   - difference while reading, E empty term, A list of derivatives of a sum,
//   I list of numbers detached from a sum or product.

// The precedence table, weakest binding first.
inline constexpr std::string_view Rangfolge = "+-N*/^SCTL";

// Constructors: the caller owns the new node, and the chains passed in now hang from it.
TWurzel* NeuerKnoten(char art, std::string wert, TWurzel* sohn, TWurzel* bruder);
TWurzel* NeuerOperator(char art, TWurzel* sohn);
TWurzel* NeueZahl(std::string text);

bool IstBlatt(const TWurzel* knoten);
bool IstZahlTerm(const TWurzel* knoten);
// Value of a number term (a number leaf or a negation over one). Throws
// Gleitkommaueberlauf when the text denotes a value beyond the range of long double.
long double ZahlWert(const TWurzel* knoten);
// Structural equality; the siblings of a and b are not compared.
bool TermeGleich(const TWurzel* a, const TWurzel* b);
// Shape check: only the eleven kinds of a finished term, with their operand counts.
bool TermGueltig(const TWurzel* term);
// The shape of every term the engine hands on: TermGueltig, except that a product may
// have a single operand, which the cancelling of the quotient rules can leave in a
// denominator and which the writer and the derivative take like any product.
bool TermFertig(const TWurzel* term);
// True when kind a binds more weakly than kind b, or as weakly.
bool BindetSchwaecher(char a, char b);

// Deep copies owned by the caller. KnotenKopieren copies one node with its subtree
// (the copy has no Bruder); KetteKopieren copies the node and all its followers.
TWurzel* KnotenKopieren(const TWurzel* knoten);
TWurzel* KetteKopieren(const TWurzel* knoten);

// In place. SohnHochziehen: the node takes over kind, text and operands of its first
// operand, whose record is released; the operands after it are not released (the
// caller has taken them over). Requires a first operand.
void SohnHochziehen(TWurzel* knoten);
// Releases all operands with their subtrees; the node keeps kind, text and Bruder.
void SoehneLoeschen(TWurzel* knoten);
// Unlinks and releases the first operand with its subtree. Requires a first operand.
void ErstenSohnLoeschen(TWurzel* knoten);
// Unlinks and releases the next sibling with its subtree. Requires a next sibling.
void BruderLoeschen(TWurzel* knoten);
// Releases the node and its subtree, not its Bruder chain; nullptr is left alone.
// Works without recursion, so trees of any depth can be released.
void TermFreigeben(TWurzel* term);
// Releases the record alone; its operands and siblings are left to the caller.
void KnotenFreigeben(TWurzel* knoten);

// Calls besuch(knoten) for every node of the term, the root first and the rest in no
// fixed order, until it returns false; returns whether it never did. Works with a list
// of its own instead of recursion, so terms of any depth can be walked.
template <class F> bool JederKnoten(const TWurzel* term, F&& besuch) {
    std::vector<const TWurzel*> offen{term};
    while (!offen.empty()) {
        const TWurzel* k = offen.back();
        offen.pop_back();
        if (!besuch(k)) return false;
        for (const TWurzel* s = k->Sohn; s; s = s->Bruder)
            offen.push_back(s);
    }
    return true;
}
