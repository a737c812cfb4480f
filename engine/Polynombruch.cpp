/*
 * Turns a term tree into a quotient of two polynomials with rational coefficients, the unknown
 * being either the variable or e^x, and evaluates or prints such polynomials. AlsPolynomBruch
 * starts a recursive walk that builds quotients from the leaves up; a subterm that doesn't fit
 * yields nullopt, which passes up to the caller. Sums, products and powers go through Kuerzen, so
 * results stay in lowest terms with a monic denominator. Limits on degree and depth stop the walk
 * early, and work is reported to knotengrenze along the way.
 */
#include "Polynombruch.h"

#include "Funktionen.h"
#include "Knotengrenze.h"

#include <flint/fmpq.h>
#include <flint/fmpz.h>

namespace {

// Beyond this degree the solver's methods give way to the numeric search, and the
// conversion stops before FLINT multiplies such polynomials out.
constexpr slong HoechsterGrad = 200;
// The conversion recurses: a deeper term is no polynomial a class solves.
constexpr int HoechsteTiefe = 2000;

// The charge grows with the degree: 28 for degree 10. The zero polynomial has degree -1 in FLINT,
// so the maximum keeps its charge at 8.
void Arbeit(const TPolynom& p) {
    knotengrenze::Arbeit(8 + 2 * std::max<slong>(0, p.Grad()));
}

// The denominator must not be zero, as its leading coefficient is a divisor here. (2x^2-2)/(2x-2)
// has the gcd x-1, becomes (2x+2)/2 and ends as (x+1)/1.
void Kuerzen(TPolynomBruch& f) {
    TPolynom g;
    fmpq_poly_gcd(g.p, f.Zaehler.p, f.Nenner.p);
    if (g.Grad() > 0) {
        fmpq_poly_div(f.Zaehler.p, f.Zaehler.p, g.p);
        fmpq_poly_div(f.Nenner.p, f.Nenner.p, g.p);
    }
    fmpq_t lc;
    fmpq_init(lc);
    fmpq_poly_get_coeff_fmpq(lc, f.Nenner.p, f.Nenner.Grad());
    fmpq_poly_scalar_div_fmpq(f.Zaehler.p, f.Zaehler.p, lc);
    fmpq_poly_scalar_div_fmpq(f.Nenner.p, f.Nenner.p, lc);
    fmpq_clear(lc);
    Arbeit(f.Zaehler);
    Arbeit(f.Nenner);
}

// Called after each sum, product or quotient, so the operands of the next one have degree 200 at
// most and no single multiplication exceeds degree 400.
bool ZuGross(const TPolynomBruch& f) {
    return f.Zaehler.Grad() > HoechsterGrad || f.Nenner.Grad() > HoechsterGrad;
}

TPolynomBruch Konstante(const mpq_class& q) {
    TPolynomBruch f;
    fmpq_t c;
    fmpq_init(c);
    fmpq_set_mpq(c, q.get_mpq_t());
    fmpq_poly_set_fmpq(f.Zaehler.p, c);
    fmpq_clear(c);
    fmpq_poly_one(f.Nenner.p);
    return f;
}

// A negative k puts the power below the line: Monom(-2) is 1/z^2. The denominator is cleared
// first, or the 1 set above would remain as a constant term.
TPolynomBruch Monom(slong k) {
    TPolynomBruch f;
    fmpq_poly_one(f.Nenner.p);
    if (k >= 0)
        fmpq_poly_set_coeff_si(f.Zaehler.p, k, 1);
    else {
        fmpq_poly_one(f.Zaehler.p);
        fmpq_poly_zero(f.Nenner.p);
        fmpq_poly_set_coeff_si(f.Nenner.p, -k, 1);
    }
    return f;
}

// A whole number term (n or -n) of at most `grenze` in size.
std::optional<long> GanzeZahl(const TWurzel* t, long grenze) {
    if (!IstZahlTerm(t)) return std::nullopt;
    const TWurzel* z = t->Art == 'N' ? t->Sohn : t;
    const std::optional<mpq_class> q = ZahlAlsRational(z->Wert.Text());
    // The size is checked before get_si(), so the number is sure to fit into a long.
    if (!q || q->get_den() != 1 || abs(q->get_num()) > grenze) return std::nullopt;
    const long n = q->get_num().get_si();
    return t->Art == 'N' ? -n : n;
}

class TUmwandlung {
  public:
    TUmwandlung(const std::string& variable, TUnbekannte unbekannte)
        : variable_(variable), unbekannte_(unbekannte) {}

