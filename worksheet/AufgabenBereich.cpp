// The term's conditions are gathered first (each denominator, each argument of ln or
// of a non-whole power, each argument of tan), then decided in an order that keeps
// every decision exact: polynomial arguments of ln and roots fix the set's intervals
// (their real roots found by factoring over the rationals and counted by Sturm's
// chains), polynomial denominators take out rational points, the others are proven
// free of 0 by intervals over the set's hull or take out the one point e^q where they
// are linear in ln(x), and tan's poles come last, on the whole line only.
#include "AufgabenBereich.h"

#include "Flintfaden.h"
#include "Funktionen.h"

#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Owns one FLINT rational: the constructor initialises it and the destructor clears it, and since
// only copying is defined, a move copies the value too. The other constructors delegate to the
// default one, because FLINT may only write to an initialised number. A new value is 0.
class TBruch {
  public:
    TBruch() { fmpq_init(q_); }
    explicit TBruch(slong zahl) : TBruch() { fmpq_set_si(q_, zahl, 1); }
    TBruch(const TBruch& b) : TBruch() { fmpq_set(q_, b.q_); }
    TBruch& operator=(const TBruch& b) {
        fmpq_set(q_, b.q_);
        return *this;
    }
    ~TBruch() { fmpq_clear(q_); }
    fmpq* operator*() { return q_; }
    const fmpq* operator*() const { return q_; }
    int Vorzeichen() const { return fmpq_sgn(q_); }
    bool Ganz() const { return fmpz_is_one(fmpq_denref(q_)); }
    // Only an approximation. Spanne and Huelle widen it with Weiter before they use it as a bound,
    // and exact decisions compare the rationals themselves.
    double Naeherung() const { return fmpq_get_d(q_); }
    bool operator<(const TBruch& b) const { return fmpq_cmp(q_, b.q_) < 0; }
    bool operator==(const TBruch& b) const { return fmpq_equal(q_, b.q_); }
    std::string Text() const {
        // Given a null buffer, FLINT allocates the string itself, so it has to go back through
        // flint_free once it is copied.
        char* s = fmpq_get_str(nullptr, 10, q_);
        std::string t(s);
        flint_free(s);
        return t;
    }

  private:
    fmpq_t q_;
};

// Owns a polynomial with rational coefficients in the same way as TBruch owns its number. The zero
// polynomial has degree -1, so a test for Grad() > 0 lets it pass as a constant while Grad() != 0
// turns it away.
class TPolynom {
  public:
    TPolynom() { fmpq_poly_init(p_); }
    TPolynom(const TPolynom& p) : TPolynom() { fmpq_poly_set(p_, p.p_); }
    TPolynom& operator=(const TPolynom& p) {
        fmpq_poly_set(p_, p.p_);
        return *this;
    }
    ~TPolynom() { fmpq_poly_clear(p_); }
    fmpq_poly_struct* operator*() { return p_; }
    const fmpq_poly_struct* operator*() const { return p_; }
    slong Grad() const { return fmpq_poly_degree(p_); }
    TBruch Koeffizient(slong i) const {
        TBruch b;
        fmpq_poly_get_coeff_fmpq(*b, p_, i);
        return b;
    }
    int VorzeichenBei(const TBruch& x) const {
        TBruch w;
        fmpq_poly_evaluate_fmpq(*w, p_, *x);
        return w.Vorzeichen();
    }

  private:
    fmpq_poly_t p_;
};

// An end of an open interval: infinite, or a rational.
struct TGrenze {
    // While this is true, Wert means nothing. Whether the end is minus or plus infinity follows
    // from its place as Unten or Oben, which is why Kleiner and Wechsel are told the side.
    bool Unendlich = true;
    TBruch Wert;
};
TGrenze Bei(const TBruch& b) {
    return {false, b};
}

struct TIntervall {
    TGrenze Unten, Oben;
};

// A point left out: a rational, or e to a rational.
struct TPunkt {
    TBruch Wert;
    bool EHoch = false;
    double Naeherung() const { return EHoch ? std::exp(Wert.Naeherung()) : Wert.Naeherung(); }
};

// Starts as the whole real line and only shrinks. Teile stays disjoint and ascending, since
// Positiv builds its pieces in order and Schneiden keeps that order; Marke depends on it when it
// joins neighbours. An empty Teile means no real x is left.
struct TMenge {
    std::vector<TIntervall> Teile{TIntervall{}};
    std::vector<TPunkt> Ohne;
    std::optional<TBruch> Pole; // a, for the poles of tan(a*x)
};

