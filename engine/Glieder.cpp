/*
 * Puts a chain's linked operands into an array with their fingerprints and files equal
 * fingerprints together, so that candidates are found without comparing every pair. The
 * constructor indexes the whole operands, BasenAufbauen the bases of the powers still there. Each
 * index is a hash table whose places hold the head of a doubly linked list of positions.
 */
#include "Glieder.h"

#include "Knotengrenze.h"

Glieder::Glieder(TWurzel* erster) {
    std::size_t anzahl = 0;
    for (TWurzel* o = erster; o; o = o->Bruder)
        ++anzahl;
    if (anzahl > Kurz) lang_.resize(anzahl);
    glieder_ = anzahl > Kurz ? lang_.data() : kurz_;
    anzahl_ = anzahl;
    std::size_t stelle = 0;
    for (TWurzel* o = erster; o; o = o->Bruder)
        glieder_[stelle++].knoten = o;
    const std::size_t n = anzahl;
    // Each operand costs a fingerprint look, a place in the table and its lists.
    knotengrenze::Schritte(4 * static_cast<std::ptrdiff_t>(n));
    // Set before the loop because Von reads it: below 8 operands each fingerprint is 0 and no
    // table is built.
    mitAbdruck_ = n >= 8;
    for (std::size_t i = 0; i < n; ++i) {
        Glied& g = glieder_[i];
        g.abdruck = Von(g.knoten);
        g.potenz = g.knoten->Art == '^';
        g.basis = g.potenz ? Von(g.knoten->Sohn) : g.abdruck;
        g.vor = i == 0 ? Keins : i - 1;
        g.nach = i + 1 == n ? Keins : i + 1;
        g.entfernt = false;
    }
    if (!mitAbdruck_) return;
    gleicheAbdruecke_.Aufbauen(glieder_, n, &Glied::abdruck, [](const Glied&) { return true; });
}

void Glieder::BasenAufbauen() {
    gleicheBasen_.Aufbauen(glieder_, anzahl_, &Glied::basis,
                           [](const Glied& g) { return g.potenz && !g.entfernt; });
    basenAufgebaut_ = true;
}

template <class D>
void Glieder::Verzeichnis::Aufbauen(const Glied* glieder, std::size_t n, std::uint64_t Glied::*wert,
                                    D&& dabei) {
    // A power of two, so that Suchen can mask, and at least 2*n, so that free places remain to end
    // its probing: n = 10 gives 32.
    std::size_t groesse = 16;
    while (groesse < 2 * n)
        groesse *= 2;
    tabelle_.assign(groesse, Fach{});
    vor_.assign(n, Keins);
    nach_.assign(n, Keins);
    // From the back, so that each operand goes in front of its list.
    for (std::size_t i = n; i-- > 0;) {
        if (!dabei(glieder[i])) continue;
        Fach& f = Suchen(glieder[i].*wert);
        if (f.belegt) {
            nach_[i] = f.kopf;
            vor_[f.kopf] = i;
        }
        f = {glieder[i].*wert, i, true};
    }
}

const Glieder::Verzeichnis::Fach& Glieder::Verzeichnis::Suchen(std::uint64_t a) const {
    const std::size_t maske = tabelle_.size() - 1;
    std::size_t h = static_cast<std::size_t>((a * 0x9e3779b97f4a7c15u) >> 32) & maske;
    while (tabelle_[h].belegt && tabelle_[h].schluessel != a)
        h = (h + 1) & maske;
    return tabelle_[h];
}

// `a` must be the value i was filed under. An emptied list keeps its place occupied, with head
// Keins, so that probing still gets past it to other keys.
void Glieder::Verzeichnis::Entfernen(std::size_t i, std::uint64_t a) {
    if (vor_[i] != Keins)
        nach_[vor_[i]] = nach_[i];
    else
        Suchen(a).kopf = nach_[i];
    if (nach_[i] != Keins) vor_[nach_[i]] = vor_[i];
}
