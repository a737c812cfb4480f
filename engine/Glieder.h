// Operand fingerprints for the simplifier's walks that look for equal operands.
// Internal to the simplifier.
#pragma once

#include "Term.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The walks that look for equal operands compare with TermeGleich only where the
// fingerprints (Abdruck) agree, so their results are those of comparing every pair.
// Without them, long chains of deep operands that differ only far down (the factors
// cos(sin(x)), cos(sin(sin(x))), ... of the derivative of nested sines) would be walked
// down for every pair, at a cost of the cube of the depth; and since the nodes keep
// their fingerprints, a factor that goes on from one level of such a chain to the next
// is not walked down again.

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
    Glieder(const Glieder&) = delete;
    Glieder& operator=(const Glieder&) = delete;

    std::size_t Anzahl() const { return anzahl_; }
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
        if (mitAbdruck_) {
            gleicheAbdruecke_.Entfernen(i, g.abdruck);
            if (g.potenz && basenAufgebaut_) gleicheBasen_.Entfernen(i, g.basis);
        }
    }

    // The operands behind i, in chain order, whose fingerprint is `a`, and with
    // `auchBasen` also the powers whose base has it; stops when f returns false. f
    // may remove the operand it is given.
    template <class F> void Kandidaten(std::size_t i, std::uint64_t a, bool auchBasen, F&& f) {
        if (!mitAbdruck_) {
            // Every fingerprint is 0: each operand behind i is a candidate.
            for (std::size_t j = glieder_[i].nach; j != Keins; j = glieder_[j].nach)
                if (!f(j)) return;
            return;
        }
        const bool eigenerAbdruck = a == glieder_[i].abdruck;
        std::size_t p = eigenerAbdruck ? gleicheAbdruecke_.Danach(i) : gleicheAbdruecke_.Ab(a, i);
        std::size_t q = Keins;
        if (auchBasen && !basenAufgebaut_) BasenAufbauen();
        if (auchBasen)
            q = glieder_[i].potenz && a == glieder_[i].basis ? gleicheBasen_.Danach(i)
                                                             : gleicheBasen_.Ab(a, i);
        while (p != Keins || q != Keins) {
            const std::size_t j = q == Keins || (p != Keins && p <= q) ? p : q;
            // Both lists go on behind j; read before f may remove j.
            if (p == j) p = gleicheAbdruecke_.Danach(j);
            if (q == j) q = gleicheBasen_.Danach(j);
            if (!f(j)) return;
        }
    }

  private:
    // Filled in whole by the constructor.
    struct Glied {
        TWurzel* knoten;
        std::uint64_t abdruck;
        std::uint64_t basis;
        std::size_t vor, nach; // neighbours in the chain as it stands
        bool potenz;           // when the walk began
        bool entfernt;
    };

    // The operands still there with one fingerprint, as lists in chain order, found
    // by the fingerprint through a table with open addressing.
    class Verzeichnis {
      public:
        // Takes the operands for which `dabei` holds, by the fingerprint `wert`.
        template <class D>
        void Aufbauen(const Glied* glieder, std::size_t n, std::uint64_t Glied::*wert, D&& dabei);
        // The next operand of the list behind i, which is in it (or was, until removed).
        std::size_t Danach(std::size_t i) const { return nach_[i]; }
        // The first operand of the list for `a` behind i.
        std::size_t Ab(std::uint64_t a, std::size_t i) const {
            const Fach& f = Suchen(a);
            std::size_t j = f.belegt ? f.kopf : Keins;
            while (j != Keins && j <= i)
                j = nach_[j];
            return j;
        }
        // Takes i out of its list; `a` is its fingerprint.
        void Entfernen(std::size_t i, std::uint64_t a);

      private:
        struct Fach {
            std::uint64_t schluessel = 0;
            std::size_t kopf = Keins; // Keins once the list is empty
            bool belegt = false;
        };
        // The place of `a`, or the free place where it would go.
        const Fach& Suchen(std::uint64_t a) const;
        Fach& Suchen(std::uint64_t a) { return const_cast<Fach&>(std::as_const(*this).Suchen(a)); }

        std::vector<Fach> tabelle_;
        std::vector<std::size_t> vor_, nach_;
    };

    // The operands of short chains, the usual case, are kept here, not on the heap.
    static constexpr std::size_t Kurz = 8;
    Glied kurz_[Kurz];
    std::vector<Glied> lang_;
    Glied* glieder_;
    std::size_t anzahl_ = 0;
    bool mitAbdruck_ = false;
    std::size_t erstes_ = 0;
    Verzeichnis gleicheAbdruecke_, gleicheBasen_;
    // The walks that look for powers of a base build their list when they first ask.
    bool basenAufgebaut_ = false;
    void BasenAufbauen();
};
