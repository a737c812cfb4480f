// The school form's parts, shared by engine/Schulform*: a term taken apart into a sum
// of products, each a fraction times powers of bases with fractional exponents.
#pragma once

#include "SchulformZahlen.h"
#include "Term.h"

#include <memory>
#include <optional>
#include <vector>

namespace schulform {

// A sum as a polynomial, or nothing when it is none; shared by the factors that hold
// the sum as their base.
using TPolynomVon = std::shared_ptr<const std::optional<TPolynom>>;

// A base with its exponent; the base is already in school form. Whether it holds
// the variable is known from its parts when it is made, since bases nest as deep as
// the term and walking each again would cost the square of the depth. For the same
// reason a base built from a sum keeps that sum's polynomial: taking the base apart
// again for each polynomial it stands in cost three times as much at every level of
// a nest such as a Horner form.
struct TFaktor {
    TermZeiger Basis;
    TBruch Exponent;
    bool Variabel;
    TPolynomVon Polynom{}; // unset: not known
};

// A product: its number and its other factors.
struct TGlied {
    TBruch Zahl{1, 1};
    std::vector<TFaktor> Faktoren;
};

using TSumme = std::vector<TGlied>;

} // namespace schulform
