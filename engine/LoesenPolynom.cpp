// Polynomial equations by a class's methods: Ausklammern of x^k, the linear equation, the
// pq-Formel and the Mitternachtsformel with the discriminant's cases, the Substitution
// z = x² for biquadratic equations, a rational solution found among the divisors of the
// constant term and the Polynomdivision by it; what is left over goes to the real roots
// that Arb isolates.
#include "LoesenIntern.h"

#include "Einlesen.h"
#include "Knotengrenze.h"

#include <acb.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpz_factor.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <stdexcept>

namespace loesen {

// The text is formatted by MPFR with a fixed number of digits and rounded, not cut off. If
// formatting fails, a question mark stands in for the value.
std::string Dezimal(const TMpfr& x, int stellen) {
    char* s = nullptr;
    if (mpfr_asprintf(&s, "%.*Rf", stellen, x.z) < 0 || !s) return "?";
    std::string t(s);
    // MPFR allocated this buffer, so it must go back through mpfr_free_str, not free or delete.
    mpfr_free_str(s);
    // A tiny negative value rounds to zero but keeps its sign: -0.00004 with 3 digits prints as
    // -0.000. When nothing but zeros follows the sign, the minus is dropped; -0.001 keeps it
    // because of the 1.
    if (t.rfind("-0.", 0) == 0 && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);
    return t;
}

// Wraps an exact number as a zero and fills in its MPFR value, which later sign tests and
// comparisons read.
TNullstelle ExakteNullstelle(TExakt x, std::string verfahren, int vielfachheit) {
    TNullstelle n;
    // Must run before the move in the next line, which leaves x without a usable value.
    x.Naeherung(n.Wert.z);
    n.Zahl = std::move(x);
    n.Verfahren = std::move(verfahren);
    n.Vielfachheit = vielfachheit;
    return n;
}

namespace {

// Rational solutions are tried among this many candidates at most; the constant term and
// the leading coefficient are factored only up to this size.
constexpr std::size_t MeisteKandidaten = 4000;
// Size in bits of a coefficient that Teiler still factors; above it the search for rational
// solutions is skipped, because factoring could take too long.
constexpr unsigned HoechsteBits = 96;

std::string Gleichung(const TPolynom& p, const std::string& x) {
    return PolynomText(p, x) + " = 0";
}

// Solves one polynomial equation. Loesen takes out the power of x, Rest picks a method by degree
// and shape, and a rational solution sends the smaller quotient back to Rest. The methods append
// their zeros to aus_ and their explanations to schritte_. The parameter vielfachheit is a factor
// by which a method multiplies the multiplicities it finds.
class TPolynomLoeser {
  public:
    TPolynomLoeser(const std::string& x, TSchritte& schritte, const TLoesenWunsch& wunsch,
                   bool& imBereich)
        : x_(x), schritte_(schritte), wunsch_(wunsch), stellen_(wunsch.Stellen),
          imBereich_(imBereich) {}

    // Expects p not to be the zero polynomial. Use an object for one call, since the result is
    // moved out of it.
    std::vector<TNullstelle> Loesen(TPolynom p) {
        // k counts the vanishing coefficients from the constant term upwards, and stops at the
        // degree at the latest. For x^5-3*x^2 it ends at 2, for 4*x^3 at 3, which equals the
        // degree.
        slong k = 0;
        while (k < p.Grad() && p.Koeffizient(k) == 0)
            ++k;
        // Something besides the power is left over: x^5-3*x^2 becomes x^2*(x^3-3). The shifted
        // polynomial has a constant term other than 0, which Binom and the divisor search in
        // RationaleNullstelle rely on.
        if (k > 0 && p.Grad() > k) {
            TPolynom rest;
            fmpq_poly_shift_right(rest.p, p.p, k);
            const std::string xk = k == 1 ? x_ : x_ + "^" + std::to_string(k);
            schritte_("Ausklammern",
                      PolynomText(p, x_) + " = " + xk + "*(" + PolynomText(rest, x_) + ")");
            schritte_("Satz vom Nullprodukt",
                      xk + " = 0 oder " + Gleichung(rest, x_) +
                          (k > 1 ? "; " + xk + " = 0 ergibt " + x_ + " = 0 (" + std::to_string(k) +
                                       "-fach)"
                                 : ""));
            aus_.push_back(ExakteNullstelle(TExakt(0L), "Ausklammern", static_cast<int>(k)));
            Rest(rest, 1);
        } else if (k == 1) {
            // a*x = 0 is an ordinary linear equation, so it gets that step instead of the one for
            // powers.
            Linear(p, 1);
        } else if (k > 0) {
            // a·x^k = 0
            schritte_("Potenz gleich null",
                      Gleichung(p, x_) + " ⇔ " + x_ + " = 0 (" + std::to_string(k) + "-fach)");
            aus_.push_back(ExakteNullstelle(TExakt(0L), "Potenz gleich null", static_cast<int>(k)));
        } else {
            Rest(p, 1);
        }
        // aus_ is a member, so a plain return would copy it; the move hands the list over.
        return std::move(aus_);
    }

