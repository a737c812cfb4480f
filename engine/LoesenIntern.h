// What the parts of the solver share. Internal to engine/Loesen*.
#pragma once

#include "Loesen.h"
#include "Polynombruch.h"

#include <mpfr.h>

#include <string>
#include <vector>

namespace loesen {

// Arb isolates every root of a polynomial up to this degree in a quarter second; beyond
// it the numeric search looks for sign changes in the range.
inline constexpr long HoechsterArbGrad = 80;

// The precision of the values the solver compares and checks.
inline constexpr mpfr_prec_t Genau = 256;

// An MPFR number of the solver's precision, released by its owner.
class TMpfr {
  public:
    TMpfr() {
        mpfr_init2(z, Genau);
        mpfr_set_zero(z, 1);
    }
    explicit TMpfr(double d) : TMpfr() { mpfr_set_d(z, d, MPFR_RNDN); }
    TMpfr(const TMpfr& o) : TMpfr() { mpfr_set(z, o.z, MPFR_RNDN); }
    TMpfr& operator=(const TMpfr& o) {
        mpfr_set(z, o.z, MPFR_RNDN);
        return *this;
    }
    ~TMpfr() { mpfr_clear(z); }
    double D() const { return mpfr_get_d(z, MPFR_RNDN); }
    mpfr_t z;
};

// The value with `stellen` digits after the point.
std::string Dezimal(const TMpfr& x, int stellen);

// A real zero of a polynomial: exact in ℚ(√d) (Zahl), exact but nested (Text, Latex), or
// approximate (Naeherung).
struct TNullstelle {
    std::optional<TExakt> Zahl;
    std::string Text, Latex;
    bool Naeherung = false;
    TMpfr Wert;
    int Vielfachheit = 1;
    std::string Verfahren;

    std::string AlsText() const { return Zahl ? Zahl->Text() : Text; }
    std::string AlsLatex() const { return Zahl ? Zahl->Latex() : Latex; }
};

TNullstelle ExakteNullstelle(TExakt x, std::string verfahren, int vielfachheit = 1);

class TSchritte {
  public:
    explicit TSchritte(std::vector<TLoesungsschritt>& ziel) : ziel_(ziel) {}
    void operator()(std::string verfahren, std::string text) {
        ziel_.push_back({std::move(verfahren), std::move(text)});
    }

  private:
    std::vector<TLoesungsschritt>& ziel_;
};

// The real zeros of p (not the zero polynomial), with the steps that find them, in the
// unknown named `unbekannte`; in no particular order. Approximations to the wish's digits;
// `imBereich` set when a polynomial of a degree beyond Arb's was searched in its range only.
std::vector<TNullstelle> PolynomLoesen(const TPolynom& p, const std::string& unbekannte,
                                       TSchritte& schritte, const TLoesenWunsch& wunsch,
                                       bool& imBereich);

// The sign-changing zeros of a term in [von, bis] that the search finds, refined at the
// solver's precision.
std::vector<TMpfr> NumerischLoesen(const TWurzel* term, const std::string& variable, double von,
                                   double bis, int stellen);

// F(u) = v for F sin ('S'), cos ('C') or tan ('T') and u = a·x + b, u and v given as
// texts too: the exact solutions of an interval to `einzeln` when the wish asks for one,
// else the families to `periodisch`.
void WinkelLoesen(char art, const std::string& u, const mpq_class& a, const mpq_class& b,
                  const TMpfr& v, const std::string& vt, const TLoesenWunsch& wunsch,
                  TSchritte& schritte, std::vector<TNullstelle>& einzeln,
                  std::vector<TLoesungswert>& periodisch);

} // namespace loesen
