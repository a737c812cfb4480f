#include "Wert.h"

#include "Zahlen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr long double Nan = std::numeric_limits<long double>::quiet_NaN();

// ============================================================================
// Compiling
// ============================================================================

long double Zahlenwert(const std::string& text) {
    try {
        return TextAlsZahl(text);
    } catch (const Gleitkommaueberlauf&) {
        return Nan; // beyond long double: no value, and no error either
    }
}

struct TUebersetzer {
    const std::string& variable;
    TWertProgramm programm;
    std::vector<bool> konstant; // mirrors the evaluation stack

    void Blatt(const TWurzel* k) {
        TWertSchritt s{'Z', true, 0, 0, 0, 0};
        if (k->Art == 'Z') {
            s.Zahl = Zahlenwert(k->Wert);
        } else if (k->Wert == variable) {
            s.Art = 'X';
            s.Konstant = false;
        } else if (k->Wert == "e") {
            s.Zahl = std::numbers::e_v<long double>;
        } else {
            auto& symbole = programm.Symbole;
            auto gefunden = std::find(symbole.begin(), symbole.end(), k->Wert);
            s.Art = 'P';
            s.Symbol = static_cast<std::uint32_t>(gefunden - symbole.begin());
            if (gefunden == symbole.end()) symbole.push_back(k->Wert);
        }
        Schreiben(s);
    }

    // A power whose exponent does not depend on the variable takes the rule for a
    // constant exponent, which is defined for negative bases too.
    void Operator(const TWurzel* k) {
        std::uint32_t anzahl = 0;
        for (const TWurzel* s = k->Sohn; s; s = s->Bruder)
            ++anzahl;
        TWertSchritt s{k->Art, true, anzahl, 0, 0, 0};
        if (s.Art == '^' && konstant.back()) s.Art = Hochzahl(s.Hochzahl) ? 'G' : 'H';
        Schreiben(s);
    }

    // Whether the exponent just written is a whole number or the negation of one, of at
    // most 1024; if so, its value goes to `n`.
    bool Hochzahl(std::int32_t& n) const {
        const auto& schritte = programm.Schritte;
        bool negativ = schritte.back().Art == 'N';
        std::size_t stelle = schritte.size() - (negativ ? 2 : 1);
        if (negativ && schritte.size() < 2) return false;
        const TWertSchritt& zahl = schritte[stelle];
        if (zahl.Art != 'Z' || zahl.Zahl != std::trunc(zahl.Zahl) || !(zahl.Zahl <= 1024))
            return false;
        n = static_cast<std::int32_t>(negativ ? -zahl.Zahl : zahl.Zahl);
        return true;
    }

    void Schreiben(TWertSchritt s) {
        for (std::uint32_t i = 0; i < s.Operanden; ++i) {
            s.Konstant = s.Konstant && konstant.back();
            konstant.pop_back();
        }
        konstant.push_back(s.Konstant);
        programm.Tiefe = std::max(programm.Tiefe, konstant.size());
        programm.Schritte.push_back(s);
    }
};

// ============================================================================
// Forward mode: a value with its first and second derivative
// ============================================================================

struct TDual {
    long double w, d1, d2;
};

constexpr TDual Undefiniert{Nan, Nan, Nan};

// An undefined or infinite value leaves nothing defined; an undefined first
// derivative leaves no second one.
TDual Geprueft(TDual a) {
    if (!std::isfinite(a.w)) return Undefiniert;
    if (!std::isfinite(a.d1)) return {a.w, Nan, Nan};
    if (!std::isfinite(a.d2)) a.d2 = Nan;
    return a;
}

// (uv)' = u'v + uv',  (uv)'' = u''v + 2u'v' + uv''
TDual Produkt(TDual u, TDual v) {
    return {u.w * v.w, u.d1 * v.w + u.w * v.d1, u.d2 * v.w + 2 * u.d1 * v.d1 + u.w * v.d2};
}

// q = u/v:  q' = (u' - q v')/v,  q'' = (u'' - 2q'v' - q v'')/v
TDual Quotient(TDual u, TDual v) {
    if (v.w == 0) return Undefiniert;
    long double q = u.w / v.w;
    long double q1 = (u.d1 - q * v.d1) / v.w;
    return {q, q1, (u.d2 - 2 * q1 * v.d1 - q * v.d2) / v.w};
}