// The polynomials are taken in x, or in ln(x) as one symbol.
enum class TKern { X, LnX };

// Reads an unsigned decimal exactly, without passing through a double: "2.5" collects the digits
// 25 and the denominator 10, which reduce to 5/2. A second point, a sign or a text without digits
// gives nothing; negative numbers arrive as an 'N' node around the number.
std::optional<TBruch> ZahlAusText(std::string_view text) {
    std::string ziffern, nenner = "1";
    bool punkt = false;
    for (char c : text) {
        if (c == '.' && !punkt) {
            punkt = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            ziffern += c;
            if (punkt) nenner += '0';
        } else {
            return std::nullopt;
        }
    }
    TBruch b;
    if (ziffern.empty() || fmpq_set_str(*b, (ziffern + "/" + nenner).c_str(), 10) != 0)
        return std::nullopt;
    fmpq_canonicalise(*b);
    return b;
}

// Turns a term into an exact polynomial, or gives nothing as soon as one part does not fit. With
// TKern::LnX the symbol is ln(x) and a bare x is refused, so 2*ln(x)-1 becomes 2*t-1 while x*ln(x)
// fails. Like terms cancel on the way, so the degree is that of the simplified term.
std::optional<TPolynom> Polynom(const TWurzel* k, const std::string& v, TKern kern) {
    TPolynom p;
    switch (k->Art) {
    case 'Z': {
        std::optional<TBruch> z = ZahlAusText(k->Wert.Text());
        if (!z) return std::nullopt;
        fmpq_poly_set_fmpq(*p, **z);
        return p;
    }
    case 'K':
        if (k->Wert != v || kern != TKern::X) return std::nullopt;
        fmpq_poly_set_coeff_si(*p, 1, 1);
        return p;
    case 'N': {
        std::optional<TPolynom> a = Polynom(k->Sohn, v, kern);
        if (a) fmpq_poly_neg(**a, **a);
        return a;
    }
    case '+':
    case '*': {
        std::optional<TPolynom> a = Polynom(k->Sohn, v, kern);
        for (const TWurzel* o = k->Sohn->Bruder; a && o; o = o->Bruder) {
            std::optional<TPolynom> b = Polynom(o, v, kern);
            if (!b) return std::nullopt;
            if (k->Art == '+')
                fmpq_poly_add(**a, **a, **b);
            else
                fmpq_poly_mul(**a, **a, **b);
        }
        return a;
    }
    case '/': {
        std::optional<TPolynom> a = Polynom(k->Sohn, v, kern);
        std::optional<TPolynom> b = Polynom(k->Sohn->Bruder, v, kern);
        // The divisor has to be a constant other than 0: a zero polynomial has degree -1 and is
        // refused here together with those that contain the symbol.
        if (!a || !b || b->Grad() != 0) return std::nullopt;
        fmpq_poly_scalar_div_fmpq(**a, **a, *b->Koeffizient(0));
        return a;
    }
    case '^': {
        std::optional<TPolynom> a = Polynom(k->Sohn, v, kern);
        // The exponent must be a rational constant, so it is read with TKern::X even when the base
        // is taken in ln(x).
        std::optional<TPolynom> e = Polynom(k->Sohn->Bruder, v, TKern::X);
        if (!a || !e || e->Grad() > 0) return std::nullopt;
        const TBruch n = e->Koeffizient(0);
        // Whole exponents from 0 to 64 are expanded; the limit bounds the degree that a single
        // power adds. A negative exponent is refused even on a number, so 2^(-1) does not count as
        // a constant for Konstante.
        if (!n.Ganz() || n.Vorzeichen() < 0 || TBruch(64) < n) return std::nullopt;
        fmpq_poly_pow(**a, **a, fmpz_get_ui(fmpq_numref(*n)));
        return a;
    }
    default: break;
    }
    // Only the logarithm of the bare variable is the symbol; ln(2*x) is not rewritten and gives
    // nothing.
    if (kern == TKern::LnX && k->Art == funktion::Logarithmus.Art && k->Sohn->Art == 'K' &&
        k->Sohn->Wert == v) {
        fmpq_poly_set_coeff_si(*p, 1, 1);
        return p;
    }
    return std::nullopt;
}

