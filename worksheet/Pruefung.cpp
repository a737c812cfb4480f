#include "Pruefung.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Kleinschreibung.h"
#include "Knotengrenze.h"
#include "Protokoll.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int MindestStellen = 20;
constexpr double Toleranz = 1e-9; // relative, and absolute below magnitude 1
constexpr std::size_t WerteSchrittKosten = 2;
constexpr const char* ZuGrossUrteil = "Nicht entscheidbar: Term zu groß";

// The term as read, on the commands' road.
std::optional<TermZeiger> Gelesen(const std::string& text) {
    std::string klein = Kleinschreibung(text);
    std::optional<TBefehlsterme> terme = BefehlsTermeBilden(klein, {}, TBefehlsweg::Lesen);
    if (!terme) return std::nullopt;
    return std::move(terme->Term);
}

// The text of the last term that the road `weg` forms from the text, as
// "Differenzieren" or "Vereinfachen" forms it. Empty when the engine fails on the way:
// the verdict then rests on the values alone (see AbleitungPruefen).
std::string Geformt(const std::string& text, const std::string& variable, TBefehlsweg weg) {
    std::string klein = Kleinschreibung(text);
    std::string ergebnis;
    auto blick = [&](TBefehlsstufe stufe, const TWurzel* term) {
        if (stufe ==
            (weg == TBefehlsweg::Ableiten ? TBefehlsstufe::Abgeleitet : TBefehlsstufe::Vereinfacht))
            ergebnis = TermAlsText(term);
    };
    try {
        BefehlsTermeBilden(klein, variable, weg, blick);
    } catch (const Gleitkommaueberlauf&) {
        return {};
    } catch (const TermZuGross&) {
        return {};
    }
    return ergebnis;
}

// The text of the derivative as "Differenzieren" forms it: the term simplified, its raw
// derivative simplified.
std::string EngineAbleitung(const std::string& termText, const std::string& variable) {
    return Geformt(termText, variable, TBefehlsweg::Ableiten);
}

std::string Vereinfacht(const std::string& text) {
    return Geformt(text, {}, TBefehlsweg::Vereinfachen);
}

// Rounded to two significant digits, so that a point shown reads short and is exactly
// the point at which the values were taken.
double Rund(double v) {
    if (v == 0 || !std::isfinite(v)) return v;
    double stufe = std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 1);
    return std::round(v / stufe) * stufe;
}

struct TStelle {
    double x;
    TParameter parameter;
    bool variiert; // the parameters are not the given ones
    bool einfach;  // one of the simple points, shown first
};

// Simple points, then seeded random ones over the view and beyond it; both again with
// every parameter moved by up to 3 either way.
std::vector<TStelle> Stellen(const std::vector<std::string>& symbole, const TParameter& gegeben,
                             double von, double bis) {
    TParameter basis;
    for (const std::string& name : symbole) {
        auto p = gegeben.find(name);
        basis[name] = p == gegeben.end() ? 1.0 : p->second;
    }
    std::mt19937 zufall(20240610);
    auto gleich = [&](double a, double b) {
        return Rund(std::uniform_real_distribution<double>(a, b)(zufall));
    };
    std::vector<TStelle> stellen;
    auto hinzu = [&](double x, bool variiert, bool einfach) {
        TStelle s{x, basis, variiert, einfach};
        if (variiert)
            for (auto& [name, wert] : s.parameter)
                wert = Rund(wert + gleich(-3, 3));
        stellen.push_back(std::move(s));
    };
    const double einfache[] = {0, 0.5, -0.5, 1, -1, 1.5, -1.5, 2, -2, 3, -3};
    const double breite = bis - von;
    for (bool variiert : {false, true}) {
        for (double x : einfache)
            hinzu(x, variiert, true);
        for (int i = 0; i < 150; ++i)
            hinzu(i % 3 != 2 ? gleich(von, bis) : gleich(von - 2 * breite, bis + 2 * breite),
                  variiert, false);
    }
    return stellen;
}

bool Gleich(double ihr, double richtig) {
    return std::fabs(ihr - richtig) <=
           Toleranz * std::max({1.0, std::fabs(ihr), std::fabs(richtig)});
}

