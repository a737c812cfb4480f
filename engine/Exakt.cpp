/*
 * Does exact arithmetic on a + b·√d over GMP rationals, turns the results into text, LaTeX or MPFR
 * values, and parses number texts into rationals. Roots arise only in the square-root factory,
 * which splits off the square part; the operators then combine a and b and carry d along. Each
 * operator that builds a new result sets d only if its root part is nonzero, so a sum or product
 * that turns rational has d = 0. Both writers first bring a number with a root to one common whole
 * denominator.
 */
#include "Exakt.h"

#include "Knotengrenze.h"

#include <flint/fmpz.h>
#include <flint/fmpz_factor.h>

#include <stdexcept>

namespace {

// n = s^2 * d with d square-free: FLINT factors n; beyond what it factors quickly only the
// small primes are taken out, which leaves a correct, if longer, root.
void QuadratAbspalten(const mpz_class& n, mpz_class& s, mpz_class& d) {
    // For n = 0 this ends with s = 0 and d = 1, which the caller turns into the rational number 0.
    s = 1;
    d = 1;
    if (n == 0) {
        s = 0;
        return;
    }
    if (mpz_sizeinbase(n.get_mpz_t(), 2) > 160) {
        mpz_class rest = n;
        // Composite p need no sieve: once the squares of their prime factors are divided out, p²
        // no longer divides the rest.
        for (unsigned long p = 2; p < 5000; ++p) {
            const mpz_class pp = p * p;
            while (mpz_divisible_p(rest.get_mpz_t(), pp.get_mpz_t())) {
                rest /= pp;
                s *= p;
            }
        }
        d = rest;
        return;
    }
    fmpz_t z;
    fmpz_init(z);
    fmpz_set_mpz(z, n.get_mpz_t());
    fmpz_factor_t f;
    fmpz_factor_init(f);
    fmpz_factor(f, z);
    mpz_class p;
    for (slong i = 0; i < f->num; ++i) {
        fmpz_get_mpz(p.get_mpz_t(), f->p + i);
        // Half of each exponent, rounded down, goes into s, and an odd one leaves a single p in d:
        // 72 = 2³·3² gives s = 2·3 = 6 and d = 2.
        for (ulong k = 0; k < f->exp[i] / 2; ++k)
            s *= p;
        if (f->exp[i] % 2) d *= p;
    }
    fmpz_factor_clear(f);
    fmpz_clear(z);
    // Stands after both clear calls, since FLINT's objects have no destructors and an earlier exit
    // would leak them.
    knotengrenze::Arbeit(64);
}

// A rational operand mixes with any root; only two nonzero root parts must agree in d.
void GleichesD(const TExakt& x, const TExakt& y) {
    if (x.B() != 0 && y.B() != 0 && x.D() != y.D())
        throw std::logic_error("TExakt: Wurzeln verschiedener Zahlen");
}

// The result refers into one of the operands, so it is valid only as long as they are.
const mpz_class& DVon(const TExakt& x, const TExakt& y) {
    return x.B() != 0 ? x.D() : y.D();
}

} // namespace

TExakt TExakt::Wurzel(const mpq_class& q) {
    if (q < 0) throw std::logic_error("TExakt::Wurzel einer negativen Zahl");
    // √(n/m) = √(n·m)/m
    const mpz_class nm = q.get_num() * q.get_den();
    mpz_class s, d;
    QuadratAbspalten(nm, s, d);
    TExakt x;
    // Not yet reduced: q = 9/4 gives nm = 36, s = 6 and 6/4, which canonicalize() makes 3/2. GMP's
    // rational arithmetic and comparison rely on the reduced form.
    const mpq_class faktor = mpq_class(s, q.get_den());
    if (d == 1) {
        x.a_ = faktor;
        x.a_.canonicalize();
    } else {
        x.b_ = faktor;
        x.b_.canonicalize();
        x.d_ = d;
    }
    return x;
}

