// Where an exercise is meant: the set on which its term and the term's derivative are
// both defined, decided exactly for the shapes the exercises' grammar draws, from the
// term's conditions (denominators not 0, arguments of ln and of non-whole powers above
// 0, tan's poles), with polynomials over the rationals (FLINT) and ranges proven by
// outward-rounded intervals. The mark names the set in one of the forms a textbook
// prints, joined by ", ":
//   (nothing)               every real x
//   "x > a", "x < a"        a half-line
//   "x ≠ a"                 a point left out, for each such point, by size
//   "x ≠ a + k·b, k ∈ ℤ"    the poles of tan of a multiple of x, alone
// with a and b whole numbers or fractions ("7/2", "-3"), powers of e ("e^(-2)") and
// multiples of π ("π/4"). A set that is none of these, or that the rules cannot decide,
// has no mark, and the exercise is not set.
#pragma once

#include "Term.h"

#include <limits>
#include <optional>
#include <string>

struct TBereichsmarke {
    std::string Text;  // "x > 0, x ≠ e^(-2)"; empty for every real x
    std::string Latex; // the same in LaTeX math: "x > 0,\ x \neq \mathrm{e}^{-2}"
    // The ends of its interval, infinite where it has none.
    double Unten = -std::numeric_limits<double>::infinity();
    double Oben = std::numeric_limits<double>::infinity();
};

// The mark of `term` in the variable `variable`, or nothing where the set is not
// decided or has no textbook form.
std::optional<TBereichsmarke> BereichBestimmen(const TWurzel* term, const std::string& variable);
