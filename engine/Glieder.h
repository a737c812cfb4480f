// Operand fingerprints for the simplifier's walks that look for equal operands.
// Internal to the simplifier.
#pragma once

#include "Term.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Fingerprints of terms: equal terms have equal fingerprints. The walks that look
// for equal operands compare with TermeGleich only where the fingerprints agree, so
// their results are those of comparing every pair. Without them, long chains of deep
// operands that differ only far down (the factors cos(sin(x)), cos(sin(sin(x))), ...
// of the derivative of nested sines) would be walked down for every pair, at a cost
// of the cube of the depth.
std::uint64_t Abdruck(const TWurzel* k);

// The operands of a chain, taken when a walk over it begins, with their
// fingerprints, for the walks that look for later operands equal to a term. A walk
// only removes operands behind the one it works on, and changes that one only after
// comparing it, so the fingerprints of the operands still ahead stay true. The
// operands with one fingerprint are found at once, so a walk over m operands costs
// about m instead of m*m comparisons: the products of a product rule's derivative
// over n factors would otherwise cost the cube of n. On short chains every
// fingerprint is 0 and every later operand is a candidate.
class Glieder {
  public:
    static constexpr std::size_t Keins = static_cast<std::size_t>(-1);

    explicit Glieder(TWurzel* erster);

    std::size_t Anzahl() const { return glieder_.size(); }
    TWurzel* Knoten(std::size_t i) const { return glieder_[i].knoten; }
    std::uint64_t AbdruckVon(std::size_t i) const { return glieder_[i].abdruck; }
    // The fingerprint of the operand's base: of its first operand when it is a power.
    std::uint64_t BasisAbdruck(std::size_t i) const { return glieder_[i].basis; }
    bool Entfernt(std::size_t i) const { return glieder_[i].entfernt; }
    // The operand in front of i in the chain as it stands; i must not be the first.
    TWurzel* Vorgaenger(std::size_t i) const { return glieder_[glieder_[i].vor].knoten; }
    // The first operand still there; operands are only ever removed, so the search
    // goes on from where it stopped last time.
    std::size_t Erstes() {
        while (erstes_ < Anzahl() && glieder_[erstes_].entfernt)
            ++erstes_;
        return erstes_ < Anzahl() ? erstes_ : Keins;
    }
    // The fingerprint of a term, as the operands' fingerprints are taken.
    std::uint64_t Von(const TWurzel* k) const { return mitAbdruck_ ? Abdruck(k) : 0; }

    // The caller has unlinked and released the operand.
    void Entfernen(std::size_t i) {
        Glied& g = glieder_[i];
        g.entfernt = true;
        if (g.vor != Keins) glieder_[g.vor].nach = g.nach;
        if (g.nach != Keins) glieder_[g.nach].vor = g.vor;
    }

    // The operands behind i, in chain order, whose fingerprint is `a`, and with
    // `auchBasen` also the powers whose base has it; stops when f returns false.
    template <class F> void Kandidaten(std::size_t i, std::uint64_t a, bool auchBasen, F&& f) {
        if (!mitAbdruck_) {
            // Every fingerprint is 0: each operand behind i is a candidate.
            for (std::size_t j = glieder_[i].nach; j != Keins; j = glieder_[j].nach)
                if (!f(j)) return;
            return;
        }
        auto p = Ab(nachAbdruck_, &Glied::abdruck, a, i);
        auto q = auchBasen ? Ab(nachBasis_, &Glied::basis, a, i) : nachBasis_.end();
        auto Passt = [&](auto it, const std::vector<std::size_t>& liste,
                         std::uint64_t Glied::*wert) {
            return it != liste.end() && glieder_[*it].*wert == a;
        };
        std::size_t zuletzt = Keins;
        while (true) {
            bool hatP = Passt(p, nachAbdruck_, &Glied::abdruck);
            bool hatQ = auchBasen && Passt(q, nachBasis_, &Glied::basis);
            if (!hatP && !hatQ) return;
            std::size_t j = hatP && (!hatQ || *p <= *q) ? *p++ : *q++;
            if (j == zuletzt || glieder_[j].entfernt) continue;
            zuletzt = j;
            if (!f(j)) return;
        }
    }

  private:
    struct Glied {
        TWurzel* knoten;
        std::uint64_t abdruck = 0;
        std::uint64_t basis = 0;
        std::size_t vor = Keins, nach = Keins; // neighbours in the chain as it stands
        bool entfernt = false;
    };

    void Ordnen(std::vector<std::size_t>& liste, std::uint64_t Glied::*wert) const;
    // The first entry with the value `a` and an index behind i.
    std::vector<std::size_t>::iterator Ab(std::vector<std::size_t>& liste,
                                          std::uint64_t Glied::*wert, std::uint64_t a,
                                          std::size_t i) const;

    std::vector<Glied> glieder_;
    bool mitAbdruck_ = false;
    std::size_t erstes_ = 0;
    std::vector<std::size_t> nachAbdruck_, nachBasis_; // sorted by fingerprint, then place
};
