// The solver's walk over term = 0: a fraction of polynomials goes to the polynomial
// methods (LoesenPolynom.cpp); a product to the Satz vom Nullprodukt; a quotient to Bruch
// gleich null; ln(u), e^u, sin, cos and tan of u with a number beside them to their rules;
// a polynomial in e^x to the Substitution z = e^x; the rest to the numeric search.
// Every candidate is checked at the end: where the term is undefined it is dropped.
#include "LoesenIntern.h"

#include "Ausgabe.h"
#include "Flintfaden.h"
#include "Funktionen.h"
#include "Genauwert.h"
#include "Knotengrenze.h"
#include "Wert.h"

#include <algorithm>
#include <cmath>

namespace loesen {
namespace {

// Every rule that hands a smaller equation back to Loese passes tiefe + 1. Past this bound the
// term is not given up but goes to the numeric search as it stands.
constexpr int HoechsteTiefe = 64;

// JederKnoten is asked whether every node is something other than the symbol x; the negation turns
// that into "x occurs somewhere". The bare symbol x counts too, not just terms around it.
bool HatVariable(const TWurzel* t, const std::string& x) {
    return !JederKnoten(t, [&](const TWurzel* k) { return !(k->Art == 'K' && k->Wert == x); });
}

// Looks at the base alone, so the exponent can be anything. Funktion and Potenz rely on this to
// treat e^u before they look at u.
bool IstEHoch(const TWurzel* t) {
    return t->Art == '^' && t->Sohn->Art == 'K' && t->Sohn->Wert == "e";
}

// A number term's value: exact when it is rational, and at the solver's precision.
struct TZahlwert {
    // Empty once an irrational number has entered the value; then W alone holds it, and results
    // are written as decimals. Where Q is set, W is the same number rounded.
    std::optional<mpq_class> Q;
    TMpfr W;
};

TZahlwert Rational(const mpq_class& q) {
    TZahlwert z;
    z.Q = q;
    mpfr_set_q(z.W.z, q.get_mpq_t(), MPFR_RNDN);
    return z;
}

// Two exact zeros are compared exactly. Otherwise the difference must vanish or lie about 180 bits
// below a: for a = 3 (exponent 2) its exponent must be less than -178. The max with 0 makes the
// bound absolute for values below 1. A difference of exactly zero is caught first, since zero has
// no exponent to compare.
bool Gleich(const TNullstelle& a, const TNullstelle& b) {
    if (a.Zahl && b.Zahl) return *a.Zahl == *b.Zahl;
    TMpfr d;
    mpfr_sub(d.z, a.Wert.z, b.Wert.z, MPFR_RNDN);
    return mpfr_zero_p(d.z) ||
           mpfr_get_exp(d.z) < std::max<mpfr_exp_t>(mpfr_get_exp(a.Wert.z), 0) - 180;
}

// One object solves one equation. The methods take a subterm t and treat t = 0; they write steps
// as they go and collect zeros in kandidaten_ without knowing whether the whole term is defined
// there. Nennerbedingungen has to run before Loese, and Abschluss after it, since only Abschluss
// turns candidates into solutions. Term, variable, wishes and result are held by reference and
// must outlive the object.
class TLoeser {
  public:
    TLoeser(const TWurzel* term, const std::string& x, const TLoesenWunsch& wunsch, TLoesung& aus)
        : term_(term), x_(x), wunsch_(wunsch), aus_(aus), schritte_(aus.Schritte) {}

    // Picks the first method that fits, from the most exact to the least: no variable, a fraction
    // of polynomials, then the shape of the root node. In x*e^x the product is split, x is solved
    // as a polynomial and e^x in Potenz. Each call ends in candidates, in a step that says why
    // there are none, or in the numeric search.
    void Loese(const TWurzel* t, int tiefe) {
        knotengrenze::Arbeit(16);
        if (tiefe > HoechsteTiefe) return Numerisch(t);
        if (!HatVariable(t, x_)) return Konstant(t);
        if (std::optional<TPolynomBruch> f = AlsPolynomBruch(t, x_)) return PolynomBruch(t, *f);
        switch (t->Art) {
        // -u is zero exactly where u is, so the sign is dropped without a step.
        case 'N': return Loese(t->Sohn, tiefe + 1);
        case '*': return Nullprodukt(t, tiefe);
        case '/': return Bruch(t, tiefe);
        case '^': return Potenz(t, tiefe);
        case '+':
            // Each of these returns true when it has settled the equation, also when the outcome
            // is "no solution"; false passes the sum on to the next. Ausklammern comes first
            // because it leaves two simpler equations, each of which goes through Loese again.
            if (Ausklammern(t, tiefe)) return;
            if (Substitution(t)) return;
            if (MitZahl(t, tiefe)) return;
            if (SinusKosinus(t)) return;
            return Numerisch(t);
        default:
            // The node is itself the function, so the equation is F(u) = 0 and the value handed
            // over is the exact 0.
            if (Funktion(t, TZahlwert{mpq_class(0), TMpfr()}, tiefe)) return;
            return Numerisch(t);
        }
    }

