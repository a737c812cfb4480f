#include "KurvenIntern.h"

#include "Funktionen.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace kurven;

namespace {

// Halving an interval at most this often gives 64 samples per pixel column where a
// curve bends sharply, and the whole sampling at most this many samples per column.
constexpr int VerfeinerungsTiefe = 6;
constexpr std::size_t ProbenJeSpalte = 16;
// Pole checks per pixel column and curve.
constexpr std::size_t PolPruefungenJeSpalte = 1;

// What one step of a program costs, in units of a sum of two operands: a power with a
// varying exponent or a fractional one and the functions take the library's long double
// functions, which cost tens of times more.
std::size_t Schrittkosten(const TWertSchritt& s) {
    switch (s.Art) {
    case 'G': return 4;
    case '^': return 40;
    case 'H': return 80;
    default:
        if (const TFunktion* f = FunktionZuArt(s.Art)) return f->Wertkosten;
        return std::max<std::size_t>(1, s.Operanden);
    }
}

// Whether the curve through a, m, b (m at the middle) needs the two halves sampled
// more finely: its definedness changes, or it leaves the straight line from a to b by
// more than the tolerance. A curve entirely on one side outside the view is not drawn
// where it could bend.
bool Biegt(double a, double m, double b, TBereich y, double toleranz) {
    const bool da = std::isfinite(a), dm = std::isfinite(m), db = std::isfinite(b);
    if (da != dm || dm != db) return true;
    if (!dm) return false;
    if ((a > y.bis && m > y.bis && b > y.bis) || (a < y.von && m < y.von && b < y.von))
        return false;
    return std::abs(m - (a + b) / 2) > toleranz;
}

bool Biegt(const TWerte& a, const TWerte& m, const TWerte& b, TBereich y, double toleranz) {
    return std::any_of(std::begin(Komponenten), std::end(Komponenten), [&](auto komponente) {
        return Biegt(a.*komponente, m.*komponente, b.*komponente, y, toleranz);
    });
}

// One round of refinement: every marked interval gets its middle sampled; the marks
// afterwards are on the halves of the intervals that bend.
void Verfeinern(const TWertProgramm& programm, const TParameter& parameter, TBereich y,
                double toleranz, TAbtastung& abtastung, std::vector<char>& markiert) {
    std::vector<double> mitten;
    for (std::size_t i = 0; i < markiert.size(); ++i)
        if (markiert[i])
            mitten.push_back(abtastung.X[i] + (abtastung.X[i + 1] - abtastung.X[i]) / 2);
    std::vector<TWerte> mittenWerte(mitten.size());
    WerteReihe(programm, mitten, parameter, mittenWerte);

    TAbtastung neu;
    std::vector<char> neuMarkiert;
    const std::size_t anzahl = abtastung.X.size() + mitten.size();
    neu.X.reserve(anzahl);
    neu.Werte.reserve(anzahl);
    neuMarkiert.reserve(anzahl - 1);
    std::size_t k = 0;
    for (std::size_t i = 0; i < markiert.size(); ++i) {
        neu.X.push_back(abtastung.X[i]);
        neu.Werte.push_back(abtastung.Werte[i]);
        if (!markiert[i]) {
            neuMarkiert.push_back(0);
            continue;
        }
        const bool weiter =
            Biegt(abtastung.Werte[i], mittenWerte[k], abtastung.Werte[i + 1], y, toleranz);
        neu.X.push_back(mitten[k]);
        neu.Werte.push_back(mittenWerte[k]);
        neuMarkiert.push_back(weiter);
        neuMarkiert.push_back(weiter);
        ++k;
    }
    neu.X.push_back(abtastung.X.back());
    neu.Werte.push_back(abtastung.Werte.back());
    abtastung = std::move(neu);
    markiert = std::move(neuMarkiert);
}

} // namespace

namespace kurven {

std::size_t Aufwand(const TWertProgramm& programm) {
    std::size_t kosten = 0;
    for (const TWertSchritt& s : programm.Schritte)
        kosten += Schrittkosten(s);
    return std::max<std::size_t>(1, kosten / 32);
}

std::size_t Boden(std::size_t aufwand, std::size_t normal) {
    constexpr std::size_t Teuer = 64;
    if (aufwand <= Teuer) return normal;
    return std::max<std::size_t>(1, normal * Teuer / aufwand);
}

std::size_t Spalten(int spalten) {
    return static_cast<std::size_t>(std::clamp(spalten, 2, HoechstSpalten));
}

std::vector<double> Gitter(TBereich x, std::size_t n) {
    std::vector<double> stellen(n + 1);
    for (std::size_t i = 0; i < n; ++i)
        stellen[i] = x.von + x.Breite() * static_cast<double>(i) / static_cast<double>(n);
    stellen[n] = x.bis;
    return stellen;
}

} // namespace kurven

