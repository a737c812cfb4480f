#include "Kurven.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Fehlertext.h"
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

constexpr double TWerte::*Komponenten[] = {&TWerte::f, &TWerte::f1, &TWerte::f2};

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
    return static_cast<std::size_t>(std::max(spalten, 2));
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

// The sign change of one component between a and b, refined by bisection until the
// interval cannot be halved any more. Nothing when the component becomes undefined on
// the way, or when it grows towards the change instead of shrinking: that is a pole.
std::optional<double> Vorzeichenwechsel(const TWertProgramm& programm, const TParameter& parameter,
                                        double TWerte::*komponente, double a, double va, double b,
                                        double vb) {
    const bool linksPositiv = Positiv(va);
    double links = a, rechts = b;
    for (int schritt = 0; schritt < 200; ++schritt) {
        const double mitte = links + (rechts - links) / 2;
        if (mitte <= links || mitte >= rechts) break;
        const double v = Werte(programm, mitte, parameter).*komponente;
        if (std::isnan(v)) return std::nullopt;
        if (v == 0) {
            links = rechts = mitte;
            break;
        }
        (Positiv(v) == linksPositiv ? links : rechts) = mitte;
    }
    const double x = links + (rechts - links) / 2;
    const TWerte w = Werte(programm, x, parameter);
    if (!std::isfinite(w.f) || !std::isfinite(w.*komponente)) return std::nullopt;
    if (std::abs(w.*komponente) > std::min(std::abs(va), std::abs(vb))) return std::nullopt;
    return x;
}

// The sign changes of one component over the samples, in x order. Samples where the
// component is 0 lie between the two that bracket the change; an undefined value of
// f or of the component ends a bracket.
template <class Melden>
void VorzeichenwechselSuchen(const TWertProgramm& programm, const TParameter& parameter,
                             const TAbtastung& abtastung, double TWerte::*komponente,
                             Melden melden) {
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
            if (Positiv(vl) != Positiv(v)) {
                if (auto x = Vorzeichenwechsel(programm, parameter, komponente,
                                               abtastung.X[*letzter], vl, abtastung.X[i], v))
                    if (!melden(*x, Positiv(vl))) return;
            }
        }
        letzter = i;
    }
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
                    TBereich y, int spalten, int zeilen) {
    const std::size_t n = Spalten(spalten);
    TAbtastung abtastung;
    abtastung.X = Gitter(x, n);
    abtastung.Werte.resize(n + 1);
    WerteReihe(programm, abtastung.X, parameter, abtastung.Werte);

    // The samples on either side of each inner one tell where the first round is due.
    const double toleranz = 0.5 * y.Breite() / std::max(zeilen, 2);
    std::vector<char> markiert(n, 0);
    for (std::size_t i = 1; i < n; ++i)
        if (Biegt(abtastung.Werte[i - 1], abtastung.Werte[i], abtastung.Werte[i + 1], y, toleranz))
            markiert[i - 1] = markiert[i] = 1;
    for (int tiefe = 0; tiefe < VerfeinerungsTiefe; ++tiefe) {
        const auto offen =
            static_cast<std::size_t>(std::count(markiert.begin(), markiert.end(), 1));
        if (offen == 0 || abtastung.X.size() + offen > ProbenJeSpalte * n) break;
        Verfeinern(programm, parameter, y, toleranz, abtastung, markiert);
    }
    return abtastung;
}

TBereich ErsterYBereich(const TWertProgramm& programm, const TParameter& parameter, TBereich x,
                        int spalten) {
    const std::vector<double> stellen = Gitter(x, Spalten(spalten));
    std::vector<TWerte> werte(stellen.size());
    WerteReihe(programm, stellen, parameter, werte);
    std::vector<double> fUndF1;
    fUndF1.reserve(2 * werte.size());
    for (const TWerte& w : werte) {
        fUndF1.push_back(w.f);
        fUndF1.push_back(w.f1);
    }
    return YBereichWaehlen(fUndF1);
}

std::vector<double> Reihe(const TAbtastung& abtastung, double TWerte::*wert) {
    std::vector<double> reihe;
    reihe.reserve(abtastung.Werte.size());
    for (const TWerte& w : abtastung.Werte)
        reihe.push_back(w.*wert);
    return reihe;
}

