// The school form's polynomial algebra (FLINT): a sum of products read as a fraction
// of polynomials over the rationals in kernels (the variable, e^u, ln(u), sin(u),
// cos(u), u^(1/q), …, each a symbol), cancelled and collected, and written back in
// several equal forms, of which the school form takes the shortest. Internal to
// engine/Schulform*.
#pragma once

#include "SchulformTeile.h"

#include <functional>
#include <optional>
#include <vector>

namespace schulform {

// What the algebra needs of the school form: a term's parts, and a sum built.
using TZerlegen = std::function<TSumme(const TWurzel*)>;
using TBauen = std::function<TermZeiger(TSumme)>;

// Equal forms of `s`, each new: factored, with its numerator or denominator
// multiplied out, or spread over a denominator of powers. Empty when `s` holds more
// than the algebra's bounds allow (degrees, terms, coefficients, kernels) or nothing
// to work on. Every form is defined wherever `s` is: a factor is cancelled only
// where it stood in every summand's denominator, so the form is undefined at no
// point where `s` was defined.
// `Gekuerzt`: a factor of a denominator was cancelled, so the forms are defined at
// points where `s` was not (the derivative of (x-tan(x))^3 at 0, whose simplified
// form divides by tan(x)-x): the school form takes the shortest form then even when
// `s` itself is shorter.
struct TAlgebraFormen {
    std::vector<TSumme> Formen;
    bool Gekuerzt = false;
};
TAlgebraFormen AlgebraFormen(const TSumme& s, const TZerlegen& zerlegen, const TBauen& bauen);

// The shortest of the forms, when it is shorter than `s` as `bauen` builds it (or
// when a factor was cancelled); nothing for sums beyond AlgebraKnoten and
// AlgebraGlieder, and where no form is shorter.
std::optional<TSumme> KuerzesteForm(const TSumme& s, const TZerlegen& zerlegen,
                                    const TBauen& bauen);

} // namespace schulform