  private:
    // The order of the tests matters. The closed formulas come first, then a pure power, then the
    // search for a rational solution, and the numeric way last, since it gives approximations.
    // Each call adds to the work count, because RationaleNullstelle calls back here with a
    // quotient.
    void Rest(const TPolynom& p, int vielfachheit) {
        knotengrenze::Arbeit(16 + 4 * p.Grad());
        const slong n = p.Grad();
        // A constant other than 0 has no zeros, so nothing is added.
        if (n <= 0) return;
        if (n == 1) return Linear(p, vielfachheit);
        if (n == 2) return Quadratisch(p, vielfachheit);
        // Also catches x^4-16, where the x^2 term is missing: z^2 = 16 gives z = ±4, and z = 4
        // gives x = ±2. Binom therefore sees no equation of degree 4.
        if (n == 4 && p.Koeffizient(1) == 0 && p.Koeffizient(3) == 0)
            return Biquadratisch(p, vielfachheit);
        // Tried before the divisors, so that x^3 = 2 gives the exact root 2^(1/3) rather than an
        // approximation.
        if (Binom(p, vielfachheit)) return;
        if (RationaleNullstelle(p, vielfachheit)) return;
        Numerisch(p, vielfachheit);
    }

    // Needs degree 1 exactly, as it divides by the leading coefficient. 2*x-3 = 0 gives 3/2.
    void Linear(const TPolynom& p, int vielfachheit) {
        const mpq_class a = p.Koeffizient(1), b = p.Koeffizient(0);
        const TExakt x(mpq_class(-b / a));
        // x = 0 itself needs no step
        if (b != 0 || a != 1)
            schritte_("Lineare Gleichung", Gleichung(p, x_) + " ⇔ " + x_ + " = " + x.Text());
        aus_.push_back(ExakteNullstelle(x, "Lineare Gleichung", vielfachheit));
    }

