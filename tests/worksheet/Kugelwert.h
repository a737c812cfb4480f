// A term's value as an Arb ball over a ball of x, for the exercises' tests: a finite
// ball proves the term defined at every point of the input ball, since Arb gives a
// non-finite ball wherever a logarithm, a root or a quotient meets a point outside its
// domain. Apart from the engine's evaluation on purpose, to judge it; and with it the
// check of an exercise's domain mark over [-10, 10].
#pragma once

#include "Befehl.h"
#include "Funktionen.h"
#include "Term.h"

#include <arb.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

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

inline TermZeiger Gelesen(std::string text, TBefehlsweg weg) {
    std::optional<TBefehlsterme> t = BefehlsTermeBilden(text, "x", weg);
    return t ? std::move(t->Term) : nullptr;
}

// A value of a mark's text ("7/2", "e^(-2)", "π/4") as a term, π read as pi.
inline TermZeiger Markenwert(std::string text) {
    for (std::size_t i; (i = text.find("π")) != std::string::npos;)
        text.replace(i, std::string("π").size(), "pi");
    for (std::size_t i; (i = text.find("·")) != std::string::npos;)
        text.replace(i, std::string("·").size(), "*");
    return Gelesen(text, TBefehlsweg::Lesen);
}

inline double Zahl(const TWurzel* t) {
    TKugel x, w;
    arb_zero(*x);
    if (!Wert(t, *x, *w, 128)) return NAN;
    return arf_get_d(arb_midref(*w), ARF_RND_NEAR);
}

// The set a mark states, as far as the test reads it: an open interval, points left
// out, and a family a + k*b left out.
struct TMarke {
    bool Lesbar = true;
    double Unten = -INFINITY, Oben = INFINITY;
    std::vector<TermZeiger> Punkte;
    TermZeiger A, B;
};

inline TMarke MarkeLesen(const std::string& bereich) {
    TMarke m;
    std::size_t anfang = 0;
    while (anfang < bereich.size()) {
        std::size_t ende = bereich.find(", ", anfang);
        if (ende == std::string::npos) ende = bereich.size();
        const std::string teil = bereich.substr(anfang, ende - anfang);
        anfang = ende + 2;
        const std::string ungleich = "x ≠ ";
        if (teil.rfind("x > ", 0) == 0 || teil.rfind("x < ", 0) == 0) {
            TermZeiger w = Markenwert(teil.substr(4));
            const double z = w ? Zahl(w.get()) : NAN;
            (teil[2] == '>' ? m.Unten : m.Oben) = z;
            m.Lesbar = m.Lesbar && std::isfinite(z);
        } else if (teil.rfind(ungleich, 0) == 0) {
            const std::string wert = teil.substr(ungleich.size());
            const std::size_t k = wert.find(" + k·");
            if (k != std::string::npos) {
                m.A = Markenwert(wert.substr(0, k));
                m.B = Markenwert(wert.substr(k + std::string(" + k·").size()));
                m.Lesbar = m.Lesbar && m.A && m.B;
            } else {
                m.Punkte.push_back(Markenwert(wert));
                m.Lesbar = m.Lesbar && m.Punkte.back();
            }
        } else if (teil != "k ∈ ℤ") {
            m.Lesbar = false;
        }
    }
    return m;
}

// The points the mark leaves out inside [-10, 10], as numbers.
inline std::vector<double> Ausnahmen(const TMarke& m) {
    std::vector<double> p;
    for (const TermZeiger& t : m.Punkte)
        p.push_back(Zahl(t.get()));
    if (m.A) {
        const double a = Zahl(m.A.get()), b = Zahl(m.B.get());
        for (int k = -200; k <= 200; ++k)
            if (std::fabs(a + k * b) <= 10) p.push_back(a + k * b);
    }
    return p;
}

// Whether the term or its derivative is undefined at the exact point `t`.
inline bool UndefiniertBei(const TWurzel* f, const TWurzel* d, const TWurzel* t) {
    TKugel x, w;
    arb_zero(*x);
    if (!Wert(t, *x, *x, 256)) return false;
    for (const TWurzel* g : {f, d})
        if (!Wert(g, *x, *w, 256) || !w.Endlich()) return true;
    return false;
}

// A place where the mark is false, or empty: a point inside the mark where the term or
// its derivative is not proven defined down to cells of 1e-9, a point left out where
// both are defined, or the mark narrower than where both are defined.
inline std::string MarkenFehler(const std::string& term, const std::string& bereich,
                                const std::string& ableitung) {
    TMarke m = MarkeLesen(bereich);
    if (!m.Lesbar) return "unlesbar";
    // The derivative as the sheet prints it, read as written.
    TermZeiger ft = Gelesen(term, TBefehlsweg::Lesen);
    TermZeiger dt = Gelesen(ableitung, TBefehlsweg::Lesen);
    if (!ft || !dt) return "nicht lesbar";
    const TWurzel* f = ft.get();
    const TWurzel* d = dt.get();
    auto beide = [&](double von, double bis) {
        return Definiert(f, von, bis) && Definiert(d, von, bis);
    };
    const std::vector<double> aus = Ausnahmen(m);
    constexpr double Abstand = 1e-7;
    auto nahe = [&](double von, double bis) {
        for (double p : aus)
            if (p > von - Abstand && p < bis + Abstand) return true;
        for (double r : {m.Unten, m.Oben})
            if (std::isfinite(r) && r > von - Abstand && r < bis + Abstand) return true;
        return false;
    };
    // Proven on [von, bis], or the cell split down to 1e-9 around what is near.
    std::function<double(double, double)> beweisen = [&](double von, double bis) -> double {
        if (bis <= m.Unten || von >= m.Oben) return NAN;
        if (!nahe(von, bis) && von > m.Unten && bis < m.Oben && beide(von, bis)) return NAN;
        if (bis - von < 1e-9) return nahe(von, bis) ? NAN : von;
        const double mitte = (von + bis) / 2;
        const double links = beweisen(von, mitte);
        return std::isnan(links) ? beweisen(mitte, bis) : links;
    };
    constexpr int Zellen = 2000;
    int aussen = 0, aussenDefiniert = 0;
    for (int i = 0; i < Zellen; ++i) {
        const double von = -10 + 20.0 * i / Zellen, bis = -10 + 20.0 * (i + 1) / Zellen;
        if (const double x = beweisen(von, bis); !std::isnan(x))
            return "undefiniert bei " + std::to_string(x);
        const double mitte = (von + bis) / 2;
        if (mitte <= m.Unten || mitte >= m.Oben) {
            ++aussen;
            aussenDefiniert += beide(mitte, mitte);
        }
    }
    if (aussen > 0 && aussenDefiniert == aussen) return "zu eng";
    for (const TermZeiger& p : m.Punkte)
        if (!UndefiniertBei(f, d, p.get())) return "definiert bei ausgelassenem Punkt";
    return {};
}

} // namespace kugelwert
