/*
 * Computes with Arb balls and writes their midpoints as decimal text. The factories and functions
 * start from a NaN result and fill it, so an early return leaves NaN, while the binary operators
 * go through Verknuepft, which picks the precision. Whatever a ball cannot decide sets one flag
 * kept for each thread; a caller clears it before a computation and reads it afterwards on the
 * same thread. The constructors, apart from the move constructor, also register the thread with
 * flintfaden::Anmelden, so that FLINT's caches are released when the thread ends.
 */
#include "Ball.h"

#include "Flintfaden.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <flint/fmpz.h>

namespace {

// Sticky: once set it stays set through later decided comparisons, until BallUnentschiedenLoeschen
// resets it. Being per thread, it keeps parallel evaluations from disturbing each other.
thread_local bool unentschieden = false;

void Unentschieden() {
    unentschieden = true;
}

// A finite argument whose value is finite wherever the function is defined: a ball that
// is not finite means that this precision did not reach the value.
TBall Geprueft(TBall r, const TBall& a) {
    if (a.Endlich() && !r.Endlich()) {
        Unentschieden();
        return TBall::Unbekannt();
    }
    // An argument that is itself NaN or unbounded gets Arb's result unchanged and leaves the flag
    // alone.
    return r;
}

// m * 10^k, exact where the quotient has a binary form of `genauigkeit` bits.
void AlsDezimal(arb_t r, const fmpz_t m, long long k, slong genauigkeit) {
    // Up to this many decimal places 10^k is formed exactly, so that 5e-1 and 10e-1 are
    // the exact balls 0.5 and 1; beyond it as a ball of its own.
    constexpr long long GanzBis = 4096;
    const auto betrag = static_cast<ulong>(k < 0 ? -k : k);
    if (betrag <= static_cast<ulong>(GanzBis)) {
        fmpz_t zehn;
        fmpz_init(zehn);
        fmpz_ui_pow_ui(zehn, 10, betrag);
        if (k < 0) {
            // One division of two exact integers means one rounding: 5 and k = -1 give 5/10 = 0.5
            // with radius 0, while 1/10 has no finite binary form and gets a radius that covers
            // it.
            arb_fmpz_div_fmpz(r, m, zehn, genauigkeit);
        } else {
            fmpz_mul(zehn, zehn, m);
            arb_set_round_fmpz(r, zehn, genauigkeit);
        }
        fmpz_clear(zehn);
        return;
    }
    arb_t potenz;
    arb_init(potenz);
    // As an integer 10^betrag would need memory in proportion to betrag, which AusText lets grow
    // to 2^50. The ball keeps only `genauigkeit` bits, and its radius is carried on into the
    // product or quotient.
    arb_ui_pow_ui(potenz, 10, betrag, genauigkeit);
    arb_set_round_fmpz(r, m, genauigkeit);
    if (k < 0)
        arb_div(r, r, potenz, genauigkeit);
    else
        arb_mul(r, r, potenz, genauigkeit);
    arb_clear(potenz);
}

} // namespace

// Arb's precisions start at 2 bits, so smaller requests are raised. arb_init alone would give an
// exact 0, hence the explicit NaN.
TBall::TBall(slong genauigkeit) : genauigkeit_(std::max<slong>(genauigkeit, 2)) {
    flintfaden::Anmelden();
    arb_init(&b_);
    arb_indeterminate(&b_);
}

TBall::TBall(Beschrieben, slong genauigkeit) : genauigkeit_(std::max<slong>(genauigkeit, 2)) {
    flintfaden::Anmelden();
    arb_init(&b_);
}

TBall::TBall() : TBall(Ganzgenauigkeit) {}

TBall::TBall(int v) : TBall(Beschrieben{}, Ganzgenauigkeit) {
    arb_set_si(&b_, v);
}

TBall::TBall(const TBall& a) : TBall(Beschrieben{}, a.genauigkeit_) {
    arb_set(&b_, &a.b_);
}

