// Numeric values of terms: the value at a point, with the first and second derivative
// with respect to the variable, exact wherever they are defined. A term is compiled
// once into a flat program; the program is then evaluated for as many points as needed.
#pragma once

#include "Term.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

// Values of the symbols other than the variable, by name.
using TParameter = std::map<std::string, double, std::less<>>;

// The value f of a term at a point and its first and second derivative f1, f2. Each is
// NaN where it is not defined; a value that is NaN makes the derivatives NaN as well.
struct TWerte {
    double f, f1, f2;
};

// One step of a compiled term, in postfix order: leaves push a value, every other step
// replaces its operands on the stack by its result.
struct TWertSchritt {
    // The node kind; besides: X the variable, P a parameter, H a power whose exponent
    // does not depend on the variable, G one whose exponent is a whole number written in
    // the term. A number and the symbol e are both Z.
    char Art;
    // The step's subterm does not depend on the variable: its derivatives are 0.
    bool Konstant;
    // The number of values the step takes from the stack.
    std::uint32_t Operanden;
    // For Z: the index into TWertProgramm::Zahltexte; for P: into TWertProgramm::Symbole.
    std::uint32_t Index;
    // For G: the exponent.
    std::int32_t Hochzahl;
};

// A term compiled for evaluation. It holds no pointer into the tree, which may be
// changed or released afterwards.
struct TWertProgramm {
    std::vector<TWertSchritt> Schritte;
    // The texts of the numbers the term uses, each once, as they stand in the term, and
    // "e" for Euler's number: every number type converts them itself.
    std::vector<std::string> Zahltexte;
    // Their values in long double, NaN for a text beyond its range.
    std::vector<long double> Zahlen;
    // The parameters the term uses: every symbol but the variable and e, in the order
    // in which they first occur in the term as read.
    std::vector<std::string> Symbole;
    // The stack depth the evaluation needs.
    std::size_t Tiefe = 0;
};

// Compiles a finished term for the variable named `variable`. The symbol e is Euler's
// number, as the simplifier's ln rules read it, unless it names the variable itself.
// Works without recursion, so terms of any depth can be compiled.
TWertProgramm WertProgramm(const TWurzel* term, const std::string& variable);

// f, f ' and f '' at the variable value x, computed in long double by forward-mode
// differentiation. A symbol missing from `parameter` has no value, so everything that
// depends on it is NaN. Undefined points give NaN, never a trap or an exception: ln of
// a value of 0 or less, division by 0, 0 to a negative power, a negative base with a
// non-integer exponent, and results beyond the range of double.
TWerte Werte(const TWertProgramm& programm, double x, const TParameter& parameter);

// Werte for every point of `x`, written to `aus` at the same positions; `aus` must be
// at least as long as `x`. The parameters are looked up once for all points.
void WerteReihe(const TWertProgramm& programm, std::span<const double> x,
                const TParameter& parameter, std::span<TWerte> aus);

// f, f ' and f '' as WerteReihe gives them, but in long double, not cut to double: NaN
// only where they are undefined in long double.
struct TLangeWerte {
    long double f, f1, f2;
};
void LangeWerteReihe(const TWertProgramm& programm, std::span<const double> x,
                     const TParameter& parameter, std::span<TLangeWerte> aus);

// The value of the term alone at one point; compiles the term for this one call.
double TermWert(const TWurzel* term, const std::string& variable, double x,
                const TParameter& parameter);

// The parameters of a term: every symbol but the variable and e, first seen first.
std::vector<std::string> TermSymbole(const TWurzel* term, const std::string& variable);
