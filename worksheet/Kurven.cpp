#include "Kurven.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Fehlertext.h"
#include "Funktionen.h"
#include "Pruefung.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <new>
#include <optional>

namespace {

// Halving an interval at most this often gives 64 samples per pixel column where a
// curve bends sharply, and the whole sampling at most this many samples per column.
constexpr int VerfeinerungsTiefe = 6;
constexpr std::size_t ProbenJeSpalte = 16;
// Bisection steps for a sign change: at most 64 halvings, which bring a pixel column's
// interval down to the spacing of doubles, and fewer where a trillionth of x is reached.
// For a pole at most 32, most ending far earlier where the value has clearly grown or
// shrunk a thousandfold.
constexpr int BisektionsSchritte = 64;
constexpr int PolSchritte = 32;
// Pole checks per pixel column and curve.
constexpr std::size_t PolPruefungenJeSpalte = 1;
// The wide scan of a first view: its range, its intervals, and how far its marks may
// spread to choose the x range.
constexpr TBereich Rundblick{-50, 50};
constexpr std::size_t RundblickSchritte = 4000;
constexpr double HoechstSpanne = 30;
constexpr TBereich Standardansicht{-10, 10};

constexpr double TWerte::*Komponenten[] = {&TWerte::f, &TWerte::f1, &TWerte::f2};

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

// How many times a value of the term costs what one of a short term does: every budget
// of refinement, pole checks, bisections and the wide scan is divided by it, so that a
// long term's view costs about what a short one's does.
std::size_t Aufwand(const TWertProgramm& programm) {
    std::size_t kosten = 0;
    for (const TWertSchritt& s : programm.Schritte)
        kosten += Schrittkosten(s);
    return std::max<std::size_t>(1, kosten / 32);
}

// The least of a budget that a long term keeps, `normal`: for a term dearer still, whose
// views would take seconds even then, it shrinks in proportion as well, to 1.
std::size_t Boden(std::size_t aufwand, std::size_t normal) {
    constexpr std::size_t Teuer = 64;
    if (aufwand <= Teuer) return normal;
    return std::max<std::size_t>(1, normal * Teuer / aufwand);
}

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

std::size_t Spalten(int spalten) {
    return static_cast<std::size_t>(std::clamp(spalten, 2, HoechstSpalten));
}

// n + 1 evenly spaced points from x.von to x.bis, both exactly.
std::vector<double> Gitter(TBereich x, std::size_t n) {
    std::vector<double> stellen(n + 1);
    for (std::size_t i = 0; i < n; ++i)
        stellen[i] = x.von + x.Breite() * static_cast<double>(i) / static_cast<double>(n);
    stellen[n] = x.bis;
    return stellen;
}

bool Positiv(double wert) {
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

struct TWechsel {
    double x;
    bool vorherPositiv;
    double links = std::nan(""), rechts = std::nan(""); // the bracket, when not narrowed
};

struct TKlammer {
    double a, va, b, vb;
};

// The sign changes of one component over the samples, in x order, with f defined at
// each. Samples where the component is 0 lie between the two that bracket the change;
// an undefined value of f or of the component ends a bracket. At most `genau` of them,
// spread evenly, are narrowed by bisection (and dropped when a pole lies there); the
// rest are taken at their bracket's middle, within half a sample of the change.
std::vector<TWechsel> Vorzeichenwechsel(const TWertProgramm& programm, const TParameter& parameter,
                                        const TAbtastung& abtastung, double TWerte::*komponente,
                                        std::size_t genau, TAbbruchFrage& frage) {
    std::vector<TKlammer> klammern;
    std::optional<std::size_t> letzter;
    for (std::size_t i = 0; i < abtastung.X.size(); ++i) {
        const TWerte& w = abtastung.Werte[i];
        const double v = w.*komponente;
        if (!std::isfinite(w.f) || !std::isfinite(v)) {
            letzter.reset();
            continue;
        }
        if (v == 0) continue;
        if (letzter) {
            const double vl = abtastung.Werte[*letzter].*komponente;
            if (Positiv(vl) != Positiv(v))
                klammern.push_back({abtastung.X[*letzter], vl, abtastung.X[i], v});
        }
        letzter = i;
    }
    auto wert = [&](double x) {
        frage();
        const TWerte w = Werte(programm, x, parameter);
        return std::isfinite(w.f) ? w.*komponente : std::nan("");
    };
    const std::size_t n = klammern.size();
    std::vector<char> genauer(n, n <= genau);
    if (n > genau && genau > 1)
        for (std::size_t k = 0; k < genau; ++k)
            genauer[k * (n - 1) / (genau - 1)] = 1;
    std::vector<TWechsel> wechsel;
    wechsel.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TKlammer& k = klammern[i];
        if (!genauer[i]) {
            // A few halvings tell most poles from changes of sign.
            if (!PolDazwischen(wert, k.a, k.va, k.b, k.vb, 6))
                wechsel.push_back({k.a + (k.b - k.a) / 2, Positiv(k.va), k.a, k.b});
        } else if (auto x = Wechselstelle(wert, k.a, k.va, k.b, k.vb)) {
            wechsel.push_back({*x, Positiv(k.va)});
        }
    }
    return wechsel;
}

// The fixed-point text to_chars writes, in a buffer large enough for every double.
std::string Festkomma(double wert, int nachkomma) {
    char puffer[400];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, nachkomma);
    if (fehler != std::errc()) return "nicht definiert";
    return std::string(puffer, ende);
}

