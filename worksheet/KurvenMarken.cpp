#include "KurvenIntern.h"

#include "Ballwert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>

using namespace kurven;

namespace {

// The wide scan of a first view: its range, its intervals, and how far its marks may
// spread to choose the x range.
constexpr TBereich Rundblick{-50, 50};
constexpr std::size_t RundblickSchritte = 4000;
constexpr double HoechstSpanne = 30;
constexpr TBereich Standardansicht{-10, 10};

struct TWechsel {
    double x;
    bool vorherPositiv;
    double links = std::nan(""), rechts = std::nan(""); // the bracket, when not narrowed
};

struct TKlammer {
    double a, va, b, vb;
    bool winzig = false; // an end so small that it may be rounding's
};

// A value of the component so small beside f and f ' there that rounding may have made
// it: only such ends are looked at with balls, which cost far more than the samples.
bool Winzig(const TWerte& w, double v, double TWerte::*komponente) {
    double mass = 1;
    if (komponente != &TWerte::f) mass = std::max(mass, std::abs(w.f));
    if (komponente == &TWerte::f2) mass = std::max(mass, std::abs(w.f1));
    return std::abs(v) <= 1e-9 * mass;
}

// The sign changes of one component over the samples, in x order, with f defined at
// each. Samples where the component is 0 lie between the two that bracket the change;
// an undefined value of f or of the component ends a bracket. At most `genau` of them,
// spread evenly, are narrowed by bisection (and dropped when a pole lies there); the
// rest are taken at their bracket's middle, within half a sample of the change.
// Whether the component's value at x is 0 but for rounding: its ball, at 64 bits and
// again at 256, holds 0. (x^2-1)/(x-1) has f '' = 0, which the samples give as noise of
// either sign; a true value, however small, leaves 0 outside its ball.
bool NurRundung(TBallAuswertung& baelle, const TParameter& parameter, double x,
                double TWerte::*komponente) {
    for (const slong bits : {slong{64}, slong{256}}) {
        const auswertung::TDual<TBall> b = baelle.Werte(TBall::AusDouble(x, bits), parameter, bits);
        const TBall& v = komponente == &TWerte::f ? b.w : komponente == &TWerte::f1 ? b.d1 : b.d2;
        if (!v.Endlich() || !v.EnthaeltNull()) return false;
    }
    return true;
}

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
                klammern.push_back({abtastung.X[*letzter], vl, abtastung.X[i], v,
                                    Winzig(abtastung.Werte[*letzter], vl, komponente) ||
                                        Winzig(w, v, komponente)});
        }
        letzter = i;
    }
    // A change between values that are 0 but for rounding is no change.
    TBallAuswertung baelle(programm);
    std::erase_if(klammern, [&](const TKlammer& k) {
        if (!k.winzig) return false;
        frage();
        return NurRundung(baelle, parameter, k.a, komponente) ||
               NurRundung(baelle, parameter, k.b, komponente);
    });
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
        // Where the value of f stands alone, with no slope (0^0 of x^x, whose term
        // e^(x·ln x) is not defined there), f is not defined either.
        const TWerte w = Werte(programm, 0, parameter);
        if (std::isfinite(w.f) && !std::isnan(w.f1)) marken.push_back({TMarkenArt::YAchse, 0, w.f});
    }
    for (auto* liste : {&hoch, &tief, &wende})
        marken.insert(marken.end(), liste->begin(), liste->end());
    return marken;
}

TBereich YBereichWaehlen(std::span<const double> werte, std::span<const double> marken) {
    const std::vector<double> kurve(werte.begin(), werte.end());
    return YBereichWaehlen(std::span(&kurve, 1), marken);
}

