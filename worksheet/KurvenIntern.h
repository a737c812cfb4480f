// What the graph's sampling, its marks and its view computation share: the budgets
// of a long term, the abort check and the bisections. Internal to worksheet/Kurven*.
#pragma once

#include "Kurven.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace kurven {

// Bisection steps for a sign change: at most 64 halvings, which bring a pixel column's
// interval down to the spacing of doubles, and fewer where a trillionth of x is reached.
// For a pole at most 32, most ending far earlier where the value has clearly grown or
// shrunk a thousandfold.
inline constexpr int BisektionsSchritte = 64;
inline constexpr int PolSchritte = 32;

inline constexpr double TWerte::*Komponenten[] = {&TWerte::f, &TWerte::f1, &TWerte::f2};

// How many times a value of the term costs what one of a short term does: every budget
// of refinement, pole checks, bisections and the wide scan is divided by it, so that a
// long term's view costs about what a short one's does.
std::size_t Aufwand(const TWertProgramm& programm);

// The least of a budget that a long term keeps, `normal`: for a term dearer still, whose
// views would take seconds even then, it shrinks in proportion as well, to 1.
std::size_t Boden(std::size_t aufwand, std::size_t normal);

// The abort check of one computation, asked every so many evaluations.
struct TAbbruchFrage {
    const TAbbruch& abbruch;
    unsigned zaehler = 0;
    struct Abgebrochen {};
    void operator()(unsigned gewicht = 1) {
        zaehler += gewicht;
        if (zaehler < 256) return;
        zaehler = 0;
        Jetzt();
    }
    void Jetzt() const {
        if (abbruch && abbruch()) throw Abgebrochen{};
    }
};

std::size_t Spalten(int spalten);

// n + 1 evenly spaced points from x.von to x.bis, both exactly.
std::vector<double> Gitter(TBereich x, std::size_t n);

inline bool Positiv(double wert) {
    return wert > 0;
}

// The sign change of a function between a and b (values va, vb of opposite signs),
// narrowed by bisection. Nothing when the function becomes undefined on the way, or
// when it grows towards the change instead of shrinking: that is a pole.
template <class Wert>
std::optional<double> Wechselstelle(Wert wert, double a, double va, double b, double vb) {
    const bool linksPositiv = Positiv(va);
    double links = a, rechts = b;
    for (int schritt = 0; schritt < BisektionsSchritte; ++schritt) {
        const double mitte = links + (rechts - links) / 2;
        if (mitte <= links || mitte >= rechts) break;
        if (rechts - links <= 1e-12 * std::max(1.0, std::abs(mitte))) break;
        const double v = wert(mitte);
        if (std::isnan(v)) return std::nullopt;
        if (v == 0) {
            links = rechts = mitte;
            break;
        }
        (Positiv(v) == linksPositiv ? links : rechts) = mitte;
    }
    const double x = links + (rechts - links) / 2;
    const double v = wert(x);
    if (!std::isfinite(v)) return std::nullopt;
    if (std::abs(v) > std::min(std::abs(va), std::abs(vb))) return std::nullopt;
    return x;
}

// Whether a pole lies between a and b, where the values va and vb have opposite signs:
// the bisection towards the change finds the values growing, or undefined.
template <class Wert>
bool PolDazwischen(Wert wert, double a, double va, double b, double vb,
                   int schritte = PolSchritte) {
    const bool linksPositiv = Positiv(va);
    const double klein = std::min(std::abs(va), std::abs(vb)),
                 gross = std::max(std::abs(va), std::abs(vb));
    double links = a, rechts = b;
    for (int schritt = 0; schritt < schritte; ++schritt) {
        const double mitte = links + (rechts - links) / 2;
        if (mitte <= links || mitte >= rechts) break;
        const double v = wert(mitte);
        if (std::isnan(v)) return true;
        if (std::abs(v) < klein / 1000) return false;
        if (std::abs(v) > 1000 * gross) return true;
        (Positiv(v) == linksPositiv ? links : rechts) = mitte;
    }
    const double v = wert(links + (rechts - links) / 2);
    return !std::isfinite(v) || std::abs(v) > klein;
}

} // namespace kurven