std::string OhneMinusNull(std::string text) {
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    return text;
}

// The value at the quantile `anteil` of sorted values.
double Quantil(const std::vector<double>& sortiert, double anteil) {
    const double letzte = static_cast<double>(sortiert.size() - 1);
    return sortiert[static_cast<std::size_t>(std::lround(anteil * letzte))];
}

TBereich MitRand(TBereich bereich, double anteil) {
    const double groesse = std::max(std::abs(bereich.von), std::abs(bereich.bis));
    if (bereich.Breite() <= 1e-9 * std::max(groesse, 1.0)) {
        const double halb = std::max(1.0, groesse / 10);
        return {bereich.von - halb, bereich.bis + halb};
    }
    const double rand = bereich.Breite() * anteil;
    return {bereich.von - rand, bereich.bis + rand};
}

constexpr const char* MarkenNamen[] = {"Nullstelle", "Schnittpunkt mit der y-Achse", "Hochpunkt",
                                       "Tiefpunkt", "Wendepunkt"};
constexpr const char* MarkenMehrzahl[] = {"weitere Nullstellen", "weitere Schnittpunkte",
                                          "weitere Hochpunkte", "weitere Tiefpunkte",
                                          "weitere Wendepunkte"};
constexpr const char* MarkenEinzahl[] = {"weitere Nullstelle", "weiterer Schnittpunkt",
                                         "weiterer Hochpunkt", "weiterer Tiefpunkt",
                                         "weiterer Wendepunkt"};

bool Ganz(double wert) {
    return std::isfinite(wert) &&
           std::abs(wert - std::round(wert)) <= 1e-9 * std::max(1.0, std::abs(wert));
}

} // namespace

TGraphTerme GraphTermeBilden(std::string text, const std::string& variable) {
    TGraphTerme terme;
    // The values come from the term as typed: a few simplifier rules change values by
    // design, and the legend shows the simplified texts only.
    auto blick = [&](TBefehlsstufe stufe, const TWurzel* term) {
        if (stufe == TBefehlsstufe::Gelesen) terme.Programm = WertProgramm(term, variable);
    };
    try {
        std::optional<TBefehlsterme> gebildet =
            BefehlsTermeBilden(text, variable, TBefehlsweg::ZweimalAbleiten, blick);
        if (!gebildet || gebildet->Ableitungen.size() < 2) return terme;
        terme.Gelesen = true;
        terme.F = TermAlsText(gebildet->Term.get());
        terme.F1 = TermAlsText(gebildet->Ableitungen[0].get());
        terme.F2 = TermAlsText(gebildet->Ableitungen[1].get());
    } catch (const Gleitkommaueberlauf& fehler) {
        terme.Fehler = fehler.what();
        terme.Gelesen = true;
    } catch (const TermZuGross& fehler) {
        terme.Fehler = fehler.what();
        terme.Gelesen = true;
    } catch (const std::bad_alloc& fehler) {
        terme.Fehler = FehlerText(fehler);
        terme.Gelesen = true;
    }
    return terme;
}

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

