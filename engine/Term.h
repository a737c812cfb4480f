// Term trees: the node record, its kinds, and the operations that build, test,
// copy, restructure and release trees. Everything else in the engine builds on these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The text of a leaf: a number text or a symbol name. Short texts, nearly all of
// them, are kept in the record itself; longer ones in a string of their own.
class Blatttext {
  public:
    Blatttext() noexcept { b_[0] = 0; }
    Blatttext(std::string_view text) { Setzen(text); }
    Blatttext(const char* text) : Blatttext(std::string_view(text)) {}
    Blatttext(const std::string& text) : Blatttext(std::string_view(text)) {}
    Blatttext(const Blatttext& anderer) : Blatttext(anderer.Text()) {}
    Blatttext(Blatttext&& anderer) noexcept;
    Blatttext& operator=(const Blatttext& anderer);
    Blatttext& operator=(Blatttext&& anderer) noexcept;
    Blatttext& operator=(std::string_view text);
    Blatttext& operator=(const std::string& text) { return *this = std::string_view(text); }
    Blatttext& operator=(const char* text) { return *this = std::string_view(text); }
    ~Blatttext() { Freigeben(); }

    std::string_view Text() const noexcept {
        if (b_[0] != Ausgelagert) return {reinterpret_cast<const char*>(b_ + 1), b_[0]};
        return *Auslagerung();
    }
    operator std::string_view() const noexcept { return Text(); }
    bool empty() const noexcept { return b_[0] == 0; }
    std::size_t size() const noexcept { return Text().size(); }
    const char* begin() const noexcept { return Text().data(); }
    const char* end() const noexcept { return begin() + size(); }
    char operator[](std::size_t i) const noexcept { return Text()[i]; }
    char back() const noexcept { return Text().back(); }
    void clear() noexcept;

    friend bool operator==(const Blatttext& a, std::string_view b) noexcept {
        return a.Text() == b;
    }

  private:
    static constexpr std::size_t Platz = 10;           // characters kept in the record
    static constexpr unsigned char Ausgelagert = 0xFF; // b_[0] of a text kept outside