// arb_init allocates nothing; the swap takes over a's number and leaves a as an exact 0 that its
// destructor can still clear.
TBall::TBall(TBall&& a) noexcept : genauigkeit_(a.genauigkeit_) {
    arb_init(&b_);
    arb_swap(&b_, &a.b_);
}

TBall& TBall::operator=(const TBall& a) {
    arb_set(&b_, &a.b_);
    genauigkeit_ = a.genauigkeit_;
    return *this;
}

// The old value moves into a and is released with it, and a move onto itself changes nothing.
TBall& TBall::operator=(TBall&& a) noexcept {
    arb_swap(&b_, &a.b_);
    genauigkeit_ = a.genauigkeit_;
    return *this;
}

TBall TBall::AusDouble(double v, slong genauigkeit) {
    TBall r(genauigkeit);
    // arb_set_d takes no precision: the double is kept whole even when `genauigkeit` is below its
    // 53 bits.
    arb_set_d(&r.b_, v);
    return r;
}

TBall TBall::AusText(std::string_view text, slong genauigkeit) {
    TBall r(genauigkeit);
    const auto istZiffer = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t e = text.find_first_of("eE");
    const std::string_view ziffern = text.substr(0, e);
    // Only plain digits pass here. A sign or a decimal point, as in "-5" or "1.5", or a missing
    // mantissa, as in "e5", gives NaN.
    if (ziffern.empty() || !std::all_of(ziffern.begin(), ziffern.end(), istZiffer)) return r;
    long long k = 0;
    if (e != std::string_view::npos) {
        std::string_view hoch = text.substr(e + 1);
        // from_chars reads a leading minus but rejects a plus.
        if (!hoch.empty() && hoch.front() == '+') hoch.remove_prefix(1);
        const char* ende = hoch.data() + hoch.size();
        const auto [stelle, fehler] = std::from_chars(hoch.data(), ende, k);
        // A sign without digits, or an exponent beyond any size a ball is made for.
        if (fehler != std::errc() || stelle != ende || hoch.empty() || !istZiffer(hoch.back()) ||
            k > (1LL << 50) || k < -(1LL << 50))
            return r;
    }
    // fmpz_set_str needs a terminated string, which a string_view into a longer text does not
    // offer.
    const std::string kopie(ziffern);
    fmpz_t m;
    fmpz_init(m);
    fmpz_set_str(m, kopie.c_str(), 10);
    AlsDezimal(&r.b_, m, k, r.genauigkeit_);
    fmpz_clear(m);
    return r;
}

TBall TBall::Euler(slong genauigkeit) {
    TBall r(genauigkeit);
    arb_const_e(&r.b_, r.genauigkeit_);
    return r;
}

TBall TBall::Dezimal(long long m, long long k, slong genauigkeit) {
    TBall r(genauigkeit);
    fmpz_t ganz;
    fmpz_init_set_si(ganz, static_cast<slong>(m));
    AlsDezimal(&r.b_, ganz, k, r.genauigkeit_);
    fmpz_clear(ganz);
    return r;
}

TBall TBall::Unbekannt() {
    TBall r(Ganzgenauigkeit);
    // isnan looks at the midpoint alone, so the midpoint 0 keeps this ball apart from NaN, and the
    // infinite radius makes Endlich false. IstUnbekannt rests on both.
    arb_zero_pm_inf(&r.b_);
    return r;
}

double TBall::Mitte() const {
    return arf_get_d(arb_midref(&b_), ARF_RND_NEAR);
}

int TBall::SichereStellen() const {
    if (!Endlich() || EnthaeltNull()) return 0;
    // Without a radius nothing limits the digits; the large number lets Text's minimum fall on
    // `stellen`.
    if (Exakt()) return 1 << 20;
    // r <= |m| 2^-a, and d digits are right to one unit when 10^d <= 2^(a-1).
    const slong a = arb_rel_accuracy_bits(&b_);
    // For a = 54 this is 53 * 0.30103 = 15.95, so 15 digits. Rounding down keeps 10^d <= 2^(a-1).
    return a <= 1 ? 0 : static_cast<int>(std::floor(static_cast<double>(a - 1) * std::log10(2.0)));
}