    // Solves degree 2 exactly in ℚ(√d) by one of three ways: taking the root when the linear term
    // is missing, the pq-Formel when the leading coefficient is 1, else the Mitternachtsformel.
    // Biquadratisch calls it directly for the equation in z.
    void Quadratisch(const TPolynom& p, int vielfachheit) {
        const mpq_class a = p.Koeffizient(2), b = p.Koeffizient(1), c = p.Koeffizient(0);
        if (b == 0) {
            // a·x² + c = 0: x² = −c/a
            const mpq_class r = -c / a;
            const std::string verfahren = "Wurzelziehen";
            if (r < 0) {
                schritte_(verfahren, Gleichung(p, x_) + " ⇔ " + x_ + "^2 = " + RationalText(r) +
                                         " < 0: keine reelle Lösung");
                return;
            }
            // r is not negative here, so the root is real; with r = 8 the solutions are
            // ±2*2^(1/2).
            const TExakt w = TExakt::Wurzel(r);
            schritte_(verfahren, Gleichung(p, x_) + " ⇔ " + x_ + "^2 = " + RationalText(r) + " ⇔ " +
                                     x_ + " = ±" + w.Text());
            aus_.push_back(ExakteNullstelle(-w, verfahren, vielfachheit));
            aus_.push_back(ExakteNullstelle(w, verfahren, vielfachheit));
            return;
        }
        std::string verfahren;
        mpq_class d;
        // Both formulas reduce to a centre and a distance, so the solutions are formed once,
        // further down. With a negative discriminant wurzel stays unset, and the function returns
        // before reading it.
        TExakt mitte, wurzel;
        if (a == 1) {
            verfahren = "pq-Formel";
            const mpq_class halb = b / 2;
            // For x^2-x-1 halb is -1/2 and d = 1/4+1 = 5/4, so the centre is 1/2 and the distance
            // 5^(1/2)/2.
            d = halb * halb - c;
            schritte_(verfahren, Gleichung(p, x_) + " mit p = " + RationalText(b) + ", q = " +
                                     RationalText(c) + ": " + x_ + " = -p/2 ± ((p/2)^2-q)^(1/2)");
            schritte_("Diskriminante", "D = (p/2)^2-q = " + RationalText(d) + Fall(d));
            mitte = TExakt(mpq_class(-halb));
            if (d >= 0) wurzel = TExakt::Wurzel(d);
        } else {
            verfahren = "Mitternachtsformel";
            d = b * b - 4 * a * c;
            schritte_(verfahren, Gleichung(p, x_) + " mit a = " + RationalText(a) +
                                     ", b = " + RationalText(b) + ", c = " + RationalText(c) +
                                     ": " + x_ + " = (-b ± (b^2-4*a*c)^(1/2))/(2*a)");
            schritte_("Diskriminante", "D = b^2-4*a*c = " + RationalText(d) + Fall(d));
            mitte = TExakt(mpq_class(-b / (2 * a)));
            // Dividing by 2*|a| keeps the distance positive, so that mitte - wurzel is the smaller
            // solution for a negative a too. For -2*x^2+4*x+6, d = 64, the centre is 1 and the
            // distance 8/4 = 2, which gives -1 and 3.
            if (d >= 0) wurzel = TExakt::Wurzel(d) / TExakt(mpq_class(2 * abs(a)));
        }
        if (d < 0) return;
        // Both solutions coincide, so one entry with twice the multiplicity is stored instead of
        // two equal ones.
        if (d == 0) {
            aus_.push_back(ExakteNullstelle(mitte, verfahren, 2 * vielfachheit));
            return;
        }
        aus_.push_back(ExakteNullstelle(mitte - wurzel, verfahren, vielfachheit));
        aus_.push_back(ExakteNullstelle(mitte + wurzel, verfahren, vielfachheit));
    }

    static std::string Fall(const mpq_class& d) {
        if (d > 0) return " > 0: zwei Lösungen";
        if (d == 0) return ": eine (doppelte) Lösung";
        return " < 0: keine reelle Lösung";
    }

    // Solves for z = x^2 first, then takes ± the root of each positive z. x^4-5*x^2+4 becomes
    // z^2-5*z+4 with z = 1 and z = 4, hence x = ±1 and ±2.
    void Biquadratisch(const TPolynom& p, int vielfachheit) {
        TPolynom q;
        for (slong i = 0; i <= 2; ++i) {
            const mpq_class c = p.Koeffizient(2 * i);
            fmpq_poly_set_coeff_mpq(q.p, i, c.get_mpq_t());
        }
        schritte_("Substitution",
                  "z = " + x_ + "^2: " + Gleichung(p, x_) + " wird " + Gleichung(q, "z"));
        // The inner solver writes to the same list of steps, so its steps in z appear between the
        // substitution and the way back. Its zeros stay in its own aus_ and are fetched from
        // there.
        TPolynomLoeser innen("z", schritte_, wunsch_, imBereich_);
        std::vector<TNullstelle> z;
        innen.Quadratisch(q, 1);
        z = std::move(innen.aus_);
        for (TNullstelle& w : z) {
            const std::string zt = w.AlsText();
            // The sign is read from the MPFR value, since z may be an irrational number such as
            // (3-5^(1/2))/2.
            const int s = mpfr_sgn(w.Wert.z);
            if (s < 0) {
                schritte_("Rücksubstitution", x_ + "^2 = " + zt + " < 0: keine Lösung");
                continue;
            }
            if (s == 0) {
                schritte_("Rücksubstitution", x_ + "^2 = 0 ⇔ " + x_ + " = 0");
                aus_.push_back(ExakteNullstelle(TExakt(0L), "Substitution",
                                                2 * w.Vielfachheit * vielfachheit));
                continue;
            }
            TNullstelle plus;
            plus.Verfahren = "Substitution";
            plus.Vielfachheit = w.Vielfachheit * vielfachheit;
            mpfr_sqrt(plus.Wert.z, w.Wert.z, MPFR_RNDN);
            // Three forms of the root, simplest first: the root of a rational z, a nested root
            // that can be written in ℚ(√d), and otherwise a nested text. In the last case Zahl
            // stays empty, and AlsText falls back to Text.
            if (w.Zahl && w.Zahl->Rational()) {
                plus.Zahl = TExakt::Wurzel(w.Zahl->A());
            } else if (std::optional<TExakt> e = w.Zahl ? Entschachtelt(*w.Zahl) : std::nullopt) {
                plus.Zahl = *e;
            } else {
                plus.Text = "(" + zt + ")^(1/2)";
                plus.Latex = "\\sqrt{" + w.AlsLatex() + "}";
            }
            TNullstelle minus = plus;
            // The copy carries the positive value, so Wert has to be negated along with Zahl or
            // the texts; otherwise value and text would disagree.
            mpfr_neg(minus.Wert.z, plus.Wert.z, MPFR_RNDN);
            if (plus.Zahl) {
                minus.Zahl = -*plus.Zahl;
            } else {
                minus.Text = "-" + plus.Text;
                minus.Latex = "-" + plus.Latex;
            }
            schritte_("Rücksubstitution", x_ + "^2 = " + zt + " ⇔ " + x_ + " = ±" + plus.AlsText());
            aus_.push_back(std::move(minus));
            aus_.push_back(std::move(plus));
        }
    }