int TExakt::Vorzeichen() const {
    const int sa = sgn(a_), sb = sgn(b_);
    if (sb == 0) return sa;
    if (sa == 0 || sa == sb) return sb;
    // a and b√d of opposite signs: the larger square wins
    const mpq_class a2 = a_ * a_, b2d = b_ * b_ * d_;
    // Stays in the rationals, with no rounding: for 1 − √2 the squares are 1 and 2, so the root's
    // sign −1 wins.
    return a2 > b2d ? sa : sb;
}

TExakt operator+(const TExakt& x, const TExakt& y) {
    GleichesD(x, y);
    TExakt z;
    z.a_ = x.a_ + y.a_;
    z.b_ = x.b_ + y.b_;
    // When the roots cancel, as in (1 + √2) + (1 − √2) = 2, d keeps its default 0.
    if (z.b_ != 0) z.d_ = DVon(x, y);
    return z;
}

TExakt operator-(const TExakt& x) {
    TExakt z = x;
    z.a_ = -z.a_;
    z.b_ = -z.b_;
    return z;
}

TExakt operator-(const TExakt& x, const TExakt& y) {
    return x + (-y);
}

TExakt operator*(const TExakt& x, const TExakt& y) {
    GleichesD(x, y);
    const mpz_class& d = DVon(x, y);
    TExakt z;
    z.a_ = x.a_ * y.a_ + (x.b_ != 0 && y.b_ != 0 ? mpq_class(x.b_ * y.b_ * d) : mpq_class(0));
    z.b_ = x.a_ * y.b_ + x.b_ * y.a_;
    if (z.b_ != 0) z.d_ = d;
    return z;
}

TExakt operator/(const TExakt& x, const TExakt& y) {
    GleichesD(x, y);
    if (y.a_ == 0 && y.b_ == 0) throw std::logic_error("TExakt: Division durch 0");
    // x / (a + b√d) = x·(a − b√d) / (a² − b²d)
    TExakt konjugiert = y;
    konjugiert.b_ = -konjugiert.b_;
    const mpq_class nenner =
        y.a_ * y.a_ - y.b_ * y.b_ * (y.b_ != 0 ? mpq_class(y.d_) : mpq_class(0));
    // Multiplying by the conjugate leaves a rational divisor: 1/(1 + √2) becomes (1 − √2)/(−1) =
    // −1 + √2.
    TExakt z = x * konjugiert;
    z.a_ /= nenner;
    z.b_ /= nenner;
    return z;
}

std::string RationalText(const mpq_class& q) {
    return q.get_str();
}

std::string RationalLatex(const mpq_class& q) {
    if (q.get_den() == 1) return q.get_num().get_str();
    const mpz_class z = abs(q.get_num());
    return std::string(q < 0 ? "-" : "") + "\\frac{" + z.get_str() + "}{" + q.get_den().get_str() +
           "}";
}

namespace {

// The number as (p + q·√d)/n with whole p, q and n > 0.
struct TBruchform {
    mpz_class p, q, n;
};

TBruchform Bruchform(const TExakt& x) {
    mpz_class n;
    // With the least common multiple both products below are whole, so their numerators are the
    // full values: 1/2 + √5/3 gives n = 6, p = 3, q = 2.
    mpz_lcm(n.get_mpz_t(), x.A().get_den().get_mpz_t(), x.B().get_den().get_mpz_t());
    const mpq_class p = x.A() * n, q = x.B() * n;
    return {p.get_num(), q.get_num(), n};
}

// q·√d (q ≠ 0) in the given notation.
std::string Wurzelglied(const mpz_class& q, const mpz_class& d, bool latex, bool mitVorzeichen) {
    std::string s;
    // A minus is written in either case; the plus appears only where a term stands before the
    // root.
    if (q < 0)
        s += "-";
    else if (mitVorzeichen)
        s += "+";
    const mpz_class b = abs(q);
    if (latex) {
        if (b != 1) s += b.get_str();
        s += "\\sqrt{" + d.get_str() + "}";
    } else {
        if (b != 1) s += b.get_str() + "*";
        s += d.get_str() + "^(1/2)";
    }
    return s;
}

} // namespace