// The value of a term that is a rational constant after expansion, so (x+1)-x counts as 1. The
// number e is not rational and gives nothing; callers that accept it test for it themselves.
std::optional<TBruch> Konstante(const TWurzel* k, const std::string& v) {
    std::optional<TPolynom> p = Polynom(k, v, TKern::X);
    if (!p || p->Grad() > 0) return std::nullopt;
    return p->Koeffizient(0);
}

// Sign changes of a Sturm chain at an end, the lower one for -infinity.
int Wechsel(const std::vector<TPolynom>& kette, const TGrenze& g, bool oben) {
    int wechsel = 0, vorher = 0;
    for (const TPolynom& p : kette) {
        int s = 0;
        if (g.Unendlich) {
            // Far out, the leading term decides the sign; towards minus infinity an odd degree
            // turns it round.
            s = p.Koeffizient(p.Grad()).Vorzeichen();
            if (!oben && p.Grad() % 2 == 1) s = -s;
        } else {
            s = p.VorzeichenBei(g.Wert);
        }
        // Zeros are skipped, as Sturm's theorem counts changes between the signs that remain.
        if (s == 0) continue;
        if (vorher != 0 && s != vorher) ++wechsel;
        vorher = s;
    }
    return wechsel;
}

// The real roots of a square-free polynomial inside an interval whose rational ends
// are none of its roots.
int NullstellenIn(const TPolynom& p, const TIntervall& i) {
    // Each further member is the negated remainder of the two before it, until the remainder is 0,
    // and that last zero is dropped. For x^2-2 the chain is x^2-2, 2x, 2: its signs are +,-,+ at
    // minus infinity and +,+,+ at plus infinity, so 2-0 = 2 real roots.
    std::vector<TPolynom> kette{p, TPolynom()};
    fmpq_poly_derivative(*kette[1], *p);
    while (!fmpq_poly_is_zero(*kette.back())) {
        TPolynom r;
        fmpq_poly_rem(*r, *kette[kette.size() - 2], *kette.back());
        fmpq_poly_neg(*r, *r);
        kette.push_back(r);
    }
    kette.pop_back();
    return Wechsel(kette, i.Unten, false) - Wechsel(kette, i.Oben, true);
}

// A polynomial's rational roots by size, and its factors without rational roots.
struct TZerlegung {
    std::vector<TBruch> Wurzeln;
    std::vector<TPolynom> Rest;
};
// Works on the integer numerator, which has the same roots. Multiplicities are ignored, so x^2
// yields the root 0 once. The factors in Rest are irreducible of degree 2 or more, hence
// square-free and without rational roots, just what NullstellenIn requires.
TZerlegung Zerlegen(const TPolynom& p) {
    TZerlegung z;
    fmpz_poly_t zaehler;
    fmpz_poly_init(zaehler);
    fmpq_poly_get_numerator(zaehler, *p);
    fmpz_poly_factor_t faktoren;
    fmpz_poly_factor_init(faktoren);
    fmpz_poly_factor(faktoren, zaehler);
    for (slong i = 0; i < faktoren->num; ++i) {
        const fmpz_poly_struct* f = faktoren->p + i;
        if (fmpz_poly_degree(f) == 1) {
            TBruch w;
            // A linear factor c1*x+c0 has the root -c0/c1: for 2x-7 the fraction is -7/2, and
            // negating it gives 7/2.
            fmpq_set_fmpz_frac(*w, f->coeffs, f->coeffs + 1);
            fmpq_neg(*w, *w);
            z.Wurzeln.push_back(w);
        } else if (fmpz_poly_degree(f) > 1) {
            TPolynom r;
            fmpq_poly_set_fmpz_poly(*r, f);
            z.Rest.push_back(r);
        }
    }
    fmpz_poly_factor_clear(faktoren);
    fmpz_poly_clear(zaehler);
    std::sort(z.Wurzeln.begin(), z.Wurzeln.end());
    return z;
}

// Orders two ends, each marked as upper or lower so that an infinite one gets its sign. Equal ends
// are not smaller, and neither are two infinities of the same side.
bool Kleiner(const TGrenze& a, bool aOben, const TGrenze& b, bool bOben) {
    if (a.Unendlich || b.Unendlich) {
        if (a.Unendlich && b.Unendlich) return !aOben && bOben;
        return a.Unendlich ? !aOben : bOben;
    }
    return a.Wert < b.Wert;
}