    void Abschluss();

    // The zeros of every denominator of the term that is a polynomial, where it is not
    // defined: conditions, and candidates dropped.
    void Nennerbedingungen() {
        std::vector<const TWurzel*> nenner;
        JederKnoten(term_, [&](const TWurzel* k) {
            // A divisor without the variable cannot exclude a value of x, so it is left out.
            if (k->Art == '/' && HatVariable(k->Sohn->Bruder, x_))
                nenner.push_back(k->Sohn->Bruder);
            // A power with a negated number as exponent divides by its base: (x-1)^(-2) is
            // undefined at x = 1 just as 1/(x-1) is.
            if (k->Art == '^' && IstZahlTerm(k->Sohn->Bruder) && k->Sohn->Bruder->Art == 'N' &&
                HatVariable(k->Sohn, x_))
                nenner.push_back(k->Sohn);
            return true;
        });
        for (const TWurzel* n : nenner) {
            const std::optional<TPolynomBruch> f = AlsPolynomBruch(n, x_);
            // A denominator that is no fraction of polynomials, such as ln(x), gives no condition
            // here. A candidate at its zero is left to the finiteness test in Abschluss.
            if (!f || f->Zaehler.Grad() <= 0) continue;
            // The denominators' zeros are found with the same polynomial methods as the solutions,
            // but their steps and their range flag go into throwaway objects, so that the
            // learner's solution does not show them.
            std::vector<TLoesungsschritt> still;
            TSchritte stillSchritte(still);
            bool imBereich = false;
            for (TNullstelle& w :
                 PolynomLoesen(f->Zaehler, x_, stillSchritte, wunsch_, imBereich)) {
                Bedingung(x_ + " ≠ " +
                          (w.Naeherung ? Dezimal(w.Wert, wunsch_.Stellen) : w.AlsText()));
                // Moved only after the condition's text has been built from it. Abschluss compares
                // the candidates with this list.
                ausgeschlossen_.push_back(std::move(w));
            }
        }
    }

  private:
    std::string Text(const TWurzel* t) { return TermAlsText(t); }

    // Without the variable the equation holds for every x or for none. Only a value of exactly
    // zero counts as "every"; no candidates arise in either case.
    void Konstant(const TWurzel* t) {
        const TZahlwert c = Wert(t);
        if (mpfr_zero_p(c.W.z)) {
            schritte_("Allgemeingültig", Text(t) + " = 0 gilt für jedes " + x_);
            aus_.AlleZahlen = true;
        } else {
            schritte_("Widerspruch", Text(t) + " = 0 gilt für kein " + x_);
        }
    }

    // Precondition: t does not contain the variable. A rational value is read from the numerator's
    // constant coefficient alone, which relies on AlsPolynomBruch scaling a constant denominator
    // to 1.
    TZahlwert Wert(const TWurzel* t) {
        if (std::optional<TPolynomBruch> f = AlsPolynomBruch(t, x_);
            f && f->Zaehler.Grad() <= 0 && f->Nenner.Grad() == 0)
            return Rational(f->Zaehler.Koeffizient(0));
        TZahlwert z;
        const TWertProgramm p = WertProgramm(t, x_);
        knotengrenze::Arbeit(static_cast<std::ptrdiff_t>(4 * p.Schritte.size()));
        TGenauAuswertung g(p, Genau);
        // The term does not contain the variable, so the 0 put in for it does not affect the
        // result. Q stays empty here, which marks the value as not known to be rational.
        const TLangzahl w = g.Werte(TLangzahl(0), TParameter{}).w;
        mpfr_set(z.W.z, w.Roh(), MPFR_RNDN);
        return z;
    }

    void Kandidat(TNullstelle n) { kandidaten_.push_back(std::move(n)); }

    // Solves numerator = 0. The denominator may have been cancelled: (x-1)^2/(x-1) becomes x-1
    // with the zero 1, where the original term is undefined. That candidate still goes into the
    // list, and Abschluss drops it because Nennerbedingungen has recorded 1.
    void PolynomBruch(const TWurzel* t, const TPolynomBruch& f) {
        if (f.Zaehler.Null()) {
            schritte_("Allgemeingültig",
                      Text(t) + " = 0 gilt für jedes " + x_ + ", für das der Term definiert ist");
            aus_.AlleZahlen = true;
            return;
        }
        // The step is also written when t is no quotient but a denominator with zeros was found
        // somewhere in the whole term, as in 1/x+1.
        if (t->Art == '/' || !ausgeschlossen_.empty()) {
            const bool gekuerzt = f.Nenner.Grad() == 0;
            schritte_("Bruch gleich null",
                      "Zähler gleich null, Nenner ungleich null: " + PolynomText(f.Zaehler, x_) +
                          " = 0" +
                          (gekuerzt ? " (nach dem Kürzen)"
                                    : " und " + PolynomText(f.Nenner, x_) + " ≠ 0"));
        }
        if (f.Zaehler.Grad() == 0) {
            schritte_("Widerspruch", PolynomText(f.Zaehler, x_) + " = 0 gilt für kein " + x_);
            return;
        }
        // multiplied out, such a polynomial loses its digits in long double: the term
        // itself is searched
        if (f.Zaehler.Grad() > HoechsterArbGrad) return Numerisch(t);
        for (TNullstelle& n : PolynomLoesen(f.Zaehler, x_, schritte_, wunsch_, aus_.NurImBereich)) {
            // An exact zero at which the fraction has no exact value is skipped without a step. A
            // zero without Zahl passes on and is judged in Abschluss.
            if (f.Nenner.Grad() > 0 && n.Zahl && !ExaktWert(f, *n.Zahl)) continue;
            Kandidat(std::move(n));
        }
    }