    // √(a + b·√d) = √((a+c)/2) + sign(b)·√((a−c)/2) when a² − b²·d = c² for a rational
    // c ≥ 0, where both roots lie in ℚ(√d): √((3+√5)/2) = (1+√5)/2.
    static std::optional<TExakt> Entschachtelt(const TExakt& z) {
        // For (3+5^(1/2))/2 this is 9/4-5/4 = 1, so c = 1, p = 5/4 and q = 1/4, and the result is
        // 5^(1/2)/2+1/2.
        const mpq_class n = z.A() * z.A() - z.B() * z.B() * z.D();
        if (n < 0) return std::nullopt;
        const TExakt c = TExakt::Wurzel(n);
        if (!c.Rational()) return std::nullopt;
        const mpq_class p = (z.A() + c.A()) / 2, q = (z.A() - c.A()) / 2;
        // p and q add up to the rational part of z, and a negative one would have no real root.
        if (p < 0 || q < 0) return std::nullopt;
        const TExakt wp = TExakt::Wurzel(p), wq = TExakt::Wurzel(q);
        // The sum must fit into one field ℚ(√d). For 5+2*6^(1/2) the parts are 3^(1/2) and
        // 2^(1/2), neither of them in ℚ(√6), so the caller keeps the nested form.
        for (const TExakt* w : {&wp, &wq})
            if (!w->Rational() && w->D() != z.D()) return std::nullopt;
        return z.B() > 0 ? wp + wq : wp - wq;
    }

