#include "Knotengrenze.h"

#include <algorithm>
#include <string>

namespace {

std::string Meldung(const char* was, std::ptrdiff_t grenze) {
    return std::string("Term zu groß: ") + was + " hätte mehr als " + std::to_string(grenze) +
           " Knoten";
}

} // namespace

TermZuGross::TermZuGross(const char* was, std::ptrdiff_t grenze)
    : std::length_error(Meldung(was, grenze)) {}

namespace knotengrenze {

void Ueberschritten() {
    --stand.lebend;
    throw TermZuGross(stand.was, stand.grenze);
}

} // namespace knotengrenze

TKnotenGrenze::TKnotenGrenze(const char* was, std::ptrdiff_t grenze)
    : vorher_(knotengrenze::stand) {
    knotengrenze::Stand& s = knotengrenze::stand;
    if (vorher_.was) grenze = std::min(grenze, vorher_.grenze - vorher_.lebend);
    s.lebend = 0;
    s.grenze = grenze;
    s.was = was;
}

TKnotenGrenze::~TKnotenGrenze() {
    knotengrenze::Stand& s = knotengrenze::stand;
    vorher_.lebend += s.lebend;
    s = vorher_;
}
