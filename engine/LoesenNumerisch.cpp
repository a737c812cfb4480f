// The numeric search: sign changes of the term over a grid in long double, each narrowed
// by a safeguarded Newton step or bisection at the solver's precision (MPFR); a sign
// change at a pole is told apart by the value there, which grows instead of vanishing.
#include "LoesenIntern.h"

#include "Genauwert.h"
#include "Knotengrenze.h"
#include "Wert.h"

#include <cmath>
#include <vector>

namespace loesen {

namespace {

constexpr std::size_t Gitterpunkte = 4000;

TLangzahl Mitte(const TLangzahl& a, const TLangzahl& b) {
    return (a + b) / TLangzahl(2);
}

} // namespace

std::vector<TMpfr> NumerischLoesen(const TWurzel* term, const std::string& variable, double von,
                                   double bis, int stellen) {
    std::vector<TMpfr> aus;
    if (!(von < bis)) return aus;
    const TWertProgramm programm = WertProgramm(term, variable);
    const std::ptrdiff_t schritt = static_cast<std::ptrdiff_t>(programm.Schritte.size()) + 1;
    knotengrenze::Arbeit(schritt * static_cast<std::ptrdiff_t>(Gitterpunkte));
    std::vector<double> x(Gitterpunkte + 1);
    for (std::size_t i = 0; i <= Gitterpunkte; ++i)
        x[i] = von + (bis - von) * static_cast<double>(i) / Gitterpunkte;
    std::vector<TLangeWerte> w(x.size());
    LangeWerteReihe(programm, x, TParameter{}, w);

    TGenauAuswertung genau(programm, Genau);
    const TParameter keine;
    auto wert = [&](const TLangzahl& t) {
        knotengrenze::Arbeit(8 * schritt);
        return genau.Werte(t, keine);
    };
    // Bits the bracket is narrowed to, relative to the value.
    const long ziel = static_cast<long>(stellen * 3.33) + 40;

    auto verfeinern = [&](double links, double rechts) {
        TLangzahl a = TLangzahl::AusDouble(links, Genau), b = TLangzahl::AusDouble(rechts, Genau);
        TLangzahl fa = wert(a).w;
        const TLangzahl fb = wert(b).w;
        if (!isfinite(fa) || !isfinite(fb)) return;
        const bool aNegativ = fa < 0;
        const TLangzahl rand = fabs(fa) + fabs(fb);
        TLangzahl m = Mitte(a, b);
        for (int i = 0; i < 4 * ziel + 64; ++i) {
            const auto d = wert(m);
            if (!isfinite(d.w)) return;
            if (d.w == 0) break;
            if ((d.w < 0) == aNegativ)
                a = m;
            else
                b = m;
            const TLangzahl breite = fabs(b - a);
            const TLangzahl mass = fabs(m) + TLangzahl(1);
            if (mpfr_get_exp(breite.Roh()) < mpfr_get_exp(mass.Roh()) - ziel) break;
            // Newton from the new point, kept when it stays inside the bracket
            TLangzahl n = m - d.w / d.d1;
            if (isfinite(n) && a < n && n < b)
                m = n;
            else
                m = Mitte(a, b);
        }
        const TLangzahl f = fabs(wert(m).w);
        // a root: the value has vanished against the values at the bracket's ends
        if (!isfinite(f) || !(f <= rand * TLangzahl::Dezimal(1, -12, Genau))) return;
        TMpfr r;
        mpfr_set(r.z, m.Roh(), MPFR_RNDN);
        aus.push_back(r);
    };

    std::optional<std::size_t> letzter;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const long double v = w[i].f;
        if (!std::isfinite(v)) {
            letzter.reset();
            continue;
        }
        if (v == 0) {
            const TLangzahl g = wert(TLangzahl::AusDouble(x[i], Genau)).w;
            if (g == 0 || (isfinite(g) && mpfr_get_exp(g.Roh()) < -Genau / 2)) {
                aus.push_back(TMpfr(x[i]));
                letzter.reset();
                continue;
            }
        }
        if (letzter && v != 0) {
            const long double vl = w[*letzter].f;
            if ((vl < 0) != (v < 0)) verfeinern(x[*letzter], x[i]);
        }
        if (v != 0) letzter = i;
    }
    return aus;
}

} // namespace loesen