    void Bedingung(std::string b) {
        // 1/x+2/x has two denominators with the same zero; comparing the texts keeps "x ≠ 0" once,
        // in the order of first occurrence.
        if (std::find(aus_.Bedingungen.begin(), aus_.Bedingungen.end(), b) ==
            aus_.Bedingungen.end())
            aus_.Bedingungen.push_back(std::move(b));
    }

    // Every factor with the variable is solved on its own, and their zeros are only candidates:
    // x*ln(x) gives 0 from x and 1 from ln(x), and Abschluss drops 0, where ln is undefined.
    void Nullprodukt(const TWurzel* t, int tiefe) {
        std::string faktoren;
        for (const TWurzel* s = t->Sohn; s; s = s->Bruder)
            if (HatVariable(s, x_))
                faktoren += (faktoren.empty() ? "" : " oder ") + Text(s) + " = 0";
        schritte_("Satz vom Nullprodukt", Text(t) + " = 0 ⇔ " + faktoren);
        for (const TWurzel* s = t->Sohn; s; s = s->Bruder)
            if (HatVariable(s, x_)) Loese(s, tiefe + 1);
    }

    // Only the numerator is solved. The condition on the denominator is not used here: its zeros
    // come from Nennerbedingungen where it is a polynomial, and from the finiteness test in
    // Abschluss otherwise.
    void Bruch(const TWurzel* t, int tiefe) {
        const TWurzel* z = t->Sohn;
        const TWurzel* n = z->Bruder;
        schritte_("Bruch gleich null", "Zähler gleich null, Nenner ungleich null: " + Text(z) +
                                           " = 0 und " + Text(n) + " ≠ 0");
        Loese(z, tiefe + 1);
    }

    // The order of the cases matters: e^u is never zero whatever u is; next comes a variable in
    // the exponent, and only after that may the exponent be evaluated as a number.
    void Potenz(const TWurzel* t, int tiefe) {
        const TWurzel* basis = t->Sohn;
        const TWurzel* exponent = basis->Bruder;
        if (IstEHoch(t)) {
            schritte_("Satz vom Nullprodukt", Text(t) + " ≠ 0 für jedes " + x_ + ": keine Lösung");
            return;
        }
        if (HatVariable(exponent, x_)) {
            // 2^x is positive everywhere. The base is tested for the variable first because Wert
            // may only be called on a term without it. Anything else with the variable in the
            // exponent, such as x^x, is searched numerically.
            if (!HatVariable(basis, x_) && mpfr_sgn(Wert(basis).W.z) > 0) {
                schritte_("Potenz gleich null",
                          Text(t) + " > 0 für jedes " + x_ + ": keine Lösung");
                return;
            }
            return Numerisch(t);
        }
        // The exponent is free of the variable from here on. A positive one leaves basis = 0, as
        // ln(x)^2 = 0 leads to ln(x) = 0; zero or a negative one leaves no zeros.
        const TZahlwert n = Wert(exponent);
        if (mpfr_sgn(n.W.z) <= 0) {
            schritte_("Potenz gleich null", Text(t) + " ≠ 0 für jedes " + x_ + ": keine Lösung");
            return;
        }
        schritte_("Potenz gleich null", Text(t) + " = 0 ⇔ " + Text(basis) + " = 0");
        Loese(basis, tiefe + 1);
    }

    // The factors of a summand: the operands of a product, under a negation too.
    static const TWurzel* Faktoren(const TWurzel* summand) {
        if (summand->Art == 'N') summand = summand->Sohn;
        // For a summand that is a single factor the summand itself is returned, and its Bruder is
        // then the next summand, not another factor. A caller may follow Bruder only where the
        // summand is a product.
        return summand->Art == '*' ? summand->Sohn : summand;
    }
    // Compares whole operands: in x^2*e^x the factors are x^2 and e^x, and x is not found.
    static bool HatFaktor(const TWurzel* summand, const TWurzel* f) {
        const TWurzel* s = summand->Art == 'N' ? summand->Sohn : summand;
        if (s->Art != '*') return TermeGleich(s, f);
        for (const TWurzel* k = s->Sohn; k; k = k->Bruder)
            if (TermeGleich(k, f)) return true;
        return false;
    }
    // The summand with one factor f taken out; the caller owns the copy.
    static TermZeiger OhneFaktor(const TWurzel* summand, const TWurzel* f) {
        // Expects f to be a factor of the summand, as HatFaktor has established. A sign stays
        // outside: -(x*e^x) without e^x becomes -x. A summand that is no product is f itself and
        // leaves 1.
        if (summand->Art == 'N') return Verknuepft('N', OhneFaktor(summand->Sohn, f));
        if (summand->Art != '*') return TermZeiger(NeueZahl("1"));
        TermZeiger produkt(NeuerOperator('*', nullptr));
        TWurzel** ende = &produkt->Sohn;
        bool weg = false;
        std::size_t anzahl = 0;
        for (const TWurzel* k = summand->Sohn; k; k = k->Bruder) {
            // Only the first match is left out, so e^x*e^x without e^x keeps one e^x.
            if (!weg && TermeGleich(k, f)) {
                weg = true;
                continue;
            }
            *ende = KnotenKopieren(k);
            ende = &(*ende)->Bruder;
            ++anzahl;
        }
        // A product of one operand is not a proper term, so the remaining factor takes the product
        // node's place.
        if (anzahl == 1) SohnHochziehen(produkt.get());
        return produkt;
    }

