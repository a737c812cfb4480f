/*
 * Finds a place on the free screen area for a new window beside the main window and those already
 * open. Candidate places come from the edges of the screen and of the other windows, each gets a
 * cost, and the cheapest wins. The single placement may also shift the main window aside. The
 * arrangement starts from that result and, if the new window still overlaps something, lays the
 * movable windows again in every order and keeps the best layout. Nothing is moved here: the
 * results only tell the caller where the windows should go.
 */
#include "Fensterplatz.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

namespace {

using TStrecke = std::pair<int, int>; // from, to (excluded)

// A covered input field weighs more than any overlap, an overlap more than lost size;
// the distance to the main window only decides between otherwise equal places.
constexpr std::int64_t BedecktGewicht = 4096, UeberlappGewicht = 64;
// What moving the main window aside must gain: more than a strip of a few pixels.
constexpr std::int64_t UmzugsKosten = 20000;

bool Innerhalb(const TRechteck& frei, const TRechteck& r) {
    return r.Links >= frei.Links && r.Oben >= frei.Oben && r.Rechts() <= frei.Rechts() &&
           r.Unten() <= frei.Unten();
}

// The band is cut to the frame, so a window lower than its own head does not claim room below
// itself.
TRechteck KopfBand(const TFensterLage& f) {
    return {f.Rahmen.Links, f.Rahmen.Oben, f.Rahmen.Breite, std::min(f.Kopf, f.Rahmen.Hoehe)};
}

TRechteck FussBand(const TFensterLage& f) {
    const int hoehe = std::min(f.Fuss, f.Rahmen.Hoehe);
    return {f.Rahmen.Links, f.Rahmen.Unten() - hoehe, f.Rahmen.Breite, hoehe};
}

// Inclusion and exclusion over the two bands. In a window 50 high with a head of 30 and a foot of
// 40, the foot begins at 10, so the rows 10 to 30 lie in both and are taken off once.
std::int64_t BedeckteFlaeche(const TRechteck& r, const TFensterLage& f) {
    const TRechteck kopf = KopfBand(f), fuss = FussBand(f);
    // Where the bands meet, the common part counts once.
    const std::int64_t beide =
        Schnittflaeche(r, {kopf.Links, fuss.Oben, kopf.Breite, kopf.Unten() - fuss.Oben});
    return Schnittflaeche(r, kopf) + Schnittflaeche(r, fuss) -
           (kopf.Unten() > fuss.Oben ? beide : 0);
}

// The gap between two intervals, 0 when they touch or overlap: 0 to 10 and 14 to 20 give 4, in
// either order.
int Luecke(int von1, int bis1, int von2, int bis2) {
    return std::max({0, von2 - bis1, von1 - bis2});
}

// The intervals of one axis where the window may stand: starting at a place where an
// interval may start, or ending at one where it may end, at its designed or least
// length, or filling the room between a start and an end.
std::set<TStrecke> Strecken(int von, int bis, int laenge, int mindestens,
                            const std::vector<int>& anfaenge, const std::vector<int>& enden) {
    // The set drops intervals reached in several ways and keeps them sorted, which fixes which of
    // several equally cheap places is met first.
    std::set<TStrecke> strecken;
    const auto Dazu = [&](int a, int b) {
        // Intervals that leave the screen are dropped, not shifted; the other starts and ends have
        // to supply those that fit.
        if (a >= von && b <= bis && b > a) strecken.insert({a, b});
    };
    for (int a : anfaenge) {
        Dazu(a, a + laenge);
        Dazu(a, a + mindestens);
        // With a length of 400 and a least of 300, a start at 100 and an end at 450 give a window
        // of 350 that fills the gap exactly.
        for (int e : enden)
            if (e - a >= mindestens && e - a <= laenge) Dazu(a, e);
    }
    for (int e : enden) {
        Dazu(e - laenge, e);
        Dazu(e - mindestens, e);
    }
    return strecken;
}

// The largest cost stands for "no place found yet"; Suchen tests for it.
struct TSuche {
    TRechteck Rahmen;
    std::int64_t Kosten = std::numeric_limits<std::int64_t>::max();
    bool Bedeckt = false, Ueberlappt = false;
};

// The cheapest place for the window. Stacking (`stapeln`), a higher place weighs more
// than a smaller overlap, so that the windows laid after it find room below its bands.
TSuche Suchen(const TRechteck& frei, const TFensterLage& haupt,
              const std::vector<TFensterLage>& offene, const TFensterWunsch& neu, bool stapeln) {
    // Without any free area the wish is returned unchanged at cost 0, which also keeps Platzieren
    // from trying to move the main window.
    if (frei.Breite <= 0 || frei.Hoehe <= 0)
        return {{frei.Links, frei.Oben, neu.Breite, neu.Hoehe}, 0, false, false};
    // A window larger than the screen is made to fit it.
    const int breite = std::min(neu.Breite, frei.Breite), hoehe = std::min(neu.Hoehe, frei.Hoehe);
    // The least size may not exceed the size already cut to the screen, since std::clamp needs its
    // bounds in order. For the same reason the wish must be at least one pixel each way.
    const int minBreite = std::clamp(neu.MinBreite, 1, breite);
    const int minHoehe = std::clamp(neu.MinHoehe, 1, hoehe);
    std::vector<TFensterLage> alle = offene;
    alle.push_back(haupt);
    std::vector<int> links{frei.Links}, rechts{frei.Rechts()}, oben{frei.Oben}, unten{frei.Unten()};
    for (const TFensterLage& f : alle) {
        const TRechteck& r = f.Rahmen;
        // Either beside the neighbour with the usual distance, or flush with its edge, so that
        // windows stacked above each other line up.
        links.insert(links.end(), {r.Rechts() + FensterAbstand, r.Links});
        rechts.insert(rechts.end(), {r.Links - FensterAbstand, r.Rechts()});
        // Over another window's middle, between its bands.
        oben.insert(oben.end(), {r.Unten() + FensterAbstand, r.Oben, KopfBand(f).Unten()});
        unten.insert(unten.end(), {r.Oben - FensterAbstand, r.Unten(), FussBand(f).Oben});
    }
    const std::set<TStrecke> spalten =
        Strecken(frei.Links, frei.Rechts(), breite, minBreite, links, rechts);
    const std::set<TStrecke> zeilen =
        Strecken(frei.Oben, frei.Unten(), hoehe, minHoehe, oben, unten);
    const std::int64_t gewuenscht = std::int64_t{breite} * hoehe;
    TSuche beste;
    std::int64_t besterRang = 0;
    for (const TStrecke& s : spalten)
        for (const TStrecke& z : zeilen) {
            const TRechteck r{s.first, z.first, s.second - s.first, z.second - z.first};
            std::int64_t bedeckt = 0, ueber = 0;
            for (const TFensterLage& f : alle) {
                bedeckt += BedeckteFlaeche(r, f);
                ueber += Schnittflaeche(r, f.Rahmen);
            }
            const std::int64_t verlust = gewuenscht - std::int64_t{r.Breite} * r.Hoehe;
            const TRechteck& h = haupt.Rahmen;
            const int abstand = Luecke(r.Links, r.Rechts(), h.Links, h.Rechts()) +
                                Luecke(r.Oben, r.Unten(), h.Oben, h.Unten());
            // Right of the main window rather than left, as one reads.
            const int linksDavon = r.Links < h.Links ? 1 : 0;
            // A covered band pixel also counts as overlap and so costs 4096 + 64 = 4160, a lost
            // pixel 1. Narrowing a window of 400 by 300 by 20 columns costs 6000, less than an
            // overlap of 20 by 20 at 25600. A pixel of distance costs 2 and the left side 1, so
            // the side only decides between equal distances.
            const std::int64_t kosten = bedeckt * BedecktGewicht + ueber * UeberlappGewicht +
                                        verlust + 2 * abstand + linksDavon;
            // The rank chooses the place, but the plain cost is what is handed back, so stacked
            // and unstacked layouts stay comparable. Stacking, one row lower weighs as much as
            // 262144 overlapped pixels (2^24 / 64), and covering a band as much as 65536 rows.
            const std::int64_t gesamt =
                stapeln ? (bedeckt > 0 ? std::int64_t{1} << 40 : 0) +
                              std::int64_t{r.Oben - frei.Oben} * (std::int64_t{1} << 24) + kosten
                        : kosten;
            if (beste.Kosten == std::numeric_limits<std::int64_t>::max() || gesamt < besterRang) {
                beste = {r, kosten, bedeckt > 0, ueber > 0};
                besterRang = gesamt;
            }
        }
    return beste;
}

} // namespace

