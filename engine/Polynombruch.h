// Polynomials and fractions of polynomials in one variable over the rationals (FLINT's
// fmpq_poly): a term read as one, and its exact value at a number of ℚ(√d).
#pragma once

#include "Exakt.h"
#include "Term.h"

#include <flint/fmpq_poly.h>

#include <optional>
#include <string>
#include <string_view>

class TPolynom {
  public:
    TPolynom() { fmpq_poly_init(p); }
    TPolynom(const TPolynom& o) : TPolynom() { fmpq_poly_set(p, o.p); }
    TPolynom& operator=(const TPolynom& o) {
        fmpq_poly_set(p, o.p);
        return *this;
    }
    ~TPolynom() { fmpq_poly_clear(p); }
    slong Grad() const { return fmpq_poly_degree(p); }
    bool Null() const { return fmpq_poly_is_zero(p); }
    // The coefficient of x^i.
    mpq_class Koeffizient(slong i) const;
    fmpq_poly_t p;
};

struct TPolynomBruch {
    TPolynom Zaehler, Nenner; // cancelled, the denominator's leading coefficient 1
};

// What stands for the unknown of the polynomial: the variable itself, or e^x, so that
// e^(2*x)-3*e^x+2 is the polynomial z^2-3*z+2 in z = e^x.
enum class TUnbekannte { Variable, EHochX };

// The term as a fraction of polynomials; nothing when it is none (a function, a symbol
// other than the variable, an exponent not a whole number) or its degrees grow beyond
// what the solver takes.
std::optional<TPolynomBruch> AlsPolynomBruch(const TWurzel* term, const std::string& variable,
                                             TUnbekannte unbekannte = TUnbekannte::Variable);

// The value at x, exact; nothing where the denominator is 0.
TExakt ExaktWert(const TPolynom& p, const TExakt& x);
std::optional<TExakt> ExaktWert(const TPolynomBruch& f, const TExakt& x);

// In Tirak's notation: "x^3-3/2*x+1".
std::string PolynomText(const TPolynom& p, std::string_view variable);