std::string TBall::Text(int stellen) const {
    // An unknown ball is not finite either and is written as "0"; only a NaN midpoint gives "nan".
    if (!Endlich() || EnthaeltNull()) return isnan(*this) ? "nan" : "0";
    const int d = std::max(1, std::min(stellen, SichereStellen()));
    // The midpoint as an exact ball, written by Arb with Reserve more digits, correctly
    // rounded, as "-2.6900e-60" or "0.00100"; rounded here to d digits, a tie to even as
    // printf does, and written again in %g's form from the digits and the exponent.
    constexpr int Reserve = 30;
    arb_t mitte;
    arb_init(mitte);
    arf_set(arb_midref(mitte), arb_midref(&b_));
    char* roh = arb_get_str(mitte, d + Reserve, ARB_STR_NO_RADIUS);
    const std::string text(roh);
    flint_free(roh);
    arb_clear(mitte);

    std::string ziffern;
    long long hoch = 0, vorKomma = -1;
    std::size_t i = text[0] == '-' ? 1 : 0;
    // Collects the digits without the point and notes how many stood before it: "-2.6900e-60"
    // gives "26900" with vorKomma 1, and "0.00100" gives "000100" with vorKomma 1.
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.')
            vorKomma = static_cast<long long>(ziffern.size());
        else
            ziffern += text[i];
    }
    if (vorKomma < 0) vorKomma = static_cast<long long>(ziffern.size());
    // An exponent beyond long long (a value such as 10^(-10^30)) is kept as a whole
    // number of any size; the value is then written with its exponent part.
    std::string riesig;
    if (i < text.size()) {
        std::string_view h(text.data() + i + 1, text.size() - i - 1);
        if (!h.empty() && h.front() == '+') h.remove_prefix(1);
        if (std::from_chars(h.data(), h.data() + h.size(), hoch).ec != std::errc()) {
            riesig = std::string(h);
            hoch = 0;
        }
    }
    // A digit other than 0 exists, since balls around 0 returned at the top. For "000100" three
    // zeros go, and x becomes 0 + 1 - 1 - 3 = -3, the exponent of 0.001.
    const std::size_t fuehrend = ziffern.find_first_not_of('0');
    ziffern.erase(0, fuehrend);
    // The exponent of the first digit.
    long long x = hoch + vorKomma - 1 - static_cast<long long>(fuehrend);
    const auto stellenZahl = static_cast<std::size_t>(d);
    if (ziffern.size() > stellenZahl) {
        const std::string rest = ziffern.substr(stellenZahl);
        ziffern.resize(stellenZahl);
        // An exact half is a 5 followed by nothing but zeros. With two digits, "125" stays at 12
        // because 2 is even, and "135" becomes 14.
        const bool haelfte = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
        const bool auf = rest[0] > '5' || (rest[0] == '5' && !haelfte) ||
                         (haelfte && (ziffern.back() - '0') % 2 == 1);
        if (auf) {
            std::size_t k = ziffern.size();
            // The carry runs through trailing nines. If all digits were nines, as when "999" is
            // cut to two digits, "00" becomes "10" and the exponent rises by one.
            while (k > 0 && ziffern[k - 1] == '9')
                ziffern[--k] = '0';
            if (k == 0) {
                ziffern.insert(ziffern.begin(), '1');
                ziffern.pop_back();
                ++x;
            } else {
                ++ziffern[k - 1];
            }
        }
    }
    while (ziffern.size() > 1 && ziffern.back() == '0')
        ziffern.pop_back();

    std::string aus = text[0] == '-' ? "-" : "";
    const auto n = static_cast<long long>(ziffern.size());
    if (!riesig.empty()) {
        fmpz_t e;
        fmpz_init(e);
        fmpz_set_str(e, riesig.c_str(), 10);
        // hoch was set to 0 for this case, so x holds only the shift from the point's position and
        // a rounding carry, which is added to the large exponent here.
        fmpz_add_si(e, e, static_cast<slong>(x));
        aus += ziffern[0];
        if (n > 1) aus += '.' + ziffern.substr(1);
        aus += fmpz_sgn(e) < 0 ? "e-" : "e+";
        fmpz_abs(e, e);
        char* zahl = fmpz_get_str(nullptr, 10, e);
        aus += zahl;
        flint_free(zahl);
        fmpz_clear(e);
        return aus;
    }
    // %g's rule with d as its precision. As d may be smaller than `stellen`, a ball with few
    // certain digits changes to the exponent form earlier: 123456 with d = 3 is written
    // "1.23e+05".
    if (x < -4 || x >= d) {
        aus += ziffern[0];
        if (n > 1) aus += '.' + ziffern.substr(1);
        aus += x < 0 ? "e-" : "e+";
        const long long b = x < 0 ? -x : x;
        if (b < 10) aus += '0';
        aus += std::to_string(b);
    } else if (x < 0) {
        // For x = -3 and the digit "1" two zeros are put in, which gives "0.001".
        aus += "0." + std::string(static_cast<std::size_t>(-x - 1), '0') + ziffern;
    } else {
        const auto ganz = static_cast<std::size_t>(x + 1);
        // Puts back zeros before the point that were stripped above: "1" with x = 2 becomes "100".
        if (ziffern.size() <= ganz) {
            aus += ziffern + std::string(ganz - ziffern.size(), '0');
        } else {
            aus += ziffern.substr(0, ganz) + '.' + ziffern.substr(ganz);
        }
    }
    return aus;
}