    void Setzen(std::string_view text) {
        if (text.size() > Platz) return Auslagern(text);
        b_[0] = static_cast<unsigned char>(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            b_[1 + i] = static_cast<unsigned char>(text[i]);
    }
    void Auslagern(std::string_view text);
    void Freigeben() noexcept;
    std::string* Auslagerung() const noexcept;

    // b_[0] is the length of a text kept here, whose characters follow, or
    // Ausgelagert, followed by the bytes of a pointer to its string.
    unsigned char b_[1 + Platz];
};

std::ostream& operator<<(std::ostream& aus, const Blatttext& text);

// One node of a term tree. A node owns its operand chain (Sohn, then the Bruder
// links from there); no node is ever shared, every copy is deep.
struct TWurzel {
    char Art;       // node kind, see below
    Blatttext Wert; // number text or symbol name; empty for every other kind
    // The fingerprint of the subtree (see Abdruck below) in the low 31 bits once it has
    // been taken, kept from one walk of the simplifier to the next; 0 while unknown. The
    // top bit (Beruhigt) marks a subtree that a walk of the simplifier left as it was,
    // so that the next walk over it has nothing to do. Whoever changes a node, or a node
    // below it, sets both back to 0 (Geaendert), on the way up to the node being
    // simplified; a copy takes them over.
    mutable std::uint32_t Abdruck;
    TWurzel* Sohn;   // first operand, or nullptr
    TWurzel* Bruder; // next operand of the same parent, or nullptr
};

// Node kinds of a finished term:
//   Z number leaf, K symbol leaf, N negation (1), + sum (2+), * product (2+),
//   / quotient (2), ^ power (2), and a function of Funktionen.h by its kind (1).
// Transient kinds, never in a term that is handed on:
//   - difference while reading, E empty term, A list of derivatives of a sum,
//   I list of numbers detached from a sum or product.

// The precedence table, weakest binding first: the reader splits a text at the
// top-level operator that stands first here. The writers set parentheses by the binding
// table of Bindung.h.
inline constexpr std::string_view Rangfolge = "+-N*/^SCTL";

// Constructors: the caller owns the new node, and the chains passed in now hang from it.
// While a command's node limit is armed (Knotengrenze.h) they may throw TermZuGross;
// then no node is made and the chains passed in stay with the caller.
TWurzel* NeuerKnoten(char art, std::string_view wert, TWurzel* sohn, TWurzel* bruder);
TWurzel* NeuerOperator(char art, TWurzel* sohn);
TWurzel* NeueZahl(std::string_view text);

inline bool IstBlatt(const TWurzel* knoten) {
    return knoten->Art == 'K' || knoten->Art == 'Z';
}
// A number leaf or a negation over one.
inline bool IstZahlTerm(const TWurzel* knoten) {
    return knoten->Art == 'Z' || (knoten->Art == 'N' && knoten->Sohn->Art == 'Z');
}
// Value of a number term (a number leaf or a negation over one). Throws
// Gleitkommaueberlauf when the text denotes a value beyond the range of long double.
long double ZahlWert(const TWurzel* knoten);
// The fingerprint of a term: equal terms have equal fingerprints, never 0. Kept in
// the nodes on the way, so that it costs one look for a term that has not changed since.
std::uint32_t Abdruck(const TWurzel* term);
// The bit of TWurzel::Abdruck that marks a subtree the simplifier has settled, and the
// bits of the fingerprint itself.
inline constexpr std::uint32_t AbdruckBeruhigt = 0x80000000u;
inline constexpr std::uint32_t AbdruckBits = ~AbdruckBeruhigt;
// The kept fingerprint of the node, 0 while unknown.
inline std::uint32_t GehaltenerAbdruck(const TWurzel* knoten) {
    return knoten->Abdruck & AbdruckBits;
}
// The node or a node below it has changed: its fingerprint is unknown, and the
// simplifier has not settled it.
inline void Geaendert(TWurzel* knoten) {
    knoten->Abdruck = 0;
}

// Structural equality; the siblings of a and b are not compared.
bool TermeGleich(const TWurzel* a, const TWurzel* b);
// Shape check: only the eleven kinds of a finished term, with their operand counts.
bool TermGueltig(const TWurzel* term);
// The shape of every term the engine hands on: TermGueltig, except that a product may
// have a single operand, which the cancelling of the quotient rules can leave in a
// denominator and which the writer and the derivative take like any product.
bool TermFertig(const TWurzel* term);
// The nodes of the term (with its operands, not its siblings), counted up to one more
// than `hoechstens`: a count above `hoechstens` says only that the term is larger, so
// that a bound on a huge term is checked at the cost of the bound.
std::size_t Knotenzahl(const TWurzel* term, std::size_t hoechstens = SIZE_MAX);
// True when kind a stands at or before kind b in Rangfolge, so binds more weakly or as
// weakly; false when a is not in it.
bool BindetSchwaecher(char a, char b);

// Deep copies owned by the caller. KnotenKopieren copies one node with its subtree
// (the copy has no Bruder); KetteKopieren copies the node and all its followers. When
// a node cannot be made, the part copied so far is released and the error passes on.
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
// Releases the node with its subtree and all its followers with theirs; nullptr is
// left alone.
void KetteFreigeben(TWurzel* kette);
// Releases the record alone; its operands and siblings are left to the caller.
void KnotenFreigeben(TWurzel* knoten);

// Owning handle for a whole term, also for a piece of one that the engine builds.
struct TermLoescher {
    void operator()(TWurzel* term) const { TermFreigeben(term); }
};
using TermZeiger = std::unique_ptr<TWurzel, TermLoescher>;

// Owning handle for a chain of operands: the node and its followers.
struct KettenLoescher {
    void operator()(TWurzel* kette) const { KetteFreigeben(kette); }
};
using TermKette = std::unique_ptr<TWurzel, KettenLoescher>;

// A node of kind `art` over the operands given in order, each a TermZeiger or a
// TermKette, which now hang from it. The node is made first: when it cannot be (the
// command's node limit), the operands are still held by their handles and go with
// them. So a tree built from handles alone leaves nothing behind when a node fails.
template <class... Operanden> TermZeiger Verknuepft(char art, Operanden... operanden) {
    TermZeiger knoten(NeuerOperator(art, nullptr));
    TWurzel** ende = &knoten->Sohn;
    auto anhaengen = [&](TWurzel* operand) {
        *ende = operand;
        while (*ende)
            ende = &(*ende)->Bruder;
    };
    (anhaengen(operanden.release()), ...);
    return knoten;
}

// The list of the walks that work without recursion, used as a stack: it lives on the
// stack while it is short, as it is for most terms.
template <class T> class TKurzerStapel {
  public:
    bool Leer() const { return oben_ == 0 && lang_.empty(); }
    void Legen(T t) {
        if (oben_ < Kurz && lang_.empty())
            kurz_[oben_++] = t;
        else
            lang_.push_back(t);
    }
    // The one laid last; requires a list that is not empty.
    T Nehmen() {
        if (lang_.empty()) return kurz_[--oben_];
        T t = lang_.back();
        lang_.pop_back();
        return t;
    }

  private:
    static constexpr std::size_t Kurz = 64;
    T kurz_[Kurz];
    std::size_t oben_ = 0;
    std::vector<T> lang_;
};

// Calls besuch(knoten) for every node of the term, the root first and the rest in no
// fixed order, until it returns false; returns whether it never did. Works with a list
// of its own instead of recursion, so terms of any depth can be walked.
template <class F> bool JederKnoten(const TWurzel* term, F&& besuch) {
    TKurzerStapel<const TWurzel*> offen;
    offen.Legen(term);
    while (!offen.Leer()) {
        const TWurzel* k = offen.Nehmen();
        if (!besuch(k)) return false;
        for (const TWurzel* s = k->Sohn; s; s = s->Bruder)
            offen.Legen(s);
    }
    return true;
}