bool Innen(const TIntervall& i, const TBruch& x) {
    return (i.Unten.Unendlich || i.Unten.Wert < x) && (i.Oben.Unendlich || x < i.Oben.Wert);
}

// The set where the polynomial is above 0: the open gaps between its rational roots
// where it is, provided it has no other real root.
std::optional<std::vector<TIntervall>> Positiv(const TPolynom& p) {
    const TZerlegung z = Zerlegen(p);
    // An irrational root could not be written as a rational end, so one anywhere on the line gives
    // up, as with x^2-2. A factor such as x^2+1 has no real root and does no harm.
    for (const TPolynom& r : z.Rest)
        if (NullstellenIn(r, TIntervall{}) > 0) return std::nullopt;
    std::vector<TGrenze> enden{TGrenze{}};
    for (const TBruch& w : z.Wurzeln)
        enden.push_back(Bei(w));
    enden.push_back(TGrenze{});
    std::vector<TIntervall> teile;
    for (std::size_t i = 0; i + 1 < enden.size(); ++i) {
        // The sign cannot change between neighbouring roots, so one probe settles a gap. For x^2-4
        // the probes -3, 0 and 3 give 5, -4 and 5, which leaves x < -2 and x > 2. A constant has
        // one gap, the whole line, probed at 0.
        TBruch probe;
        const TGrenze &a = enden[i], &b = enden[i + 1];
        if (a.Unendlich && b.Unendlich)
            probe = TBruch(0);
        else if (a.Unendlich)
            fmpq_sub_si(*probe, *b.Wert, 1);
        else if (b.Unendlich)
            fmpq_add_si(*probe, *a.Wert, 1);
        else {
            fmpq_add(*probe, *a.Wert, *b.Wert);
            fmpq_div_2exp(*probe, *probe, 1);
        }
        if (p.VorzeichenBei(probe) > 0) teile.push_back({a, b});
    }
    return teile;
}

// Intersects every pair of intervals: the larger lower end with the smaller upper end, kept only
// where something lies between. Cutting x < -2 and x > 2 with x > 0 leaves x > 2, and pieces that
// merely touch vanish because the intervals are open.
void Schneiden(TMenge& m, const std::vector<TIntervall>& mit) {
    std::vector<TIntervall> neu;
    for (const TIntervall& a : m.Teile)
        for (const TIntervall& b : mit) {
            TIntervall s{Kleiner(a.Unten, false, b.Unten, false) ? b.Unten : a.Unten,
                         Kleiner(a.Oben, true, b.Oben, true) ? a.Oben : b.Oben};
            if (Kleiner(s.Unten, false, s.Oben, true)) neu.push_back(s);
        }
    m.Teile = std::move(neu);
}

// Adds a point once, since 1/x+1/x^2 would otherwise name 0 twice. The kind is compared as well,
// because the rational 1 and e^1 carry the same Wert.
void Auslassen(TMenge& m, const TPunkt& p) {
    for (const TPunkt& q : m.Ohne)
        if (q.EHoch == p.EHoch && q.Wert == p.Wert) return;
    m.Ohne.push_back(p);
}

// An interval around a range of values, its ends rounded outward; infinite where unknown.
struct TSpanne {
    double Unten = -std::numeric_limits<double>::infinity();
    double Oben = std::numeric_limits<double>::infinity();
};
constexpr double Unendlich = std::numeric_limits<double>::infinity();

// Moves both ends outward by `ulp` representable steps, so that rounding cannot push a true value
// out of the range. Results of exp, log, pow and tan get two steps, plain arithmetic one. A NaN,
// as from infinity minus infinity, becomes the whole line, meaning unknown.
TSpanne Weiter(double u, double o, int ulp = 1) {
    if (std::isnan(u) || std::isnan(o)) return {};
    for (int i = 0; i < ulp; ++i) {
        u = std::nextafter(u, -Unendlich);
        o = std::nextafter(o, Unendlich);
    }
    return {u, o};
}

// The extremes of a product lie at the corners: [-1, 2] times [3, 4] gives -3, -4, 6 and 8, so
// [-4, 8] before widening. A corner of 0 times infinity is NaN and makes the result unknown.
TSpanne Produkt(TSpanne a, TSpanne b) {
    double u = Unendlich, o = -Unendlich;
    for (double x : {a.Unten, a.Oben})
        for (double y : {b.Unten, b.Oben}) {
            const double z = x * y;
            if (std::isnan(z)) return {};
            u = std::min(u, z);
            o = std::max(o, z);
        }
    return Weiter(u, o);
}