    // A factor with the variable common to every summand, taken out: e^x+x*e^x =
    // e^x*(1+x).
    bool Ausklammern(const TWurzel* t, int tiefe) {
        // Tries the first summand's factors in turn and takes the first one that holds the
        // variable and occurs in every other summand. Only one is taken out per call; a second
        // common factor is found when the rest goes through Loese. For e^x+x*e^x the factor is e^x
        // and the rest 1+x, which gives -1.
        const TWurzel* erster = t->Sohn;
        const TWurzel* gemeinsam = nullptr;
        // Steps on only when the first summand is a product, bare or under a negation. Otherwise
        // f->Bruder would be the second summand, taken for a factor.
        for (const TWurzel* f = Faktoren(erster); f && !gemeinsam;
             f = erster->Art == '*' || (erster->Art == 'N' && erster->Sohn->Art == '*') ? f->Bruder
                                                                                        : nullptr) {
            if (!HatVariable(f, x_)) continue;
            bool ueberall = true;
            for (const TWurzel* s = erster->Bruder; s && ueberall; s = s->Bruder)
                ueberall = HatFaktor(s, f);
            if (ueberall) gemeinsam = f;
        }
        if (!gemeinsam) return false;
        TermZeiger rest(NeuerOperator('+', nullptr));
        TWurzel** ende = &rest->Sohn;
        // Builds the rest from copies, so t stays unchanged. release passes each copy to the chain
        // of operands that rest owns.
        for (const TWurzel* s = t->Sohn; s; s = s->Bruder) {
            knotengrenze::Arbeit(4);
            *ende = OhneFaktor(s, gemeinsam).release();
            ende = &(*ende)->Bruder;
        }
        const std::string g = Text(gemeinsam);
        const std::string r = Text(rest.get());
        schritte_("Ausklammern", Text(t) + " = " + g + "*(" + r + ")");
        schritte_("Satz vom Nullprodukt", g + " = 0 oder " + r + " = 0");
        // gemeinsam still points into t, while rest is a term of its own that has to live until
        // both calls are done.
        Loese(gemeinsam, tiefe + 1);
        Loese(rest.get(), tiefe + 1);
        return true;
    }

    // A polynomial in z = e^x.
    bool Substitution(const TWurzel* t) {
        // Fails when x also occurs outside e^x, as in x+e^x, which is left to the later methods.
        const std::optional<TPolynomBruch> f = AlsPolynomBruch(t, x_, TUnbekannte::EHochX);
        if (!f) return false;
        // the denominator a power of z, which is never 0
        for (slong i = 0; i < f->Nenner.Grad(); ++i)
            if (f->Nenner.Koeffizient(i) != 0) return false;
        if (f->Zaehler.Grad() < 1) {
            // the powers of e^x cancel
            aus_.AlleZahlen = f->Zaehler.Null();
            schritte_(aus_.AlleZahlen ? "Allgemeingültig" : "Widerspruch",
                      Text(t) + " = " + PolynomText(f->Zaehler, "z") + " = 0 gilt für " +
                          (aus_.AlleZahlen ? "jedes " : "kein ") + x_);
            return true;
        }
        TPolynom p = f->Zaehler;
        const std::string ex = "e^" + x_;
        schritte_("Substitution",
                  "z = " + ex + " > 0: " + Text(t) + " = 0 wird " + PolynomText(p, "z") + " = 0");
        // Solves for z first and then goes back: z^2-z-2 has the zeros 2 and -1, and only 2 leads
        // to a solution, ln(2), since e^x is positive.
        for (TNullstelle& z : PolynomLoesen(p, "z", schritte_, wunsch_, aus_.NurImBereich)) {
            const std::string zt = z.Naeherung ? Dezimal(z.Wert, wunsch_.Stellen) : z.AlsText();
            if (mpfr_sgn(z.Wert.z) <= 0) {
                schritte_("Rücksubstitution", ex + " = " + zt + " ≤ 0: keine Lösung");
                continue;
            }
            TNullstelle n;
            n.Verfahren = "Substitution";
            // The multiplicity carries over unchanged, because z = e^x is strictly increasing with
            // a derivative that is never 0.
            n.Vielfachheit = z.Vielfachheit;
            n.Naeherung = z.Naeherung;
            mpfr_log(n.Wert.z, z.Wert.z, MPFR_RNDN);
            // ln(1) is given as the exact number 0. Another exact z gets a text such as ln(2), and
            // an approximate one gets no text, since it is printed as a decimal from its value.
            if (z.Zahl && *z.Zahl == TExakt(1L)) {
                n.Zahl = TExakt(0L);
            } else if (!z.Naeherung) {
                n.Text = "ln(" + zt + ")";
                n.Latex = "\\ln\\left(" + z.AlsLatex() + "\\right)";
            }
            schritte_("Rücksubstitution",
                      ex + " = " + zt + " ⇔ " + x_ + " = " +
                          (n.Naeherung ? Dezimal(n.Wert, wunsch_.Stellen) : n.AlsText()));
            Kandidat(std::move(n));
        }
        return true;
    }