// g(u)' = g'(u)u',  g(u)'' = g''(u)u'^2 + g'(u)u''
TDual Kette(TDual u, long double g, long double g1, long double g2) {
    return {g, g1 * u.d1, g2 * u.d1 * u.d1 + g1 * u.d2};
}

TDual Sinus(TDual u) {
    long double s = std::sin(u.w), c = std::cos(u.w);
    return Kette(u, s, c, -s);
}

TDual Kosinus(TDual u) {
    long double s = std::sin(u.w), c = std::cos(u.w);
    return Kette(u, c, -s, -c);
}

// tan' = 1 + tan^2,  tan'' = 2 tan (1 + tan^2)
TDual Tangens(TDual u) {
    long double t = std::tan(u.w), d = 1 + t * t;
    return Kette(u, t, d, 2 * t * d);
}

TDual Logarithmus(TDual u) {
    if (u.w <= 0) return Undefiniert;
    return Kette(u, std::log(u.w), 1 / u.w, -1 / (u.w * u.w));
}

// u^k for a whole k by repeated squaring: exact where the product is, and far
// cheaper than the general power in long double. u^(-k) is 1/u^k.
long double GanzeHoch(long double u, std::int32_t k) {
    auto rest = static_cast<std::uint32_t>(k < 0 ? -k : k);
    long double p = 1;
    for (long double q = u; rest; rest >>= 1, q *= q)
        if (rest & 1) p *= q;
    return k < 0 ? 1 / p : p;
}

// u^n for an n that does not depend on the variable: (u^n)' = n u^(n-1) u'. Terms whose
// factor n or n-1 is 0 are left out, so x^1 and x^2 have every derivative at 0.
TDual KonstanteHoch(TDual u, long double n, long double p0, long double p1, long double p2) {
    if (u.w == 0 && n < 0) return Undefiniert;
    long double d1 = n == 0 ? 0 : n * p1 * u.d1;
    long double d2 =
        (n == 0 || n == 1 ? 0 : n * (n - 1) * p2 * u.d1 * u.d1) + (n == 0 ? 0 : n * p1 * u.d2);
    return {p0, d1, d2};
}

// p0, p1, p2 are u^n, u^(n-1), u^(n-2).
TDual GanzzahligHoch(TDual u, std::int32_t n) {
    return KonstanteHoch(u, n, GanzeHoch(u.w, n), GanzeHoch(u.w, n - 1), GanzeHoch(u.w, n - 2));
}

TDual KonstanteHoch(TDual u, long double n) {
    if (u.w == 0) {
        return KonstanteHoch(u, n, std::pow(u.w, n), std::pow(u.w, n - 1), std::pow(u.w, n - 2));
    }
    long double p0 = std::pow(u.w, n);
    return KonstanteHoch(u, n, p0, p0 / u.w, p0 / u.w / u.w);
}

// u^v = exp(v ln u) for an exponent that depends on the variable: with w = v ln u,
// (u^v)' = u^v w',  (u^v)'' = u^v (w'' + w'^2). The derivatives need u > 0.
TDual Hoch(TDual u, TDual v) {
    if (u.w == 0 && v.w < 0) return Undefiniert;
    if (u.w <= 0) return {std::pow(u.w, v.w), Nan, Nan};
    long double l = std::log(u.w), r1 = u.d1 / u.w;
    long double f = std::exp(v.w * l);
    long double w1 = v.d1 * l + v.w * r1;
    long double w2 = v.d2 * l + 2 * v.d1 * r1 + v.w * (u.d2 / u.w - r1 * r1);
    return {f, f * w1, f * (w2 + w1 * w1)};
}