// Both extents are tested because two negative ones would multiply to a positive area. Widening
// before the product keeps large areas from overflowing int.
std::int64_t Schnittflaeche(const TRechteck& a, const TRechteck& b) {
    const int breite = std::min(a.Rechts(), b.Rechts()) - std::max(a.Links, b.Links);
    const int hoehe = std::min(a.Unten(), b.Unten()) - std::max(a.Oben, b.Oben);
    return breite > 0 && hoehe > 0 ? std::int64_t{breite} * hoehe : 0;
}

namespace {

TPlatzierung Platzieren(const TRechteck& frei, const TFensterLage& haupt, bool hauptFest,
                        const std::vector<TFensterLage>& offene, const TFensterWunsch& neu,
                        bool stapeln) {
    TSuche beste = Suchen(frei, haupt, offene, neu, stapeln);
    std::optional<TRechteck> beiseite;
    // Once other windows stand beside it, the main window stays unless the new one
    // would cover a field.
    if (!hauptFest && beste.Kosten > 0 && (offene.empty() || beste.Bedeckt)) {
        // To a side of the screen at its height, or into a corner.
        const TRechteck& h = haupt.Rahmen;
        const int ganzLinks = frei.Links, ganzRechts = frei.Rechts() - h.Breite;
        const int ganzOben = frei.Oben, ganzUnten = frei.Unten() - h.Hoehe;
        // For a main window higher than the screen ganzUnten lies above ganzOben; the std::max
        // keeps the bounds of std::clamp in order.
        const int hier = std::clamp(h.Oben, ganzOben, std::max(ganzOben, ganzUnten));
        const std::pair<int, int> orte[] = {{ganzLinks, hier},      {ganzRechts, hier},
                                            {ganzLinks, ganzOben},  {ganzRechts, ganzOben},
                                            {ganzLinks, ganzUnten}, {ganzRechts, ganzUnten}};
        for (const std::pair<int, int>& ort : orte) {
            TFensterLage verschoben = haupt;
            verschoben.Rahmen.Links = ort.first;
            verschoben.Rahmen.Oben = ort.second;
            if (verschoben.Rahmen == h || !Innerhalb(frei, verschoben.Rahmen)) continue;
            if (std::any_of(offene.begin(), offene.end(), [&](const TFensterLage& f) {
                    return Schnittflaeche(verschoben.Rahmen, f.Rahmen) > 0;
                }))
                continue;
            TSuche dort = Suchen(frei, verschoben, offene, neu, stapeln);
            // The move must save more than 20000, about 312 overlapped pixels. Once a move is
            // accepted its cost is included in beste, so later places compete with it on equal
            // terms.
            if (dort.Kosten + UmzugsKosten < beste.Kosten) {
                beste = dort;
                beste.Kosten += UmzugsKosten;
                beiseite = verschoben.Rahmen;
            }
        }
    }
    return {beste.Rahmen, beiseite, beste.Bedeckt, beste.Ueberlappt, beste.Kosten};
}

} // namespace

