// The values of the functions' table, g(w), g'(w) and g''(w), in each number type an
// evaluation runs in (Auswertung.h).
#include "Auswertung.h"
#include "Ball.h"
#include "Funktionen.h"
#include "Langzahl.h"

#include <cmath>

using auswertung::Nan;

// sin' = cos,  sin'' = -sin
template <class T> void funktionswert::Sin(const T& w, T (&g)[3]) {
    using auswertung::SinusKosinus; // or the number type's own, found by its argument
    T s, c;
    SinusKosinus(w, s, c);
    g[0] = s, g[1] = c, g[2] = -s;
}

// cos' = -sin,  cos'' = -cos
template <class T> void funktionswert::Cos(const T& w, T (&g)[3]) {
    using auswertung::SinusKosinus; // or the number type's own, found by its argument
    T s, c;
    SinusKosinus(w, s, c);
    g[0] = c, g[1] = -s, g[2] = -c;
}

// tan' = 1 + tan^2,  tan'' = 2 tan (1 + tan^2)
template <class T> void funktionswert::Tan(const T& w, T (&g)[3]) {
    using auswertung::Tan;
    T t = Tan(w), d = 1 + t * t;
    g[0] = t, g[1] = d, g[2] = 2 * t * d;
}

// ln' = 1/w,  ln'' = -1/w^2, for w > 0 only
template <class T> void funktionswert::Ln(const T& w, T (&g)[3]) {
    using std::log;
    if (w <= 0) {
        g[0] = g[1] = g[2] = Nan<T>();
        return;
    }
    g[0] = log(w), g[1] = 1 / w, g[2] = -1 / (w * w);
}

template void funktionswert::Sin<long double>(const long double&, long double (&)[3]);
template void funktionswert::Sin<double>(const double&, double (&)[3]);
template void funktionswert::Cos<long double>(const long double&, long double (&)[3]);
template void funktionswert::Cos<double>(const double&, double (&)[3]);
template void funktionswert::Tan<long double>(const long double&, long double (&)[3]);
template void funktionswert::Tan<double>(const double&, double (&)[3]);
template void funktionswert::Ln<long double>(const long double&, long double (&)[3]);
template void funktionswert::Ln<double>(const double&, double (&)[3]);
template void funktionswert::Sin<TLangzahl>(const TLangzahl&, TLangzahl (&)[3]);
template void funktionswert::Cos<TLangzahl>(const TLangzahl&, TLangzahl (&)[3]);
template void funktionswert::Tan<TLangzahl>(const TLangzahl&, TLangzahl (&)[3]);
template void funktionswert::Ln<TLangzahl>(const TLangzahl&, TLangzahl (&)[3]);
template void funktionswert::Sin<TBall>(const TBall&, TBall (&)[3]);
template void funktionswert::Cos<TBall>(const TBall&, TBall (&)[3]);
template void funktionswert::Tan<TBall>(const TBall&, TBall (&)[3]);
template void funktionswert::Ln<TBall>(const TBall&, TBall (&)[3]);