std::vector<TMarke> MarkenSuchen(const TWertProgramm& programm, const TParameter& parameter,
                                 const TAbtastung& abtastung, const TAbbruch& abbruch,
                                 std::size_t genau) {
    TAbbruchFrage frage{abbruch};
    std::vector<TMarke> marken;
    if (abtastung.X.empty()) return marken;
    auto fAn = [&](double x) { return Werte(programm, x, parameter).f; };
    if (genau > 0) {
        const std::size_t aufwand = Aufwand(programm);
        genau = std::max(Boden(aufwand, 20), genau / aufwand);
    }
    const std::vector<TWechsel> nullen =
        Vorzeichenwechsel(programm, parameter, abtastung, &TWerte::f, genau, frage);
    const std::vector<TWechsel> extreme =
        Vorzeichenwechsel(programm, parameter, abtastung, &TWerte::f1, genau, frage);
    const std::vector<TWechsel> wenden =
        Vorzeichenwechsel(programm, parameter, abtastung, &TWerte::f2, genau, frage);
    std::vector<TMarke> null, hoch, tief, wende;
    for (const TWechsel& w : nullen)
        null.push_back({TMarkenArt::Nullstelle, w.x, 0, w.links, w.rechts});
    for (const TWechsel& w : extreme) {
        const double y = fAn(w.x);
        (w.vorherPositiv ? hoch : tief)
            .push_back({w.vorherPositiv ? TMarkenArt::Hochpunkt : TMarkenArt::Tiefpunkt, w.x, y,
                        w.links, w.rechts});
        // An extreme on the axis is a zero that f touches without crossing.
        if (std::abs(y) <= 1e-12 * std::max(1.0, std::abs(w.x)))
            null.push_back({TMarkenArt::Nullstelle, w.x, 0});
    }
    for (const TWechsel& w : wenden)
        wende.push_back({TMarkenArt::Wendepunkt, w.x, fAn(w.x), w.links, w.rechts});
    std::sort(null.begin(), null.end(), [](const TMarke& a, const TMarke& b) { return a.x < b.x; });
    null.erase(std::unique(null.begin(), null.end(),
                           [](const TMarke& a, const TMarke& b) {
                               return std::abs(a.x - b.x) <= 1e-12 * std::max(1.0, std::abs(a.x));
                           }),
               null.end());
    marken = std::move(null);
    if (abtastung.X.front() <= 0 && 0 <= abtastung.X.back()) {
        const double y = fAn(0);
        if (std::isfinite(y)) marken.push_back({TMarkenArt::YAchse, 0, y});
    }
    for (auto* liste : {&hoch, &tief, &wende})
        marken.insert(marken.end(), liste->begin(), liste->end());
    return marken;
}

TBereich YBereichWaehlen(std::span<const double> werte, std::span<const double> marken) {
    std::vector<double> endlich;
    std::copy_if(werte.begin(), werte.end(), std::back_inserter(endlich),
                 [](double v) { return std::isfinite(v); });
    std::vector<double> markenY;
    std::copy_if(marken.begin(), marken.end(), std::back_inserter(markenY),
                 [](double v) { return std::isfinite(v); });
    if (endlich.empty() && markenY.empty()) return Standardansicht;
    TBereich kurve{0, 0};
    if (!endlich.empty()) {
        std::sort(endlich.begin(), endlich.end());
        kurve = {Quantil(endlich, 0.05), Quantil(endlich, 0.95)};
    }
    if (markenY.empty()) return MitRand(kurve, 0.05);
    const auto [tief, hoch] = std::minmax_element(markenY.begin(), markenY.end());
    TBereich bereich{*tief, *hoch};
    const double spanne = bereich.Breite();
    if (!endlich.empty()) {
        const double groesse = std::max({1.0, std::abs(bereich.von), std::abs(bereich.bis)});
        if (spanne > 1e-9 * groesse) {
            // The curve's shape around the marks, within half their spread (a little
            // more when they lie close together).
            const double weiter = std::max(spanne / 2, std::min(1.0, kurve.Breite() / 4));
            bereich.von = std::min(bereich.von, std::max(kurve.von, bereich.von - weiter));
            bereich.bis = std::max(bereich.bis, std::min(kurve.bis, bereich.bis + weiter));
        } else {
            bereich.von = std::min(bereich.von, kurve.von);
            bereich.bis = std::max(bereich.bis, kurve.bis);
        }
    }
    return MitRand(bereich, 0.05);
}