// The result of an operation takes the larger precision of its operands.
TBall TBall::Verknuepft(const TBall& a, const TBall& b, Zweistellig f) {
    // The result is a ball of its own, so an operand may be the variable the result is assigned
    // to, as in operator*=.
    TBall r(Beschrieben{}, std::max(a.genauigkeit_, b.genauigkeit_));
    f(&r.b_, &a.b_, &b.b_, r.genauigkeit_);
    return r;
}

TBall operator+(const TBall& a, const TBall& b) {
    return TBall::Verknuepft(a, b, arb_add);
}
TBall operator-(const TBall& a, const TBall& b) {
    return TBall::Verknuepft(a, b, arb_sub);
}
TBall operator*(const TBall& a, const TBall& b) {
    return TBall::Verknuepft(a, b, arb_mul);
}
TBall operator/(const TBall& a, const TBall& b) {
    return TBall::Verknuepft(a, b, arb_div);
}

TBall operator-(const TBall& a) {
    TBall r(TBall::Beschrieben{}, a.genauigkeit_);
    arb_neg(&r.b_, &a.b_);
    return r;
}

// arb_eq holds only for exact equal balls and arb_ne only for balls that are apart. Overlapping
// balls satisfy neither, so even an inexact ball compared with itself is recorded as undecided.
bool operator==(const TBall& a, const TBall& b) {
    if (isnan(a) || isnan(b)) return false;
    if (arb_eq(&a.b_, &b.b_)) return true;
    if (!arb_ne(&a.b_, &b.b_)) Unentschieden();
    return false;
}

// Two questions separate a certain false from an open one: [1 +/- 0.5] < [2 +/- 0.1] is true, [3
// +/- 0.5] < 2 is false for certain, and [1 +/- 1] < 1 satisfies neither test and sets the flag.
// NaN gives false without setting it.
bool operator<(const TBall& a, const TBall& b) {
    if (isnan(a) || isnan(b)) return false;
    if (arb_lt(&a.b_, &b.b_)) return true;
    if (!arb_ge(&a.b_, &b.b_)) Unentschieden();
    return false;
}

bool operator<=(const TBall& a, const TBall& b) {
    if (isnan(a) || isnan(b)) return false;
    if (arb_le(&a.b_, &b.b_)) return true;
    if (!arb_gt(&a.b_, &b.b_)) Unentschieden();
    return false;
}

// Needs no Geprueft, as sine and cosine are bounded and a finite argument gives a finite ball at
// any precision.
TBall sin(const TBall& a) {
    TBall r(a.genauigkeit_);
    arb_sin(&r.b_, &a.b_, r.genauigkeit_);
    return r;
}