TKurve KurveBrechen(std::span<const double> x, std::span<const double> werte, TBereich y) {
    const double rand = 10 * std::max(y.Breite(), 1e-300);
    TKurve kurve;
    kurve.X.reserve(x.size());
    kurve.Y.reserve(x.size());
    for (std::size_t i = 0; i < x.size() && i < werte.size(); ++i) {
        const double v = werte[i];
        if (i > 0) {
            const double u = werte[i - 1];
            const bool gegenueber = (u > y.bis && v < y.von) || (u < y.von && v > y.bis);
            if (gegenueber && Positiv(u) != Positiv(v) && u != 0 && v != 0) {
                kurve.X.push_back(x[i - 1] + (x[i] - x[i - 1]) / 2);
                kurve.Y.push_back(std::nan(""));
            }
        }
        kurve.X.push_back(x[i]);
        kurve.Y.push_back(std::isfinite(v) ? std::clamp(v, y.von - rand, y.bis + rand)
                                           : std::nan(""));
    }
    return kurve;
}

TBereich YBereichWaehlen(std::span<const double> werte) {
    std::vector<double> endlich;
    std::copy_if(werte.begin(), werte.end(), std::back_inserter(endlich),
                 [](double v) { return std::isfinite(v); });
    if (endlich.empty()) return {-10, 10};
    std::sort(endlich.begin(), endlich.end());
    const double letzte = static_cast<double>(endlich.size() - 1);
    auto quantil = [&](double anteil) {
        return endlich[static_cast<std::size_t>(std::lround(anteil * letzte))];
    };
    TBereich bereich{endlich.front(), endlich.back()};
    const TBereich mitte{quantil(0.05), quantil(0.95)};
    if (bereich.Breite() > 3 * mitte.Breite()) bereich = mitte;
    const double groesse = std::max(std::abs(bereich.von), std::abs(bereich.bis));
    if (bereich.Breite() <= 1e-9 * std::max(groesse, 1.0)) {
        const double halb = std::max(1.0, groesse / 10);
        return {bereich.von - halb, bereich.bis + halb};
    }
    const double rand = bereich.Breite() / 20;
    return {bereich.von - rand, bereich.bis + rand};
}

std::vector<TMarke> MarkenSuchen(const TWertProgramm& programm, const TParameter& parameter,
                                 const TAbtastung& abtastung, std::size_t hoechstens) {
    std::vector<TMarke> hoch, tief, wende;
    auto fAn = [&](double x) { return Werte(programm, x, parameter).f; };
    VorzeichenwechselSuchen(
        programm, parameter, abtastung, &TWerte::f1, [&](double x, bool vorherPositiv) {
            auto& liste = vorherPositiv ? hoch : tief;
            if (liste.size() < hoechstens)
                liste.push_back(
                    {vorherPositiv ? TMarkenArt::Hochpunkt : TMarkenArt::Tiefpunkt, x, fAn(x)});
            return hoch.size() < hoechstens || tief.size() < hoechstens;
        });
    VorzeichenwechselSuchen(programm, parameter, abtastung, &TWerte::f2, [&](double x, bool) {
        if (wende.size() < hoechstens) wende.push_back({TMarkenArt::Wendepunkt, x, fAn(x)});
        return wende.size() < hoechstens;
    });
    std::vector<TMarke> marken = std::move(hoch);
    marken.insert(marken.end(), tief.begin(), tief.end());
    marken.insert(marken.end(), wende.begin(), wende.end());
    return marken;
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

int Nachkommastellen(double schritt, int mindestens) {
    if (!(schritt > 0) || !std::isfinite(schritt)) return mindestens;
    const double stellen = std::ceil(-std::log10(schritt));
    return static_cast<int>(std::clamp(stellen, static_cast<double>(mindestens), 15.0));
}

std::string MarkenText(const TMarke& marke, TBereich x, TBereich y) {
    static constexpr const char* Namen[] = {"Hochpunkt", "Tiefpunkt", "Wendepunkt"};
    return std::string(Namen[static_cast<int>(marke.Art)]) + " (" +
           ZahlText(marke.x, Nachkommastellen(x.Breite() / 1000, 4)) + " | " +
           ZahlText(marke.y, Nachkommastellen(y.Breite() / 1000, 4)) + ")";
}

std::string AblesungText(double x, const TWerte& werte, double pixelbreite,
                         const std::string& variable) {
    const std::string stelle = "(" + variable + ") = ";
    return variable + " = " + ZahlText(x, Nachkommastellen(pixelbreite)) + "   f" + stelle +
           ZahlTextSignifikant(werte.f, 6) + "   f '" + stelle + ZahlTextSignifikant(werte.f1, 6) +
           "   f ''" + stelle + ZahlTextSignifikant(werte.f2, 6);
}
