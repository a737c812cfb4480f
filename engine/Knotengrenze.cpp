#include "Knotengrenze.h"

#include <algorithm>
#include <string>

namespace {

std::string GrenzMeldung(const char* was, std::ptrdiff_t grenze) {
    return std::string("Term zu groß: ") + was + " hätte mehr als " + std::to_string(grenze) +
           " Knoten";
}

std::string ArbeitsMeldung(const char* was, std::ptrdiff_t grenze) {
    return std::string("Term zu groß: ") + was + " bräuchte mehr als " + std::to_string(grenze) +
           " Rechenschritte";
}

} // namespace

TermZuGross::TermZuGross(const char* was, std::ptrdiff_t grenze)
    : std::length_error(GrenzMeldung(was, grenze)) {}

TermZuGross::TermZuGross(Arbeit, const char* was, std::ptrdiff_t grenze)
    : std::length_error(ArbeitsMeldung(was, grenze)) {}

TermZuGross::TermZuGross(Tiefe, std::ptrdiff_t grenze)
    : std::length_error("Term zu groß: der Term ist tiefer als " + std::to_string(grenze) +
                        " Ebenen geschachtelt") {}

namespace knotengrenze {

void Ueberschritten() {
    Stand& s = Jetzt();
    --s.lebend;
    throw TermZuGross(s.was, s.genannt);
}

void ZuVielArbeit() {
    // Not armed: the count only runs.
    if (!Jetzt().was) {
        Jetzt().arbeit = PTRDIFF_MAX;
        return;
    }
    // Stays used up, so that every later check of the command stops it too.
    Jetzt().arbeit = -1;
    throw TermZuGross(TermZuGross::Arbeit{}, Jetzt().was, Jetzt().arbeitGenannt);
}

void Vorab(std::uint64_t anzahl) {
    if (!Jetzt().was) return;
    const auto frei =
        static_cast<std::uint64_t>(std::max<std::ptrdiff_t>(0, Jetzt().grenze - Jetzt().lebend));
    if (anzahl > frei) throw TermZuGross(Jetzt().was, Jetzt().genannt);
}

} // namespace knotengrenze

TKnotenGrenze::TKnotenGrenze(const char* was, std::ptrdiff_t grenze, TZaehlung zaehlung,
                             std::ptrdiff_t arbeit)
    : vorher_(knotengrenze::Jetzt()) {
    knotengrenze::Stand& s = knotengrenze::Jetzt();
    if (vorher_.was) grenze = std::min(grenze, vorher_.grenze - vorher_.lebend);
    s.lebend = 0;
    s.grenze = grenze;
    s.was = was;
    s.schwund = vorher_.schwund | (zaehlung == TZaehlung::Gemacht ? 1 : 0);
    s.genannt = grenze;
    if (vorher_.was) arbeit = std::min(arbeit, std::max<std::ptrdiff_t>(0, vorher_.arbeit));
    s.arbeit = arbeit;
    s.arbeitGenannt = arbeit;
}

TKnotenGrenze::~TKnotenGrenze() {
    knotengrenze::Stand& s = knotengrenze::Jetzt();
    vorher_.lebend += s.lebend;
    // The steps of the command count for the enclosing region too.
    if (vorher_.was) vorher_.arbeit -= s.arbeitGenannt - s.arbeit;
    // The nodes released here also shrink the room of a region that counts nodes made.
    if (vorher_.schwund) vorher_.grenze -= s.genannt - s.grenze;
    s = vorher_;
}