    // k·F(u) with a number k: F(u), and k.
    std::optional<std::pair<const TWurzel*, TZahlwert>> MalZahl(const TWurzel* t) {
        // The number's sign is turned in both of its forms, so that Q and W keep the same value:
        // -(2*sin(x)) gives sin(x) and -2.
        if (t->Art == 'N') {
            auto innen = MalZahl(t->Sohn);
            if (innen) {
                mpfr_neg(innen->second.W.z, innen->second.W.z, MPFR_RNDN);
                if (innen->second.Q) innen->second.Q = -*innen->second.Q;
            }
            return innen;
        }
        // Anything that is neither negated nor a product is returned whole with the factor 1; the
        // callers then look at its Art and decline what they cannot use.
        if (t->Art != '*') return std::make_pair(t, Rational(1));
        return EinerMitVariable(t, true);
    }

    // The one operand of a product or sum that holds the variable, and the others'
    // numbers multiplied (mal) or added; nothing where none or more than one holds it.
    std::optional<std::pair<const TWurzel*, TZahlwert>> EinerMitVariable(const TWurzel* t,
                                                                         bool mal) {
        const TWurzel* f = nullptr;
        // Starts with the neutral element of the operation. Q survives only while every number is
        // rational: for e^x+2+ln(3) it is 2 after the second summand and gone after the third,
        // while W goes on to about 3.0986.
        TZahlwert k = Rational(mal ? 1 : 0);
        for (const TWurzel* s = t->Sohn; s; s = s->Bruder) {
            if (HatVariable(s, x_)) {
                // A second operand with the variable means that the term cannot be isolated by
                // plain arithmetic.
                if (f) return std::nullopt;
                f = s;
                continue;
            }
            const TZahlwert c = Wert(s);
            (mal ? mpfr_mul : mpfr_add)(k.W.z, k.W.z, c.W.z, MPFR_RNDN);
            if (k.Q && c.Q && mal)
                *k.Q *= *c.Q;
            else if (k.Q && c.Q)
                *k.Q += *c.Q;
            else
                k.Q.reset();
        }
        if (!f) return std::nullopt;
        return std::make_pair(f, k);
    }

    // a·sin(u) + b·cos(u) = 0: where cos(u) = 0, sin(u) = ±1, so dividing by cos(u) loses
    // nothing: tan(u) = −b/a.
    bool SinusKosinus(const TWurzel* t) {
        const TWurzel* a = t->Sohn;
        const TWurzel* b = a->Bruder;
        // Exactly two summands, each a number times an angle function.
        if (b->Bruder) return false;
        auto s = MalZahl(a), c = MalZahl(b);
        if (!s || !c) return false;
        // The summands may come in either order; after the swap s is the sine. Two cosines or two
        // sines fail the test below.
        if (s->first->Art == 'C') std::swap(s, c);
        if (s->first->Art != 'S' || c->first->Art != 'C' ||
            !TermeGleich(s->first->Sohn, c->first->Sohn) || !Linear(s->first->Sohn))
            return false;
        // For 2*sin(x)-2*cos(x) the numbers are 2 and -2, so tan(x) = -(-2)/2 = 1.
        TZahlwert v;
        mpfr_div(v.W.z, c->second.W.z, s->second.W.z, MPFR_RNDN);
        mpfr_neg(v.W.z, v.W.z, MPFR_RNDN);
        if (s->second.Q && c->second.Q) v.Q = -*c->second.Q / *s->second.Q;
        const std::string u = Text(s->first->Sohn);
        schritte_("Division durch cos(u)", Text(t) + " = 0 ⇔ tan(" + u + ") = " + ZahlText(v) +
                                               " (wo cos(" + u + ") = 0, ist sin(" + u + ") ≠ 0)");
        Winkel('T', s->first->Sohn, v);
        return true;
    }

