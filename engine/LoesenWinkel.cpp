// The trigonometric equations sin(u), cos(u), tan(u) = c for u = a·x + b: the angle α
// exact where it is a multiple of π/12, as every angle of a class's table is, and the
// solutions as families α + k·pπ, or their values one by one in an interval.
#include "LoesenIntern.h"

#include "Knotengrenze.h"

#include <cmath>

namespace loesen {
namespace {

// cπ + s as text or LaTeX.
std::string PiText(const mpq_class& c, const mpq_class& s, bool latex) {
    // c has to be in lowest terms with its sign in the numerator, as a factor or denominator of 1
    // is left out by comparing the parts. c = -1/2 and s = 3 give "-π/2+3" as text.
    std::string t;
    if (c != 0) {
        const mpz_class z = abs(c.get_num()), n = c.get_den();
        if (c < 0) t += "-";
        if (latex) {
            const std::string oben = (z != 1 ? z.get_str() : "") + "\\pi";
            t += n == 1 ? oben : "\\frac{" + oben + "}{" + n.get_str() + "}";
        } else {
            t += (z != 1 ? z.get_str() + "*" : "") + "π" + (n != 1 ? "/" + n.get_str() : "");
        }
    }
    // A zero s is dropped unless c is zero too, when "0" has to remain. Only a plus is added here;
    // a negative s brings its minus from RationalText.
    if (s != 0 || c == 0) {
        if (c != 0 && s > 0) t += "+";
        t += latex ? RationalLatex(s) : RationalText(s);
    }
    return t;
}

// k·pπ: "2*k*π", "k*π/2".
std::string PeriodeText(const mpq_class& p, bool latex) {
    // p is positive, so no sign is handled: 2/3 gives "2*k*π/3".
    const mpz_class z = p.get_num(), n = p.get_den();
    if (latex) {
        const std::string oben = (z != 1 ? z.get_str() : "") + "k\\pi";
        return n == 1 ? oben : "\\frac{" + oben + "}{" + n.get_str() + "}";
    }
    return (z != 1 ? z.get_str() + "*" : "") + "k*π" + (n != 1 ? "/" + n.get_str() : "");
}

} // namespace

// Appends to einzeln if an interval is wanted and to periodisch otherwise. a must not be zero,
// since both the solutions and their period are divided by it; v is the value c, and vt its text
// for the step.
void WinkelLoesen(char art, const std::string& u, const mpq_class& a, const mpq_class& b,
                  const TMpfr& v, const std::string& vt, const TLoesenWunsch& wunsch,
                  TSchritte& schritte, std::vector<TNullstelle>& einzeln,
                  std::vector<TLoesungswert>& periodisch) {
    const std::string name = art == 'S' ? "sin" : art == 'C' ? "cos" : "tan";
    // Outside [-1, 1] arcsine and arccosine would yield NaN. The step names the reason and both
    // result lists stay as they were; the tangent takes every real value and skips this test.
    if (art != 'T' && mpfr_cmpabs_ui(v.z, 1) > 0) {
        schritte(name + "(u) = c",
                 name + "(" + u + ") = " + vt + ": keine Lösung, da |" + name + "(u)| ≤ 1");
        return;
    }
    TMpfr pi, alpha;
    mpfr_const_pi(pi.z, MPFR_RNDN);
    if (art == 'S') mpfr_asin(alpha.z, v.z, MPFR_RNDN);
    if (art == 'C') mpfr_acos(alpha.z, v.z, MPFR_RNDN);
    if (art == 'T') mpfr_atan(alpha.z, v.z, MPFR_RNDN);
    // α/π, exact when it is a multiple of π/12, as every angle of the table is
    TMpfr r;
    // r becomes 12·α/π, which is a whole number for the table's angles. For sin(u) = 1/2, α is
    // π/6, r is 2 and exakt is 2/12.
    mpfr_div(r.z, alpha.z, pi.z, MPFR_RNDN);
    mpfr_mul_ui(r.z, r.z, 12, MPFR_RNDN);
    TMpfr gerundet, abstand;
    mpfr_round(gerundet.z, r.z);
    mpfr_sub(abstand.z, r.z, gerundet.z, MPFR_RNDN);
    std::optional<mpq_class> exakt;
    // Rounding can leave a tiny remainder, so a distance below 2^-200 counts as a hit. Zero is
    // tested on its own because it has no usable exponent in MPFR.
    if (mpfr_zero_p(abstand.z) || mpfr_get_exp(abstand.z) < -200)
        exakt = mpq_class(mpfr_get_si(gerundet.z, MPFR_RNDN), 12);
    // 2/12 has to be reduced to 1/6, as GMP's rational arithmetic expects canonical operands.
    if (exakt) exakt->canonicalize();
    // the families α + k·pπ, as multiples of π where exact
    struct TFamilie {
        std::optional<mpq_class> R;
        TMpfr U;
        mpq_class P;
    };
    std::vector<TFamilie> familien;
    // For α = π/6, familie(-1, 1, 2) gives π - α: R = -1/6 + 1 = 5/6, with period 2π.
    auto familie = [&](int vorzeichen, int verschiebung, mpq_class p) {
        TFamilie f;
        f.P = p;
        // vorzeichen·α + verschiebung·π
        mpfr_mul_si(f.U.z, alpha.z, vorzeichen, MPFR_RNDN);
        TMpfr s;
        mpfr_mul_si(s.z, pi.z, verschiebung, MPFR_RNDN);
        mpfr_add(f.U.z, f.U.z, s.z, MPFR_RNDN);
        if (exakt) f.R = vorzeichen * *exakt + verschiebung;
        familien.push_back(std::move(f));
    };
    // At c = ±1 the two families of sine or cosine coincide, and at c = 0 they interleave into one
    // with period π. Adding both regardless would list solutions twice.
    const bool eins = mpfr_cmpabs_ui(v.z, 1) == 0;
    const bool null = mpfr_zero_p(v.z);
    std::string regel;
    if (art == 'S') {
        if (null)
            familie(1, 0, 1);
        else if (eins)
            familie(1, 0, 2);
        else {
            familie(1, 0, 2);
            familie(-1, 1, 2);
        }
        regel = "Lösungen u = α + 2*k*π und u = π - α + 2*k*π mit α = arcsin(c)";
    } else if (art == 'C') {
        if (null)
            familie(1, 0, 1);
        else if (eins)
            familie(1, 0, 2);
        else {
            familie(1, 0, 2);
            // The shift by 2π puts -α between π and 2π. It matters for an inexact α, whose start
            // angle isn't reduced further down.
            familie(-1, 2, 2);
        }
        regel = "Lösungen u = ±α + 2*k*π mit α = arccos(c)";
    } else {
        familie(1, 0, 1);
        regel = "Lösungen u = α + k*π mit α = arctan(c)";
    }
    if (null && art != 'C') regel = "Lösungen u = k*π";
    if (null && art == 'C') regel = "Lösungen u = π/2 + k*π";
    schritte(name + "(u) = " + (null ? "0" : "c"),
             name + "(" + u + ") = " + vt + ": " + regel +
                 (null    ? ""
                  : exakt ? ", α = " + PiText(*exakt, 0, false)
                          : ", α ≈ " + Dezimal(alpha, wunsch.Stellen)));
    for (TFamilie& f : familien) {
        // u in [0, pπ), then x = (u − b)/a with period pπ/|a|
        if (f.R) {
            // Floor division also brings negative angles into range: R = -1/6 with P = 2 gives
            // ganz = -1 and R = 11/6.
            mpq_class q = *f.R / f.P;
            mpz_class ganz;
            mpz_fdiv_q(ganz.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
            *f.R -= ganz * f.P;
            f.R->canonicalize();
        }
        // x is kept as c·π + s. For sin(2x+1) = 1/2 the first family has R = 1/6, so c = 1/12, s =
        // -1/2 and periode = 1. abs(a) keeps the period positive, which the upward loop over k
        // relies on.
        const mpq_class c = f.R ? mpq_class(*f.R / a) : mpq_class(0), s = -b / a;
        const mpq_class periode = f.P / abs(a);
        TMpfr x0, px;
        mpfr_sub_q(x0.z, f.U.z, b.get_mpq_t(), MPFR_RNDN);
        mpfr_div_q(x0.z, x0.z, a.get_mpq_t(), MPFR_RNDN);
        // U still holds the angle before the reduction, so x0 is computed anew from c and s;
        // number and text then name the same solution.
        if (f.R) {
            mpfr_mul_q(x0.z, pi.z, c.get_mpq_t(), MPFR_RNDN);
            mpfr_add_q(x0.z, x0.z, s.get_mpq_t(), MPFR_RNDN);
        }
        mpfr_mul_q(px.z, pi.z, periode.get_mpq_t(), MPFR_RNDN);
        if (wunsch.Intervall) {
            // the values in [Von, Bis] one by one
            const double p = px.D();
            // The first k whose value reaches Von. The small tolerance keeps a solution lying on
            // the edge of the interval from being lost to rounding.
            const double k0 = std::ceil((wunsch.Von - x0.D()) / p - 1e-12);
            // At most 1000 values are taken per family, however wide the interval is.
            for (double k = k0; x0.D() + k * p <= wunsch.Bis + 1e-12 && k < k0 + 1000; k += 1) {
                knotengrenze::Arbeit(16);
                TNullstelle n;
                n.Verfahren = name + "(u) = c";
                // double serves to choose k; the value itself is formed in MPFR to keep its
                // precision.
                mpfr_mul_si(n.Wert.z, px.z, static_cast<long>(k), MPFR_RNDN);
                mpfr_add(n.Wert.z, n.Wert.z, x0.z, MPFR_RNDN);
                if (n.Wert.D() < wunsch.Von - 1e-12) continue;
                if (f.R) {
                    // With c = 1/12, s = -1/2 and periode = 1, k = 1 gives 13/12 and the text
                    // "13*π/12-1/2".
                    const mpq_class ck = c + static_cast<long>(k) * periode;
                    n.Text = PiText(ck, s, false);
                    n.Latex = PiText(ck, s, true);
                } else {
                    n.Naeherung = true;
                }
                einzeln.push_back(std::move(n));
            }
            continue;
        }
        TLoesungswert w;
        w.Art = f.R ? TLoesungsart::Periodisch : TLoesungsart::PeriodischNaeherung;
        w.Verfahren = name + "(u) = c";
        w.Wert = x0.D();
        w.Periode = px.D();
        const std::string basis = f.R ? PiText(c, s, false) : Dezimal(x0, wunsch.Stellen);
        const std::string basisLatex = f.R ? PiText(c, s, true) : Dezimal(x0, wunsch.Stellen);
        // A family starting at exactly zero is written "k*π" rather than "0+k*π".
        const bool ohne = f.R && c == 0 && s == 0;
        w.Text = ohne ? PeriodeText(periode, false) : basis + "+" + PeriodeText(periode, false);
        w.Latex = ohne ? PeriodeText(periode, true) : basisLatex + "+" + PeriodeText(periode, true);
        periodisch.push_back(std::move(w));
    }
}

} // namespace loesen
