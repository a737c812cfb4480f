// The evaluation of a compiled term (Wert.h) in any number type: forward-mode
// differentiation over dual numbers, each a value with its first and second derivative.
// long double serves the graph (Wert.h); a type of higher precision serves the check.
//
// A number type T supplies + - * / and unary -, *=, construction from an int, the
// comparisons == < <= with T and with int (false where a side is NaN), sin, cos, tan,
// log, exp, pow, isfinite and isnan (by argument-dependent lookup or from std), and
// std::numeric_limits<T>::quiet_NaN().
// A type whose comparisons may be undecided (the balls of Ball.h) answers them false and
// records it; its caller then takes the result as unknown, whichever branch was taken.
// Conditions test what decides first, so that a branch that does not depend on an
// undecided comparison is taken without asking it.
#pragma once

#include "Funktionen.h"
#include "Wert.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace auswertung {

template <class T> struct TDual { T w, d1, d2; };

template <class T> T Nan() {
    return std::numeric_limits<T>::quiet_NaN();
}

template <class T> TDual<T> Undefiniert() {
    return {Nan<T>(), Nan<T>(), Nan<T>()};
}

// An undefined or infinite value leaves nothing defined; an undefined first
// derivative leaves no second one.
template <class T> TDual<T> Geprueft(TDual<T> a) {
    using std::isfinite;
    if (!isfinite(a.w)) return Undefiniert<T>();
    if (!isfinite(a.d1)) return {a.w, Nan<T>(), Nan<T>()};
    if (!isfinite(a.d2)) a.d2 = Nan<T>();
    return a;
}

// (uv)' = u'v + uv',  (uv)'' = u''v + 2u'v' + uv''
template <class T> TDual<T> Produkt(const TDual<T>& u, const TDual<T>& v) {
    return {u.w * v.w, u.d1 * v.w + u.w * v.d1, u.d2 * v.w + 2 * u.d1 * v.d1 + u.w * v.d2};
}

template <class T> TDual<T> Summe(const TDual<T>& u, const TDual<T>& v) {
    return {u.w + v.w, u.d1 + v.d1, u.d2 + v.d2};
}

// q = u/v:  q' = (u' - q v')/v,  q'' = (u'' - 2q'v' - q v'')/v
template <class T> TDual<T> Quotient(const TDual<T>& u, const TDual<T>& v) {
    if (v.w == 0) return Undefiniert<T>();
    T q = u.w / v.w;
    T q1 = (u.d1 - q * v.d1) / v.w;
    return {q, q1, (u.d2 - 2 * q1 * v.d1 - q * v.d2) / v.w};
}

// g(u)' = g'(u)u',  g(u)'' = g''(u)u'^2 + g'(u)u''
template <class T> TDual<T> Kette(const TDual<T>& u, const T& g, const T& g1, const T& g2) {
    return {g, g1 * u.d1, g2 * u.d1 * u.d1 + g1 * u.d2};
}

// The sine and cosine of one argument; a number type may give both from one call.
template <class T> void SinusKosinus(const T& a, T& s, T& c) {
    using std::cos;
    using std::sin;
    s = sin(a);
    c = cos(a);
}

// Trigonometric functions in long double with the argument brought to [-pi/4, pi/4]
// here: the library's own reduction of a long double is exact for any size, and for the
// arguments a curve meets (a few thousand at most) costs more than the sine itself.
// pi/2 in four parts, the first three of at most 32 bits, so that k times any of them is
// exact for every k below 2^32 and each subtraction but the last is exact too; the
// reduction then loses nothing a long double could hold, even next to a multiple of
// pi/2. Nothing where the argument is too large for that: the library reduces it then.
inline bool Reduziert(long double a, long double& r, unsigned& viertel) {
    constexpr long double ZweiDurchPi = 0x517cc1b727220a95p-63L;
    constexpr long double PiHalbe1 = 0x6487ed51p-30L, PiHalbe2 = 0x85a308d3p-65L,
                          PiHalbe3 = 0x98cc517p-96L, PiHalbe4 = 0x6e0e689481270445p-166L;
    // Adding 1.5 * 2^63 leaves no bits below the units: a rounding to a whole number
    // without the library's call.
    constexpr long double Runder = 0x3p62L;
    if (!(std::fabs(a) < 0x1p30L)) return false;
    const long double k = (a * ZweiDurchPi + Runder) - Runder;
    r = (((a - k * PiHalbe1) - k * PiHalbe2) - k * PiHalbe3) - k * PiHalbe4;
    // k is whole and below 2^30, so its double is exact; converting that to an integer
    // spares the x87 the switch of its rounding mode that a long double's conversion
    // costs, which was dearer than the sine itself.
    viertel = static_cast<unsigned>(static_cast<long long>(static_cast<double>(k)) & 3);
    return true;
}

inline void SinusKosinus(const long double& a, long double& s, long double& c) {
    long double r;
    unsigned viertel;
    if (!Reduziert(a, r, viertel)) {
        s = std::sin(a);
        c = std::cos(a);
        return;
    }
    const long double rs = std::sin(r), rc = std::cos(r);
    switch (viertel) {
    case 0: s = rs, c = rc; break;
    case 1: s = rc, c = -rs; break;
    case 2: s = -rs, c = -rc; break;
    default: s = -rc, c = rs; break;
    }
}