TAbtastung Abtasten(const TWertProgramm& programm, const TParameter& parameter, TBereich x,
                    TBereich y, int spalten, int zeilen, const TAbbruch& abbruch) {
    TAbbruchFrage frage{abbruch};
    const std::size_t n = Spalten(spalten);
    TAbtastung abtastung;
    abtastung.X = Gitter(x, n);
    abtastung.Werte.resize(n + 1);
    WerteReihe(programm, abtastung.X, parameter, abtastung.Werte);
    frage.Jetzt();

    // The samples on either side of each inner one tell where the first round is due.
    const double toleranz = 0.5 * y.Breite() / std::max(zeilen, 2);
    std::vector<char> markiert(n, 0);
    for (std::size_t i = 1; i < n; ++i)
        if (Biegt(abtastung.Werte[i - 1], abtastung.Werte[i], abtastung.Werte[i + 1], y, toleranz))
            markiert[i - 1] = markiert[i] = 1;
    // At most VerfeinerungsTiefe rounds, and ProbenJeSpalte samples per column in all.
    const std::size_t aufwand = Aufwand(programm);
    const std::size_t proben = std::max(Boden(aufwand, 4), ProbenJeSpalte / aufwand);
    for (int tiefe = 0; tiefe < VerfeinerungsTiefe; ++tiefe) {
        const auto offen =
            static_cast<std::size_t>(std::count(markiert.begin(), markiert.end(), 1));
        if (offen == 0 || abtastung.X.size() + offen > proben * n) break;
        Verfeinern(programm, parameter, y, toleranz, abtastung, markiert);
        frage.Jetzt();
    }
    return abtastung;
}

std::vector<double> Reihe(const TAbtastung& abtastung, double TWerte::*wert) {
    std::vector<double> reihe;
    reihe.reserve(abtastung.Werte.size());
    for (const TWerte& w : abtastung.Werte)
        reihe.push_back(w.*wert);
    return reihe;
}

std::vector<char> PolBrueche(const TWertProgramm& programm, const TParameter& parameter,
                             double TWerte::*komponente, std::span<const double> x,
                             std::span<const double> werte, TBereich y, int spalten,
                             const TAbbruch& abbruch) {
    TAbbruchFrage frage{abbruch};
    std::vector<char> brueche(x.size(), 0);
    std::size_t budget = PolPruefungenJeSpalte * Spalten(spalten) / Aufwand(programm);
    auto wert = [&](double stelle) {
        frage();
        return Werte(programm, stelle, parameter).*komponente;
    };
    const double steil = y.Breite() / 4;
    for (std::size_t i = 1; i < x.size() && i < werte.size(); ++i) {
        const double u = werte[i - 1], v = werte[i];
        if (!std::isfinite(u) || !std::isfinite(v)) continue;
        if ((u > y.bis && v > y.bis) || (u < y.von && v < y.von)) continue; // not seen
        if (std::abs(v - u) <= steil) continue;
        const bool wechsel = u != 0 && v != 0 && Positiv(u) != Positiv(v);
        if (budget == 0) {
            const bool gegenueber = (u > y.bis && v < y.von) || (u < y.von && v > y.bis);
            brueche[i] = gegenueber && wechsel;
            continue;
        }
        --budget;
        if (wechsel) {
            brueche[i] = PolDazwischen(wert, x[i - 1], u, x[i], v);
            continue;
        }
        // Without a change of sign a pole between shows as values far beyond both ends.
        const double grenze = std::max(std::abs(u), std::abs(v)) + y.Breite();
        for (double anteil : {0.25, 0.5, 0.75}) {
            const double m = wert(x[i - 1] + (x[i] - x[i - 1]) * anteil);
            if (std::isnan(m) || std::abs(m) > grenze) {
                brueche[i] = 1;
                break;
            }
        }
    }
    return brueche;
}

namespace {

// Builds the drawn points: clipped pieces with NaN between them, runs within a pixel
// column reduced to their first, lowest, highest and last point.
class TZeichner {
  public:
    TZeichner(TBereich sichtX, int spalten) : sichtX_(sichtX), spalten_(Spalten(spalten)) {}

    void Punkt(double x, double y) {
        const long spalte = Spalte(x);
        if (!lauf_.empty() && spalte != spalte_) Abschliessen();
        spalte_ = spalte;
        lauf_.push_back({x, y});
    }
    void Bruch() {
        Abschliessen();
        if (!kurve_.Y.empty() && !std::isnan(kurve_.Y.back())) {
            kurve_.X.push_back(kurve_.X.back());
            kurve_.Y.push_back(std::nan(""));
        }
        offen_ = false;
    }
    bool Offen() const { return offen_; }
    void Oeffnen() { offen_ = true; }
    TKurve Fertig() {
        Abschliessen();
        return std::move(kurve_);
    }