TAnsicht ErsteAnsichtWaehlen(const TWertProgramm& programm, const TParameter& parameter,
                             const TAbbruch& abbruch) {
    TAbtastung rundblick;
    const std::size_t aufwand = Aufwand(programm);
    rundblick.X = Gitter(Rundblick, std::max(Boden(aufwand, 500), RundblickSchritte / aufwand));
    rundblick.Werte.resize(rundblick.X.size());
    WerteReihe(programm, rundblick.X, parameter, rundblick.Werte);
    TAbbruchFrage{abbruch}.Jetzt();
    std::vector<double> stellen;
    // Where the marks are matters here, not their digits: no bisection.
    for (const TMarke& marke : MarkenSuchen(programm, parameter, rundblick, abbruch, 0))
        if (marke.Art != TMarkenArt::YAchse) stellen.push_back(marke.x);
    TAnsicht ansicht{Standardansicht, Standardansicht};
    if (!stellen.empty()) {
        const auto [links, rechts] = std::minmax_element(stellen.begin(), stellen.end());
        const double spanne = *rechts - *links;
        if (spanne <= HoechstSpanne) {
            const double rand = std::max(0.4 * spanne, 1.5);
            ansicht.X = {*links - rand, *rechts + rand};
        }
    }
    // The y range from the curve and the marks within the x range chosen.
    const std::vector<double> x = Gitter(ansicht.X, Boden(aufwand, 1000));
    std::vector<TWerte> werte(x.size());
    WerteReihe(programm, x, parameter, werte);
    TAbtastung sicht{x, werte};
    std::vector<double> markenY;
    for (const TMarke& marke : MarkenSuchen(programm, parameter, sicht, abbruch, 0))
        markenY.push_back(marke.y);
    ansicht.Y = YBereichWaehlen(Reihe(sicht, &TWerte::f), markenY);
    return ansicht;
}

std::string ZahlTextSignifikant(double wert, int stellen) {
    if (!std::isfinite(wert)) return "nicht definiert";
    std::string text = ZahlKurz(wert, stellen);
    if (auto e = text.find('e'); e != std::string::npos) {
        int exponent = 0;
        std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                        exponent);
        text.resize(e);
        text += 'E';
        text += std::to_string(exponent);
    }
    return OhneMinusNull(std::move(text));
}

std::string ZahlText(double wert, int nachkomma) {
    if (!std::isfinite(wert)) return "nicht definiert";
    if (std::abs(wert) >= 1e12) return ZahlTextSignifikant(wert, 6);
    std::string text = Festkomma(wert, nachkomma);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return OhneMinusNull(std::move(text));
}

std::string ZahlTextFest(double wert, int nachkomma) {
    if (!std::isfinite(wert)) return "nicht definiert";
    if (std::abs(wert) >= 1e12) return ZahlTextSignifikant(wert, 6);
    return OhneMinusNull(Festkomma(wert, nachkomma));
}

int Nachkommastellen(double schritt, int mindestens) {
    if (!(schritt > 0) || !std::isfinite(schritt)) return mindestens;
    const double stellen = std::ceil(-std::log10(schritt));
    return static_cast<int>(std::clamp(stellen, static_cast<double>(mindestens), 15.0));
}

std::string MarkenText(const TMarke& marke, int nachkomma) {
    return std::string(MarkenNamen[static_cast<int>(marke.Art)]) + " (" +
           ZahlTextFest(marke.x, nachkomma) + " | " + ZahlTextFest(marke.y, nachkomma) + ")";
}