// tan(r + k pi/2) is tan r for an even k, -1/tan r for an odd one.
inline long double Tan(long double a) {
    long double r;
    unsigned viertel;
    if (!Reduziert(a, r, viertel)) return std::tan(a);
    const long double t = std::tan(r);
    return viertel % 2 ? -1 / t : t;
}

template <class T> T Tan(const T& a) {
    using std::tan;
    return tan(a);
}

// A function of the table (Funktionen.h) by its values there.
template <class T> TDual<T> Funktion(const TFunktion& f, const TDual<T>& u) {
    T g[3];
    Grundwerte(f, u.w, g);
    return Kette(u, g[0], g[1], g[2]);
}

// u^k for a whole k by repeated squaring: exact where the product is, and far
// cheaper than the general power. u^(-k) is 1/u^k.
template <class T> T GanzeHoch(const T& u, std::int32_t k) {
    auto rest = static_cast<std::uint32_t>(k < 0 ? -k : k);
    T p = 1;
    for (T q = u; rest; rest >>= 1, q *= q)
        if (rest & 1) p *= q;
    return k < 0 ? 1 / p : p;
}

// u^n for an n that does not depend on the variable: (u^n)' = n u^(n-1) u'. Terms whose
// factor n or n-1 is 0 are left out, so x^1 and x^2 have every derivative at 0.
// p0, p1, p2 are u^n, u^(n-1), u^(n-2).
template <class T>
TDual<T> KonstanteHoch(const TDual<T>& u, const T& n, const T& p0, const T& p1, const T& p2) {
    if (n < 0 && u.w == 0) return Undefiniert<T>();
    T d1 = n == 0 ? T(0) : n * p1 * u.d1;
    T d2 = (n == 0 || n == 1 ? T(0) : n * (n - 1) * p2 * u.d1 * u.d1) +
           (n == 0 ? T(0) : n * p1 * u.d2);
    return {p0, d1, d2};
}

template <class T> TDual<T> GanzzahligHoch(const TDual<T>& u, std::int32_t n) {
    return KonstanteHoch(u, T(n), GanzeHoch(u.w, n), GanzeHoch(u.w, n - 1), GanzeHoch(u.w, n - 2));
}

template <class T> TDual<T> KonstanteHoch(const TDual<T>& u, const T& n) {
    using std::pow;
    if (u.w == 0) return KonstanteHoch(u, n, pow(u.w, n), pow(u.w, n - 1), pow(u.w, n - 2));
    T p0 = pow(u.w, n);
    return KonstanteHoch(u, n, p0, p0 / u.w, p0 / u.w / u.w);
}

// u^v = exp(v ln u) for an exponent that depends on the variable: with w = v ln u,
// (u^v)' = u^v w',  (u^v)'' = u^v (w'' + w'^2). The derivatives need u > 0.
template <class T> TDual<T> Hoch(const TDual<T>& u, const TDual<T>& v) {
    using std::exp;
    using std::log;
    using std::pow;
    if (v.w < 0 && u.w == 0) return Undefiniert<T>();
    if (u.w <= 0) return {pow(u.w, v.w), Nan<T>(), Nan<T>()};
    T l = log(u.w), r1 = u.d1 / u.w;
    T f = exp(v.w * l);
    T w1 = v.d1 * l + v.w * r1;
    T w2 = v.d2 * l + 2 * v.d1 * r1 + v.w * (u.d2 / u.w - r1 * r1);
    return {f, f * w1, f * (w2 + w1 * w1)};
}

// Runs the program at x. `zahlen` holds the values of programm.Zahltexte by index,
// `werte` the parameters' values by index, `stapel` room for programm.Tiefe values.
template <class T>
TDual<T> Auswerten(const TWertProgramm& programm, const T* zahlen, const T* werte, const T& x,
                   TDual<T>* stapel) {
    using std::isnan;
    TDual<T>* oben = stapel; // one past the top value
    for (const TWertSchritt& s : programm.Schritte) {
        TDual<T> r;
        switch (s.Art) {
        case 'Z': r = {zahlen[s.Index], 0, 0}; break;
        case 'X': r = {x, 1, 0}; break;
        case 'P': r = {werte[s.Index], 0, 0}; break;
        case 'N': r = {-oben[-1].w, -oben[-1].d1, -oben[-1].d2}; break;
        case '/': r = Quotient(oben[-2], oben[-1]); break;
        case 'H': r = KonstanteHoch(oben[-2], oben[-1].w); break;
        case 'G': r = GanzzahligHoch(oben[-2], s.Hochzahl); break;
        case '^': r = Hoch(oben[-2], oben[-1]); break;
        case '+':
        case '*': {
            TDual<T>* erster = oben - s.Operanden;
            r = *erster;
            for (TDual<T>* o = erster + 1; o != oben; ++o)
                r = s.Art == '+' ? Summe(r, *o) : Produkt(r, *o);
            break;
        }
        default: {
            const TFunktion* f = FunktionZuArt(s.Art);
            r = f ? Funktion(*f, oben[-1]) : Undefiniert<T>();
            break;
        }
        }
        r = Geprueft(r);
        if (s.Konstant && !isnan(r.w)) r.d1 = r.d2 = 0;
        oben -= s.Operanden;
        *oben++ = r;
    }
    return stapel[0];
}

} // namespace auswertung
