#include "Pruefung.h"

#include "Ableit.h"
#include "Auswertung.h"
#include "Befehl.h"
#include "Genauwert.h"
#include "Hinweise.h"
#include "Kleinschreibung.h"
#include "Knotengrenze.h"
#include "Protokoll.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int MindestStellen = 20;
// Two values agree when they differ by at most this part of the larger one: far more
// than a number of the engine's loses in its 18 digits, far less than any mistake
// but one below this part of the value everywhere.
constexpr double Toleranz = 1e-12;
// The precisions in bits: long double's values are tried against Genau1's, and where
// they do not settle a value, Genau1's against Genau2's.
constexpr mpfr_prec_t Genau1 = 128, Genau2 = 256;
// A value is known when its two precisions agree to this part of it: the lower one is
// then exact to that part, and the higher one, which is compared, by far more.
constexpr double Uebereinstimmung = 1e-12;
// A value is 0 but for rounding when the higher precision leaves at most this part of
// the lower one's value: rounding noise shrinks with the precision, a value does not.
constexpr double Schrumpfung = 1e-6;
// A known value differs from one that is 0 but for rounding when it is this many times
// the bound of that one.
constexpr double Abstand = 1e6;
// The verdict for a term or an answer too large to judge.
constexpr const char* ZuGrossUrteil = "Nicht entscheidbar: Term zu groß";
// The most nodes the term and the answer may have together: each node gives about one
// step of the programs, and the check costs some 30 µs per step for a right answer on a
// machine of 2 GHz (the scans for where both are defined and the points in three
// precisions), so that a check within its bounds takes about two seconds at most.
constexpr std::size_t PruefKnoten = 72000;
// Programs of more steps than this together are long: their scans and points are
// measured by the steps they cost instead of counted out, and a point's value in the
// high precisions is computed only where double and long double leave it open.
// Shorter programs are checked at every point in the high precisions.
constexpr std::size_t LangesProgramm = 5000;
// Up to this many steps of both programs together, every point is drawn; the high
// precisions at all of them take up to about a second then.
constexpr std::size_t KurzeArbeit = 2000;
// For long programs, the steps of both programs the scans for where both are defined
// may run (some 70 ns each), and the steps the points may run in double and long
// double together.
constexpr double ScanArbeit = 6e6;
constexpr double PunktArbeit = 6e6;
// For long programs, the most work in long double steps all points together may take,
// a point in the high precisions counted at this many times its long double cost:
// beyond it the check ends, judged on the points done.
constexpr double GenauKosten = 250;
constexpr double HoechstArbeit = 3e7;
// Double and long double agree on a value to this part of it when a point is settled
// without the high precisions: far within the tolerance, so that they would find the
// same.
constexpr double SchnellUebereinstimmung = 1e-13;

// The nodes of a term, counted up to one more than `hoechstens`.
std::size_t Knotenzahl(const TWurzel* term, std::size_t hoechstens) {
    std::size_t anzahl = 0;
    std::vector<const TWurzel*> offen{term};
    while (!offen.empty() && anzahl <= hoechstens) {
        const TWurzel* k = offen.back();
        offen.pop_back();
        ++anzahl;
        for (const TWurzel* o = k->Sohn; o; o = o->Bruder)
            offen.push_back(o);
    }
    return anzahl;
}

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

// ============================================================================
// The form of a term up to the order of its sum and product operands
// ============================================================================

