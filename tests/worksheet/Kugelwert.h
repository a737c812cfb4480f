// A term's value as an Arb ball over a ball of x, for the exercises' tests: a finite
// ball proves the term defined at every point of the input ball, since Arb gives a
// non-finite ball wherever a logarithm, a root or a quotient meets a point outside its
// domain. Apart from the engine's evaluation on purpose, to judge it.
#pragma once

#include "Funktionen.h"
#include "Term.h"

#include <arb.h>

#include <string>

class TKugel {
  public:
    TKugel() { arb_init(b_); }
    ~TKugel() { arb_clear(b_); }
    TKugel(const TKugel&) = delete;
    TKugel& operator=(const TKugel&) = delete;
    arb_ptr operator*() { return b_; }
    arb_srcptr operator*() const { return b_; }
    bool Endlich() const { return arb_is_finite(b_); }

  private:
    arb_t b_;
};

namespace kugelwert {

inline bool HaengtVonXAb(const TWurzel* k) {
    return !JederKnoten(k, [](const TWurzel* n) { return !(n->Art == 'K' && n->Wert == "x"); });
}

// The value of `k` at the ball `x` to `genau` bits; false for a node it does not know
// (then `aus` is undefined). The symbol "pi" is π, for the marks of tan's poles.
inline bool Wert(const TWurzel* k, arb_srcptr x, arb_ptr aus, slong genau) {
    switch (k->Art) {
    case 'Z': return arb_set_str(aus, std::string(k->Wert.Text()).c_str(), genau) == 0;
    case 'K':
        if (k->Wert == "x")
            arb_set(aus, x);
        else if (k->Wert == "e")
            arb_const_e(aus, genau);
        else if (k->Wert == "pi")
            arb_const_pi(aus, genau);
        else
            return false;
        return true;
    case 'N':
        if (!Wert(k->Sohn, x, aus, genau)) return false;
        arb_neg(aus, aus);
        return true;
    case '+':
    case '*': {
        if (!Wert(k->Sohn, x, aus, genau)) return false;
        TKugel t;
        for (const TWurzel* o = k->Sohn->Bruder; o; o = o->Bruder) {
            if (!Wert(o, x, *t, genau)) return false;
            if (k->Art == '+')
                arb_add(aus, aus, *t, genau);
            else
                arb_mul(aus, aus, *t, genau);
        }
        return true;
    }
    case '/':
    case '^': {
        TKugel a, b;
        const TWurzel* basis = k->Sohn;
        if (!Wert(k->Sohn->Bruder, x, *b, genau)) return false;
        if (k->Art == '^' && basis->Art == 'K' && basis->Wert == "e") {
            arb_exp(aus, *b, genau);
            return true;
        }
        if (!Wert(basis, x, *a, genau)) return false;
        if (k->Art == '/') {
            arb_div(aus, *a, *b, genau);
            return true;
        }
        // A whole exponent written in the term takes a negative base, as the engine does.
        fmpz_t n;
        fmpz_init(n);
        if (!HaengtVonXAb(k->Sohn->Bruder) && arb_get_unique_fmpz(n, *b))
            arb_pow_fmpz(aus, *a, n, genau);
        else
            arb_pow(aus, *a, *b, genau);
        fmpz_clear(n);
        return true;
    }
    default: break;
    }
    if (!IstFunktion(k->Art) || !Wert(k->Sohn, x, aus, genau)) return false;
    if (k->Art == funktion::Sinus.Art)
        arb_sin(aus, aus, genau);
    else if (k->Art == funktion::Kosinus.Art)
        arb_cos(aus, aus, genau);
    else if (k->Art == funktion::Tangens.Art)
        arb_tan(aus, aus, genau);
    else if (k->Art == funktion::Logarithmus.Art)
        arb_log(aus, aus, genau);
    else
        return false;
    return true;
}

// Whether the term is proven defined at every point of [von, bis].
inline bool Definiert(const TWurzel* k, double von, double bis, slong genau = 128) {
    TKugel x, aus;
    arf_t a, b;
    arf_init(a);
    arf_init(b);
    arf_set_d(a, von);
    arf_set_d(b, bis);
    arb_set_interval_arf(*x, a, b, genau);
    arf_clear(a);
    arf_clear(b);
    return Wert(k, *x, *aus, genau) && aus.Endlich();
}

} // namespace kugelwert