    // nullopt means that the term is no such quotient or exceeds a limit. tiefe must grow by one
    // with every descent, since it is what bounds the recursion.
    std::optional<TPolynomBruch> Bruch(const TWurzel* t, int tiefe) {
        if (tiefe > HoechsteTiefe) return std::nullopt;
        knotengrenze::Arbeit();
        switch (t->Art) {
        case 'Z': {
            const std::optional<mpq_class> q = ZahlAlsRational(t->Wert.Text());
            if (!q) return std::nullopt;
            return Konstante(*q);
        }
        case 'K':
            // With e^x as the unknown, a bare x has no form as a quotient in it and is refused, as
            // are all other constants and names.
            if (t->Wert == variable_ && unbekannte_ == TUnbekannte::Variable) return Monom(1);
            if (t->Wert == "e" && unbekannte_ == TUnbekannte::EHochX && variable_ != "e") {
                // e alone is e^1, which is no power of e^x
                return std::nullopt;
            }
            return std::nullopt;
        case 'N': {
            std::optional<TPolynomBruch> f = Bruch(t->Sohn, tiefe + 1);
            // The sign goes to the numerator, so the denominator stays monic without another
            // reduction.
            if (f) fmpq_poly_neg(f->Zaehler.p, f->Zaehler.p);
            return f;
        }
        case '+':
        case '*': {
            std::optional<TPolynomBruch> f = Bruch(t->Sohn, tiefe + 1);
            // A sum or product may have more than two operands, linked through Bruder; they are
            // folded from left to right, each partial result being reduced and checked.
            for (const TWurzel* s = t->Sohn->Bruder; s && f; s = s->Bruder) {
                std::optional<TPolynomBruch> g = Bruch(s, tiefe + 1);
                if (!g) return std::nullopt;
                f = t->Art == '+' ? Summe(*f, *g) : Produkt(*f, *g);
                if (f && ZuGross(*f)) return std::nullopt;
            }
            return f;
        }
        case '/': {
            std::optional<TPolynomBruch> f = Bruch(t->Sohn, tiefe + 1);
            if (!f) return std::nullopt;
            std::optional<TPolynomBruch> g = Bruch(t->Sohn->Bruder, tiefe + 1);
            // Dividing by a term that is identically zero is refused. After the swap the divisor's
            // denominator may no longer be monic, which Kuerzen inside Produkt puts right.
            if (!g || g->Zaehler.Null()) return std::nullopt;
            std::swap(g->Zaehler, g->Nenner);
            f = Produkt(*f, *g);
            if (ZuGross(*f)) return std::nullopt;
            return f;
        }
        case '^': return Potenz(t, tiefe);
        default: return std::nullopt;
        }
    }

  private:
    std::optional<TPolynomBruch> Potenz(const TWurzel* t, int tiefe) {
        const TWurzel* basis = t->Sohn;
        const TWurzel* exponent = basis->Bruder;
        if (unbekannte_ == TUnbekannte::EHochX && basis->Art == 'K' && basis->Wert == "e") {
            // e^(n*x) = z^n
            const std::optional<TPolynomBruch> u =
                TUmwandlung(variable_, TUnbekannte::Variable).Bruch(exponent, tiefe + 1);
            if (!u || u->Nenner.Grad() != 0 || u->Zaehler.Grad() != 1) return std::nullopt;
            const mpq_class c0 = u->Zaehler.Koeffizient(0), c1 = u->Zaehler.Koeffizient(1);
            // e^(-2*x) has c0 = 0 and c1 = -2 and becomes 1/z^2. e^(x+1) is refused for its
            // irrational factor e, and e^(x/2) because it is no whole power of e^x.
            if (c0 != 0 || c1.get_den() != 1 || abs(c1) > HoechsterGrad) return std::nullopt;
            return Monom(c1.get_num().get_si());
        }
        const std::optional<long> n = GanzeZahl(exponent, HoechsterGrad);
        if (!n) return std::nullopt;
        std::optional<TPolynomBruch> f = Bruch(basis, tiefe + 1);
        if (!f) return std::nullopt;
        // A negative exponent inverts the base, which a zero base doesn't allow.
        if (*n < 0) {
            if (f->Zaehler.Null()) return std::nullopt;
            std::swap(f->Zaehler, f->Nenner);
        }
        const ulong k = static_cast<ulong>(*n < 0 ? -*n : *n);
        // The degree is bounded before the power is multiplied out: (x^2+1)^100 reaches 200 and
        // passes, exponent 101 doesn't. The denominator's degree is at least 0, so the maximum is
        // never negative when it is cast.
        if (k * static_cast<ulong>(std::max(f->Zaehler.Grad(), f->Nenner.Grad())) >
            static_cast<ulong>(HoechsterGrad))
            return std::nullopt;
        fmpq_poly_pow(f->Zaehler.p, f->Zaehler.p, k);
        fmpq_poly_pow(f->Nenner.p, f->Nenner.p, k);
        // Powers of coprime polynomials stay coprime, but after an inversion the denominator has
        // to be made monic again.
        Kuerzen(*f);
        return f;
    }