    // a·x^n + c = 0: x^n = −c/a, solved by the n-th root, ± for an even n.
    bool Binom(const TPolynom& p, int vielfachheit) {
        // Returns false as soon as a middle coefficient is not 0, before any step is written, so
        // Rest can go on to the next method. A true result means the equation is settled, even
        // when it has no real solution.
        const slong n = p.Grad();
        for (slong i = 1; i < n; ++i)
            if (p.Koeffizient(i) != 0) return false;
        const mpq_class r = -p.Koeffizient(0) / p.Koeffizient(n);
        const std::string gleichung =
            Gleichung(p, x_) + " ⇔ " + x_ + "^" + std::to_string(n) + " = " + RationalText(r);
        if (n % 2 == 0 && r < 0) {
            schritte_("Wurzelziehen", gleichung + " < 0: keine reelle Lösung");
            return true;
        }
        TNullstelle w;
        w.Verfahren = "Wurzelziehen";
        w.Vielfachheit = vielfachheit;
        // The root is taken of |r| and the sign is put back afterwards, because for odd n a
        // negative r has a real root: x^3 = -8 gives -2.
        const mpq_class b = abs(r);
        mpz_class z, m;
        const unsigned long k = static_cast<unsigned long>(n);
        // mpz_root reports whether the root is exact. A fraction in lowest terms is an n-th power
        // when numerator and denominator both are, as in 8/27 with n = 3. The two roots are then
        // coprime as well, so the new fraction needs no canonicalize.
        if (mpz_root(z.get_mpz_t(), b.get_num_mpz_t(), k) &&
            mpz_root(m.get_mpz_t(), b.get_den_mpz_t(), k)) {
            // a rational root: x^3 = 8 gives 2
            w = ExakteNullstelle(TExakt(mpq_class(z, m)), "Wurzelziehen", vielfachheit);
            TNullstelle minus = ExakteNullstelle(-*w.Zahl, "Wurzelziehen", vielfachheit);
            schritte_("Wurzelziehen", gleichung + " ⇔ " + x_ + " = " + (n % 2 == 0 ? "±" : "") +
                                          (n % 2 == 1 && r < 0 ? minus : w).AlsText());
            // Even n stores both signs, odd n the one that matches the sign of r.
            if (n % 2 == 0 || r < 0) aus_.push_back(std::move(minus));
            if (n % 2 == 0 || r > 0) aus_.push_back(std::move(w));
            return true;
        }
        // A fraction needs brackets, since 2/3^(1/3) would apply the exponent to the 3 alone.
        const std::string q = b.get_den() == 1 ? b.get_str() : "(" + b.get_str() + ")";
        w.Text = q + "^(1/" + std::to_string(n) + ")";
        w.Latex = "\\sqrt[" + std::to_string(n) + "]{" + RationalLatex(b) + "}";
        // The value is for comparing and checking; the solution itself stays exact through Text
        // and Latex, with Naeherung left false.
        mpfr_set_q(w.Wert.z, b.get_mpq_t(), MPFR_RNDN);
        mpfr_rootn_ui(w.Wert.z, w.Wert.z, static_cast<unsigned long>(n), MPFR_RNDN);
        TNullstelle minus = w;
        mpfr_neg(minus.Wert.z, w.Wert.z, MPFR_RNDN);
        minus.Text = "-" + w.Text;
        minus.Latex = "-" + w.Latex;
        if (n % 2 == 0) {
            schritte_("Wurzelziehen", gleichung + " ⇔ " + x_ + " = ±" + w.Text);
            aus_.push_back(std::move(minus));
            aus_.push_back(std::move(w));
        } else if (r < 0) {
            schritte_("Wurzelziehen", gleichung + " ⇔ " + x_ + " = " + minus.Text);
            aus_.push_back(std::move(minus));
        } else {
            schritte_("Wurzelziehen", gleichung + " ⇔ " + x_ + " = " + w.Text);
            aus_.push_back(std::move(w));
        }
        return true;
    }

    // The whole coefficients of p, made primitive.
    static void Ganzzahlig(const TPolynom& p, fmpz_poly_t z) {
        // Taking the numerator drops the common denominator, and the primitive part drops common
        // factors: 2*x^3-4 becomes x^3-2. The zeros stay the same, while the smaller end
        // coefficients leave fewer divisors to try.
        fmpq_poly_get_numerator(z, p.p);
        fmpz_poly_primitive_part(z, z);
    }

    // The positive divisors of |c| (c ≠ 0), nothing when c is too large to factor here.
    static std::optional<std::vector<mpz_class>> Teiler(const fmpz_t c) {
        if (fmpz_bits(c) > HoechsteBits) return std::nullopt;
        fmpz_factor_t f;
        fmpz_factor_init(f);
        fmpz_factor(f, c);
        std::vector<mpz_class> t{1};
        mpz_class prim;
        // Each prime multiplies the divisors found so far by its powers. For 12 = 2^2*3 the list
        // grows from 1 to 1, 2, 4 and then to 1, 2, 4, 3, 6, 12. The size test stops the growth
        // between primes.
        for (slong i = 0; i < f->num && t.size() <= MeisteKandidaten; ++i) {
            fmpz_get_mpz(prim.get_mpz_t(), f->p + i);
            // Fixed before the inner loops, so that they combine the new powers with the earlier
            // divisors and not with entries just appended, which would give duplicates.
            const std::size_t alt = t.size();
            mpz_class potenz = 1;
            for (ulong e = 0; e < f->exp[i]; ++e) {
                potenz *= prim;
                for (std::size_t j = 0; j < alt; ++j)
                    t.push_back(t[j] * potenz);
            }
        }
        // Released before the work is counted, because Arbeit can throw.
        fmpz_factor_clear(f);
        knotengrenze::Arbeit(64 + static_cast<std::ptrdiff_t>(t.size()));
        if (t.size() > MeisteKandidaten) return std::nullopt;
        std::sort(t.begin(), t.end());
        return t;
    }

