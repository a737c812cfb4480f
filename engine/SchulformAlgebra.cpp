// The school form's polynomial algebra. A sum of products becomes a fraction of
// factored polynomials in kernels:
//
//  1. Kernels: every base that is not a sum with a whole exponent is a symbol; u^(p/q)
//     is the p-th power of the symbol u^(1/q), e^(k*u) the k-th power of e^u (for e and
//     positive numbers as base only, so that nothing undefined becomes defined the other
//     way round).
//  2. A product is its number times the powers of its kernels and of its sums, each sum
//     taken apart and factored over the integers.
//  3. A sum: the least power of each factor over all summands is taken out (a common
//     factor, or a common denominator), the rest multiplied out into one polynomial,
//     sin(u)^2 replaced by 1-cos(u)^2 or the other way round where that leaves fewer
//     terms, and the polynomial factored; its factors cancel against the denominator.
//     A factor leaves a denominator only where it stood in every summand's denominator:
//     the sum was undefined where it vanishes, so no point of the domain is lost.
//  4. Written back factored, with the numerator's sums or the whole numerator
//     multiplied out, with the denominator multiplied out, or spread over a denominator
//     of powers of kernels (2*x-2/x^3).
//
// Degrees, terms, exponents and coefficients are bounded before FLINT sees them, and
// FLINT's work is counted in steps; beyond a bound the algebra gives no form.
#include "SchulformAlgebra.h"

#include "Ausgabe.h"
#include "Flintfaden.h"
#include "Knotengrenze.h"

#include <flint/fmpq.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mpoly.h>
#include <flint/fmpz_mpoly_factor.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace schulform {
namespace {

inline constexpr slong MeisteKerne = 12;
inline constexpr slong HoechsterGesamtgrad = 40; // of a polynomial multiplied out
inline constexpr slong MeisteTerme = 600;        // of a polynomial multiplied out
inline constexpr slong FaktorGrad = 24;          // factored fully up to this degree
inline constexpr slong FaktorTerme = 120;
inline constexpr slong GroessterExponent = 64;

// The FLINT objects, each released by its owner.
class TKontext {
  public:
    TKontext() { fmpz_mpoly_ctx_init(k, MeisteKerne, ORD_LEX); }
    ~TKontext() { fmpz_mpoly_ctx_clear(k); }
    TKontext(const TKontext&) = delete;
    TKontext& operator=(const TKontext&) = delete;
    fmpz_mpoly_ctx_t k;
};

class TPoly {
  public:
    explicit TPoly(const TKontext& kontext) : k_(kontext.k) { fmpz_mpoly_init(p, k_); }
    TPoly(const TPoly& o) : k_(o.k_) {
        fmpz_mpoly_init(p, k_);
        fmpz_mpoly_set(p, o.p, k_);
    }
    TPoly& operator=(const TPoly& o) {
        fmpz_mpoly_set(p, o.p, k_);
        return *this;
    }
    ~TPoly() { fmpz_mpoly_clear(p, k_); }
    slong Laenge() const { return fmpz_mpoly_length(p, k_); }
    slong Grad() const { return fmpz_mpoly_total_degree_si(p, k_); }
    bool operator==(const TPoly& o) const { return fmpz_mpoly_equal(p, o.p, k_); }
    const fmpz_mpoly_ctx_struct* K() const { return k_; }
    fmpz_mpoly_t p;