std::vector<std::string> MarkenZeilen(const std::vector<TMarke>& marken, TBereich x, TBereich y,
                                      std::size_t hoechstens, const TMarkenVerfeinern& verfeinern) {
    constexpr int Arten = 5;
    std::vector<TMarke> je[Arten];
    for (const TMarke& marke : marken)
        if (marke.x >= x.von && marke.x <= x.bis) je[static_cast<int>(marke.Art)].push_back(marke);
    std::vector<TMarke> gezeigt[Arten];
    for (int art = 0; art < Arten; ++art) {
        std::vector<TMarke>& alle = je[art];
        std::sort(alle.begin(), alle.end(),
                  [](const TMarke& a, const TMarke& b) { return a.x < b.x; });
        if (alle.size() <= hoechstens || hoechstens < 2) {
            gezeigt[art] =
                alle.size() <= hoechstens
                    ? alle
                    : std::vector<TMarke>(alle.begin(),
                                          alle.begin() + static_cast<std::ptrdiff_t>(hoechstens));
            continue;
        }
        // Evenly spread over the kind's marks, the first and the last among them.
        for (std::size_t k = 0; k < hoechstens; ++k)
            gezeigt[art].push_back(alle[k * (alle.size() - 1) / (hoechstens - 1)]);
    }
    // The marks listed are narrowed down where the search left them at their bracket.
    for (int art = 0; art < Arten && verfeinern; ++art) {
        std::vector<TMarke> genau;
        for (const TMarke& marke : gezeigt[art]) {
            if (marke.Genau())
                genau.push_back(marke);
            else if (std::optional<TMarke> neu = verfeinern(marke))
                genau.push_back(*neu);
        }
        gezeigt[art] = std::move(genau);
    }
    bool ganz = true;
    for (const auto& liste : gezeigt)
        for (const TMarke& marke : liste)
            ganz = ganz && Ganz(marke.x) && Ganz(marke.y);
    int stellen = 0;
    if (!ganz) {
        stellen =
            std::max({4, Nachkommastellen(x.Breite() / 1000), Nachkommastellen(y.Breite() / 1000)});
        auto unterscheidbar = [&](int d) {
            for (const auto& liste : gezeigt)
                for (std::size_t i = 1; i < liste.size(); ++i)
                    if (ZahlTextFest(liste[i].x, d) == ZahlTextFest(liste[i - 1].x, d))
                        return false;
            return true;
        };
        while (stellen < 12 && !unterscheidbar(stellen))
            ++stellen;
    }
    std::vector<std::string> zeilen;
    for (int art = 0; art < Arten; ++art) {
        for (const TMarke& marke : gezeigt[art])
            zeilen.push_back(MarkenText(marke, stellen));
        const std::size_t weitere = je[art].size() - std::min(je[art].size(), hoechstens);
        if (weitere > 0)
            zeilen.push_back("… und " + std::to_string(weitere) + " " +
                             (weitere == 1 ? MarkenEinzahl[art] : MarkenMehrzahl[art]));
    }
    return zeilen;
}

double AblesungsStelle(double x, double pixelbreite) {
    const double stufe = std::pow(10.0, -Nachkommastellen(pixelbreite));
    return std::round(x / stufe) * stufe;
}

std::string AblesungText(double x, const TWerte& werte, double pixelbreite,
                         const std::string& variable) {
    const std::string stelle = "(" + variable + ") = ";
    return variable + " = " + ZahlText(x, Nachkommastellen(pixelbreite)) + "   f" + stelle +
           ZahlTextSignifikant(werte.f, 6) + "   f '" + stelle + ZahlTextSignifikant(werte.f1, 6) +
           "   f ''" + stelle + ZahlTextSignifikant(werte.f2, 6);
}

namespace {

TKurve KurveZeichnen(const TWertProgramm& programm, const TParameter& parameter,
                     const TAbtastung& abtastung, double TWerte::*komponente,
                     const TGraphErgebnis& ergebnis, const TGraphAnfrage& anfrage,
                     const TAbbruch& abbruch) {
    const std::vector<double> werte = Reihe(abtastung, komponente);
    const std::vector<char> brueche = PolBrueche(programm, parameter, komponente, abtastung.X,
                                                 werte, ergebnis.Y, anfrage.Spalten, abbruch);
    return KurveBrechen(abtastung.X, werte, brueche, ergebnis.X, ergebnis.Y, anfrage.Spalten,
                        anfrage.Zeilen);
}

// A mark left at its bracket, narrowed by bisection; nothing when a pole lies there.
std::optional<TMarke> MarkeVerfeinern(const TWertProgramm& programm, const TParameter& parameter,
                                      const TMarke& marke, const TAbbruch& abbruch) {
    TAbbruchFrage frage{abbruch};
    double TWerte::*komponente = marke.Art == TMarkenArt::Nullstelle   ? &TWerte::f
                                 : marke.Art == TMarkenArt::Wendepunkt ? &TWerte::f2
                                                                       : &TWerte::f1;
    auto wert = [&](double x) {
        frage();
        const TWerte w = Werte(programm, x, parameter);
        return std::isfinite(w.f) ? w.*komponente : std::nan("");
    };
    const double va = wert(marke.Links), vb = wert(marke.Rechts);
    if (!std::isfinite(va) || !std::isfinite(vb) || Positiv(va) == Positiv(vb)) return marke;
    const std::optional<double> x = Wechselstelle(wert, marke.Links, va, marke.Rechts, vb);
    if (!x) return std::nullopt;
    TMarke genau{marke.Art, *x,
                 marke.Art == TMarkenArt::Nullstelle ? 0.0 : Werte(programm, *x, parameter).f};
    return genau;
}

// The user's derivative compiled, when the reader accepts it.
// A text beyond the node limit draws no curve; the check's verdict tells why.
std::optional<TWertProgramm> IhrProgramm(std::string text, const std::string& variable) {
    try {
        std::optional<TBefehlsterme> ihre = BefehlsTermeBilden(text, variable, TBefehlsweg::Lesen);
        if (!ihre) return std::nullopt;
        return WertProgramm(ihre->Term.get(), variable);
    } catch (const TermZuGross&) {
        return std::nullopt;
    }
}

} // namespace

