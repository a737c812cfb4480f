#include "Glieder.h"

#include <algorithm>

std::uint64_t Abdruck(const TWurzel* k) {
    std::uint64_t h = 0xcbf29ce484222325u ^ static_cast<unsigned char>(k->Art);
    for (char c : k->Wert)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    for (const TWurzel* s = k->Sohn; s; s = s->Bruder) {
        h ^= Abdruck(s) + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdu;
    }
    return h;
}

Glieder::Glieder(TWurzel* erster) {
    for (TWurzel* o = erster; o; o = o->Bruder)
        glieder_.push_back({o});
    const std::size_t n = glieder_.size();
    mitAbdruck_ = n >= 8;
    for (std::size_t i = 0; i < n; ++i) {
        Glied& g = glieder_[i];
        g.abdruck = Von(g.knoten);
        g.basis = g.knoten->Art == '^' ? Von(g.knoten->Sohn) : g.abdruck;
        g.vor = i == 0 ? Keins : i - 1;
        g.nach = i + 1 == n ? Keins : i + 1;
    }
    if (!mitAbdruck_) return;
    for (std::size_t i = 0; i < n; ++i) {
        nachAbdruck_.push_back(i);
        if (glieder_[i].knoten->Art == '^') nachBasis_.push_back(i);
    }
    Ordnen(nachAbdruck_, &Glied::abdruck);
    Ordnen(nachBasis_, &Glied::basis);
}

void Glieder::Ordnen(std::vector<std::size_t>& liste, std::uint64_t Glied::*wert) const {
    std::sort(liste.begin(), liste.end(), [&](std::size_t x, std::size_t y) {
        const std::uint64_t wx = glieder_[x].*wert, wy = glieder_[y].*wert;
        return wx != wy ? wx < wy : x < y;
    });
}

std::vector<std::size_t>::iterator Glieder::Ab(std::vector<std::size_t>& liste,
                                               std::uint64_t Glied::*wert, std::uint64_t a,
                                               std::size_t i) const {
    return std::lower_bound(liste.begin(), liste.end(), i, [&](std::size_t x, std::size_t) {
        const std::uint64_t wx = glieder_[x].*wert;
        return wx != a ? wx < a : x <= i;
    });
}