std::string TExakt::Text() const {
    if (Rational()) return RationalText(a_);
    const TBruchform f = Bruchform(*this);
    std::string zaehler;
    if (f.p != 0) zaehler = f.p.get_str();
    zaehler += Wurzelglied(f.q, d_, false, f.p != 0);
    if (f.n == 1) return zaehler;
    // The parentheses make the division cover the whole sum; a lone root term needs none, as in
    // 2^(1/2)/2.
    if (f.p != 0) return "(" + zaehler + ")/" + f.n.get_str();
    return zaehler + "/" + f.n.get_str();
}

std::string TExakt::Latex() const {
    if (Rational()) return RationalLatex(a_);
    const TBruchform f = Bruchform(*this);
    if (f.n == 1) return (f.p != 0 ? f.p.get_str() : "") + Wurzelglied(f.q, d_, true, f.p != 0);
    // With no rational part the minus moves in front of the fraction, so the root term gets the
    // absolute value.
    if (f.p == 0)
        return std::string(f.q < 0 ? "-" : "") + "\\frac{" +
               Wurzelglied(abs(f.q), d_, true, false) + "}{" + f.n.get_str() + "}";
    return "\\frac{" + f.p.get_str() + Wurzelglied(f.q, d_, true, true) + "}{" + f.n.get_str() +
           "}";
}

void TExakt::Naeherung(mpfr_ptr aus) const {
    // The steps run with 32 bits more than the target has, and only the last one rounds to its
    // precision. The caller must have initialised the target.
    const mpfr_prec_t p = mpfr_get_prec(aus) + 32;
    mpfr_t a, w;
    mpfr_init2(a, p);
    mpfr_init2(w, p);
    mpfr_set_q(a, a_.get_mpq_t(), MPFR_RNDN);
    if (b_ != 0) {
        mpfr_set_z(w, d_.get_mpz_t(), MPFR_RNDN);
        mpfr_sqrt(w, w, MPFR_RNDN);
        mpfr_mul_q(w, w, b_.get_mpq_t(), MPFR_RNDN);
        mpfr_add(a, a, w, MPFR_RNDN);
    }
    mpfr_set(aus, a, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(w);
}

double TExakt::AlsDouble() const {
    mpfr_t x;
    mpfr_init2(x, 64);
    Naeherung(x);
    const double d = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    return d;
}

// The digits are collected without the point, and each one after it lowers the exponent by one:
// "1.25e1" becomes 125·10^(1−2) = 25/2. Forms such as ".5" and "5." pass; a text without a digit
// in the mantissa, or with anything left over, gives nothing.
std::optional<mpq_class> ZahlAlsRational(std::string_view text) {
    std::size_t i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativ = text[i++] == '-';
    std::string ziffern;
    long nachkomma = 0;
    bool punkt = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ziffern += c;
            if (punkt) ++nachkomma;
        } else if (c == '.' && !punkt) {
            punkt = true;
        } else {
            break;
        }
    }
    if (ziffern.empty()) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) eneg = text[i++] == '-';
        // Rejects an exponent mark with no digits after it, such as "1e" or "1e+".
        if (i == text.size()) return std::nullopt;
        for (; i < text.size(); ++i) {
            // Tested before another digit is added, so the exponent stays at or below 100009 and
            // cannot overflow.
            if (text[i] < '0' || text[i] > '9' || exponent > 10000) return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (eneg) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    exponent -= nachkomma;
    // The bound holds for the shifted exponent: "1.5e10001" passes as 15·10^10000, while "1e10001"
    // does not. It also limits the size of the power built below.
    if (exponent > 10000 || exponent < -10000) return std::nullopt;
    // The explicit base 10 keeps leading zeros from being read as an octal prefix.
    mpq_class q(mpz_class(ziffern, 10));
    mpz_class zehn;
    mpz_ui_pow_ui(zehn.get_mpz_t(), 10,
                  static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    if (exponent >= 0)
        q *= zehn;
    else
        q /= zehn;
    q.canonicalize();
    if (negativ) q = -q;
    return q;
}