    // k·F(u) + c = 0 with numbers k and c: F(u) = −c/k.
    bool MitZahl(const TWurzel* t, int tiefe) {
        // one summand with the variable, the others numbers
        auto summe = EinerMitVariable(t, false);
        if (!summe) return false;
        // For 2*ln(x)-6 = 0 the summand is 2*ln(x), c is -6 and k is 2, so v = 3 and the equation
        // left is ln(x) = 3.
        const TWurzel* b = summe->first;
        const TZahlwert& c = summe->second;
        auto teil = MalZahl(b);
        if (!teil) return false;
        TZahlwert v;
        mpfr_div(v.W.z, c.W.z, teil->second.W.z, MPFR_RNDN);
        mpfr_neg(v.W.z, v.W.z, MPFR_RNDN);
        if (c.Q && teil->second.Q) v.Q = -*c.Q / *teil->second.Q;
        if (!mpfr_number_p(v.W.z)) return false;
        const TWurzel* f = teil->first;
        // Tested before the step is written, so that no rearrangement is shown for a function
        // without a rule.
        if (f->Art != 'L' && f->Art != 'S' && f->Art != 'C' && f->Art != 'T' && !IstEHoch(f))
            return false;
        schritte_("Umstellen", Text(t) + " = 0 ⇔ " + Text(f) + " = " + ZahlText(v));
        // Funktion may still decline, when u is not linear. The rearranged equation then remains
        // as a step and the sum goes on to the numeric search.
        return Funktion(f, v, tiefe);
    }

    std::string ZahlText(const TZahlwert& v) {
        return v.Q ? RationalText(*v.Q) : Dezimal(v.W, wunsch_.Stellen);
    }

    // u = a·x + b with rational a ≠ 0 and b.
    std::optional<std::pair<mpq_class, mpq_class>> Linear(const TWurzel* u) {
        // 2*x+1 gives (2, 1). Degree 1 guarantees a ≠ 0, so LinearAufloesen can divide by it; the
        // constant denominator must already be scaled to 1, since only the numerator is read.
        const std::optional<TPolynomBruch> f = AlsPolynomBruch(u, x_);
        if (!f || f->Nenner.Grad() != 0 || f->Zaehler.Grad() != 1) return std::nullopt;
        return std::make_pair(f->Zaehler.Koeffizient(1), f->Zaehler.Koeffizient(0));
    }

    // x = (w − b)/a for u = a·x + b = w, w given as text, LaTeX and value.
    void LinearAufloesen(const std::pair<mpq_class, mpq_class>& ab, const std::string& w,
                         const std::string& wLatex, const TMpfr& wert, bool naeherung,
                         const std::string& verfahren);

    // F(u) = v for F one of ln, e^, sin, cos, tan.
    bool Funktion(const TWurzel* f, const TZahlwert& v, int tiefe);
    void Winkel(char art, const TWurzel* u, const TZahlwert& v);

    void Numerisch(const TWurzel* t);