  private:
    struct TPunkt {
        double x, y;
    };
    long Spalte(double x) const {
        const double anteil = (x - sichtX_.von) / std::max(sichtX_.Breite(), 1e-300);
        return std::lround(std::floor(anteil * static_cast<double>(spalten_)));
    }
    void Abschliessen() {
        if (lauf_.empty()) return;
        auto [tief, hoch] = std::minmax_element(lauf_.begin(), lauf_.end(),
                                                [](TPunkt a, TPunkt b) { return a.y < b.y; });
        std::vector<TPunkt> behalten{lauf_.front()};
        if (tief < hoch)
            behalten.insert(behalten.end(), {*tief, *hoch});
        else if (hoch < tief)
            behalten.insert(behalten.end(), {*hoch, *tief});
        behalten.push_back(lauf_.back());
        for (std::size_t i = 0; i < behalten.size(); ++i) {
            if (i > 0 && behalten[i].x == behalten[i - 1].x && behalten[i].y == behalten[i - 1].y)
                continue;
            kurve_.X.push_back(behalten[i].x);
            kurve_.Y.push_back(behalten[i].y);
        }
        lauf_.clear();
    }

    TBereich sichtX_;
    std::size_t spalten_;
    long spalte_ = 0;
    std::vector<TPunkt> lauf_;
    bool offen_ = false;
    TKurve kurve_;
};

// The part of the piece from (x0, y0) to (x1, y1) within the band [von, bis] of y, as
// the fractions of the piece where it enters and leaves; nothing when it stays outside.
std::optional<std::pair<double, double>> ImBand(double y0, double y1, TBereich band) {
    double ein = 0, aus = 1;
    const double d = y1 - y0;
    if (d == 0) {
        if (y0 < band.von || y0 > band.bis) return std::nullopt;
        return std::pair{ein, aus};
    }
    double t0 = (band.von - y0) / d, t1 = (band.bis - y0) / d;
    if (t0 > t1) std::swap(t0, t1);
    ein = std::max(ein, t0);
    aus = std::min(aus, t1);
    if (ein > aus) return std::nullopt;
    return std::pair{ein, aus};
}

} // namespace

TKurve KurveBrechen(std::span<const double> x, std::span<const double> werte,
                    std::span<const char> brueche, TBereich sichtX, TBereich y, int spalten,
                    int zeilen) {
    // A margin of a few pixels keeps the clipped ends and the pen's width out of sight.
    const double rand = 4 * y.Breite() / std::max(zeilen, 2);
    const TBereich band{y.von - rand, y.bis + rand};
    TZeichner zeichner(sichtX, spalten);
    const std::size_t n = std::min(x.size(), werte.size());
    // The length of the strokes drawn, in pixels, before the columns thin them out.
    const double proSpalte =
        static_cast<double>(Spalten(spalten)) / std::max(sichtX.Breite(), 1e-300);
    const double proZeile = static_cast<double>(std::max(zeilen, 2)) / std::max(y.Breite(), 1e-300);
    double laenge = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = werte[i];
        if (!std::isfinite(v)) {
            zeichner.Bruch();
            continue;
        }
        const bool bruch = i > 0 && i < brueche.size() && brueche[i];
        const bool vorher = i > 0 && std::isfinite(werte[i - 1]) && !bruch;
        if (bruch) zeichner.Bruch();
        if (!vorher) {
            // The first point of a piece: drawn when inside the band.
            if (v >= band.von && v <= band.bis) {
                zeichner.Punkt(x[i], v);
                zeichner.Oeffnen();
            }
            continue;
        }
        const double u = werte[i - 1];
        const auto teil = ImBand(u, v, band);
        if (!teil) {
            zeichner.Bruch();
            continue;
        }
        auto stelle = [&](double t) {
            return std::pair{x[i - 1] + (x[i] - x[i - 1]) * t, u + (v - u) * t};
        };
        if (teil->first > 0 || !zeichner.Offen()) {
            zeichner.Bruch();
            const auto [xb, yb] = stelle(teil->first);
            zeichner.Punkt(xb, yb);
            zeichner.Oeffnen();
        }
        const auto [xe, ye] = stelle(teil->first);
        const auto [xa, ya] = teil->second < 1 ? stelle(teil->second) : std::pair{x[i], v};
        laenge += std::abs(xa - xe) * proSpalte + std::abs(ya - ye) * proZeile;
        zeichner.Punkt(xa, ya);
        if (teil->second < 1) zeichner.Bruch();
    }
    TKurve kurve = zeichner.Fertig();
    // Strokes of more than 8 times the plot's width and height together make a band.
    kurve.Dicht = laenge > 8.0 * (static_cast<double>(Spalten(spalten)) +
                                  static_cast<double>(std::max(zeilen, 2)));
    return kurve;
}