TBall cos(const TBall& a) {
    TBall r(a.genauigkeit_);
    arb_cos(&r.b_, &a.b_, r.genauigkeit_);
    return r;
}

// a must be a different object from s and c, since both are overwritten before a is read.
void SinusKosinus(const TBall& a, TBall& s, TBall& c) {
    s = TBall(a.genauigkeit_);
    c = TBall(a.genauigkeit_);
    arb_sin_cos(&s.b_, &c.b_, &a.b_, a.genauigkeit_);
}

TBall tan(const TBall& a) {
    TBall r(a.genauigkeit_);
    arb_tan(&r.b_, &a.b_, r.genauigkeit_);
    return Geprueft(std::move(r), a);
}

TBall log(const TBall& a) {
    TBall r(a.genauigkeit_);
    arb_log(&r.b_, &a.b_, r.genauigkeit_);
    return Geprueft(std::move(r), a);
}

TBall exp(const TBall& a) {
    TBall r(a.genauigkeit_);
    arb_exp(&r.b_, &a.b_, r.genauigkeit_);
    return Geprueft(std::move(r), a);
}

// Goes by the sign of the base, then by the exponent. r starts as NaN, so a path that returns it
// unwritten means undefined for certain, while each undecided path sets the flag and returns an
// unknown ball.
TBall pow(const TBall& a, const TBall& b) {
    TBall r(std::max(a.genauigkeit_, b.genauigkeit_));
    if (isnan(a) || isnan(b)) return r;
    if (!a.Endlich() || !b.Endlich()) {
        Unentschieden();
        return TBall::Unbekannt();
    }
    if (arb_is_positive(&a.b_)) {
        arb_pow(&r.b_, &a.b_, &b.b_, r.genauigkeit_);
        return Geprueft(std::move(r), a);
    }
    // An exact 0 as base: a positive exponent gives 0, an exact 0 gives 1, a negative one leaves
    // NaN, and an exponent ball that reaches across 0 is undecided.
    if (arb_is_zero(&a.b_)) {
        if (arb_is_positive(&b.b_))
            arb_zero(&r.b_);
        else if (arb_is_zero(&b.b_))
            arb_one(&r.b_);
        else if (!arb_is_negative(&b.b_)) {
            Unentschieden();
            return TBall::Unbekannt();
        }
        return r;
    }
    // The base is neither positive, nor 0, nor negative for certain, so its ball touches 0 and the
    // case cannot be chosen.
    if (!arb_is_negative(&a.b_)) {
        Unentschieden();
        return TBall::Unbekannt();
    }
    // A negative base: a whole exponent only, known exactly.
    if (arb_is_int(&b.b_)) {
        fmpz_t k;
        fmpz_init(k);
        // arb_is_int has shown an exact integer, so the rounding mode loses nothing.
        arf_get_fmpz(k, arb_midref(&b.b_), ARF_RND_DOWN);
        arb_pow_fmpz(&r.b_, &a.b_, k, r.genauigkeit_);
        fmpz_clear(k);
        return r;
    }
    // [2.9 +/- 0.2] might be 3 and stays undecided; [2.5 +/- 0.1] holds no whole number, so the
    // power is undefined and r is still NaN.
    if (arb_contains_int(&b.b_)) {
        Unentschieden();
        return TBall::Unbekannt();
    }
    return r;
}

bool BallUnentschieden() {
    return unentschieden;
}

void BallUnentschiedenLoeschen() {
    unentschieden = false;
}

namespace {

// Its destructor runs when the thread ends and frees what FLINT has cached for that thread.
struct TFlintFreigabe {
    ~TFlintFreigabe() { flint_cleanup(); }
};
thread_local TFlintFreigabe flintFreigabe;

} // namespace

// The use of the object is what counts: it makes sure that the thread's own copy is set up and its
// destructor registered.
void flintfaden::Anmelden() noexcept {
    (void)&flintFreigabe; // made on this thread's first call
}
