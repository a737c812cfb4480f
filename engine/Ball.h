// Balls: a midpoint and a radius that together hold the true value for certain, over
// Arb, with the operations the evaluation of a compiled term (Auswertung.h) uses. The
// check of a derivative decides with them what two precisions can only make likely:
// a value is nonzero exactly when its ball leaves out 0, and two values differ exactly
// when their balls are apart.
//
// Three kinds of ball come out of an evaluation: a finite ball, NaN where the value is
// undefined for certain, and an unknown ball (finite but for its infinite radius) where
// the balls at this precision could not decide a branch the evaluation takes. A
// comparison the ball cannot decide records that it was asked (BallUnentschieden) and
// answers false; the evaluation then gives unknown balls, never a wrong one.
#pragma once

#include <arb.h>

#include <limits>
#include <string>
#include <string_view>

class TBall {
  public:
    // The precision of a ball made from an int: every int and every sum or product of
    // two of them is exact at it.
    static constexpr slong Ganzgenauigkeit = 64;

    // NaN.
    TBall();
    // The whole number exactly (implicit, so that formulas can write 2 * u).
    TBall(int v);
    TBall(const TBall& a);
    TBall(TBall&& a) noexcept;
    TBall& operator=(const TBall& a);
    TBall& operator=(TBall&& a) noexcept;
    ~TBall() { arb_clear(&b_); }

    // The double exactly; a ball that holds the exact value of a number text in the
    // engine's form (digits, an optional exponent part), exact where that value has a
    // binary form of `genauigkeit` bits, NaN when the text is none; Euler's number; m *
    // 10^k. Operations work at the larger precision of their operands.
    static TBall AusDouble(double v, slong genauigkeit);
    static TBall AusText(std::string_view text, slong genauigkeit);
    static TBall Euler(slong genauigkeit);
    static TBall Dezimal(long long m, long long k, slong genauigkeit);
    // Finite but not known: 0 with an infinite radius.
    static TBall Unbekannt();

    slong Genauigkeit() const { return genauigkeit_; }
    arb_srcptr Roh() const { return &b_; }
    bool Exakt() const { return arb_is_exact(&b_); }
    bool EnthaeltNull() const { return arb_contains_zero(&b_); }
    // Known to be finite, not NaN, not infinite.
    bool Endlich() const { return arb_is_finite(&b_); }
    bool IstUnbekannt() const { return !isnan(*this) && !Endlich(); }
    // The midpoint, rounded to nearest: 0 or infinite beyond double's range.
    double Mitte() const;
    // The digits of the midpoint that the radius guarantees (each to one unit in the
    // last place): none for a ball around 0.
    int SichereStellen() const;
    // The midpoint with min(stellen, SichereStellen()) significant digits, one at least,
    // as printf's %g writes it, in any magnitude ("-2.69e-60", "0.75", "1e+20"); "0"
    // for a ball around 0.
    std::string Text(int stellen) const;

    friend TBall operator+(const TBall& a, const TBall& b);
    friend TBall operator-(const TBall& a, const TBall& b);
    friend TBall operator*(const TBall& a, const TBall& b);
    friend TBall operator/(const TBall& a, const TBall& b);
    friend TBall operator-(const TBall& a);
    TBall& operator*=(const TBall& a) { return *this = *this * a; }

    // True only where the balls decide it, false where a side is NaN; undecided, they
    // record it (BallUnentschieden) and give false.
    friend bool operator==(const TBall& a, const TBall& b);
    friend bool operator<(const TBall& a, const TBall& b);
    friend bool operator<=(const TBall& a, const TBall& b);
    friend bool operator==(const TBall& a, int b) { return a == TBall(b); }
    friend bool operator<(const TBall& a, int b) { return a < TBall(b); }
    friend bool operator<=(const TBall& a, int b) { return a <= TBall(b); }

    // A function whose value exists but whose ball at this precision is no finite one
    // (tan next to a pole, exp of a huge argument) records it as an undecided comparison.
    friend TBall sin(const TBall& a);
    friend TBall cos(const TBall& a);
    friend TBall tan(const TBall& a);
    friend TBall log(const TBall& a);
    friend TBall exp(const TBall& a);
    // a^b as the engine defines it: exp(b ln a) for a > 0, a whole power of a negative
    // a, 0^b for b >= 0, NaN otherwise.
    friend TBall pow(const TBall& a, const TBall& b);
    friend void SinusKosinus(const TBall& a, TBall& s, TBall& c);
    friend bool isfinite(const TBall& a) { return arb_is_finite(&a.b_); }
    friend bool isnan(const TBall& a) { return arf_is_nan(arb_midref(&a.b_)); }

  private:
    // NaN with `genauigkeit` bits.
    explicit TBall(slong genauigkeit);
    // 0 with `genauigkeit` bits, for a result that an operation writes whole: setting
    // NaN first cost a twentieth of a check.
    struct Beschrieben {};
    TBall(Beschrieben, slong genauigkeit);
    using Zweistellig = void (*)(arb_ptr, arb_srcptr, arb_srcptr, slong);
    static TBall Verknuepft(const TBall& a, const TBall& b, Zweistellig f);

    arb_struct b_;
    slong genauigkeit_;
};

// Whether a comparison of balls went undecided since the last call that cleared it, on
// this thread: a value computed since then may rest on a branch the balls did not decide.
bool BallUnentschieden();
void BallUnentschiedenLoeschen();

// NaN, as the evaluation of a compiled term asks for it.
template <> struct std::numeric_limits<TBall> {
    static constexpr bool is_specialized = true;
    static constexpr bool has_quiet_NaN = true;
    static TBall quiet_NaN() { return TBall(); }
};