    // The whole term as handed in, while the methods work on parts of it. Nennerbedingungen and
    // Abschluss use it, because a zero of a part counts only where the whole is defined.
    const TWurzel* term_;
    const std::string& x_;
    const TLoesenWunsch& wunsch_;
    TLoesung& aus_;
    TSchritte schritte_;
    // Candidates are unchecked zeros of parts; the excluded values are the zeros of denominators,
    // filled before the walk, and PolynomBruch already looks at whether there are any.
    std::vector<TNullstelle> kandidaten_, ausgeschlossen_;
    // Filled by WinkelLoesen and kept apart from the candidates: Abschluss sorts these by value
    // and places them behind the others.
    std::vector<TLoesungswert> periodisch_;
};

// True when the equation is settled, also with no solution; false, before any step is written,
// when u is not linear and no rule for arbitrary u applies. The rules for ln(u) = 0 and e^u = 1
// take any u, since they lead to another equation for Loese.
bool TLoeser::Funktion(const TWurzel* f, const TZahlwert& v, int tiefe) {
    const bool null = v.Q && *v.Q == 0;
    if (f->Art == 'L') {
        const TWurzel* u = f->Sohn;
        if (null) {
            schritte_("ln(u) = 0 ⇔ u = 1", Text(f) + " = 0 ⇔ " + Text(u) + " = 1");
            // Loese solves term = 0, so u = 1 becomes u+(-1) = 0. u is copied because it belongs
            // to the term being solved. ln(x^2-3) = 0 thus leads to x^2-4 = 0 and to ±2.
            TermZeiger d = Verknuepft('+', TermZeiger(KnotenKopieren(u)),
                                      Verknuepft('N', TermZeiger(NeueZahl("1"))));
            Loese(d.get(), tiefe + 1);
            return true;
        }
        const auto ab = Linear(u);
        if (!ab) return false;
        const std::string vt = ZahlText(v);
        schritte_("ln(u) = c ⇔ u = e^c",
                  Text(f) + " = " + vt + " ⇔ " + Text(u) + " = e^(" + vt + ")");
        TMpfr w;
        mpfr_exp(w.z, v.W.z, MPFR_RNDN);
        // e, e^2, e^(-1/2)
        const bool eins = v.Q && *v.Q == 1;
        // A positive whole exponent needs no parentheses, e^2; a negative, fractional or decimal
        // one does: e^(-2).
        const bool ganz = v.Q && v.Q->get_den() == 1 && *v.Q > 0;
        LinearAufloesen(*ab,
                        eins   ? "e"
                        : ganz ? "e^" + vt
                               : "e^(" + vt + ")",
                        eins ? "\\mathrm{e}"
                             : "\\mathrm{e}^{" + (v.Q ? RationalLatex(*v.Q) : vt) + "}",
                        w, !v.Q, "ln(u) = c");
        return true;
    }
    if (IstEHoch(f)) {
        const TWurzel* u = f->Sohn->Bruder;
        const std::string vt = ZahlText(v);
        // Ends the equation with no candidates and also ensures that the logarithm further down
        // gets a positive number.
        if (mpfr_sgn(v.W.z) <= 0) {
            schritte_("e^u = c", Text(f) + " = " + vt + ": keine Lösung, da " + Text(f) + " > 0");
            return true;
        }
        if (v.Q && *v.Q == 1) {
            schritte_("e^u = 1 ⇔ u = 0", Text(f) + " = 1 ⇔ " + Text(u) + " = 0");
            // Works for any u, as in e^(x^2-1) = 1, where x^2-1 = 0 is solved as a polynomial.
            Loese(u, tiefe + 1);
            return true;
        }
        const auto ab = Linear(u);
        if (!ab) return false;
        schritte_("e^u = c ⇔ u = ln(c)",
                  Text(f) + " = " + vt + " ⇔ " + Text(u) + " = ln(" + vt + ")");
        TMpfr w;
        mpfr_log(w.z, v.W.z, MPFR_RNDN);
        LinearAufloesen(*ab, "ln(" + vt + ")",
                        "\\ln\\left(" + (v.Q ? RationalLatex(*v.Q) : vt) + "\\right)", w, !v.Q,
                        "e^u = c");
        return true;
    }
    if (f->Art == 'S' || f->Art == 'C' || f->Art == 'T') {
        // Winkel takes the coefficients of u without testing for them, so a u that is not linear
        // has to be turned away here.
        if (!Linear(f->Sohn)) return false;
        Winkel(f->Art, f->Sohn, v);
        return true;
    }
    return false;
}

void TLoeser::LinearAufloesen(const std::pair<mpq_class, mpq_class>& ab, const std::string& w,
                              const std::string& wLatex, const TMpfr& wert, bool naeherung,
                              const std::string& verfahren) {
    // Value and text are built side by side. For 2*x+1 = ln(5), a is 2 and b is 1: the value is
    // (ln(5)-1)/2, z becomes ln(5)-1 and the text (ln(5)-1)/2.
    const mpq_class& a = ab.first;
    const mpq_class& b = ab.second;
    TNullstelle n;
    n.Verfahren = verfahren;
    n.Naeherung = naeherung;
    mpfr_sub_q(n.Wert.z, wert.z, b.get_mpq_t(), MPFR_RNDN);
    mpfr_div_q(n.Wert.z, n.Wert.z, a.get_mpq_t(), MPFR_RNDN);
    std::string z = w, zl = wLatex;
    if (b != 0) {
        // b changes sides, so its sign turns: a positive b is written with a minus, and the amount
        // follows without a sign.
        z += (b > 0 ? "-" : "+") + RationalText(abs(b));
        zl += (b > 0 ? "-" : "+") + RationalLatex(abs(b));
    }
    if (a == 1) {
        n.Text = z;
        n.Latex = zl;
    } else if (a == -1) {
        n.Text = b != 0 ? "-(" + z + ")" : "-" + z;
        n.Latex = b != 0 ? "-\\left(" + zl + "\\right)" : "-" + zl;
    } else {
        // A negative or fractional divisor gets parentheses in the text, /(-2) or /(1/2); the
        // LaTeX fraction needs none.
        const bool einfach = a.get_den() == 1 && a > 0;
        n.Text = (b != 0 ? "(" + z + ")" : z) + "/" +
                 (einfach ? RationalText(a) : "(" + RationalText(a) + ")");
        n.Latex = "\\frac{" + zl + "}{" + RationalLatex(a) + "}";
    }
    // An approximate value gets no closing step here; Abschluss writes it as a decimal from its
    // value and ignores the text built above.
    if (!naeherung) schritte_("Auflösen", x_ + " = " + n.Text);
    Kandidat(std::move(n));
}

// Precondition: u is linear in the variable; both callers have checked it. WinkelLoesen adds its
// results straight to kandidaten_ and periodisch_.
void TLoeser::Winkel(char art, const TWurzel* u, const TZahlwert& v) {
    const auto ab = *Linear(u);
    WinkelLoesen(art, Text(u), ab.first, ab.second, v.W, ZahlText(v), wunsch_, schritte_,
                 kandidaten_, periodisch_);
}

// The last resort, for the part t rather than for the whole term. With a further symbol in it
// there is no sign to follow, so a step says so and no candidate arises.
void TLoeser::Numerisch(const TWurzel* t) {
    if (!TermSymbole(t, x_).empty()) {
        schritte_("Parameter", "Der Term enthält außer " + x_ +
                                   " weitere Symbole: keine Lösung ohne ihre Werte");
        return;
    }
    // %g writes at most six significant digits, so even -1.23457e+308 takes 13 characters and
    // fits.
    char von[64], bis[64];
    std::snprintf(von, sizeof von, "%g", wunsch_.Von);
    std::snprintf(bis, sizeof bis, "%g", wunsch_.Bis);
    schritte_("Näherungsverfahren",
              "Keine Lösungsformel für " + Text(t) + " = 0: Vorzeichenwechsel im Bereich " + von +
                  " ≤ " + x_ + " ≤ " + bis + ", verfeinert mit Bisektion und Newton-Verfahren");
    // Set before the search and whatever it finds: even an empty result says something only about
    // the range searched.
    aus_.NurImBereich = true;
    for (TMpfr& w : NumerischLoesen(t, x_, wunsch_.Von, wunsch_.Bis, wunsch_.Stellen)) {
        TNullstelle n;
        n.Naeherung = true;
        n.Verfahren = "Näherungsverfahren";
        n.Wert = w;
        Kandidat(std::move(n));
    }
}

// Checks the candidates against the whole term, sorts them, merges equal ones and writes the
// result. The sorting has to come before the merging, which compares each candidate only with the
// last one kept.
void TLoeser::Abschluss() {
    // dropped where the term is undefined
    const TWertProgramm programm = WertProgramm(term_, x_);
    std::vector<TNullstelle> gut;
    for (TNullstelle& n : kandidaten_) {
        knotengrenze::Arbeit(static_cast<std::ptrdiff_t>(programm.Schritte.size()));
        // Only whether the value is finite is asked, not whether it is 0.
        const double w = Werte(programm, n.Wert.D(), TParameter{}).f;
        // Finiteness alone does not find every pole, because the candidate is rounded to double
        // first: x^2-2 at the double nearest to √2 is about 4.4e-16, so 1/(x^2-2) comes out finite
        // there. The comparison with the excluded values uses the solver's precision.
        const bool pol = std::any_of(ausgeschlossen_.begin(), ausgeschlossen_.end(),
                                     [&](const TNullstelle& a) { return Gleich(a, n); });
        if (pol || !std::isfinite(w)) {
            schritte_("Probe", x_ + " = " +
                                   (n.Naeherung ? Dezimal(n.Wert, wunsch_.Stellen) : n.AlsText()) +
                                   " entfällt: dort ist der Term nicht definiert");
            continue;
        }
        gut.push_back(std::move(n));
    }
    std::stable_sort(gut.begin(), gut.end(), [](const TNullstelle& a, const TNullstelle& b) {
        return mpfr_less_p(a.Wert.z, b.Wert.z);
    });
    std::vector<TNullstelle> eins;
    for (TNullstelle& n : gut) {
        if (!eins.empty() && Gleich(eins.back(), n)) {
            // When the same zero was found both ways, the exact form is kept. After the swap n
            // holds the approximate one, and the sum of the multiplicities is the same either way.
            if (eins.back().Naeherung && !n.Naeherung) std::swap(eins.back(), n);
            // x*ln(x+1) gives 0 from each factor, which becomes one solution with multiplicity 2.
            eins.back().Vielfachheit += n.Vielfachheit;
            continue;
        }
        eins.push_back(std::move(n));
    }
    // Exact solutions carry their own text and LaTeX; approximate ones use the same rounded
    // decimal for both.
    for (TNullstelle& n : eins) {
        TLoesungswert w;
        w.Art = n.Naeherung ? TLoesungsart::Naeherung : TLoesungsart::Exakt;
        w.Text = n.Naeherung ? Dezimal(n.Wert, wunsch_.Stellen) : n.AlsText();
        w.Latex = n.Naeherung ? w.Text : n.AlsLatex();
        w.Wert = n.Wert.D();
        w.Zahl = n.Zahl;
        w.Vielfachheit = n.Vielfachheit;
        w.Verfahren = n.Verfahren;
        aus_.Loesungen.push_back(std::move(w));
    }
    std::stable_sort(
        periodisch_.begin(), periodisch_.end(),
        [](const TLoesungswert& a, const TLoesungswert& b) { return a.Wert < b.Wert; });
    for (TLoesungswert& w : periodisch_)
        aus_.Loesungen.push_back(std::move(w));
}

} // namespace

} // namespace loesen

TLoesung Loesen(const TWurzel* term, const std::string& variable, const TLoesenWunsch& wunsch) {
    flintfaden::Anmelden();
    TLoesung aus;
    aus.Variable = variable;
    // The solver writes into aus by reference, so aus is made first and returned only when
    // Abschluss has filled it.
    loesen::TLoeser loeser(term, variable, wunsch, aus);
    // Runs first because PolynomBruch asks whether there are excluded values when it words its
    // step, and Abschluss needs them to drop candidates.
    loeser.Nennerbedingungen();
    loeser.Loese(term, 0);
    loeser.Abschluss();
    return aus;
}
