// The school form's numbers: fractions of 64-bit whole numbers, exact or not at all,
// and polynomials in the variable with such coefficients. Internal to
// engine/Schulform*.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace schulform {

// A number left the 64-bit range, or a division by 0 came up: the term stays as it is.
struct TUeberlauf {};

// The school form's steps count against the command's work bound like the
// simplifier's: taking a term apart and building it again costs vectors and maps far
// more than the nodes it makes, and nested sums are taken apart again for each
// polynomial they stand in. The weights are a call's cost in units of one node made.
namespace kosten {
inline constexpr std::ptrdiff_t Zerlegen = 8;
inline constexpr std::ptrdiff_t Bauen = 8;
inline constexpr std::ptrdiff_t Glied = 4;
inline constexpr std::ptrdiff_t Faktor = 2;
} // namespace kosten

std::int64_t Mal(std::int64_t a, std::int64_t b);
std::int64_t Plus(std::int64_t a, std::int64_t b);

// A fraction in lowest terms with a positive denominator.
struct TBruch {
    std::int64_t z = 0, n = 1;

    bool Ganz() const { return n == 1; }
    bool operator==(const TBruch&) const = default;
};

TBruch Bruch(std::int64_t z, std::int64_t n);
TBruch operator+(TBruch a, TBruch b);
TBruch operator*(TBruch a, TBruch b);
TBruch Minus(TBruch a);
bool Kleiner(TBruch a, TBruch b);
// a^k for a whole k, in fractions.
TBruch Hoch(TBruch a, std::int64_t k);
// A whole number of at least 0 written as `text`; nothing for any other text.
std::optional<std::int64_t> Ganzzahl(std::string_view text);
// A number written as digits with an exponent part, 3e2 or 5E-1, as its fraction, or
// plain digits; nothing for any other text and beyond 64 bits.
std::optional<TBruch> Zahlbruch(std::string_view text);

// Polynomials in the variable with fractions as coefficients, by degree.
using TPolynom = std::map<std::int64_t, TBruch>;

inline constexpr std::int64_t HoechsterGrad = 24;
inline constexpr std::size_t LaengsteSumme = 400; // characters of a sum worth multiplying out
// The sums the polynomial algebra takes on: nodes of their factors' bases, summands.
inline constexpr std::size_t AlgebraKnoten = 240;
inline constexpr std::size_t AlgebraGlieder = 40;

TPolynom PolynomMal(const TPolynom& a, const TPolynom& b);

} // namespace schulform