    static TPolynomBruch Summe(const TPolynomBruch& a, const TPolynomBruch& b) {
        TPolynomBruch s;
        TPolynom t;
        fmpq_poly_mul(s.Zaehler.p, a.Zaehler.p, b.Nenner.p);
        fmpq_poly_mul(t.p, b.Zaehler.p, a.Nenner.p);
        fmpq_poly_add(s.Zaehler.p, s.Zaehler.p, t.p);
        fmpq_poly_mul(s.Nenner.p, a.Nenner.p, b.Nenner.p);
        // A zero result is put over 1 at once, so zero has the single form 0/1.
        if (s.Zaehler.Null()) fmpq_poly_one(s.Nenner.p);
        Kuerzen(s);
        return s;
    }

    static TPolynomBruch Produkt(const TPolynomBruch& a, const TPolynomBruch& b) {
        TPolynomBruch s;
        fmpq_poly_mul(s.Zaehler.p, a.Zaehler.p, b.Zaehler.p);
        fmpq_poly_mul(s.Nenner.p, a.Nenner.p, b.Nenner.p);
        if (s.Zaehler.Null()) fmpq_poly_one(s.Nenner.p);
        Kuerzen(s);
        return s;
    }

    // Held by reference, so the string must outlive the converter; AlsPolynomBruch uses it within
    // one call.
    const std::string& variable_;
    TUnbekannte unbekannte_;
};

} // namespace

// The coefficient passes through a FLINT rational into a GMP one. An index above the degree gives
// 0.
mpq_class TPolynom::Koeffizient(slong i) const {
    fmpq_t c;
    fmpq_init(c);
    fmpq_poly_get_coeff_fmpq(c, p, i);
    mpq_class q;
    fmpq_get_mpq(q.get_mpq_t(), c);
    fmpq_clear(c);
    return q;
}

std::optional<TPolynomBruch> AlsPolynomBruch(const TWurzel* term, const std::string& variable,
                                             TUnbekannte unbekannte) {
    return TUmwandlung(variable, unbekannte).Bruch(term, 0);
}

// Horner's scheme from the highest coefficient down: x^2-3 at 2 runs through 1, 2 and 1.
TExakt ExaktWert(const TPolynom& p, const TExakt& x) {
    TExakt w;
    for (slong i = p.Grad(); i >= 0; --i)
        w = w * x + TExakt(p.Koeffizient(i));
    knotengrenze::Arbeit(4 * (p.Grad() + 1));
    return w;
}

// nullopt marks a zero of the denominator. A quotient from AlsPolynomBruch is already reduced, so
// (x^2-1)/(x-1) gives 2 at x = 1: gaps that cancelled don't show up here.
std::optional<TExakt> ExaktWert(const TPolynomBruch& f, const TExakt& x) {
    const TExakt n = ExaktWert(f.Nenner, x);
    if (n.Vorzeichen() == 0) return std::nullopt;
    return ExaktWert(f.Zaehler, x) / n;
}

std::string PolynomText(const TPolynom& p, std::string_view variable) {
    if (p.Null()) return "0";
    std::string s;
    for (slong i = p.Grad(); i >= 0; --i) {
        const mpq_class c = p.Koeffizient(i);
        if (c == 0) continue;
        // The sign is written here and the size below, so a leading plus is left out and a minus
        // appears once: -x^2+1/2*x-3.
        if (c < 0)
            s += "-";
        else if (!s.empty())
            s += "+";
        const mpq_class b = abs(c);
        if (i == 0) {
            s += RationalText(b);
            continue;
        }
        // A factor of 1 is left out before a power of the variable; the constant term was handled
        // above, where a 1 must be written.
        if (b != 1) s += RationalText(b) + "*";
        s += variable;
        if (i > 1) s += "^" + std::to_string(i);
    }
    return s;
}