// Multiplies the range |n| times, then takes the reciprocal for a negative n. [-2, 3] squared
// comes out as [-6, 9] and is cut to [0, 9].
TSpanne Hoch(TSpanne a, long n) {
    TSpanne e{1, 1};
    for (long i = 0; i < std::labs(n); ++i)
        e = Produkt(e, a);
    // An even power is not below 0, which the product of the ends does not see.
    if (n % 2 == 0 && e.Unten < 0) e.Unten = 0;
    if (n >= 0) return e;
    // With 0 in the range the reciprocal has no bound. Otherwise the range lies on one side of 0,
    // where 1/x falls, so the two ends swap places.
    if (e.Unten <= 0 && e.Oben >= 0) return {};
    return Weiter(1 / e.Oben, 1 / e.Unten);
}

// The values of a term on the points of `x` where it is defined.
TSpanne Spanne(const TWurzel* k, const std::string& v, TSpanne x) {
    // Exact constants come first, as their range is tightest. Elsewhere each occurrence of x
    // varies on its own: x^2-x on [0, 1] gives about [-1, 1] although the true values lie in
    // [-1/4, 0]. A range that contains 0 therefore does not prove that the term has a root.
    if (std::optional<TBruch> c = Konstante(k, v)) return Weiter(c->Naeherung(), c->Naeherung());
    switch (k->Art) {
    case 'K':
        if (k->Wert == v) return x;
        if (k->Wert == "e") return Weiter(std::exp(1.0), std::exp(1.0));
        return {};
    case 'N': {
        const TSpanne a = Spanne(k->Sohn, v, x);
        return {-a.Oben, -a.Unten};
    }
    case '+':
    case '*': {
        TSpanne s = Spanne(k->Sohn, v, x);
        for (const TWurzel* o = k->Sohn->Bruder; o; o = o->Bruder) {
            const TSpanne b = Spanne(o, v, x);
            s = k->Art == '+' ? Weiter(s.Unten + b.Unten, s.Oben + b.Oben) : Produkt(s, b);
        }
        return s;
    }
    case '/': return Produkt(Spanne(k->Sohn, v, x), Hoch(Spanne(k->Sohn->Bruder, v, x), -1));
    case '^': {
        const TSpanne e = Spanne(k->Sohn->Bruder, v, x);
        if (k->Sohn->Art == 'K' && k->Sohn->Wert == "e")
            return Weiter(std::max(0.0, std::exp(e.Unten)), std::exp(e.Oben), 2);
        const std::optional<TBruch> n = Konstante(k->Sohn->Bruder, v);
        if (!n) return {};
        TSpanne b = Spanne(k->Sohn, v, x);
        if (n->Ganz()) return Hoch(b, fmpz_get_si(fmpq_numref(**n)));
        // Non-whole: defined above 0 only, and rising with the base for n > 0.
        if (n->Vorzeichen() < 0) return {0, Unendlich};
        // Points with a negative base are outside the domain of such a power, so the lower end may
        // be raised to 0 before pow is called.
        b.Unten = std::max(b.Unten, 0.0);
        return Weiter(std::pow(b.Unten, n->Naeherung()), std::pow(b.Oben, n->Naeherung()), 2);
    }
    default: break;
    }
    // The argument is looked at only for function nodes, since other kinds that get here need not
    // have a son.
    const TSpanne a = IstFunktion(k->Art) ? Spanne(k->Sohn, v, x) : TSpanne{};
    if (k->Art == funktion::Sinus.Art || k->Art == funktion::Kosinus.Art) return {-1, 1};
    if (k->Art == funktion::Logarithmus.Art)
        return Weiter(a.Unten > 0 ? std::log(a.Unten) : -Unendlich, std::log(a.Oben), 2);
    // 1.5707963 lies just under π/2. Inside these limits tan rises without a pole, so the ends of
    // the argument give the ends of the value.
    if (k->Art == funktion::Tangens.Art && a.Unten > -1.5707963 && a.Oben < 1.5707963)
        return Weiter(std::tan(a.Unten), std::tan(a.Oben), 2);
    return {};
}

// A condition of the term: its argument above 0 ('>'), not 0 ('u'), or no pole of tan.
struct TBedingung {
    const TWurzel* Term;
    char Art;
};