TBereich YBereichWaehlen(std::span<const std::vector<double>> kurven,
                         std::span<const double> marken) {
    // Each curve's middle 90 per cent, so that a steep one does not push another's out.
    std::optional<TBereich> vereint;
    for (const std::vector<double>& werte : kurven) {
        std::vector<double> endlich;
        std::copy_if(werte.begin(), werte.end(), std::back_inserter(endlich),
                     [](double v) { return std::isfinite(v); });
        if (endlich.empty()) continue;
        std::sort(endlich.begin(), endlich.end());
        const TBereich teil{Quantil(endlich, 0.05), Quantil(endlich, 0.95)};
        vereint = vereint
                      ? TBereich{std::min(vereint->von, teil.von), std::max(vereint->bis, teil.bis)}
                      : teil;
    }
    std::vector<double> markenY;
    std::copy_if(marken.begin(), marken.end(), std::back_inserter(markenY),
                 [](double v) { return std::isfinite(v); });
    if (!vereint && markenY.empty()) return Standardansicht;
    const bool endlich = vereint.has_value();
    const TBereich kurve = vereint.value_or(TBereich{0, 0});
    if (markenY.empty()) return MitRand(kurve, 0.05);
    const auto [tief, hoch] = std::minmax_element(markenY.begin(), markenY.end());
    TBereich bereich{*tief, *hoch};
    const double spanne = bereich.Breite();
    if (endlich) {
        const double groesse = std::max({1.0, std::abs(bereich.von), std::abs(bereich.bis)});
        if (spanne > 1e-9 * groesse) {
            // The curve's shape around the marks, within half their spread (a little
            // more when they lie close together).
            const double weiter = std::max(spanne / 2, std::min(2.0, kurve.Breite() / 4));
            bereich.von = std::min(bereich.von, std::max(kurve.von, bereich.von - weiter));
            bereich.bis = std::max(bereich.bis, std::min(kurve.bis, bereich.bis + weiter));
        } else {
            bereich.von = std::min(bereich.von, kurve.von);
            bereich.bis = std::max(bereich.bis, kurve.bis);
        }
    }
    return MitRand(bereich, 0.05);
}

namespace {

// Where f starts or ends being defined between an undefined sample a and a defined b.
double Definitionsrand(const TWertProgramm& programm, const TParameter& parameter, double a,
                       double b) {
    for (int schritt = 0; schritt < 40; ++schritt) {
        const double mitte = a + (b - a) / 2;
        (std::isfinite(Werte(programm, mitte, parameter).f) ? b : a) = mitte;
    }
    return b;
}

// The x range cut to where f is defined: a range whose left or right part holds no
// defined value (ln x, x^x, √(-x)) starts or ends at the edge of the domain, with a
// margin of 2 per cent that keeps the y axis in sight.
TBereich AufDefinitionsbereich(const TWertProgramm& programm, const TParameter& parameter,
                               TBereich x, std::span<const double> stellen,
                               std::span<const TWerte> werte) {
    std::size_t erste = 0, letzte = stellen.size();
    while (erste < stellen.size() && !std::isfinite(werte[erste].f))
        ++erste;
    if (erste == stellen.size()) return x;
    while (letzte > erste && !std::isfinite(werte[letzte - 1].f))
        --letzte;
    const double rand = 0.02 * x.Breite();
    TBereich neu = x;
    if (erste > 0)
        neu.von = Definitionsrand(programm, parameter, stellen[erste - 1], stellen[erste]) - rand;
    if (letzte < stellen.size())
        neu.bis = Definitionsrand(programm, parameter, stellen[letzte], stellen[letzte - 1]) + rand;
    return neu.Breite() > 0.2 * x.Breite() ? neu : x;
}

} // namespace

