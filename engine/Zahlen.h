// Number texts and the floating-point overflow error. The conversions work in the
// "C" conventions whatever the process locale says: a Qt application sets the locale
// from the environment, and a German one must not turn 1.5E20 into 1.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

// The engine's only error: a number beyond the range of long double, met while a
// number text is read or while numbers are folded.
class Gleitkommaueberlauf : public std::overflow_error {
  public:
    Gleitkommaueberlauf();
};

inline constexpr const char* UeberlaufMeldung = "Überlauf bei Fließkommaoperation";

// Value of a decimal number text: digits, an optional "." with digits, an optional
// exponent part (e or E, optional sign, digits), an optional leading sign. Values too
// small for the type read as 0; values too large throw Gleitkommaueberlauf.
long double TextAlsZahl(std::string_view text);

// Throws Gleitkommaueberlauf unless v is finite.
inline long double Endlich(long double v) {
    if (!std::isfinite(v)) throw Gleitkommaueberlauf();
    return v;
}

// All decimal digits of a whole, finite, non-negative value, most significant first.
std::string GanzzahlZiffern(long double v);
