// Numbers of high precision: a binary floating-point number of a chosen precision, up to
// Hoechstgenauigkeit bits, over MPFR, with the operations that the evaluation of a
// compiled term (Auswertung.h) uses. The check of a derivative evaluates in it; the graph
// stays with long double.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <limits>
#include <string_view>

class TLangzahl {
  public:
    // The largest precision a number can have: its digits live in the object itself,
    // so that making and copying numbers never takes memory from the heap.
    static constexpr mpfr_prec_t Hoechstgenauigkeit = 320;
    // The precision of a number made from an int: enough for every int exactly.
    static constexpr mpfr_prec_t Ganzgenauigkeit = 64;

    // NaN.
    TLangzahl() : TLangzahl(Ganzgenauigkeit) {}
    // The whole number exactly (implicit, so that formulas can write 2 * u).
    TLangzahl(int v);
    TLangzahl(const TLangzahl& a);
    TLangzahl& operator=(const TLangzahl& a);
    // Nothing to release: the digits are part of the object.
    ~TLangzahl() = default;

    // With `genauigkeit` bits (at most Hoechstgenauigkeit): the double exactly, or rounded
    // when the precision is smaller than the double's; the value of a number text in the
    // engine's form (digits, an optional exponent part), correctly rounded, NaN when it is
    // not one; Euler's number.
    static TLangzahl AusDouble(double v, mpfr_prec_t genauigkeit);
    static TLangzahl AusLongDouble(long double v, mpfr_prec_t genauigkeit);
    static TLangzahl AusText(std::string_view text, mpfr_prec_t genauigkeit);
    static TLangzahl Euler(mpfr_prec_t genauigkeit);
    // m * 10^k, correctly rounded.
    static TLangzahl Dezimal(long long m, int k, mpfr_prec_t genauigkeit);

    mpfr_prec_t Genauigkeit() const { return mpfr_get_prec(&z_); }
    // Rounded to nearest; beyond long double's range it is infinite or 0.
    long double AlsLongDouble() const { return mpfr_get_ld(&z_, MPFR_RNDN); }
    mpfr_srcptr Roh() const { return &z_; }

    friend TLangzahl operator+(const TLangzahl& a, const TLangzahl& b);
    friend TLangzahl operator-(const TLangzahl& a, const TLangzahl& b);
    friend TLangzahl operator*(const TLangzahl& a, const TLangzahl& b);
    friend TLangzahl operator/(const TLangzahl& a, const TLangzahl& b);
    friend TLangzahl operator-(const TLangzahl& a);
    TLangzahl& operator*=(const TLangzahl& a) { return *this = *this * a; }

    // Comparisons are false whenever one side is NaN.
    friend bool operator==(const TLangzahl& a, const TLangzahl& b) {
        return mpfr_equal_p(&a.z_, &b.z_);
    }
    friend bool operator<(const TLangzahl& a, const TLangzahl& b) {
        return mpfr_less_p(&a.z_, &b.z_);
    }
    friend bool operator<=(const TLangzahl& a, const TLangzahl& b) {
        return mpfr_lessequal_p(&a.z_, &b.z_);
    }
    friend bool operator==(const TLangzahl& a, int b) {
        return !mpfr_nan_p(&a.z_) && mpfr_cmp_si(&a.z_, b) == 0;
    }
    friend bool operator<(const TLangzahl& a, int b) {
        return !mpfr_nan_p(&a.z_) && mpfr_cmp_si(&a.z_, b) < 0;
    }
    friend bool operator<=(const TLangzahl& a, int b) {
        return !mpfr_nan_p(&a.z_) && mpfr_cmp_si(&a.z_, b) <= 0;
    }

    friend TLangzahl sin(const TLangzahl& a);
    friend TLangzahl cos(const TLangzahl& a);
    friend TLangzahl tan(const TLangzahl& a);
    friend TLangzahl log(const TLangzahl& a);
    friend TLangzahl exp(const TLangzahl& a);
    friend TLangzahl pow(const TLangzahl& a, const TLangzahl& b);
    friend TLangzahl fabs(const TLangzahl& a);
    // Both from one call, each with the argument's precision.
    friend void SinusKosinus(const TLangzahl& a, TLangzahl& s, TLangzahl& c);
    friend bool isfinite(const TLangzahl& a) { return mpfr_number_p(&a.z_); }
    friend bool isnan(const TLangzahl& a) { return mpfr_nan_p(&a.z_); }

  private:
    static constexpr std::size_t Limbs = (Hoechstgenauigkeit + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;

    // NaN with `genauigkeit` bits.
    explicit TLangzahl(mpfr_prec_t genauigkeit);
    using Zweistellig = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
    static TLangzahl Verknuepft(const TLangzahl& a, const TLangzahl& b, Zweistellig f);

    __mpfr_struct z_;
    mp_limb_t ziffern_[Limbs];
};

// Whether the flag of an underflow was raised since the last call that cleared it: a value
// computed since then may have lost its digits on the way.
bool LangzahlUnterlauf();
void LangzahlUnterlaufLoeschen();

// NaN, as the evaluation of a compiled term asks for it.
template <> struct std::numeric_limits<TLangzahl> {
    static constexpr bool is_specialized = true;
    static constexpr bool has_quiet_NaN = true;
    static TLangzahl quiet_NaN() { return TLangzahl(); }
};