// Walks the term from the leaves up and appends each condition to `aus`. False means that it holds
// something this code cannot judge, such as a constant other than e or an exponent that is no
// rational constant, as in x^x; the whole determination then gives up.
bool Sammeln(const TWurzel* k, const std::string& v, std::vector<TBedingung>& aus) {
    for (const TWurzel* o = k->Sohn; o; o = o->Bruder)
        if (!Sammeln(o, v, aus)) return false;
    switch (k->Art) {
    case 'Z': return true;
    case 'K': return k->Wert == v || k->Wert == "e";
    case 'N':
    case '+':
    case '*': return true;
    case '/': aus.push_back({k->Sohn->Bruder, 'u'}); return true;
    case '^': {
        // Powers of e are defined for every real exponent and add no condition of their own; those
        // of the exponent are already gathered by the loop above.
        if (k->Sohn->Art == 'K' && k->Sohn->Wert == "e") return true;
        const std::optional<TBruch> n = Konstante(k->Sohn->Bruder, v);
        if (!n) return false;
        // x^(1/2) asks for x > 0, so the point 0 is left out as well, and x^(-2) for x not 0.
        // Whole exponents from 0 upward ask for nothing.
        if (!n->Ganz())
            aus.push_back({k->Sohn, '>'});
        else if (n->Vorzeichen() < 0)
            aus.push_back({k->Sohn, 'u'});
        return true;
    }
    default: break;
    }
    if (k->Art == funktion::Logarithmus.Art) aus.push_back({k->Sohn, '>'});
    if (k->Art == funktion::Tangens.Art) aus.push_back({k->Sohn, 't'});
    return IstFunktion(k->Art);
}

// The hull of the set's intervals, its rational ends rounded outward.
TSpanne Huelle(const TMenge& m) {
    // Starts inside out, so that the first interval sets both ends. The hull also covers gaps: x <
    // -2 and x > 2 give the whole line, and a proof over it demands more than the set itself
    // would.
    TSpanne h{Unendlich, -Unendlich};
    for (const TIntervall& i : m.Teile) {
        h.Unten = std::min(h.Unten, i.Unten.Unendlich ? -Unendlich : i.Unten.Wert.Naeherung());
        h.Oben = std::max(h.Oben, i.Oben.Unendlich ? Unendlich : i.Oben.Wert.Naeherung());
    }
    return Weiter(h.Unten, h.Oben);
}