    // Looks for a rational solution by the rational root theorem: in lowest terms its numerator
    // divides the constant term and its denominator the leading coefficient. If one is found, it
    // is divided out and Rest solves the quotient. False means that nothing was stored and the
    // caller must go on.
    bool RationaleNullstelle(const TPolynom& p, int vielfachheit) {
        fmpz_poly_t z;
        fmpz_poly_init(z);
        Ganzzahlig(p, z);
        // FLINT stores the constant term first, so coeffs points to it and the leading coefficient
        // lies at the offset of the degree.
        const std::optional<std::vector<mpz_class>> zaehler = Teiler(z->coeffs);
        const std::optional<std::vector<mpz_class>> nenner =
            Teiler(z->coeffs + fmpz_poly_degree(z));
        fmpz_poly_clear(z);
        // The product bounds the number of fractions before signs are added. Giving up here writes
        // no step, since no candidate was tried.
        if (!zaehler || !nenner || zaehler->size() * nenner->size() > MeisteKandidaten)
            return false;
        std::vector<mpq_class> kandidaten;
        for (const mpz_class& a : *zaehler)
            for (const mpz_class& b : *nenner) {
                mpq_class q(a, b);
                // The comparisons below need lowest terms: 2/4 and 1/2 must be recognised as the
                // same candidate.
                q.canonicalize();
                kandidaten.push_back(q);
                kandidaten.push_back(-q);
            }
        // Small absolute values come first, and the positive one before its negative: 1/2, -1/2,
        // 1, -1. Equal fractions end up side by side, as std::unique requires.
        std::sort(kandidaten.begin(), kandidaten.end(), [](const mpq_class& a, const mpq_class& b) {
            return abs(a) < abs(b) || (abs(a) == abs(b) && a > b);
        });
        kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
        fmpq_t w, r;
        fmpq_init(w);
        fmpq_init(r);
        std::optional<mpq_class> gefunden;
        for (const mpq_class& k : kandidaten) {
            knotengrenze::Arbeit(8 + 2 * p.Grad());
            fmpq_set_mpq(r, k.get_mpq_t());
            // Exact rational arithmetic, so the test for zero has no rounding error.
            fmpq_poly_evaluate_fmpq(w, p.p, r);
            if (fmpq_is_zero(w)) {
                gefunden = k;
                break;
            }
        }
        fmpq_clear(w);
        fmpq_clear(r);
        if (!gefunden) {
            schritte_("Probieren", "Keiner der Kandidaten ±p/q (p teilt das Absolutglied, q den "
                                   "Leitkoeffizienten) löst " +
                                       Gleichung(p, x_));
            return false;
        }
        const mpq_class r0 = *gefunden;
        schritte_("Probieren", "Unter den Teilern des Absolutglieds: " + x_ + " = " +
                                   RationalText(r0) + " löst " + Gleichung(p, x_));
        // Polynomdivision by (x − r0), as often as it goes
        TPolynom teiler, rest = p, q, probe;
        fmpq_poly_set_coeff_si(teiler.p, 1, 1);
        const mpq_class neg = -r0;
        fmpq_poly_set_coeff_mpq(teiler.p, 0, neg.get_mpq_t());
        int k = 0;
        // Divides until a remainder appears. For x^3-3*x+2 and the solution 1 the quotients are
        // x^2+x-2 and x+2, then the remainder 3 ends the loop with k = 2. It ends at a constant at
        // the latest, which divided by x-r0 leaves itself as remainder.
        for (;;) {
            fmpq_poly_divrem(q.p, probe.p, rest.p, teiler.p);
            if (!probe.Null()) break;
            const std::string teilerText = "(" + PolynomText(teiler, x_) + ")";
            schritte_("Polynomdivision",
                      "(" + PolynomText(rest, x_) + "):" + teilerText + " = " + PolynomText(q, x_));
            rest = q;
            ++k;
        }
        aus_.push_back(ExakteNullstelle(TExakt(r0), "Polynomdivision", k * vielfachheit));
        if (rest.Grad() > 0) {
            schritte_("Satz vom Nullprodukt", "Weiter mit " + Gleichung(rest, x_));
            // r0 no longer solves the quotient, so it cannot be reported twice. The degree has
            // dropped by at least 1, which bounds the recursion.
            Rest(rest, vielfachheit);
        }
        return true;
    }