  private:
    const fmpz_mpoly_ctx_struct* k_;
};

class TZahl {
  public:
    TZahl() { fmpq_init(q); }
    explicit TZahl(TBruch b) {
        fmpq_init(q);
        fmpq_set_si(q, b.z, static_cast<ulong>(b.n));
    }
    TZahl(const TZahl& o) {
        fmpq_init(q);
        fmpq_set(q, o.q);
    }
    TZahl& operator=(const TZahl& o) {
        fmpq_set(q, o.q);
        return *this;
    }
    ~TZahl() { fmpq_clear(q); }
    fmpq_t q;
};

// A whole number of FLINT's as a 64-bit one, or the algebra gives up.
std::int64_t Klein(const fmpz_t z) {
    if (!fmpz_fits_si(z)) throw TUeberlauf{};
    return fmpz_get_si(z);
}

TBruch AlsBruch(const fmpq_t q) {
    return Bruch(Klein(fmpq_numref(q)), Klein(fmpq_denref(q)));
}

// A fraction of polynomials: a number times powers of irreducible polynomials, whose
// leading coefficient is positive, a negative power standing under the fraction bar.
struct TRational {
    TZahl Zahl;
    std::vector<std::pair<TPoly, slong>> Faktoren;
    bool Null() const { return fmpq_is_zero(Zahl.q); }
};

// A kernel: the symbol Basis^Einheit.
struct TKern {
    TermZeiger Basis;
    TBruch Einheit;
    bool Variabel;
};

class TAlgebra {
  public:
    TAlgebra(const TZerlegen& zerlegen, const TBauen& bauen) : zerlegen_(zerlegen), bauen_(bauen) {}

    TRational Summe(const TSumme& s);
    std::vector<TSumme> Formen(const TRational& r);
    bool Gekuerzt() const { return gekuerzt_; }

  private:
    TRational Glied(const TGlied& g);
    void Malnehmen(TRational& r, const TPoly& p, slong e);
    void Malnehmen(TRational& r, const TRational& b, slong e);
    std::pair<slong, slong> Kern(const TFaktor& f);
    TPoly Potenz(const TPoly& p, slong e);
    TPoly Produkt(const TPoly& a, const TPoly& b);
    TPoly Pythagoras(const TPoly& p);
    slong Partner(std::size_t i, char art);
    TPoly Ersetzt(const TPoly& p, slong quadrat, slong anderer);
    void Faktorisieren(const TPoly& p, TRational& r, slong e);
    TSumme AlsSumme(const TPoly& p, TBruch zahl, const std::vector<TFaktor>& dazu);
    std::vector<TFaktor> Potenzen(const ulong* exponenten, slong mal);
    TFaktor SummenFaktor(const TPoly& p, slong e);
    TGlied GliedAus(TBruch zahl, const std::vector<std::pair<TPoly, slong>>& faktoren);
    bool Variabel(const TPoly& p);