// Runs the program at x. `werte` holds the parameters' values by index, `stapel` room
// for programm.Tiefe values.
TDual Auswerten(const TWertProgramm& programm, const long double* werte, long double x,
                TDual* stapel) {
    TDual* oben = stapel; // one past the top value
    for (const TWertSchritt& s : programm.Schritte) {
        TDual r;
        switch (s.Art) {
        case 'Z': r = {s.Zahl, 0, 0}; break;
        case 'X': r = {x, 1, 0}; break;
        case 'P': r = {werte[s.Symbol], 0, 0}; break;
        case 'N': r = {-oben[-1].w, -oben[-1].d1, -oben[-1].d2}; break;
        case 'S': r = Sinus(oben[-1]); break;
        case 'C': r = Kosinus(oben[-1]); break;
        case 'T': r = Tangens(oben[-1]); break;
        case 'L': r = Logarithmus(oben[-1]); break;
        case '/': r = Quotient(oben[-2], oben[-1]); break;
        case 'H': r = KonstanteHoch(oben[-2], oben[-1].w); break;
        case 'G': r = GanzzahligHoch(oben[-2], s.Hochzahl); break;
        case '^': r = Hoch(oben[-2], oben[-1]); break;
        case '+':
        case '*': {
            TDual* erster = oben - s.Operanden;
            r = *erster;
            for (TDual* o = erster + 1; o != oben; ++o)
                r = s.Art == '+' ? TDual{r.w + o->w, r.d1 + o->d1, r.d2 + o->d2} : Produkt(r, *o);
            break;
        }
        default: r = Undefiniert; break;
        }
        r = Geprueft(r);
        if (s.Konstant && !std::isnan(r.w)) r.d1 = r.d2 = 0;
        oben -= s.Operanden;
        *oben++ = r;
    }
    return stapel[0];
}

TWerte AlsDouble(TDual a) {
    TDual d =
        Geprueft({static_cast<double>(a.w), static_cast<double>(a.d1), static_cast<double>(a.d2)});
    return {static_cast<double>(d.w), static_cast<double>(d.d1), static_cast<double>(d.d2)};
}

std::vector<long double> Parameterwerte(const TWertProgramm& programm,
                                        const TParameter& parameter) {
    std::vector<long double> werte;
    werte.reserve(programm.Symbole.size());
    for (const std::string& name : programm.Symbole) {
        auto p = parameter.find(name);
        werte.push_back(p == parameter.end() ? Nan : p->second);
    }
    return werte;
}

} // namespace

TWertProgramm WertProgramm(const TWurzel* term, const std::string& variable) {
    TUebersetzer u{variable, {}, {}};
    struct TOffen {
        const TWurzel* knoten;
        bool operandenFertig;
    };
    std::vector<TOffen> offen{{term, false}};
    while (!offen.empty()) {
        TOffen o = offen.back();
        offen.pop_back();
        if (IstBlatt(o.knoten)) {
            u.Blatt(o.knoten);
        } else if (o.operandenFertig) {
            u.Operator(o.knoten);
        } else {
            offen.push_back({o.knoten, true});
            std::size_t anfang = offen.size();
            for (const TWurzel* s = o.knoten->Sohn; s; s = s->Bruder)
                offen.push_back({s, false});
            std::reverse(offen.begin() + static_cast<std::ptrdiff_t>(anfang), offen.end());
        }
    }
    return std::move(u.programm);
}

TWerte Werte(const TWertProgramm& programm, double x, const TParameter& parameter) {
    std::vector<long double> werte = Parameterwerte(programm, parameter);
    std::vector<TDual> stapel(programm.Tiefe);
    return AlsDouble(Auswerten(programm, werte.data(), x, stapel.data()));
}

void WerteReihe(const TWertProgramm& programm, std::span<const double> x,
                const TParameter& parameter, std::span<TWerte> aus) {
    std::vector<long double> werte = Parameterwerte(programm, parameter);
    std::vector<TDual> stapel(programm.Tiefe);
    for (std::size_t i = 0; i < x.size(); ++i)
        aus[i] = AlsDouble(Auswerten(programm, werte.data(), x[i], stapel.data()));
}

double TermWert(const TWurzel* term, const std::string& variable, double x,
                const TParameter& parameter) {
    return Werte(WertProgramm(term, variable), x, parameter).f;
}

std::vector<std::string> TermSymbole(const TWurzel* term, const std::string& variable) {
    return WertProgramm(term, variable).Symbole;
}
