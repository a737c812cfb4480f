// The node limit of a command: a count of the nodes a thread has made and not yet
// released, checked against a limit while a command runs, so that a command whose
// terms would outgrow the memory ends with an error instead of the whole process.
// With it goes the command's work bound: a count of the steps the engine takes
// (nodes made, nodes the simplifier visits, fingerprints and comparisons), so that
// a command whose terms stay small but would take the simplifier minutes ends as
// well, with the same kind of error.
#pragma once

#include "Befehlsfehler.h"
#include "Grenzen.h"
#include "Motorkontext.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// The engine's error when a command's terms would need more than the limit. The text
// names what would have grown, as in "Term zu groß: die Ableitung hätte mehr als
// 8000000 Knoten", or for the work bound "Term zu groß: die Ableitung bräuchte mehr
// als 80000000 Rechenschritte".
class TermZuGross : public std::length_error, public TBefehlsfehler {
  public:
    const char* Meldung() const noexcept override { return what(); }
    TermZuGross(const char* was, std::ptrdiff_t grenze);
    // For the work bound.
    struct Arbeit {};
    TermZuGross(Arbeit, const char* was, std::ptrdiff_t grenze);
    // For the reader's depth: "Term zu groß: der Term ist tiefer als 1000000 Ebenen
    // geschachtelt".
    struct Tiefe {};
    TermZuGross(Tiefe, std::ptrdiff_t grenze);
};

namespace knotengrenze {

// The count of the context the thread works in.
inline Stand& Jetzt() {
    return motorkontext::Jetzt().Grenze;
}

[[noreturn]] void Ueberschritten();
void ZuVielArbeit();

// Steps taken where the engine may not stop: counted, checked at the next Arbeit.
inline void Schritte(std::ptrdiff_t anzahl) {
    Jetzt().arbeit -= anzahl;
}
// Steps taken where the engine may stop, with nothing changed yet: throws
// TermZuGross when the command has used up its work.
inline void Arbeit(std::ptrdiff_t anzahl = 1) {
    if ((Jetzt().arbeit -= anzahl) < 0) ZuVielArbeit();
}

// Called by the constructors before a node is made, and by the release for each node.
// Throws TermZuGross, with nothing made, when the node would exceed the limit or the
// command's work.
inline void Machen(Stand& s) {
    if ((s.arbeit -= 1) < 0) ZuVielArbeit();
    if (++s.lebend > s.grenze) Ueberschritten();
}
inline void Freigeben(Stand& s) {
    --s.lebend;
    s.grenze -= s.schwund;
}

// Throws TermZuGross when `anzahl` more nodes would exceed the limit: for a step
// that knows beforehand how many nodes it will make.
void Vorab(std::uint64_t anzahl);

} // namespace knotengrenze

// While it lives, what the thread makes counts against none of the bounds of the guard
// it works under: the nodes made are held like any (their release counts them off), the
// limit grows by as many, and the steps are given back. For a copy kept beside a
// command's terms that must not change where the command ends.
class TUngezaehlt {
  public:
    TUngezaehlt() : vorher_(knotengrenze::Jetzt()) {
        knotengrenze::Jetzt().grenze = PTRDIFF_MAX;
        knotengrenze::Jetzt().arbeit = PTRDIFF_MAX;
    }
    ~TUngezaehlt() {
        knotengrenze::Stand& s = knotengrenze::Jetzt();
        const std::ptrdiff_t gemacht = s.lebend - vorher_.lebend;
        const std::ptrdiff_t lebend = s.lebend;
        s = vorher_;
        s.lebend = lebend;
        s.grenze = vorher_.grenze > PTRDIFF_MAX - gemacht ? PTRDIFF_MAX : vorher_.grenze + gemacht;
    }
    TUngezaehlt(const TUngezaehlt&) = delete;
    TUngezaehlt& operator=(const TUngezaehlt&) = delete;

  private:
    knotengrenze::Stand vorher_;
};

// What a limit counts: the nodes held at a time, as a command's limit does, or the
// nodes made, so that a test can stop a command at each node it makes in turn.
enum class TZaehlung { Gehalten, Gemacht };

// Arms the limit of this thread for one command while it lives: from zero, `grenze`
// nodes at a time, or fewer when an enclosing region leaves fewer; and `arbeit` steps,
// or fewer when an enclosing region has fewer left. The count of the region it was
// armed in takes over what the command leaves and the steps it took. `was` names what
// would have grown ("die Ableitung") and must outlive the region.
class TKnotenGrenze {
  public:
    explicit TKnotenGrenze(const char* was, std::ptrdiff_t grenze = KnotenGrenze,
                           TZaehlung zaehlung = TZaehlung::Gehalten,
                           std::ptrdiff_t arbeit = SchrittGrenze);
    ~TKnotenGrenze();
    TKnotenGrenze(const TKnotenGrenze&) = delete;
    TKnotenGrenze& operator=(const TKnotenGrenze&) = delete;

  private:
    knotengrenze::Stand vorher_;
};