// Applies one condition to the set. False means undecided, not violated, and the caller then gives
// no mark at all. It relies on the order of rounds in BereichBestimmen, as points are tested
// against intervals that must already be final.
bool Entscheiden(const TBedingung& b, const std::string& v, TMenge& m) {
    if (std::optional<TPolynom> p = Polynom(b.Term, v, TKern::X)) {
        if (b.Art == '>') {
            std::optional<std::vector<TIntervall>> positiv = Positiv(*p);
            if (!positiv) return false;
            Schneiden(m, *positiv);
            return true;
        }
        if (b.Art == 'u') {
            if (fmpq_poly_is_zero(**p)) return false;
            const TZerlegung z = Zerlegen(*p);
            // An irrational root matters only inside the set. 1/(x^2-2) alone is refused, but
            // together with ln(x-2) both roots lie outside x > 2 and nothing has to be left out.
            for (const TPolynom& r : z.Rest)
                for (const TIntervall& i : m.Teile)
                    if (NullstellenIn(r, i) > 0) return false;
            for (const TBruch& w : z.Wurzeln)
                for (const TIntervall& i : m.Teile)
                    if (Innen(i, w)) Auslassen(m, {w, false});
            return true;
        }
    }
    // What follows handles arguments that are no polynomials, and tan. A condition '>' cuts no
    // interval here: it is either proven over the whole hull, as for e^x+1, or the term is given
    // up.
    const TSpanne s = Spanne(b.Term, v, Huelle(m));
    if (b.Art == '>') return s.Unten > 0;
    if (b.Art == 'u') {
        if (s.Unten > 0 || s.Oben < 0) return true;
        // a*ln(x)+c is 0 at x = e^(-c/a) alone.
        std::optional<TPolynom> p = Polynom(b.Term, v, TKern::LnX);
        // For 2*ln(x)-1 the quotient c/a is -1/2, negated 1/2, so the point is e^(1/2).
        if (!p || p->Grad() != 1) return false;
        TPunkt punkt;
        fmpq_div(*punkt.Wert, *p->Koeffizient(0), *p->Koeffizient(1));
        fmpq_neg(*punkt.Wert, *punkt.Wert);
        // A quotient of 0 means e^0, which is stored as the rational 1. Each point thus has one
        // form, and Auslassen recognises it when a polynomial has already taken it out.
        punkt.EHoch = punkt.Wert.Vorzeichen() != 0;
        if (!punkt.EHoch) punkt.Wert = TBruch(1);
        const double x = punkt.Naeherung();
        for (const TIntervall& i : m.Teile) {
            const double u = i.Unten.Unendlich ? -Unendlich : i.Unten.Wert.Naeherung();
            const double o = i.Oben.Unendlich ? Unendlich : i.Oben.Wert.Naeherung();
            // A power of e is no rational, but the two may be too close to tell here.
            if (std::fabs(x - u) < 1e-9 || std::fabs(x - o) < 1e-9) return false;
            if (x > u && x < o) Auslassen(m, punkt);
        }
        return true;
    }
    // tan(u): no pole where |u| < π/2; else u = a*x on the whole line.
    if (s.Unten > -1.5707963 && s.Oben < 1.5707963) return true;
    std::optional<TPolynom> p = Polynom(b.Term, v, TKern::X);
    // The pole formula in Marke holds for u = a*x without an offset. The set must still be the
    // whole line without gaps, since the poles are not checked against intervals or single points.
    if (!p || p->Grad() != 1 || p->Koeffizient(0).Vorzeichen() != 0) return false;
    if (m.Teile.size() != 1 || !m.Teile[0].Unten.Unendlich || !m.Teile[0].Oben.Unendlich ||
        !m.Ohne.empty())
        return false;
    TBruch a = p->Koeffizient(1);
    // tan(-a*x) has the same poles as tan(a*x), so the sign is dropped before comparing. Two
    // tangents with different factors would need two families of poles and are refused.
    fmpq_abs(*a, *a);
    if (m.Pole && !(*m.Pole == a)) return false;
    m.Pole = a;
    return true;
}

// The minus goes in front of the fraction: -7/2 becomes "-\frac{7}{2}".
std::string BruchLatex(const TBruch& b) {
    if (b.Ganz()) return b.Text();
    std::string t = b.Text();
    const bool minus = t[0] == '-';
    if (minus) t.erase(0, 1);
    const std::size_t s = t.find('/');
    return (minus ? "-\\frac{" : "\\frac{") + t.substr(0, s) + "}{" + t.substr(s + 1) + "}";
}

// c·π for a rational c > 0: "π", "3·π/4".
std::string GanzText(const fmpz_t z) {
    char* s = fmpz_get_str(nullptr, 10, z);
    std::string t(s);
    flint_free(s);
    return t;
}

// c·π for a rational c > 0: "π", "3·π/4".
void PiVielfaches(const TBruch& c, std::string& text, std::string& latex) {
    const std::string n = GanzText(fmpq_numref(*c));
    const std::string d = c.Ganz() ? "" : GanzText(fmpq_denref(*c));
    text = (n == "1" ? "" : n + "·") + "π" + (d.empty() ? "" : "/" + d);
    const std::string oben = (n == "1" ? "" : n) + "\\pi";
    latex = d.empty() ? oben : "\\frac{" + oben + "}{" + d + "}";
}