TAnsicht ErsteAnsichtWaehlen(const TWertProgramm& programm, const TParameter& parameter,
                             const TAbbruch& abbruch, std::array<bool, 3> kurven) {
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
    const std::size_t schritte = Boden(aufwand, 1000);
    {
        const std::vector<double> x = Gitter(ansicht.X, schritte);
        std::vector<TWerte> werte(x.size());
        WerteReihe(programm, x, parameter, werte);
        ansicht.X = AufDefinitionsbereich(programm, parameter, ansicht.X, x, werte);
    }
    // The y range from the curves ticked and the marks within the x range chosen, each
    // curve's value at every mark among them, so that f ' shows around f's marks too.
    const std::vector<double> x = Gitter(ansicht.X, schritte);
    std::vector<TWerte> werte(x.size());
    WerteReihe(programm, x, parameter, werte);
    TAbtastung sicht{x, werte};
    if (!kurven[0] && !kurven[1] && !kurven[2]) kurven[0] = true;
    std::vector<std::vector<double>> kurvenY;
    std::vector<double> markenY;
    for (std::size_t k = 0; k < 3; ++k)
        if (kurven[k]) kurvenY.push_back(Reihe(sicht, Komponenten[k]));
    for (const TMarke& marke : MarkenSuchen(programm, parameter, sicht, abbruch, 0)) {
        const TWerte w = Werte(programm, marke.x, parameter);
        for (std::size_t k = 0; k < 3; ++k)
            if (kurven[k]) markenY.push_back(k == 0 ? marke.y : w.*Komponenten[k]);
    }
    ansicht.Y = YBereichWaehlen(kurvenY, markenY);
    // The x axis when the curves come as near to it as the view is high.
    if (ansicht.Y.von > 0 && ansicht.Y.von < ansicht.Y.Breite())
        ansicht.Y.von = -0.05 * ansicht.Y.bis;
    else if (ansicht.Y.bis < 0 && -ansicht.Y.bis < ansicht.Y.Breite())
        ansicht.Y.bis = -0.05 * ansicht.Y.von;
    return ansicht;
}

std::string MarkenText(const TMarke& marke, int nachkomma) {
    return std::string(MarkenNamen[static_cast<int>(marke.Art)]) + " (" +
           ZahlTextFest(marke.x, nachkomma) + " | " + ZahlTextFest(marke.y, nachkomma) + ")";
}

namespace {

// Whether the marks (sorted by x) crowd towards a point within the view as sin(1/x)'s
// zeros do at 0: neighbours closer than two pixel columns, away from the view's edges
// (where sin(x²)'s crowd, which a wider view would only go on), and others twenty times
// as far apart.
bool Haeufung(const std::vector<TMarke>& marken, TBereich x, int spalten) {
    if (spalten <= 0 || marken.size() < 20) return false;
    double eng = INFINITY, weit = 0, stelle = 0;
    for (std::size_t i = 1; i < marken.size(); ++i) {
        const double abstand = marken[i].x - marken[i - 1].x;
        if (abstand < eng) {
            eng = abstand;
            stelle = marken[i].x;
        }
        weit = std::max(weit, abstand);
    }
    const double rand = 0.05 * x.Breite();
    return eng < 2 * x.Breite() / spalten && weit > 20 * eng && stelle > x.von + rand &&
           stelle < x.bis - rand;
}

} // namespace

std::vector<std::string> MarkenZeilen(const std::vector<TMarke>& marken, TBereich x, TBereich y,
                                      std::size_t hoechstens, const TMarkenVerfeinern& verfeinern,
                                      int spalten) {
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
    // Marks of several kinds at one point, as the line shows it, make one line under
    // the first kind, naming them all.
    auto punkt = [&](const TMarke& marke) {
        return " (" + ZahlTextFest(marke.x, stellen) + " | " + ZahlTextFest(marke.y, stellen) + ")";
    };
    auto dort = [&](int art, const std::string& stelle) {
        return std::any_of(gezeigt[art].begin(), gezeigt[art].end(),
                           [&](const TMarke& m) { return punkt(m) == stelle; });
    };
    std::vector<std::string> zeilen;
    for (int art = 0; art < Arten; ++art) {
        for (const TMarke& marke : gezeigt[art]) {
            const std::string stelle = punkt(marke);
            bool frueher = false;
            for (int vorher = 0; vorher < art; ++vorher)
                frueher = frueher || dort(vorher, stelle);
            if (frueher) continue;
            std::vector<std::string> namen{MarkenNamen[art]};
            for (int spaeter = art + 1; spaeter < Arten; ++spaeter)
                if (dort(spaeter, stelle)) namen.push_back(MarkenNamen[spaeter]);
            std::string zeile = namen.front();
            for (std::size_t i = 1; i < namen.size(); ++i)
                zeile += (i + 1 == namen.size() ? " und " : ", ") + namen[i];
            zeilen.push_back(zeile + stelle);
        }
        const std::size_t weitere = je[art].size() - std::min(je[art].size(), hoechstens);
        if (weitere > 0 && Haeufung(je[art], x, spalten))
            zeilen.push_back(std::string("… und unendlich viele ") + MarkenMehrzahl[art]);
        else if (weitere > 0)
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
