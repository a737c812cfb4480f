#include "PruefungIntern.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string_view>
#include <unordered_map>

using namespace pruefung;

namespace {

// Up to this many steps of both programs together, every point is drawn, each in the
// high precisions; beyond it fewer, so that the check keeps within its time
// (doc/LEISTUNG.md, "The bounds").
constexpr std::size_t KurzeArbeit = 2000;
// For long programs, the steps of both programs the scans for where both are defined
// may run, and the steps the points may run in double and long double together.
constexpr double ScanArbeit = 6e6;
constexpr double PunktArbeit = 6e6;

// The same number with no trailing zeros in m: one form for each value.
TDezimal Gekuerzt(TDezimal d) {
    while (d.m != 0 && d.m % 10 == 0) {
        d.m /= 10;
        ++d.k;
    }
    return d;
}

// v rounded to the fewest significant digits, two at least, that keep it within
// [unten, oben] and within a fiftieth of that width of v, so that the points drawn from
// a short stretch stay apart; v itself lies there.
TDezimal Gerundet(double v, double unten, double oben) {
    if (v == 0) return {};
    const double nah = (oben - unten) / 50;
    const int hoechste = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    for (int stellen = 2; stellen <= 15; ++stellen) {
        const int k = hoechste - (stellen - 1);
        const TDezimal d{static_cast<long long>(std::llround(v / std::pow(10.0, k))), k};
        const double n = d.Naeherung();
        if (n >= unten && n <= oben && std::fabs(n - v) <= nah) return Gekuerzt(d);
    }
    const int k = hoechste - 14;
    return Gekuerzt({static_cast<long long>(std::llround(v / std::pow(10.0, k))), k});
}

// A stretch of x where the term's derivative and the answer are both defined.
struct TStrecke {
    double von, bis;
};

TParameter Naeherungen(const std::map<std::string, TPunktwert>& werte) {
    TParameter p;
    for (const auto& [name, wert] : werte)
        p.emplace_hint(p.end(), name, wert.Naeherung);
    return p;
}

// Where the term's derivative and the answer are both defined over [von, bis], by their
// long double values at `anzahl` evenly spaced points: the runs of defined points.
std::vector<TStrecke> DefinierteStrecken(const TWertProgramm& richtig, const TWertProgramm& ihr,
                                         const TParameter& parameter, double von, double bis,
                                         int anzahl) {
    const double schritt = (bis - von) / (anzahl - 1);
    // In blocks, so that a fine scan needs little memory.
    constexpr std::size_t Block = 4096;
    std::vector<double> x;
    std::vector<TLangeWerte> r(Block), u(Block);
    std::vector<TStrecke> strecken;
    std::optional<TStrecke> offen; // the run so far, while in one
    const auto gesamt = static_cast<std::size_t>(anzahl);
    for (std::size_t anfang = 0; anfang < gesamt; anfang += Block) {
        x.clear();
        for (std::size_t i = anfang; i < std::min(gesamt, anfang + Block); ++i)
            x.push_back(von + schritt * static_cast<double>(i));
        LangeWerteReihe(richtig, x, parameter, r);
        LangeWerteReihe(ihr, x, parameter, u);
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (std::isfinite(r[i].f1) && std::isfinite(u[i].f)) {
                if (!offen) offen = TStrecke{x[i], x[i]};
                offen->bis = x[i];
            } else if (offen) {
                strecken.push_back(*offen);
                offen.reset();
            }
        }
    }
    if (offen) strecken.push_back(*offen);
    return strecken;
}

