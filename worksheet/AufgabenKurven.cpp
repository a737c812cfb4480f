// Each kind draws its numbers from a formula whose derivative's zeros are known, so
// that nearly every draw has the points it is meant to have; the analysis decides.
#include "AufgabenKurven.h"

#include "AufgabenBereich.h"
#include "AufgabenTerme.h"
#include "Befehl.h"
#include "Knotengrenze.h"
#include "Zahlen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace {

// "2*x^3-3*x^2+5" of whole coefficients, the highest power's first.
std::string Polynom(const std::vector<long long>& koeffizienten) {
    std::string s;
    const std::size_t grad = koeffizienten.size() - 1;
    for (std::size_t i = 0; i <= grad; ++i) {
        const long long a = koeffizienten[i];
        const std::size_t n = grad - i;
        if (a == 0) continue;
        if (a < 0)
            s += '-';
        else if (!s.empty())
            s += '+';
        const long long b = a < 0 ? -a : a;
        if (b != 1 || n == 0) s += std::to_string(b) + (n > 0 ? "*" : "");
        if (n >= 1) s += "x";
        if (n >= 2) s += "^" + std::to_string(n);
    }
    return s.empty() ? "0" : s;
}

int OhneNull(TWuerfel& w, int von, int bis) {
    int z = 0;
    while (z == 0)
        z = w.Zahl(von, bis);
    return z;
}

using TArt = std::function<std::string(TWuerfel&)>;

// f ' = 3a·(x-u)·(x-v) with u + v even: whole coefficients and whole points.
std::string KubischGanz(TWuerfel& w) {
    const long long a = w.Wahl(std::vector<int>{-2, -1, -1, 1, 1, 2});
    const long long u = w.Zahl(-4, 2);
    const long long v = u + 2 * w.Zahl(1, 3);
    return Polynom({a, -3 * a * (u + v) / 2, 3 * a * u * v, w.Zahl(-6, 6)});
}

// f = a·(x³ - 3p²·x) + d, the symmetric cubic around its inflection point.
std::string KubischSymmetrisch(TWuerfel& w) {
    const long long a = OhneNull(w, -2, 2), p = w.Zahl(1, 3);
    return Polynom({a, 0, -3 * a * p * p, w.Zahl(-5, 5)});
}

// a·(x³ - 3m·x) + d of m no square: the points at ±√m.
std::string KubischWurzel(TWuerfel& w) {
    const long long a = w.Muenze() ? 1 : -1, m = w.Wahl(std::vector<int>{2, 3, 5, 6});
    return Polynom({a, 0, -3 * a * m, w.Zahl(-5, 5)});
}

// f ' = 3·(2x-p)·(2x-q)·k/4 of odd p and q: the points at halves.
std::string KubischHalb(TWuerfel& w) {
    const long long k = w.Muenze() ? 1 : -1;
    const long long p = 2 * w.Zahl(-3, 2) + 1;
    const long long q = p + 2 * w.Zahl(1, 3);
    return Polynom({4 * k, -3 * k * (p + q), 3 * k * p * q, w.Zahl(-4, 4)});
}

// a·x⁴ - 2a·m·x² + d: extreme points at 0 and ±√m.
std::string Biquadratisch(TWuerfel& w) {
    const long long a = w.Muenze() ? 1 : -1, m = w.Zahl(1, 6);
    return Polynom({a, 0, -2 * a * m, 0, w.Zahl(-5, 5)});
}

// 3x⁴ - 4b·x³: a saddle at 0 and one extreme point at b.
std::string QuartischSattel(TWuerfel& w) {
    const long long a = w.Muenze() ? 1 : -1, b = OhneNull(w, -2, 2);
    return Polynom({3 * a, -4 * a * b, 0, 0, w.Zahl(-3, 3)});
}

// The cubic on the rise everywhere: no extreme point at all.
std::string KubischOhne(TWuerfel& w) {
    const long long a = OhneNull(w, -2, 2);
    return Polynom({a, 0, a * w.Zahl(1, 6), w.Zahl(-5, 5)});
}

// A factor in front of a term: "" or "3*".
std::string Faktor(TWuerfel& w) {
    const int a = w.Zahl(1, 4);
    return a == 1 ? "" : std::to_string(a) + "*";
}

std::string XMalE(TWuerfel& w) {
    const int k = w.Wahl(std::vector<int>{-4, -3, -2, -1, 1, 2, 3});
    const int n = w.Zahl(1, 3);
    const std::string x = n == 1 ? "x" : "x^" + std::to_string(n);
    if (k == 1) return x + "*e^x";
    return x + "*e^(" + (k == -1 ? "-" : std::to_string(k) + "*") + "x)";
}

// (x²-c)·e^x: f ' = (x²+2x-c)·e^x, zero at -1 ± √(1+c).
std::string QuadratMalE(TWuerfel& w) {
    const int c = w.Wahl(std::vector<int>{1, 2, 3, 8, 15});
    return "(x^2-" + std::to_string(c) + ")*e^x";
}

std::string LnDurchX(TWuerfel& w) {
    const int n = w.Zahl(1, 2);
    return Faktor(w) + (n == 1 ? "ln(x)/x" : "ln(x)/x^2");
}

std::string XMalLn(TWuerfel& w) {
    const int n = w.Zahl(1, 2);
    return Faktor(w) + (n == 1 ? "x" : "x^2") + "*ln(x)";
}

std::string XDurchQuadrat(TWuerfel& w) {
    const int c = w.Zahl(1, 9);
    return w.Muenze() ? "x/(x^2+" + std::to_string(c) + ")" : "(x^2+" + std::to_string(c) + ")/x";
}