// Gives every subterm a number, equal for two subterms exactly when they are equal up to
// the order of the operands of their sums and products and to how sums within sums and
// products within products are grouped. Works with a list of its own instead of
// recursion, so terms of any depth can be compared.
class TFormen {
  public:
    std::uint32_t Nummer(const TWurzel* term) {
        struct TOffen {
            const TWurzel* knoten;
            bool operandenFertig;
        };
        std::vector<TOffen> offen{{term, false}};
        std::vector<std::uint32_t> fertig; // the numbers of the subterms done, in order
        while (!offen.empty()) {
            TOffen o = offen.back();
            offen.pop_back();
            if (!o.operandenFertig && o.knoten->Sohn) {
                offen.push_back({o.knoten, true});
                for (const TWurzel* s = o.knoten->Sohn; s; s = s->Bruder)
                    offen.push_back({s, false});
                continue;
            }
            std::size_t anzahl = 0;
            for (const TWurzel* s = o.knoten->Sohn; s; s = s->Bruder)
                ++anzahl;
            // The operands were pushed first to last, so they were done last to first.
            const auto erster = fertig.end() - static_cast<std::ptrdiff_t>(anzahl);
            std::vector<std::uint32_t> operanden(fertig.rbegin(),
                                                 std::make_reverse_iterator(erster));
            fertig.erase(erster, fertig.end());
            fertig.push_back(Eintragen(o.knoten->Art, o.knoten->Wert.Text(), std::move(operanden)));
        }
        return fertig.back();
    }

  private:
    struct TForm {
        char art;
        std::string wert;
        std::vector<std::uint32_t> operanden;
        auto operator<=>(const TForm&) const = default;
    };

    std::uint32_t Eintragen(char art, std::string_view wert, std::vector<std::uint32_t> operanden) {
        if (art == '+' || art == '*') {
            std::vector<std::uint32_t> flach;
            for (std::uint32_t n : operanden) {
                const TForm& f = formen_[n];
                if (f.art == art)
                    flach.insert(flach.end(), f.operanden.begin(), f.operanden.end());
                else
                    flach.push_back(n);
            }
            std::sort(flach.begin(), flach.end());
            operanden = std::move(flach);
        }
        TForm form{art, std::string(wert), std::move(operanden)};
        auto [stelle, neu] = nummern_.try_emplace(form, static_cast<std::uint32_t>(formen_.size()));
        if (neu) formen_.push_back(std::move(form));
        return stelle->second;
    }

    std::map<TForm, std::uint32_t> nummern_;
    std::vector<TForm> formen_; // by number
};

// A text the engine wrote, read again on the commands' road; nothing when it cannot be.
std::optional<TermZeiger> WiederGelesen(std::string text) {
    if (text.empty()) return std::nullopt;
    try {
        std::optional<TBefehlsterme> terme = BefehlsTermeBilden(text, {}, TBefehlsweg::Lesen);
        if (!terme) return std::nullopt;
        return std::move(terme->Term);
    } catch (const TermZuGross&) {
        return std::nullopt;
    }
}

// Whether the user's answer is what "Differenzieren" writes: the answer as typed, or
// simplified, compared with the engine's text read again, up to the order and grouping
// of operands that reading and simplifying happen to give.
bool WieDieEngine(const TWurzel* ihre, const std::string& ihreVereinfacht,
                  const std::string& engine) {
    std::optional<TermZeiger> soll = WiederGelesen(engine);
    if (!soll) return false;
    TFormen formen;
    const std::uint32_t nummer = formen.Nummer(soll->get());
    if (formen.Nummer(ihre) == nummer) return true;
    std::optional<TermZeiger> vereinfacht = WiederGelesen(ihreVereinfacht);
    return vereinfacht && formen.Nummer(vereinfacht->get()) == nummer;
}

// ============================================================================
// Points
// ============================================================================

// A number m * 10^k, exactly as it is shown.
struct TDezimal {
    long long m = 0;
    int k = 0;

    // The double nearest to it.
    double Naeherung() const {
        const std::string text = std::to_string(m) + 'e' + std::to_string(k);
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    }
};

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

// The value of a parameter at a point: a given value exactly as given, a varied one as
// the decimal it is shown as.
struct TPunktwert {
    double Naeherung;
    std::optional<TDezimal> Dezimal;

    TLangzahl Lang(mpfr_prec_t genauigkeit) const {
        return Dezimal ? TLangzahl::Dezimal(Dezimal->m, Dezimal->k, genauigkeit)
                       : TLangzahl::AusDouble(Naeherung, genauigkeit);
    }
};

