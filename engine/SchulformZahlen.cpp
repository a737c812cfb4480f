/*
 * Does exact arithmetic on 64-bit fractions and multiplies polynomials that have them as
 * coefficients. Results that would not fit are thrown as TUeberlauf instead of wrapping. Sums and
 * products of fractions go through the checked integer operations and then Bruch, which restores
 * lowest terms and a positive denominator; comparison and the cancelling steps rely on that form.
 * The text readers return nothing instead of throwing.
 */
#include "SchulformZahlen.h"

#include "Knotengrenze.h"

#include <charconv>
#include <limits>
#include <numeric>

namespace schulform {

std::int64_t Mal(std::int64_t a, std::int64_t b) {
    std::int64_t c;
    if (__builtin_mul_overflow(a, b, &c)) throw TUeberlauf{};
    return c;
}

std::int64_t Plus(std::int64_t a, std::int64_t b) {
    std::int64_t c;
    if (__builtin_add_overflow(a, b, &c)) throw TUeberlauf{};
    return c;
}

TBruch Bruch(std::int64_t z, std::int64_t n) {
    // -2^63 has no opposite in 64 bits: neither the sign of the denominator nor the
    // greatest common divisor could be taken.
    constexpr std::int64_t kleinste = std::numeric_limits<std::int64_t>::min();
    if (n == 0 || z == kleinste || n == kleinste) throw TUeberlauf{};
    if (n < 0) z = Mal(z, -1), n = Mal(n, -1);
    // The denominator is not 0 here, so neither is the divisor; a zero numerator gives 0/1, the
    // only form of zero.
    const std::int64_t g = std::gcd(z, n);
    return {z / g, n / g};
}

// Dividing by the common divisor first keeps the products small: 1/6 + 1/4 has g = 2 and gives (2
// + 3)/12.
TBruch operator+(TBruch a, TBruch b) {
    const std::int64_t g = std::gcd(a.n, b.n);
    return Bruch(Plus(Mal(a.z, b.n / g), Mal(b.z, a.n / g)), Mal(a.n / g, b.n));
}

// Cancels crosswise before multiplying, so that a product that fits does not overflow on the way.
TBruch operator*(TBruch a, TBruch b) {
    const std::int64_t g1 = std::gcd(a.z, b.n), g2 = std::gcd(b.z, a.n);
    return Bruch(Mal(a.z / (g1 ? g1 : 1), b.z / (g2 ? g2 : 1)),
                 Mal(a.n / (g2 ? g2 : 1), b.n / (g1 ? g1 : 1)));
}

TBruch Minus(TBruch a) {
    return {Mal(a.z, -1), a.n};
}

// The 128-bit products cannot overflow; cross-multiplying keeps the order because both
// denominators are positive.
bool Kleiner(TBruch a, TBruch b) {
    return static_cast<__int128>(a.z) * b.n < static_cast<__int128>(b.z) * a.n;
}

TBruch Hoch(TBruch a, std::int64_t k) {
    if (k < 0) {
        // Bruch moves the sign back to the numerator and throws for base 0.
        a = Bruch(a.n, a.z);
        k = -k;
    }
    // Bases 0, 1 and -1 take an exponent of any size; 0^0 gives 1.
    if (a.n == 1 && (a.z == 0 || a.z == 1)) return k == 0 ? TBruch{1, 1} : a;
    if (a.n == 1 && a.z == -1) return k % 2 ? a : TBruch{1, 1};
    if (k > 64) throw TUeberlauf{}; // beyond 2^64 in numerator or denominator
    TBruch e{1, 1};
    for (std::int64_t i = 0; i < k; ++i)
        e = e * a;
    return e;
}

std::optional<std::int64_t> Ganzzahl(std::string_view text) {
    std::int64_t wert = 0;
    if (text.empty()) return std::nullopt;
    auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size() || wert < 0) return std::nullopt;
    return wert;
}

std::optional<TBruch> Zahlbruch(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos) {
        if (auto wert = Ganzzahl(text)) return TBruch{*wert, 1};
        return std::nullopt;
    }
    const std::string_view hoch = text.substr(e + 1);
    const bool negativ = !hoch.empty() && hoch[0] == '-';
    auto mantisse = Ganzzahl(text.substr(0, e));
    auto exponent = Ganzzahl(negativ ? hoch.substr(1) : hoch);
    if (!mantisse || !exponent || *exponent > 40) return std::nullopt;
    // 1e18 stays as written, shorter than its digits.
    constexpr std::int64_t kurz = 1000000;
    try {
        // 25e-1 is 25 * 1/10 = 5/2.
        const TBruch b = TBruch{*mantisse, 1} * Hoch({10, 1}, negativ ? -*exponent : *exponent);
        if (b.z >= kurz || b.n >= kurz) return std::nullopt;
        return b;
    } catch (const TUeberlauf&) {
        return std::nullopt;
    }
}

TPolynom PolynomMal(const TPolynom& a, const TPolynom& b) {
    TPolynom c;
    for (auto [i, x] : a)
        for (auto [j, y] : b) {
            if (i + j > HoechsterGrad) throw TUeberlauf{};
            knotengrenze::Arbeit(kosten::Faktor);
            // A new entry starts at 0/1; coefficients that cancel stay in the map as zeros, as for
            // x in (x+1)*(x-1).
            TBruch& k = c[i + j];
            k = k + x * y;
        }
    return c;
}

} // namespace schulform