    // The last resort, with approximate zeros. Up to HoechsterArbGrad Arb isolates all roots;
    // above it a search for sign changes covers the wished range.
    void Numerisch(const TPolynom& p, int vielfachheit) {
        if (p.Grad() > HoechsterArbGrad) {
            // Arb's isolation of all roots costs too much: the sign changes in the range
            schritte_("Näherungsverfahren",
                      "Keine Lösungsformel für " + Gleichung(p, x_) +
                          ": Vorzeichenwechsel im Bereich, verfeinert mit Bisektion und "
                          "Newton-Verfahren");
            // Tells the caller that zeros outside the range may be missing. It is set here but not
            // reset, so a flag set by an earlier equation survives.
            imBereich_ = true;
            std::string text = PolynomText(p, x_);
            // The search works on a term, so the polynomial goes through its text form.
            // PolynomText must therefore write what TermEinlesen can read; a failure is an error
            // in the program, not in the input.
            const TermZeiger t = TermEinlesen(text);
            if (!t) throw std::logic_error("PolynomText nicht lesbar: " + text);
            for (const TMpfr& w :
                 NumerischLoesen(t.get(), x_, wunsch_.Von, wunsch_.Bis, stellen_)) {
                TNullstelle n;
                n.Naeherung = true;
                n.Verfahren = "Näherungsverfahren";
                n.Vielfachheit = vielfachheit;
                n.Wert = w;
                aus_.push_back(std::move(n));
            }
            return;
        }
        schritte_("Näherungsverfahren", "Keine Lösungsformel für " + Gleichung(p, x_) +
                                            ": alle reellen Lösungen näherungsweise");
        fmpz_poly_t z;
        fmpz_poly_init(z);
        Ganzzahlig(p, z);
        fmpz_poly_factor_t f;
        fmpz_poly_factor_init(f);
        // Arb's root isolation needs a polynomial without repeated roots, and the exponents supply
        // the multiplicities. x^6-3*x^4+4 = (x^2-2)^2*(x^2+1) gives ±2^(1/2) twice each, while
        // x^2+1 adds nothing real.
        fmpz_poly_factor_squarefree(f, z);
        // A decimal digit takes about 3.32 bits; 64 more serve as a reserve. 10 digits ask for
        // 33+64 = 97 bits.
        const slong bits = static_cast<slong>(stellen_ * 3.33) + 64;
        for (slong i = 0; i < f->num; ++i) {
            const slong n = fmpz_poly_degree(f->p + i);
            if (n <= 0) continue;
            // Charged before the isolation starts, since the Arb call does not count work itself.
            knotengrenze::Arbeit(64 * n * n + 1024);
            acb_ptr w = _acb_vec_init(n);
            arb_fmpz_poly_complex_roots(w, f->p + i, 0, bits);
            for (slong j = 0; j < n; ++j) {
                // For integer polynomials Arb returns real roots with an imaginary part of exactly
                // zero, so this exact test separates them from complex ones.
                if (!arb_is_zero(acb_imagref(w + j))) continue;
                TNullstelle nst;
                nst.Naeherung = true;
                nst.Verfahren = "Näherungsverfahren";
                nst.Vielfachheit = static_cast<int>(f->exp[i]) * vielfachheit;
                // Takes the midpoint of the enclosure and drops its radius, which the requested
                // precision keeps far below the digits shown.
                arf_get_mpfr(nst.Wert.z, arb_midref(acb_realref(w + j)), MPFR_RNDN);
                aus_.push_back(std::move(nst));
            }
            _acb_vec_clear(w, n);
        }
        fmpz_poly_factor_clear(f);
        fmpz_poly_clear(z);
    }

    std::string x_;
    // References to the caller's objects, which must outlive the solver. Biquadratisch passes the
    // same ones to its inner solver.
    TSchritte& schritte_;
    const TLoesenWunsch& wunsch_;
    int stellen_;
    bool& imBereich_;
    // The zeros in the order in which they are found, not sorted by value.
    std::vector<TNullstelle> aus_;
};

} // namespace

std::vector<TNullstelle> PolynomLoesen(const TPolynom& p, const std::string& unbekannte,
                                       TSchritte& schritte, const TLoesenWunsch& wunsch,
                                       bool& imBereich) {
    // A fresh solver for each call, so no zeros carry over from one equation to the next.
    return TPolynomLoeser(unbekannte, schritte, wunsch, imBereich).Loesen(p);
}

} // namespace loesen