struct TStelle {
    TDezimal x;
    std::map<std::string, TPunktwert> parameter;
    bool variiert; // the parameters are not the given ones
    bool einfach;  // one of the simple points, shown first
    // The parameters' values in the order of the check's list of symbols, taken once:
    // a term may have thousands, which the programs look up by their place in it.
    std::vector<TPunktwert> inReihe = {};
};

// Where each symbol of a program stands in the check's list of symbols.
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

// A program's parameter values at the point, each as `wert` gives it, in the program's
// order of its symbols.
template <class F>
auto ParameterAn(const std::vector<std::size_t>& plaetze, const TStelle& s, F&& wert) {
    std::vector<decltype(wert(s.inReihe.front()))> werte;
    werte.reserve(plaetze.size());
    for (std::size_t platz : plaetze)
        werte.push_back(wert(s.inReihe[platz]));
    return werte;
}

long double Naeherung(const TPunktwert& p) {
    return p.Naeherung;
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

// Simple points, then seeded random ones over the view and beyond it, drawn from where
// both are defined; both again with every parameter moved by up to 3 either way, when
// there are parameters.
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

// The point shown for a wrong answer: one with the given parameters when there is
// one, a simple one when there is one, and of those the closest to 0 (the positive one
// of a pair).
bool Einfacher(const TStelle& a, const TStelle& b) {
    if (a.variiert != b.variiert) return !a.variiert;
    if (a.einfach != b.einfach) return a.einfach;
    const double xa = a.x.Naeherung(), xb = b.x.Naeherung();
    if (std::fabs(xa) != std::fabs(xb)) return std::fabs(xa) < std::fabs(xb);
    return xa > xb;
}

// ============================================================================
// Values known to the tolerance
// ============================================================================

enum class TBefundArt {
    Undefiniert, // at both precisions
    Bekannt,     // Wert is exact far beyond the tolerance
    Null,        // 0 but for rounding: the true value is at most Schranke in size
    Offen,       // the precisions disagree: the value is not known
};

struct TBefund {
    TBefundArt Art;
    TLangzahl Wert;
    TLangzahl Schranke;
};

// What the values of one quantity at a lower and a higher precision tell of it.
TBefund Befund(const TLangzahl& grob, const TLangzahl& fein) {
    if (isnan(grob) && isnan(fein)) return {TBefundArt::Undefiniert, {}, {}};
    if (isnan(grob) || isnan(fein)) return {TBefundArt::Offen, {}, {}};
    // A value shown must be one that long double can write.
    const long double lang = fein.AlsLongDouble();
    if (!std::isfinite(lang) || (lang != 0 && std::fabs(lang) < LDBL_MIN))
        return {TBefundArt::Offen, {}, {}};
    const TLangzahl abweichung = fabs(grob - fein), betrag = fabs(fein);
    if (abweichung <= TLangzahl::AusDouble(Uebereinstimmung, Genau1) * betrag)
        return {TBefundArt::Bekannt, fein, {}};
    const TLangzahl rest = TLangzahl::AusDouble(Schrumpfung, Genau1) * fabs(grob);
    if (betrag <= rest) return {TBefundArt::Null, fein, 2 * rest};
    return {TBefundArt::Offen, {}, {}};
}

// Evaluates one program at the points, in both precisions as far as needed.
class TGenauWerte {
  public:
    TGenauWerte(const TWertProgramm& programm, bool ableitung,
                const std::vector<std::string>& symbole)
        : programm_(programm), plaetze_(Plaetze(programm, symbole)), genau1_(programm, Genau1),
          genau2_(programm, Genau2), lang_(programm.Tiefe), ableitung_(ableitung) {}

    TBefund An(const TStelle& s) {
        const std::vector<long double> werte = ParameterAn(plaetze_, s, Naeherung);
        const long double x = s.x.Naeherung();
        const auto w = auswertung::Auswerten<long double>(programm_, programm_.Zahlen.data(),
                                                          werte.data(), x, lang_.data());
        const TLangzahl lang = TLangzahl::AusLongDouble(ableitung_ ? w.d1 : w.w, Genau1);
        const TLangzahl wert1 = Wert(genau1_, s);
        TBefund b = Befund(lang, wert1);
        if (b.Art == TBefundArt::Bekannt || b.Art == TBefundArt::Undefiniert) return b;
        b = Befund(wert1, Wert(genau2_, s));
        if (b.Art == TBefundArt::Undefiniert) b.Art = TBefundArt::Offen; // long double had one
        return b;
    }

  private:
    TLangzahl Wert(TGenauAuswertung& auswertung, const TStelle& s) {
        const mpfr_prec_t p = auswertung.Genauigkeit();
        const std::vector<TLangzahl> werte =
            ParameterAn(plaetze_, s, [p](const TPunktwert& w) { return w.Lang(p); });
        auswertung::TDual<TLangzahl> w =
            auswertung.Werte(TLangzahl::Dezimal(s.x.m, s.x.k, p), werte);
        return ableitung_ ? w.d1 : w.w;
    }

    const TWertProgramm& programm_;
    std::vector<std::size_t> plaetze_;
    TGenauAuswertung genau1_, genau2_;
    std::vector<auswertung::TDual<long double>> lang_;
    bool ableitung_; // the derivative f ', else the value f
};

// One program's value at a point in double and in long double, for settling points of
// long programs without the high precisions.
class TSchnellWerte {
  public:
    TSchnellWerte(const TWertProgramm& programm, bool ableitung,
                  const std::vector<std::string>& symbole)
        : programm_(programm), plaetze_(Plaetze(programm, symbole)),
          zahlen_(programm.Zahlen.begin(), programm.Zahlen.end()), kurz_(programm.Tiefe),
          lang_(programm.Tiefe), ableitung_(ableitung) {}

    // The long double value where double agrees with it closely, a normal number both;
    // nothing where it does not.
    std::optional<long double> An(const TStelle& s) {
        const std::vector<long double> werteLang = ParameterAn(plaetze_, s, Naeherung);
        const std::vector<double> werteKurz(werteLang.begin(), werteLang.end());
        const double x = s.x.Naeherung();
        const auto kurz = auswertung::Auswerten<double>(programm_, zahlen_.data(), werteKurz.data(),
                                                        x, kurz_.data());
        const auto lang = auswertung::Auswerten<long double>(programm_, programm_.Zahlen.data(),
                                                             werteLang.data(), x, lang_.data());
        const double k = ableitung_ ? kurz.d1 : kurz.w;
        const long double l = ableitung_ ? lang.d1 : lang.w;
        if (!std::isnormal(k) || !std::isnormal(l) || std::fabs(l) < LDBL_MIN) return std::nullopt;
        if (std::fabs(static_cast<long double>(k) - l) > SchnellUebereinstimmung * std::fabs(l))
            return std::nullopt;
        return l;
    }

  private:
    const TWertProgramm& programm_;
    std::vector<std::size_t> plaetze_;
    std::vector<double> zahlen_;
    std::vector<auswertung::TDual<double>> kurz_;
    std::vector<auswertung::TDual<long double>> lang_;
    bool ableitung_; // the derivative f ', else the value f
};

// Whether two values settled by TSchnellWerte are equal by far within the tolerance.
bool SchnellGleich(std::optional<long double> ihr, std::optional<long double> richtig) {
    if (!ihr || !richtig) return false;
    const long double groesser = std::max(std::fabs(*ihr), std::fabs(*richtig));
    return std::fabs(*ihr - *richtig) <= SchnellUebereinstimmung * groesser;
}

enum class TVergleich { Undefiniert, Gleich, Verschieden, Offen };

// Whether the user's value and the right one agree, given what is known of each.
TVergleich Vergleich(const TBefund& ihr, const TBefund& richtig) {
    using enum TBefundArt;
    if (ihr.Art == Undefiniert || richtig.Art == Undefiniert) return TVergleich::Undefiniert;
    if (ihr.Art == Offen || richtig.Art == Offen) return TVergleich::Offen;
    if (ihr.Art == Null && richtig.Art == Null) return TVergleich::Gleich;
    if (ihr.Art == Bekannt && richtig.Art == Bekannt) {
        const TLangzahl a = fabs(ihr.Wert), b = fabs(richtig.Wert);
        const TLangzahl& groesser = a < b ? b : a;
        return fabs(ihr.Wert - richtig.Wert) <= TLangzahl::AusDouble(Toleranz, Genau1) * groesser
                   ? TVergleich::Gleich
                   : TVergleich::Verschieden;
    }
    // One known, the other 0 but for rounding.
    const TBefund& bekannt = ihr.Art == Bekannt ? ihr : richtig;
    const TBefund& null = ihr.Art == Bekannt ? richtig : ihr;
    if (bekannt.Wert == 0) return TVergleich::Gleich;
    if (TLangzahl::AusDouble(Abstand, Genau1) * null.Schranke < fabs(bekannt.Wert))
        return TVergleich::Verschieden;
    return TVergleich::Offen;
}

// ============================================================================
// The verdict line
// ============================================================================

// A long double value with `stellen` significant digits, in ZahlKurz's form.
std::string Langtext(long double v, int stellen) {
    if (v == 0) return "0";
    char puffer[64];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::general, stellen);
    (void)fehler;
    return std::string(puffer, ende);
}