    TKontext kontext_;
    std::vector<TKern> kerne_;
    bool gekuerzt_ = false;
    const TZerlegen& zerlegen_;
    const TBauen& bauen_;
};

TermZeiger Knoten(char art, TermZeiger sohn) {
    TermZeiger knoten(NeuerOperator(art, nullptr));
    knoten->Sohn = sohn.release();
    return knoten;
}

void Arbeit(slong terme) {
    knotengrenze::Arbeit(16 + 4 * static_cast<std::ptrdiff_t>(terme));
}

TPoly TAlgebra::Produkt(const TPoly& a, const TPoly& b) {
    if (a.Laenge() * b.Laenge() > 4 * MeisteTerme || a.Grad() + b.Grad() > HoechsterGesamtgrad)
        throw TUeberlauf{};
    Arbeit(a.Laenge() * b.Laenge());
    TPoly c(kontext_);
    fmpz_mpoly_mul(c.p, a.p, b.p, kontext_.k);
    if (c.Laenge() > MeisteTerme) throw TUeberlauf{};
    return c;
}

TPoly TAlgebra::Potenz(const TPoly& p, slong e) {
    TPoly c(kontext_);
    fmpz_mpoly_set_si(c.p, 1, kontext_.k);
    for (slong i = 0; i < e; ++i)
        c = Produkt(c, p);
    return c;
}

// The kernel of a factor and the power of it the factor is.
std::pair<slong, slong> TAlgebra::Kern(const TFaktor& f) {
    TermZeiger basis(KnotenKopieren(f.Basis.get()));
    TBruch einheit{1, f.Exponent.n};
    slong potenz = f.Exponent.z;
    const TWurzel* b = basis.get();
    if (b->Art == '^' && f.Exponent.Ganz() &&
        ((b->Sohn->Art == 'K' && b->Sohn->Wert == "e") ||
         (b->Sohn->Art == 'Z' && b->Sohn->Wert != "0" && b->Sohn->Wert != "1"))) {
        TSumme hoch = zerlegen_(b->Sohn->Bruder);
        if (hoch.size() == 1 && hoch[0].Zahl.Ganz() && hoch[0].Zahl.z != 1 &&
            !hoch[0].Faktoren.empty() && std::llabs(hoch[0].Zahl.z) <= GroessterExponent) {
            potenz = potenz * hoch[0].Zahl.z;
            TGlied rest{{1, 1}, {}};
            for (TFaktor& h : hoch[0].Faktoren)
                rest.Faktoren.push_back(
                    {TermZeiger(KnotenKopieren(h.Basis.get())), h.Exponent, h.Variabel});
            // e^(k*u) as (e^u)^k: the exponent u is one product, built as the school
            // form builds a product of one summand.
            TSumme produkt;
            produkt.push_back(std::move(rest));
            TermZeiger u = bauen_(std::move(produkt));
            TermZeiger neu(NeuerOperator('^', nullptr));
            neu->Sohn = KnotenKopieren(b->Sohn);
            neu->Sohn->Bruder = u.release();
            basis = std::move(neu);
        }
    }
    for (std::size_t i = 0; i < kerne_.size(); ++i)
        if (kerne_[i].Einheit == einheit &&
            Abdruck(kerne_[i].Basis.get()) == Abdruck(basis.get()) &&
            TermeGleich(kerne_[i].Basis.get(), basis.get()))
            return {static_cast<slong>(i), potenz};
    if (static_cast<slong>(kerne_.size()) == MeisteKerne) throw TUeberlauf{};
    kerne_.push_back({std::move(basis), einheit, f.Variabel});
    return {static_cast<slong>(kerne_.size() - 1), potenz};
}

void TAlgebra::Malnehmen(TRational& r, const TPoly& p, slong e) {
    if (e == 0) return;
    for (auto& [q, k] : r.Faktoren)
        if (q == p) {
            gekuerzt_ = gekuerzt_ || (k < 0 && e > 0) || (k > 0 && e < 0);
            k += e;
            if (k == 0) {
                std::swap(q, r.Faktoren.back().first);
                std::swap(k, r.Faktoren.back().second);
                r.Faktoren.pop_back();
            }
            return;
        }
    r.Faktoren.push_back({p, e});
}

void TAlgebra::Malnehmen(TRational& r, const TRational& b, slong e) {
    if (b.Null()) {
        if (e < 0) throw TUeberlauf{};
        fmpq_zero(r.Zahl.q);
        return;
    }
    TZahl z;
    fmpq_pow_si(z.q, b.Zahl.q, e);
    fmpq_mul(r.Zahl.q, r.Zahl.q, z.q);
    for (const auto& [q, k] : b.Faktoren) {
        if (std::llabs(k * e) > GroessterExponent) throw TUeberlauf{};
        Malnehmen(r, q, k * e);
    }
}

TRational TAlgebra::Glied(const TGlied& g) {
    TRational r{TZahl(g.Zahl), {}};
    for (const TFaktor& f : g.Faktoren) {
        knotengrenze::Arbeit(kosten::Faktor);
        if (std::llabs(f.Exponent.z) > GroessterExponent) throw TUeberlauf{};
        if (f.Basis->Art == '+' && f.Exponent.Ganz()) {
            Malnehmen(r, Summe(zerlegen_(f.Basis.get())), f.Exponent.z);
        } else {
            auto [kern, potenz] = Kern(f);
            TPoly p(kontext_);
            fmpz_mpoly_gen(p.p, kern, kontext_.k);
            Malnehmen(r, p, potenz);
        }
    }
    return r;
}

// p with Kern quadrat^2 replaced by 1 - Kern anderer^2: sin(u)^2 by 1-cos(u)^2.
TPoly TAlgebra::Ersetzt(const TPoly& p, slong quadrat, slong anderer) {
    TPoly eins(kontext_), ersatz(kontext_), summe(kontext_);
    fmpz_mpoly_set_si(eins.p, 1, kontext_.k);
    fmpz_mpoly_gen(ersatz.p, anderer, kontext_.k);
    ersatz = Produkt(ersatz, ersatz);
    fmpz_mpoly_sub(ersatz.p, eins.p, ersatz.p, kontext_.k);
    std::vector<ulong> exponenten(MeisteKerne);
    fmpz_t c;
    fmpz_init(c);
    for (slong i = 0; i < p.Laenge(); ++i) {
        fmpz_mpoly_get_term_exp_ui(exponenten.data(), p.p, i, kontext_.k);
        fmpz_mpoly_get_term_coeff_fmpz(c, p.p, i, kontext_.k);
        const slong m = static_cast<slong>(exponenten[quadrat] / 2);
        exponenten[quadrat] %= 2;
        TPoly term(kontext_);
        fmpz_mpoly_push_term_fmpz_ui(term.p, c, exponenten.data(), kontext_.k);
        term = Produkt(term, Potenz(ersatz, m));
        fmpz_mpoly_add(summe.p, summe.p, term.p, kontext_.k);
    }
    fmpz_clear(c);
    return summe;
}

// The kernel of the function `art` at the argument of kernel i: cos(u) for sin(u).
slong TAlgebra::Partner(std::size_t i, char art) {
    TFaktor f{
        Knoten(art, TermZeiger(KnotenKopieren(kerne_[i].Basis->Sohn))), {1, 1}, kerne_[i].Variabel};
    return Kern(f).first;
}

// sin(u)^2+cos(u)^2 = 1, applied where it leaves fewer terms (1/cos(x)^2-1 is
// sin(x)^2/cos(x)^2).
TPoly TAlgebra::Pythagoras(const TPoly& p) {
    TPoly bestes = p;
    for (std::size_t i = 0; i < kerne_.size(); ++i) {
        const char art = kerne_[i].Basis->Art;
        if ((art != 'S' && art != 'C') || !(kerne_[i].Einheit == TBruch{1, 1}) ||
            fmpz_mpoly_degree_si(p.p, static_cast<slong>(i), kontext_.k) < 2)
            continue;
        const slong anderer = Partner(i, art == 'S' ? 'C' : 'S');
        TPoly neu = Ersetzt(p, static_cast<slong>(i), anderer);
        if (neu.Laenge() < bestes.Laenge()) bestes = neu;
    }
    return bestes;
}

// The factors of p, to the power e, into r: fully within the bounds, else its
// content and the rest as one factor.
void TAlgebra::Faktorisieren(const TPoly& p, TRational& r, slong e) {
    Arbeit(p.Laenge() * std::max<slong>(1, p.Grad()) * 8);
    fmpz_mpoly_factor_t f;
    fmpz_mpoly_factor_init(f, kontext_.k);
    const bool ganz = p.Grad() <= FaktorGrad && p.Laenge() <= FaktorTerme
                          ? fmpz_mpoly_factor(f, p.p, kontext_.k)
                          : fmpz_mpoly_factor_squarefree(f, p.p, kontext_.k);
    if (!ganz || !fmpz_is_one(f->constant_den)) {
        fmpz_mpoly_factor_clear(f, kontext_.k);
        throw TUeberlauf{};
    }
    TZahl z;
    fmpq_set_fmpz_frac(z.q, f->constant, f->constant_den);
    fmpq_pow_si(z.q, z.q, e);
    fmpq_mul(r.Zahl.q, r.Zahl.q, z.q);
    for (slong i = 0; i < f->num; ++i) {
        TPoly q(kontext_);
        fmpz_mpoly_set(q.p, f->poly + i, kontext_.k);
        const slong k = fmpz_get_si(f->exp + i);
        Malnehmen(r, q, k * e);
    }
    fmpz_mpoly_factor_clear(f, kontext_.k);
}

TRational TAlgebra::Summe(const TSumme& s) {
    std::vector<TRational> glieder;
    for (const TGlied& g : s) {
        TRational r = Glied(g);
        if (!r.Null()) glieder.push_back(std::move(r));
    }
    if (glieder.empty()) return TRational{};
    if (glieder.size() == 1) return std::move(glieder[0]);
    // The least power of each factor over all summands, 0 where it is missing.
    std::vector<std::pair<TPoly, slong>> aussen;
    for (const TRational& g : glieder)
        for (const auto& faktor : g.Faktoren) {
            const TPoly& q = faktor.first;
            if (std::none_of(aussen.begin(), aussen.end(),
                             [&](const auto& a) { return a.first == q; }))
                aussen.push_back({q, 0});
        }
    for (auto& [q, m] : aussen) {
        m = PTRDIFF_MAX;
        for (const TRational& g : glieder) {
            slong k = 0;
            for (const auto& [p, e] : g.Faktoren)
                if (p == q) k = e;
            m = std::min(m, k);
        }
    }
    fmpz_t nenner;
    fmpz_init_set_ui(nenner, 1);
    for (const TRational& g : glieder)
        fmpz_lcm(nenner, nenner, fmpq_denref(g.Zahl.q));
    TPoly innen(kontext_);
    fmpz_t c;
    fmpz_init(c);
    for (const TRational& g : glieder) {
        TPoly term(kontext_);
        fmpz_divexact(c, nenner, fmpq_denref(g.Zahl.q));
        fmpz_mul(c, c, fmpq_numref(g.Zahl.q));
        fmpz_mpoly_set_fmpz(term.p, c, kontext_.k);
        for (const auto& [q, m] : aussen) {
            slong k = 0;
            for (const auto& [p, e] : g.Faktoren)
                if (p == q) k = e;
            term = Produkt(term, Potenz(q, k - m));
        }
        fmpz_mpoly_add(innen.p, innen.p, term.p, kontext_.k);
    }
    fmpz_clear(c);
    TRational r;
    fmpq_one(r.Zahl.q);
    fmpq_div_fmpz(r.Zahl.q, r.Zahl.q, nenner);
    fmpz_clear(nenner);
    innen = Pythagoras(innen);
    if (fmpz_mpoly_is_zero(innen.p, kontext_.k)) return TRational{};
    for (const auto& [q, m] : aussen)
        Malnehmen(r, q, m);
    Faktorisieren(innen, r, 1);
    return r;
}

bool TAlgebra::Variabel(const TPoly& p) {
    for (std::size_t i = 0; i < kerne_.size(); ++i)
        if (kerne_[i].Variabel && fmpz_mpoly_degree_si(p.p, static_cast<slong>(i), kontext_.k) > 0)
            return true;
    return false;
}

// Factors of one base merged: x*x^(1/2) is x^(3/2).
void Zusammenfassen(std::vector<TFaktor>& faktoren) {
    std::vector<TFaktor> neu;
    for (TFaktor& f : faktoren) {
        auto gleich = std::find_if(neu.begin(), neu.end(), [&](const TFaktor& n) {
            return Abdruck(n.Basis.get()) == Abdruck(f.Basis.get()) &&
                   TermeGleich(n.Basis.get(), f.Basis.get());
        });
        if (gleich == neu.end())
            neu.push_back(std::move(f));
        else
            gleich->Exponent = gleich->Exponent + f.Exponent;
    }
    std::erase_if(neu, [](const TFaktor& f) { return f.Exponent.z == 0; });
    faktoren = std::move(neu);
}

std::vector<TFaktor> TAlgebra::Potenzen(const ulong* exponenten, slong mal) {
    std::vector<TFaktor> faktoren;
    for (std::size_t i = 0; i < kerne_.size(); ++i)
        if (exponenten[i] > 0) {
            const TKern& k = kerne_[i];
            faktoren.push_back(
                {TermZeiger(KnotenKopieren(k.Basis.get())),
                 k.Einheit * TBruch{static_cast<std::int64_t>(exponenten[i]) * mal, 1},
                 k.Variabel});
        }
    return faktoren;
}

TSumme TAlgebra::AlsSumme(const TPoly& p, TBruch zahl, const std::vector<TFaktor>& dazu) {
    TSumme s;
    std::vector<ulong> exponenten(MeisteKerne);
    fmpz_t c;
    fmpz_init(c);
    for (slong i = 0; i < p.Laenge(); ++i) {
        knotengrenze::Arbeit(kosten::Glied);
        fmpz_mpoly_get_term_exp_ui(exponenten.data(), p.p, i, kontext_.k);
        fmpz_mpoly_get_term_coeff_fmpz(c, p.p, i, kontext_.k);
        if (!fmpz_fits_si(c)) {
            fmpz_clear(c);
            throw TUeberlauf{};
        }
        TGlied g{TBruch{fmpz_get_si(c), 1} * zahl, Potenzen(exponenten.data(), 1)};
        for (const TFaktor& f : dazu)
            g.Faktoren.push_back(
                {TermZeiger(KnotenKopieren(f.Basis.get())), f.Exponent, f.Variabel});
        Zusammenfassen(g.Faktoren);
        s.push_back(std::move(g));
    }
    fmpz_clear(c);
    return s;
}

TFaktor TAlgebra::SummenFaktor(const TPoly& p, slong e) {
    return {bauen_(AlsSumme(p, {1, 1}, {})), {e, 1}, Variabel(p)};
}

// The number times the factors, a factor of one term as the powers of its kernels.
TGlied TAlgebra::GliedAus(TBruch zahl, const std::vector<std::pair<TPoly, slong>>& faktoren) {
    TGlied g{zahl, {}};
    std::vector<ulong> exponenten(MeisteKerne);
    for (const auto& [q, e] : faktoren) {
        if (q.Laenge() == 1) {
            fmpz_mpoly_get_term_exp_ui(exponenten.data(), q.p, 0, kontext_.k);
            fmpz_t c;
            fmpz_init(c);
            fmpz_mpoly_get_term_coeff_fmpz(c, q.p, 0, kontext_.k);
            const bool eins = fmpz_is_one(c);
            fmpz_clear(c);
            if (eins) {
                for (TFaktor& f : Potenzen(exponenten.data(), e))
                    g.Faktoren.push_back(std::move(f));
                continue;
            }
        }
        g.Faktoren.push_back(SummenFaktor(q, e));
    }
    Zusammenfassen(g.Faktoren);
    return g;
}

std::vector<TSumme> TAlgebra::Formen(const TRational& r) {
    std::vector<TSumme> formen;
    if (r.Null()) {
        formen.emplace_back();
        return formen;
    }
    const TBruch zahl = AlsBruch(r.Zahl.q);
    using TListe = std::vector<std::pair<TPoly, slong>>;
    TListe oben, unten, obenSummen, obenEinzeln, untenSummen, untenEinzeln;
    for (const auto& [q, e] : r.Faktoren) {
        (e > 0 ? oben : unten).push_back({q, e});
        if (e > 0)
            (q.Laenge() > 1 ? obenSummen : obenEinzeln).push_back({q, e});
        else
            (q.Laenge() > 1 ? untenSummen : untenEinzeln).push_back({q, e});
    }
    auto produkt = [&](const TListe& liste, slong vorzeichen) {
        TPoly p(kontext_);
        fmpz_mpoly_set_si(p.p, 1, kontext_.k);
        for (const auto& [q, e] : liste)
            p = Produkt(p, Potenz(q, vorzeichen * e));
        return p;
    };
    auto anhaengen = [](TListe a, const TListe& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    auto versuchen = [&](auto&& bilden) {
        try {
            TSumme s;
            s.push_back(bilden());
            formen.push_back(std::move(s));
        } catch (const TUeberlauf&) {
            // beyond the bounds: this form is left out
        }
    };
    // Factored; the numerator's sums multiplied out; the denominator's.
    versuchen([&] { return GliedAus(zahl, r.Faktoren); });
    if (!obenSummen.empty())
        versuchen([&] {
            return GliedAus(
                zahl, anhaengen(anhaengen({{produkt(obenSummen, 1), 1}}, obenEinzeln), unten));
        });
    if (!untenSummen.empty())
        versuchen([&] {
            return GliedAus(
                zahl, anhaengen(anhaengen({{produkt(untenSummen, -1), -1}}, oben), untenEinzeln));
        });
    // The whole numerator multiplied out, with its number: over a denominator of powers
    // of kernels spread into summands, else over the denominator.
    try {
        TPoly zaehler = produkt(oben, 1);
        fmpz_mpoly_scalar_mul_si(zaehler.p, zaehler.p, zahl.z, kontext_.k);
        const TBruch nenner{1, zahl.n};
        if (untenSummen.empty()) {
            std::vector<TFaktor> dazu;
            for (const auto& [q, e] : untenEinzeln)
                for (TFaktor& f : GliedAus({1, 1}, {{q, e}}).Faktoren)
                    dazu.push_back(std::move(f));
            formen.push_back(AlsSumme(zaehler, nenner, dazu));
        } else {
            TGlied g = GliedAus(nenner, unten);
            g.Faktoren.push_back(SummenFaktor(zaehler, 1));
            TSumme s;
            s.push_back(std::move(g));
            formen.push_back(std::move(s));
        }
    } catch (const TUeberlauf&) {
        // beyond the bounds: this form is left out
    }
    return formen;
}

} // namespace

TAlgebraFormen AlgebraFormen(const TSumme& s, const TZerlegen& zerlegen, const TBauen& bauen) {
    flintfaden::Anmelden();
    TAlgebra algebra(zerlegen, bauen);
    try {
        TAlgebraFormen formen{algebra.Formen(algebra.Summe(s)), false};
        formen.Gekuerzt = algebra.Gekuerzt();
        return formen;
    } catch (const TUeberlauf&) {
        return {};
    }
}

namespace {

TSumme Kopie(const TSumme& s) {
    TSumme kopie;
    for (const TGlied& g : s) {
        TGlied neu{g.Zahl, {}};
        for (const TFaktor& f : g.Faktoren)
            neu.Faktoren.push_back(
                {TermZeiger(KnotenKopieren(f.Basis.get())), f.Exponent, f.Variabel, f.Polynom});
        kopie.push_back(std::move(neu));
    }
    return kopie;
}

std::size_t Laenge(const TSumme& s, const TBauen& bauen) {
    return TermAlsText(bauen(Kopie(s)).get()).size();
}

} // namespace

std::optional<TSumme> KuerzesteForm(const TSumme& s, const TZerlegen& zerlegen,
                                    const TBauen& bauen) {
    if (s.size() > AlgebraGlieder) return std::nullopt;
    std::size_t knoten = 0;
    for (const TGlied& g : s)
        for (const TFaktor& f : g.Faktoren)
            knoten += Knotenzahl(f.Basis.get(), AlgebraKnoten);
    if (knoten > AlgebraKnoten) return std::nullopt;
    TAlgebraFormen formen = AlgebraFormen(s, zerlegen, bauen);
    if (formen.Formen.empty()) return std::nullopt;
    std::size_t kuerzeste = formen.Gekuerzt ? SIZE_MAX : Laenge(s, bauen);
    std::optional<std::size_t> beste;
    for (std::size_t i = 0; i < formen.Formen.size(); ++i) {
        const std::size_t l = Laenge(formen.Formen[i], bauen);
        if (l < kuerzeste) kuerzeste = l, beste = i;
    }
    if (!beste) return std::nullopt;
    return std::move(formen.Formen[*beste]);
}

} // namespace schulform