TPlatzierung FensterPlatzieren(const TRechteck& frei, const TFensterLage& haupt, bool hauptFest,
                               const std::vector<TFensterLage>& offene, const TFensterWunsch& neu) {
    return Platzieren(frei, haupt, hauptFest, offene, neu, false);
}

TAnordnung FensterAnordnen(const TRechteck& frei, const TFensterLage& haupt, bool hauptFest,
                           const std::vector<TOffenesFenster>& offene, const TFensterWunsch& neu) {
    std::vector<TFensterLage> lagen;
    for (const TOffenesFenster& f : offene)
        lagen.push_back(f.Lage);
    // The fallback: no open window moves and the order is empty. It is returned as it stands if no
    // layout below beats it.
    TAnordnung beste{FensterPlatzieren(frei, haupt, hauptFest, lagen, neu),
                     std::vector<std::optional<TRechteck>>(offene.size()),
                     {}};
    if (!beste.Neu.Bedeckt && !beste.Neu.Ueberlappt) return beste;
    // The windows Tirak placed in every order, then the new one; the main window where
    // it is or in a corner.
    std::vector<std::size_t> reihe;
    std::vector<TFensterLage> feste;
    for (std::size_t i = 0; i < offene.size(); ++i) {
        if (offene[i].Fest)
            feste.push_back(offene[i].Lage);
        else
            reihe.push_back(i);
    }
    // The present place comes first. A corner equal to it is only tried twice, as a later layout
    // must be strictly better to win.
    std::vector<TRechteck> hauptOrte{haupt.Rahmen};
    if (!hauptFest) {
        const TRechteck& h = haupt.Rahmen;
        for (int x : {frei.Links, frei.Rechts() - h.Breite})
            for (int y : {frei.Oben, frei.Unten() - h.Hoehe})
                hauptOrte.push_back({x, y, h.Breite, h.Hoehe});
    }
    int wenigste = beste.Neu.Bedeckt ? 1 : 0; // windows that cover a field
    std::int64_t billigste = beste.Neu.Kosten;
    for (const TRechteck& ort : hauptOrte) {
        // This holds for the present place too: if it reaches off the screen or overlaps a fixed
        // window, only corners remain.
        if (!Innerhalb(frei, ort) ||
            std::any_of(feste.begin(), feste.end(),
                        [&](const TFensterLage& f) { return Schnittflaeche(ort, f.Rahmen) > 0; }))
            continue;
        TFensterLage h = haupt;
        h.Rahmen = ort;
        for (bool stapeln : {false, true}) {
            // std::next_permutation reaches every order only from the sorted one. With no movable
            // window the body still runs once and places just the new one. Four movable windows
            // give 24 orders, times two modes and up to five main places, so the work grows
            // steeply with their number.
            std::sort(reihe.begin(), reihe.end());
            do {
                std::vector<TFensterLage> gelegt = feste;
                TAnordnung anordnung{
                    {}, std::vector<std::optional<TRechteck>>(offene.size()), reihe};
                int bedeckt = 0;
                std::int64_t kosten = ort == haupt.Rahmen ? 0 : UmzugsKosten;
                for (std::size_t i : reihe) {
                    const TOffenesFenster& f = offene[i];
                    // The main window counts as fixed here, because the outer loop already chooses
                    // its place.
                    const TPlatzierung p = Platzieren(frei, h, true, gelegt, f.Wunsch, stapeln);
                    bedeckt += p.Bedeckt ? 1 : 0;
                    kosten += p.Kosten;
                    // Each laid window becomes an obstacle for the next, which is why the order
                    // matters.
                    gelegt.push_back({p.Rahmen, f.Wunsch.Kopf, f.Wunsch.Fuss});
                    // Only windows that really change get an entry and pay for the move; an empty
                    // entry means the window stays.
                    if (p.Rahmen != f.Lage.Rahmen) {
                        anordnung.Offene[i] = p.Rahmen;
                        kosten += UmzugsKosten;
                    }
                }
                anordnung.Neu = Platzieren(frei, h, true, gelegt, neu, stapeln);
                bedeckt += anordnung.Neu.Bedeckt ? 1 : 0;
                kosten += anordnung.Neu.Kosten;
                // Fewer covering windows win first, cost only decides between equals: none at
                // 90000 beats one at 5000.
                if (bedeckt < wenigste || (bedeckt == wenigste && kosten < billigste)) {
                    wenigste = bedeckt;
                    billigste = kosten;
                    if (ort != haupt.Rahmen) anordnung.Neu.Haupt = ort;
                    beste = std::move(anordnung);
                }
            } while (std::next_permutation(reihe.begin(), reihe.end()));
        }
    }
    return beste;
}

// The title must lie wholly on the screen in height and show at least 100 columns, or its full
// width if narrower. A window 400 wide that hangs 320 over the left edge shows only 80 and fails.
bool AufDemSchirm(const TRechteck& frei, const TFensterLage& fenster) {
    const TRechteck& r = fenster.Rahmen;
    const int titel = std::clamp(fenster.Kopf, 1, std::max(1, r.Hoehe));
    const TRechteck kopf{r.Links, r.Oben, r.Breite, titel};
    return r.Oben >= frei.Oben && r.Oben + titel <= frei.Unten() &&
           Schnittflaeche(kopf, frei) >= std::int64_t{std::min(r.Breite, 100)} * titel;
}

// Overlapping the middle of a lower window is allowed; only its head and foot must stay uncovered.
bool PlatzFrei(const TRechteck& frei, const TFensterLage& fenster,
               const std::vector<TFensterLage>& darunter) {
    return Innerhalb(frei, fenster.Rahmen) &&
           std::none_of(darunter.begin(), darunter.end(), [&](const TFensterLage& f) {
               return BedeckteFlaeche(fenster.Rahmen, f) > 0;
           });
}