TUrteil TUrteilSpeicher::Urteil(const TSchluessel& schluessel,
                                const std::function<TUrteil()>& urteilen) {
    {
        const std::lock_guard<std::mutex> gesperrt(schloss_);
        if (letztes_ && letztes_->first == schluessel) return letztes_->second;
    }
    // Judged unlocked: the window's thread asks for the count meanwhile.
    TUrteil urteil = urteilen();
    const std::lock_guard<std::mutex> gesperrt(schloss_);
    letztes_.emplace(schluessel, urteil);
    ++geurteilt_;
    return urteil;
}

int TUrteilSpeicher::Geurteilt() const {
    const std::lock_guard<std::mutex> gesperrt(schloss_);
    return geurteilt_;
}

std::optional<TGraphErgebnis> GraphBerechnen(const TGraphAnfrage& anfrage,
                                             const TAbbruch& abbruch) {
    TGraphErgebnis ergebnis;
    // Without a program (a text the reader rejected) there is nothing to draw.
    if (!anfrage.Terme || anfrage.Terme->Programm.Schritte.empty()) return ergebnis;
    try {
        const TWertProgramm& programm = anfrage.Terme->Programm;
        const TParameter& parameter = anfrage.Parameter;
        ergebnis.X = anfrage.X;
        ergebnis.Y = anfrage.Y;
        if (anfrage.ErsteAnsicht) {
            const TAnsicht ansicht = ErsteAnsichtWaehlen(programm, parameter, abbruch);
            ergebnis.X = ansicht.X;
            ergebnis.Y = ansicht.Y;
        }
        const TAbtastung abtastung = Abtasten(programm, parameter, ergebnis.X, ergebnis.Y,
                                              anfrage.Spalten, anfrage.Zeilen, abbruch);
        ergebnis.F =
            KurveZeichnen(programm, parameter, abtastung, &TWerte::f, ergebnis, anfrage, abbruch);
        ergebnis.F1 =
            KurveZeichnen(programm, parameter, abtastung, &TWerte::f1, ergebnis, anfrage, abbruch);
        ergebnis.F2 =
            KurveZeichnen(programm, parameter, abtastung, &TWerte::f2, ergebnis, anfrage, abbruch);
        ergebnis.Marken = MarkenSuchen(programm, parameter, abtastung, abbruch);
        // Up to 20 marks of each kind are listed; a dear term's are narrowed down only
        // as far as its budget goes, the others listed as the search left them.
        std::size_t verfeinerbar = Boden(Aufwand(programm), 100);
        ergebnis.MarkenZeilen =
            MarkenZeilen(ergebnis.Marken, ergebnis.X, ergebnis.Y, 20,
                         [&](const TMarke& marke) -> std::optional<TMarke> {
                             if (verfeinerbar == 0) return marke;
                             --verfeinerbar;
                             return MarkeVerfeinern(programm, parameter, marke, abbruch);
                         });
        if (anfrage.Ableitung) {
            TAbbruchFrage{abbruch}.Jetzt();
            auto urteilen = [&] {
                return AbleitungPruefen(anfrage.TermText, *anfrage.Ableitung, anfrage.Variable,
                                        parameter, anfrage.PruefBereich.von,
                                        anfrage.PruefBereich.bis);
            };
            ergebnis.Urteil =
                anfrage.Urteile
                    ? anfrage.Urteile->Urteil({anfrage.TermText, *anfrage.Ableitung,
                                               anfrage.Variable, parameter,
                                               anfrage.PruefBereich.von, anfrage.PruefBereich.bis},
                                              urteilen)
                    : urteilen();
            if (auto ihr = IhrProgramm(*anfrage.Ableitung, anfrage.Variable)) {
                TAbtastung ihre{abtastung.X, std::vector<TWerte>(abtastung.X.size())};
                WerteReihe(*ihr, ihre.X, parameter, ihre.Werte);
                ergebnis.Ihre =
                    KurveZeichnen(*ihr, parameter, ihre, &TWerte::f, ergebnis, anfrage, abbruch);
                ergebnis.IhreGelesen = true;
            }
        }
    } catch (const TAbbruchFrage::Abgebrochen&) {
        return std::nullopt;
    }
    return ergebnis;
}