// A stretch that is a single point of the scan is looked at again, finer, around it.
std::vector<TStrecke> Verfeinert(const std::vector<TStrecke>& strecken,
                                 const TWertProgramm& richtig, const TWertProgramm& ihr,
                                 const TParameter& parameter, double schritt) {
    // For long programs all the finer scans together run within the scan's work.
    const std::size_t laenge = richtig.Schritte.size() + ihr.Schritte.size();
    int punkte = 201;
    if (laenge > LangesProgramm) {
        const auto einzeln = static_cast<double>(std::count_if(
            strecken.begin(), strecken.end(), [](const TStrecke& s) { return !(s.bis > s.von); }));
        punkte = static_cast<int>(std::clamp(
            ScanArbeit / (std::max(1.0, einzeln) * static_cast<double>(laenge)), 3.0, 201.0));
    }
    std::vector<TStrecke> ergebnis;
    for (const TStrecke& s : strecken) {
        if (s.bis > s.von) {
            ergebnis.push_back(s);
            continue;
        }
        for (const TStrecke& fein :
             DefinierteStrecken(richtig, ihr, parameter, s.von - schritt, s.von + schritt, punkte))
            ergebnis.push_back(fein);
    }
    return ergebnis;
}

// The stretches within [von, bis] where both are defined, found by a coarse scan, and
// when that finds too little, by one fine enough to find stretches of width 1e-3.
std::vector<TStrecke> Definitionsbereich(const TWertProgramm& richtig, const TWertProgramm& ihr,
                                         const TParameter& parameter, double von, double bis) {
    const double laenge = static_cast<double>(richtig.Schritte.size() + ihr.Schritte.size());
    const bool lang = laenge > LangesProgramm;
    const int Grob = lang ? static_cast<int>(std::clamp(ScanArbeit / laenge, 50.0, 1000.0)) : 1000;
    const double grobSchritt = (bis - von) / (Grob - 1);
    std::vector<TStrecke> strecken =
        Verfeinert(DefinierteStrecken(richtig, ihr, parameter, von, bis, Grob), richtig, ihr,
                   parameter, grobSchritt);
    if (!strecken.empty()) return strecken;
    // Nothing found: every stretch is narrower than the coarse step. A step of 9e-4 meets
    // every stretch of width 1e-3 over the usual range; the work is bounded by the points
    // times the programs' length, and by 2e5 points for a view of any width.
    constexpr double FeinSchritt = 9e-4;
    const double Arbeit = lang ? ScanArbeit : 1e7;
    const double punkte =
        std::min({(bis - von) / FeinSchritt, Arbeit / std::max(1.0, laenge), 2e5});
    return Verfeinert(
        DefinierteStrecken(richtig, ihr, parameter, von, bis, static_cast<int>(punkte) + 2),
        richtig, ihr, parameter, (bis - von) / (punkte + 1));
}

// The parts of the stretches within [von, bis].
std::vector<TStrecke> Geschnitten(const std::vector<TStrecke>& strecken, double von, double bis) {
    std::vector<TStrecke> teile;
    for (const TStrecke& s : strecken)
        if (s.bis >= von && s.von <= bis)
            teile.push_back({std::max(s.von, von), std::min(s.bis, bis)});
    return teile;
}

// A point drawn evenly from the stretches, by their lengths, rounded within its stretch.
std::optional<TDezimal> Gezogen(const std::vector<TStrecke>& strecken, std::mt19937& zufall) {
    double gesamt = 0;
    for (const TStrecke& s : strecken)
        gesamt += s.bis - s.von;
    if (!(gesamt > 0)) return std::nullopt;
    double u = std::uniform_real_distribution<double>(0, gesamt)(zufall);
    for (const TStrecke& s : strecken) {
        const double laenge = s.bis - s.von;
        if (u <= laenge || &s == &strecken.back())
            return Gerundet(std::min(s.von + u, s.bis), s.von, s.bis);
        u -= laenge;
    }
    return std::nullopt;
}

// Rounded to two significant digits.
TDezimal Rund(double v) {
    return Gerundet(v, -INFINITY, INFINITY);
}

} // namespace