// The shortest text that reads back as the double: the decimal of the point itself.
std::string Stellentext(const TDezimal& d) {
    const double v = d.Naeherung();
    if (v == 0) return "0";
    char puffer[32];
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, v);
    (void)fehler;
    return std::string(puffer, ende);
}

long double Gezeigt(const TBefund& b) {
    return b.Art == TBefundArt::Null ? 0 : b.Wert.AlsLongDouble();
}

// The point names every parameter whose value the caller did not give, since the
// values shown hold for that value only: the varied ones, and those that start at 1.
TUrteil Falsch(const TStelle& s, const TBefund& ihrBefund, const TBefund& richtigBefund,
               const std::string& variable, const TParameter& gegeben) {
    std::string bei = variable + " = " + Stellentext(s.x);
    for (const auto& [name, wert] : s.parameter)
        if (s.variiert || !gegeben.contains(name))
            bei += " und " + name + " = " + ZahlKurz(wert.Naeherung);
    const long double ihr = Gezeigt(ihrBefund), richtig = Gezeigt(richtigBefund);
    // As many digits as it takes to tell the two values apart.
    int stellen = 6;
    while (stellen < 19 && Langtext(ihr, stellen) == Langtext(richtig, stellen))
        ++stellen;
    return {TUrteilArt::Falsch,
            "Falsch: bei " + bei + " ergibt Ihre Ableitung " + Langtext(ihr, stellen) +
                ", richtig ist " + Langtext(richtig, stellen) + ".",
            s.x.Naeherung(), static_cast<double>(ihr), static_cast<double>(richtig)};
}

} // namespace

