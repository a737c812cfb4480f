#include "Langzahl.h"

#include <algorithm>
#include <string>

namespace {

constexpr mpfr_rnd_t Rundung = MPFR_RNDN;

mpfr_prec_t Begrenzt(mpfr_prec_t genauigkeit) {
    return std::clamp<mpfr_prec_t>(genauigkeit, MPFR_PREC_MIN, TLangzahl::Hoechstgenauigkeit);
}

// MPFR keeps caches (of constants such as pi, used by its cosine) per thread: a thread
// that evaluated in high precision, such as a window's worker, gives them back when it
// ends instead of leaving them behind.
struct TCacheFreigabe {
    ~TCacheFreigabe() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
};
thread_local TCacheFreigabe cacheFreigabe;

} // namespace

TLangzahl::TLangzahl(mpfr_prec_t genauigkeit) {
    (void)&cacheFreigabe; // made on this thread's first number
    const mpfr_prec_t p = Begrenzt(genauigkeit);
    mpfr_custom_init(ziffern_, p);
    mpfr_custom_init_set(&z_, MPFR_NAN_KIND, 0, p, ziffern_);
}

TLangzahl::TLangzahl(int v) : TLangzahl(Ganzgenauigkeit) {
    mpfr_set_si(&z_, v, Rundung);
}

TLangzahl::TLangzahl(const TLangzahl& a) : TLangzahl(a.Genauigkeit()) {
    mpfr_set(&z_, &a.z_, Rundung);
}

// The precision of a custom number is fixed when it is made; a number that takes over
// another one's value takes over its precision too.
TLangzahl& TLangzahl::operator=(const TLangzahl& a) {
    if (this == &a) return *this;
    if (a.Genauigkeit() != Genauigkeit()) {
        mpfr_custom_init(ziffern_, a.Genauigkeit());
        mpfr_custom_init_set(&z_, MPFR_NAN_KIND, 0, a.Genauigkeit(), ziffern_);
    }
    mpfr_set(&z_, &a.z_, Rundung);
    return *this;
}

TLangzahl TLangzahl::AusDouble(double v, mpfr_prec_t genauigkeit) {
    TLangzahl r(genauigkeit);
    mpfr_set_d(&r.z_, v, Rundung);
    return r;
}

TLangzahl TLangzahl::AusLongDouble(long double v, mpfr_prec_t genauigkeit) {
    TLangzahl r(genauigkeit);
    mpfr_set_ld(&r.z_, v, Rundung);
    return r;
}

TLangzahl TLangzahl::AusText(std::string_view text, mpfr_prec_t genauigkeit) {
    TLangzahl r(genauigkeit);
    // Only digits and an exponent part: no radix character, so the locale plays no part.
    const bool zahlform = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == 'e' || c == 'E' || c == '+' || c == '-';
    });
    if (!zahlform) return r;
    const std::string kopie(text);
    char* ende = nullptr;
    mpfr_strtofr(&r.z_, kopie.c_str(), &ende, 10, Rundung);
    if (ende != kopie.c_str() + kopie.size() || mpfr_inf_p(&r.z_)) mpfr_set_nan(&r.z_);
    return r;
}

TLangzahl TLangzahl::Euler(mpfr_prec_t genauigkeit) {
    TLangzahl r(genauigkeit);
    TLangzahl eins(genauigkeit);
    mpfr_set_si(&eins.z_, 1, Rundung);
    mpfr_exp(&r.z_, &eins.z_, Rundung);
    return r;
}

TLangzahl TLangzahl::Dezimal(long long m, int k, mpfr_prec_t genauigkeit) {
    TLangzahl r(genauigkeit);
    // m and 10^|k| exactly, then one rounding.
    TLangzahl ganz(Hoechstgenauigkeit), zehn(Hoechstgenauigkeit);
    mpfr_set_si(&ganz.z_, static_cast<long>(m), Rundung);
    mpfr_ui_pow_ui(&zehn.z_, 10, static_cast<unsigned long>(k < 0 ? -k : k), Rundung);
    if (k < 0)
        mpfr_div(&r.z_, &ganz.z_, &zehn.z_, Rundung);
    else
        mpfr_mul(&r.z_, &ganz.z_, &zehn.z_, Rundung);
    return r;
}