// The point shown for a wrong answer: one with the given parameters when there is
// one, a simple one when there is one, and of those the closest to 0 (the positive one
// of a pair).
bool Einfacher(const TStelle& a, const TStelle& b) {
    if (a.variiert != b.variiert) return !a.variiert;
    if (a.einfach != b.einfach) return a.einfach;
    if (std::fabs(a.x) != std::fabs(b.x)) return std::fabs(a.x) < std::fabs(b.x);
    return a.x > b.x;
}

TUrteil Falsch(const TStelle& s, double ihr, double richtig, const std::string& variable) {
    std::string bei = variable + " = " + ZahlKurz(s.x);
    if (s.variiert)
        for (const auto& [name, wert] : s.parameter)
            bei += " und " + name + " = " + ZahlKurz(wert);
    // As many digits as it takes to tell the two values apart.
    int stellen = 6;
    while (stellen < 17 && ZahlKurz(ihr, stellen) == ZahlKurz(richtig, stellen))
        ++stellen;
    return {TUrteilArt::Falsch,
            "Falsch: bei " + bei + " ergibt Ihre Ableitung " + ZahlKurz(ihr, stellen) +
                ", richtig ist " + ZahlKurz(richtig, stellen) + ".",
            s.x, ihr, richtig};
}

} // namespace

std::string ZahlKurz(double v, int stellen) {
    if (std::isnan(v)) return "nan";
    if (v == 0) return "0"; // also -0
    char puffer[32];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::general, stellen);
    (void)fehler;
    return std::string(puffer, ende);
}

TUrteil AbleitungPruefen(const std::string& termText, const std::string& ableitungText,
                         const std::string& variable, const TParameter& parameter, double von,
                         double bis) {
    std::optional<TermZeiger> term, ihre;
    try {
        term = Gelesen(termText);
        ihre = Gelesen(ableitungText);
    } catch (const TermZuGross&) {
        return {TUrteilArt::NichtEntscheidbar, ZuGrossUrteil};
    }
    if (!term || !ihre) return {TUrteilArt::Fehlerhaft, FehlerZeile};

    // The exact derivative of the term as typed, by forward mode on the term as read.
    TWertProgramm richtig = WertProgramm(term->get(), variable);
    TWertProgramm ihr = WertProgramm(ihre->get(), variable);
    std::vector<std::string> symbole = richtig.Symbole;
    for (const std::string& name : ihr.Symbole)
        if (std::find(symbole.begin(), symbole.end(), name) == symbole.end())
            symbole.push_back(name);

    int definiert = 0;
    const TStelle* abweichung = nullptr;
    double ihrWert = 0, richtigerWert = 0;
    const std::vector<TStelle> stellen = Stellen(symbole, parameter, von, bis);
    // The values at every point cost each program step a few steps of the commands'
    // work bound (three values in long double per step); beyond it the check would
    // take many seconds.
    const std::size_t werteArbeit =
        WerteSchrittKosten * (richtig.Schritte.size() + ihr.Schritte.size()) * stellen.size();
    if (werteArbeit > static_cast<std::size_t>(ArbeitsGrenze))
        return {TUrteilArt::NichtEntscheidbar, ZuGrossUrteil};
    for (const TStelle& s : stellen) {
        double r = Werte(richtig, s.x, s.parameter).f1;
        double u = Werte(ihr, s.x, s.parameter).f;
        if (!std::isfinite(r) || !std::isfinite(u)) continue;
        ++definiert;
        if (!Gleich(u, r) && (!abweichung || Einfacher(s, *abweichung))) {
            abweichung = &s;
            ihrWert = u;
            richtigerWert = r;
        }
    }
    if (abweichung) return Falsch(*abweichung, ihrWert, richtigerWert, variable);
    if (definiert < MindestStellen)
        return {TUrteilArt::NichtEntscheidbar,
                "Nicht entscheidbar: zu wenige Stellen, an denen beide definiert sind."};
    std::string engine = EngineAbleitung(termText, variable);
    if (!engine.empty() && Vereinfacht(ableitungText) == engine)
        return {TUrteilArt::Richtig, "Richtig."};
    return {TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."};
}