static TUrteil Beurteilen(const std::string& termText, const std::string& ableitungText,
                          const std::string& variable, const TParameter& parameter, double von,
                          double bis) {
    std::optional<TermZeiger> term, ihre;
    try {
        const TKnotenGrenze lesen("der Term", PruefLeseKnoten());
        term = Gelesen(termText);
        ihre = Gelesen(ableitungText);
    } catch (const TermZuGross&) {
        return {TUrteilArt::NichtEntscheidbar, ZuGrossUrteil};
    }
    if (!term || !ihre) return {TUrteilArt::Fehlerhaft, FehlerZeile};
    if (Knotenzahl(term->get(), PruefKnoten) + Knotenzahl(ihre->get(), PruefKnoten) > PruefKnoten)
        return {TUrteilArt::NichtEntscheidbar, ZuGrossUrteil};
    if (!(std::isfinite(von) && std::isfinite(bis) && bis > von)) {
        von = -10;
        bis = 10;
    }

    // The exact derivative of the term as typed, by forward mode on the term as read.
    TWertProgramm richtig = WertProgramm(term->get(), variable);
    TWertProgramm ihr = WertProgramm(ihre->get(), variable);
    std::vector<std::string> symbole = richtig.Symbole;
    // Views into the programs' own lists, which stay as they are.
    std::unordered_set<std::string_view> bekannt(richtig.Symbole.begin(), richtig.Symbole.end());
    for (const std::string& name : ihr.Symbole)
        if (bekannt.insert(name).second) symbole.push_back(name);

    std::vector<TStelle> stellen = Stellen(richtig, ihr, symbole, parameter, von, bis);
    // In the order in which they would be shown, so that the first difference is the one;
    // a point drawn twice counts once.
    std::stable_sort(stellen.begin(), stellen.end(), Einfacher);
    // Every point has the same parameters, so their values in order tell points apart.
    std::set<std::tuple<long long, int, bool, std::vector<double>>> gesehen;
    std::erase_if(stellen, [&](const TStelle& s) {
        std::vector<double> werte;
        werte.reserve(s.inReihe.size());
        for (const TPunktwert& wert : s.inReihe)
            werte.push_back(wert.Naeherung);
        return !gesehen.emplace(s.x.m, s.x.k, s.variiert, std::move(werte)).second;
    });
    TGenauWerte richtigeWerte(richtig, true, symbole), ihreWerte(ihr, false, symbole);
    // Long programs: a point where double and long double find both values equal is
    // settled so; the others, in the high precisions, within the most work.
    const std::size_t laenge = richtig.Schritte.size() + ihr.Schritte.size();
    const bool lang = laenge > LangesProgramm;
    TSchnellWerte richtigSchnell(richtig, true, symbole), ihrSchnell(ihr, false, symbole);
    double arbeit = 0;
    int definiert = 0, gleich = 0;
    for (const TStelle& s : stellen) {
        if (lang) {
            arbeit += static_cast<double>(laenge);
            if (SchnellGleich(ihrSchnell.An(s), richtigSchnell.An(s))) {
                ++definiert;
                ++gleich;
                continue;
            }
            // A point left open may be the one where the two differ: without it nothing
            // can be judged.
            arbeit += GenauKosten * static_cast<double>(laenge);
            if (arbeit > HoechstArbeit) return {TUrteilArt::NichtEntscheidbar, ZuGrossUrteil};
        }
        const TBefund r = richtigeWerte.An(s);
        if (r.Art == TBefundArt::Undefiniert) continue;
        const TBefund u = ihreWerte.An(s);
        switch (Vergleich(u, r)) {
        case TVergleich::Undefiniert: break;
        case TVergleich::Offen: ++definiert; break;
        case TVergleich::Gleich:
            ++definiert;
            ++gleich;
            break;
        case TVergleich::Verschieden: return Falsch(s, u, r, variable, parameter);
        }
    }
    if (definiert < MindestStellen)
        return {TUrteilArt::NichtEntscheidbar,
                "Nicht entscheidbar: zu wenige Stellen, an denen beide definiert sind."};
    if (gleich < MindestStellen)
        return {TUrteilArt::NichtEntscheidbar,
                "Nicht entscheidbar: zu wenige Stellen, an denen sich die Werte genau genug "
                "berechnen lassen."};
    if (WieDieEngine(ihre->get(), Vereinfacht(ableitungText), EngineAbleitung(termText, variable)))
        return {TUrteilArt::Richtig, "Richtig."};
    return {TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."};
}

// The room to spare is for what the reader holds on the way.
std::ptrdiff_t PruefLeseKnoten() {
    return static_cast<std::ptrdiff_t>(2 * PruefKnoten);
}

TUrteil AbleitungPruefen(const std::string& termText, const std::string& ableitungText,
                         const std::string& variable, const TParameter& parameter, double von,
                         double bis) {
    TUrteil urteil = Beurteilen(termText, ableitungText, variable, parameter, von, bis);
    HinweiseAnfuegen(urteil, termText, ableitungText, variable);
    return urteil;
}
