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
    std::size_t anzahl = 0;
    for (TWurzel* o = erster; o; o = o->Bruder)
        ++anzahl;
    glieder_.reserve(anzahl);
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
    nachAbdruck_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        nachAbdruck_.push_back({glieder_[i].abdruck, i});
        if (glieder_[i].knoten->Art == '^') nachBasis_.push_back({glieder_[i].basis, i});
    }
    auto vorher = [](const Eintrag& x, const Eintrag& y) {
        return x.wert != y.wert ? x.wert < y.wert : x.stelle < y.stelle;
    };
    std::sort(nachAbdruck_.begin(), nachAbdruck_.end(), vorher);
    std::sort(nachBasis_.begin(), nachBasis_.end(), vorher);
}

std::vector<Glieder::Eintrag>::iterator Glieder::Ab(std::vector<Eintrag>& liste, std::uint64_t a,
                                                    std::size_t i) {
    return std::lower_bound(liste.begin(), liste.end(), i, [&](const Eintrag& x, std::size_t) {
        return x.wert != a ? x.wert < a : x.stelle <= i;
    });
}