// The result of an operation takes the larger precision of its operands.
TLangzahl TLangzahl::Verknuepft(const TLangzahl& a, const TLangzahl& b, Zweistellig f) {
    TLangzahl r(std::max(a.Genauigkeit(), b.Genauigkeit()));
    f(&r.z_, &a.z_, &b.z_, Rundung);
    return r;
}

TLangzahl operator+(const TLangzahl& a, const TLangzahl& b) {
    return TLangzahl::Verknuepft(a, b, mpfr_add);
}
TLangzahl operator-(const TLangzahl& a, const TLangzahl& b) {
    return TLangzahl::Verknuepft(a, b, mpfr_sub);
}
TLangzahl operator*(const TLangzahl& a, const TLangzahl& b) {
    return TLangzahl::Verknuepft(a, b, mpfr_mul);
}
TLangzahl operator/(const TLangzahl& a, const TLangzahl& b) {
    return TLangzahl::Verknuepft(a, b, mpfr_div);
}
TLangzahl pow(const TLangzahl& a, const TLangzahl& b) {
    return TLangzahl::Verknuepft(a, b, mpfr_pow);
}

TLangzahl operator-(const TLangzahl& a) {
    TLangzahl r(a.Genauigkeit());
    mpfr_neg(&r.z_, &a.z_, Rundung);
    return r;
}

namespace {

// The angle functions of an argument whose units are beyond its precision have no
// value that the argument's digits decide, and reducing such an argument would take a
// number of digits of pi that grows with its exponent: NaN instead.
bool WinkelOhneWert(mpfr_srcptr a) {
    return mpfr_regular_p(a) && mpfr_get_exp(a) > mpfr_get_prec(a);
}

} // namespace

TLangzahl sin(const TLangzahl& a) {
    TLangzahl r(a.Genauigkeit());
    if (!WinkelOhneWert(&a.z_)) mpfr_sin(&r.z_, &a.z_, Rundung);
    return r;
}

TLangzahl cos(const TLangzahl& a) {
    TLangzahl r(a.Genauigkeit());
    if (!WinkelOhneWert(&a.z_)) mpfr_cos(&r.z_, &a.z_, Rundung);
    return r;
}

void SinusKosinus(const TLangzahl& a, TLangzahl& s, TLangzahl& c) {
    s = TLangzahl(a.Genauigkeit());
    c = TLangzahl(a.Genauigkeit());
    if (!WinkelOhneWert(&a.z_)) mpfr_sin_cos(&s.z_, &c.z_, &a.z_, Rundung);
}

TLangzahl tan(const TLangzahl& a) {
    TLangzahl r(a.Genauigkeit());
    if (!WinkelOhneWert(&a.z_)) mpfr_tan(&r.z_, &a.z_, Rundung);
    return r;
}

TLangzahl log(const TLangzahl& a) {
    TLangzahl r(a.Genauigkeit());
    mpfr_log(&r.z_, &a.z_, Rundung);
    return r;
}

TLangzahl exp(const TLangzahl& a) {
    TLangzahl r(a.Genauigkeit());
    mpfr_exp(&r.z_, &a.z_, Rundung);
    return r;
}

TLangzahl fabs(const TLangzahl& a) {
    TLangzahl r(a.Genauigkeit());
    mpfr_abs(&r.z_, &a.z_, Rundung);
    return r;
}

bool LangzahlUnterlauf() {
    return mpfr_underflow_p() != 0;
}

void LangzahlUnterlaufLoeschen() {
    mpfr_clear_underflow();
}