std::string QuadratDurchLinear(TWuerfel& w) {
    const int b = OhneNull(w, -3, 3);
    return "x^2/(x" + std::string(b > 0 ? "-" : "+") + std::to_string(b > 0 ? b : -b) + ")";
}

// a·x + b/x: the points at ±√(b/a).
std::string LinearUndKehrwert(TWuerfel& w) {
    return Faktor(w) + "x+" + std::to_string(w.Zahl(1, 9)) + "/x";
}

const std::vector<TArt>& Arten(int stufe) {
    static const std::vector<TArt> eins{KubischGanz, KubischSymmetrisch};
    static const std::vector<TArt> zwei{KubischHalb, Biquadratisch, QuartischSattel, KubischWurzel,
                                        KubischOhne};
    static const std::vector<TArt> drei{XMalE,         QuadratMalE,        LnDurchX,         XMalLn,
                                        XDurchQuadrat, QuadratDurchLinear, LinearUndKehrwert};
    return stufe == 1 ? eins : stufe == 2 ? zwei : drei;
}

bool Extrem(const TKurvenpunkt& p) {
    return p.Art == TPunktArt::Hochpunkt || p.Art == TPunktArt::Tiefpunkt;
}

// The longest coordinate a pupil writes, in Tirak's notation, and the largest value of
// a polynomial's point, which a pupil reckons by hand.
constexpr std::size_t KoordinatenLaenge = 24;
constexpr double GroessterWert = 60;

// The exercise of a text, when the analysis finds its extreme points exactly.
std::optional<TAufgabe> Pruefen(const std::string& text, int stufe, bool ohneErlaubt) {
    TAufgabe a;
    a.Term = text;
    a.Thema = TThema::Kurvendiskussion;
    a.Stufe = stufe;
    try {
        std::optional<TKurvendiskussion> k = Kurvendiskussion(text, AufgabenVariable);
        if (!k || k->Periodisch) return std::nullopt;
        for (TKurvenpunkt& p : k->Punkte) {
            if (!Extrem(p)) continue;
            if (!p.X.Exakt || !p.Y.Exakt || p.X.Text.size() > KoordinatenLaenge ||
                p.Y.Text.size() > KoordinatenLaenge ||
                (stufe < HoechsteStufe && std::abs(p.Y.Wert) > GroessterWert))
                return std::nullopt;
            a.Extrempunkte.push_back(std::move(p));
        }
        if (a.Extrempunkte.empty() && !ohneErlaubt) return std::nullopt;
        a.Term = k->Term;
        a.Ableitung = k->F1;
        std::string gelesen = text;
        std::optional<TBefehlsterme> terme =
            BefehlsTermeBilden(gelesen, AufgabenVariable, TBefehlsweg::Ableiten);
        if (!terme) return std::nullopt;
        if (std::optional<TBereichsmarke> b =
                BereichBestimmen(terme->Term.get(), AufgabenVariable)) {
            a.Bereich = std::move(b->Text);
            a.BereichLatex = std::move(b->Latex);
        }
    } catch (const Gleitkommaueberlauf&) {
        return std::nullopt;
    } catch (const TermZuGross&) {
        return std::nullopt;
    }
    return a;
}

} // namespace

std::vector<TAufgabe> KurvenAufgabenBilden(int stufe, std::size_t anzahl, std::uint64_t saat) {
    stufe = std::clamp(stufe, 1, HoechsteStufe);
    TWuerfel wuerfel(saat * 0x9E3779B97F4A7C15ull + 0xC0DE + static_cast<std::uint64_t>(stufe));
    const std::vector<TArt>& arten = Arten(stufe);
    std::vector<TAufgabe> aufgaben;
    std::set<std::string> gesehen;
    // The kinds in turn from a drawn one, so that a sheet holds each about as often.
    std::size_t art = static_cast<std::size_t>(wuerfel.Zahl(0, static_cast<int>(arten.size()) - 1));
    std::size_t ohne = 0; // exercises without an extreme point: one in eight at most
    for (std::size_t versuch = 0; aufgaben.size() < anzahl && versuch < 40 * anzahl + 40;
         ++versuch) {
        const std::string text = arten[art % arten.size()](wuerfel);
        if (!gesehen.insert(text).second) {
            ++art;
            continue;
        }
        std::optional<TAufgabe> a = Pruefen(text, stufe, ohne * 8 < aufgaben.size() + 1);
        if (!a) continue;
        ohne += a->Extrempunkte.empty();
        aufgaben.push_back(std::move(*a));
        ++art;
    }
    return aufgaben;
}

std::string ExtrempunkteText(const std::vector<TKurvenpunkt>& punkte) {
    if (punkte.empty()) return "keine Extrempunkte";
    std::string s;
    for (const TKurvenpunkt& p : punkte)
        s += (s.empty() ? "" : ", ") + std::string(p.Art == TPunktArt::Hochpunkt ? "H" : "T") +
             "(" + p.X.Text + " | " + p.Y.Text + ")";
    return s;
}

std::string ExtrempunkteLatex(const std::vector<TKurvenpunkt>& punkte) {
    if (punkte.empty()) return "\\text{keine Extrempunkte}";
    std::string s;
    for (const TKurvenpunkt& p : punkte)
        s += (s.empty() ? "" : ",\\quad ") +
             std::string(p.Art == TPunktArt::Hochpunkt ? "H" : "T") + "\\left(" + p.X.Latex +
             " \\mid " + p.Y.Latex + "\\right)";
    return s;
}