std::optional<TBereichsmarke> Marke(TMenge m) {
    // Two intervals that touch are one without the point between them.
    std::vector<TIntervall> teile;
    // ln(x^2) yields x < 0 and x > 0, which become the whole line with x ≠ 0. Comparing with the
    // last piece alone is enough because the pieces are in ascending order.
    for (const TIntervall& i : m.Teile) {
        if (!teile.empty() && !teile.back().Oben.Unendlich && !i.Unten.Unendlich &&
            teile.back().Oben.Wert == i.Unten.Wert) {
            Auslassen(m, {i.Unten.Wert, false});
            teile.back().Oben = i.Oben;
        } else {
            teile.push_back(i);
        }
    }
    // A mark needs a single interval that is open towards at least one infinity; two separate
    // pieces, or one with two finite ends such as 2 < x < 5, give none.
    if (teile.size() != 1 || (!teile[0].Unten.Unendlich && !teile[0].Oben.Unendlich))
        return std::nullopt;
    TBereichsmarke marke;
    // Joins the parts of text and LaTeX in step. If it is never called both stay empty, which
    // stands for every real x.
    auto dazu = [&](const std::string& text, const std::string& latex) {
        marke.Text += (marke.Text.empty() ? "" : ", ") + text;
        marke.Latex += (marke.Latex.empty() ? "" : ",\\ ") + latex;
    };
    if (!teile[0].Unten.Unendlich) marke.Unten = teile[0].Unten.Wert.Naeherung();
    if (!teile[0].Oben.Unendlich) marke.Oben = teile[0].Oben.Wert.Naeherung();
    if (!teile[0].Unten.Unendlich)
        dazu("x > " + teile[0].Unten.Wert.Text(), "x > " + BruchLatex(teile[0].Unten.Wert));
    if (!teile[0].Oben.Unendlich)
        dazu("x < " + teile[0].Oben.Wert.Text(), "x < " + BruchLatex(teile[0].Oben.Wert));
    // Counted after the joining above, so points that came from touching intervals are included.
    if (m.Ohne.size() > 3) return std::nullopt;
    // Sorted by approximate value, so that powers of e fall in place among the rationals: e^1,
    // about 2.718, comes between 2 and 3.
    std::sort(m.Ohne.begin(), m.Ohne.end(),
              [](const TPunkt& a, const TPunkt& b) { return a.Naeherung() < b.Naeherung(); });
    for (const TPunkt& p : m.Ohne) {
        if (!p.EHoch) {
            dazu("x ≠ " + p.Wert.Text(), "x \\neq " + BruchLatex(p.Wert));
            continue;
        }
        const std::string q = p.Wert.Text();
        // Fractions and negative exponents need parentheses in plain text, as in e^(1/2) or
        // e^(-1); e^2 does without. In LaTeX the braces do that work.
        const bool klammer = !p.Wert.Ganz() || p.Wert.Vorzeichen() < 0;
        dazu("x ≠ e^" + (klammer ? "(" + q + ")" : q),
             "x \\neq \\mathrm{e}^{" + BruchLatex(p.Wert) + "}");
    }
    if (m.Pole) {
        // tan(a*x) has its poles at π/(2a) + k·π/a.
        TBruch erster = *m.Pole, abstand = *m.Pole;
        fmpq_inv(*abstand, *abstand);
        fmpq_div_2exp(*erster, *abstand, 1);
        std::string at, al, bt, bl;
        PiVielfaches(erster, at, al);
        PiVielfaches(abstand, bt, bl);
        dazu("x ≠ " + at + " + k·" + bt, "x \\neq " + al + " + k \\cdot " + bl);
        dazu("k ∈ ℤ", "k \\in \\mathbb{Z}");
    }
    return marke;
}

} // namespace

// Gives nothing both when a condition cannot be decided and when no real x satisfies them all.
// Anmelden comes before Sammeln because the first FLINT numbers are created there.
std::optional<TBereichsmarke> BereichBestimmen(const TWurzel* term, const std::string& variable) {
    flintfaden::Anmelden();
    std::vector<TBedingung> bedingungen;
    if (!Sammeln(term, variable, bedingungen)) return std::nullopt;
    TMenge m;
    // tan is kept out even when its argument is a polynomial, because its poles on the line are no
    // finite list of roots.
    auto polynomial = [&](const TBedingung& b) {
        return b.Art != 't' && Polynom(b.Term, variable, TKern::X).has_value();
    };
    // The intervals first, then the points, then the rest over the intervals' hull, and
    // tan's poles on what is left.
    for (int runde = 0; runde < 4; ++runde)
        for (const TBedingung& b : bedingungen) {
            // Each condition has its turn in exactly one round. For ln(x)+1/(x^2-1) round 0 cuts
            // the set to x > 0, and round 1 then leaves out 1 but not -1, which is no longer
            // inside: "x > 0, x ≠ 1".
            const bool dran = runde == 0   ? polynomial(b) && b.Art == '>'
                              : runde == 1 ? polynomial(b) && b.Art == 'u'
                              : runde == 2 ? !polynomial(b) && b.Art != 't'
                                           : b.Art == 't';
            if (dran && !Entscheiden(b, variable, m)) return std::nullopt;
            // Stops as soon as nothing is left; Huelle in the later rounds needs at least one
            // interval.
            if (m.Teile.empty()) return std::nullopt;
        }
    return Marke(std::move(m));
}