namespace pruefung {

std::vector<std::size_t> Plaetze(const TWertProgramm& programm,
                                 const std::vector<std::string>& symbole) {
    std::unordered_map<std::string_view, std::size_t> platz;
    for (std::size_t i = 0; i < symbole.size(); ++i)
        platz.emplace(symbole[i], i);
    std::vector<std::size_t> plaetze;
    for (const std::string& name : programm.Symbole)
        plaetze.push_back(platz.at(name));
    return plaetze;
}

long double Naeherung(const TPunktwert& p) {
    return p.Naeherung;
}

std::vector<TStelle> Stellen(const TWertProgramm& richtig, const TWertProgramm& ihr,
                             const std::vector<std::string>& symbole, const TParameter& gegeben,
                             double von, double bis) {
    std::map<std::string, TPunktwert> basis;
    for (const std::string& name : symbole) {
        auto p = gegeben.find(name);
        basis[name] = {p == gegeben.end() ? 1.0 : p->second, std::nullopt};
    }
    const double breite = bis - von;
    const double weitVon = von - 2 * breite, weitBis = bis + 2 * breite;
    std::vector<TStrecke> weit =
        Definitionsbereich(richtig, ihr, Naeherungen(basis), weitVon, weitBis);
    // Defined nowhere with the given parameters: the varied ones may be, anywhere.
    if (weit.empty() && !symbole.empty()) weit = {{weitVon, weitBis}};
    std::vector<TStrecke> sicht = Geschnitten(weit, von, bis);
    if (sicht.empty()) sicht = weit;

    // Long programs get as many random points as their steps allow, 30 at least; the
    // shorter ones beyond KurzeArbeit steps, whose every point takes the high
    // precisions, fewer in proportion too, 50 at least.
    int zufaellige = 150;
    const std::size_t laenge = richtig.Schritte.size() + ihr.Schritte.size();
    if (laenge > KurzeArbeit && laenge <= LangesProgramm)
        zufaellige =
            static_cast<int>(std::max(50.0, 150.0 * KurzeArbeit / static_cast<double>(laenge)));
    if (laenge > LangesProgramm) {
        const double gruppen = symbole.empty() ? 1 : 2;
        zufaellige = static_cast<int>(
            std::clamp(PunktArbeit / static_cast<double>(laenge) / gruppen - 11, 30.0, 150.0));
    }
    std::mt19937 zufall(20240610);
    std::vector<TStelle> stellen;
    auto hinzu = [&](TDezimal x, bool variiert, bool einfach) {
        TStelle s{x, basis, variiert, einfach};
        if (variiert)
            for (auto& [name, wert] : s.parameter) {
                TDezimal d =
                    Rund(wert.Naeherung + std::uniform_real_distribution<double>(-3, 3)(zufall));
                wert = {d.Naeherung(), d};
            }
        for (const std::string& name : symbole)
            s.inReihe.push_back(s.parameter.at(name));
        stellen.push_back(std::move(s));
    };
    const TDezimal einfache[] = {{0, 0},    {5, -1}, {-5, -1}, {1, 0}, {-1, 0}, {15, -1},
                                 {-15, -1}, {2, 0},  {-2, 0},  {3, 0}, {-3, 0}};
    for (bool variiert : {false, true}) {
        if (variiert && symbole.empty()) break;
        for (TDezimal x : einfache)
            hinzu(x, variiert, true);
        for (int i = 0; i < zufaellige; ++i)
            if (std::optional<TDezimal> x = Gezogen(i % 3 != 2 ? sicht : weit, zufall))
                hinzu(*x, variiert, false);
    }
    return stellen;
}

bool Einfacher(const TStelle& a, const TStelle& b) {
    if (a.variiert != b.variiert) return !a.variiert;
    if (a.einfach != b.einfach) return a.einfach;
    const double xa = a.x.Naeherung(), xb = b.x.Naeherung();
    if (std::fabs(xa) != std::fabs(xb)) return std::fabs(xa) < std::fabs(xb);
    return xa > xb;
}

} // namespace pruefung
