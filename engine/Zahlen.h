// Number texts and the floating-point overflow error: what a number text is, its value,
// and the text of a folded value. The conversions work in the "C" conventions whatever the process
// locale says: a Qt application sets the locale from the environment, and a German one must not
// turn 1.5E20 into 1.
#pragma once

#include "Befehlsfehler.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The engine's only error: a number beyond the range of long double, met while a
// number text is read or while numbers are folded.
class Gleitkommaueberlauf : public std::overflow_error, public TBefehlsfehler {
  public:
    Gleitkommaueberlauf();
    const char* Meldung() const noexcept override { return what(); }
};

inline constexpr const char* UeberlaufMeldung = "Überlauf bei Fließkommaoperation";

inline bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Whether the whole text is a decimal number: an optional sign, digits, and an
// optional exponent part (e or E, an optional sign, digits).
bool IstZahl(std::string_view text);

// Value of a decimal number text: digits, an optional "." with digits, an optional
// exponent part (e or E, optional sign, digits), an optional leading sign. Values too
// small for the type read as 0; values too large throw Gleitkommaueberlauf.
long double TextAlsZahl(std::string_view text);
// The same for the texts that are most numbers: a few digits, which are exact.
inline long double ZahlVonText(std::string_view text) {
    if (!text.empty() && text.size() <= 9) {
        unsigned ganz = 0;
        std::size_t i = 0;
        for (; i < text.size() && IstZiffer(text[i]); ++i)
            ganz = ganz * 10 + static_cast<unsigned>(text[i] - '0');
        if (i == text.size()) return static_cast<long double>(ganz);
    }
    return TextAlsZahl(text);
}

// Throws Gleitkommaueberlauf unless v is finite.
inline long double Endlich(long double v) {
    if (!std::isfinite(v)) throw Gleitkommaueberlauf();
    return v;
}

// All decimal digits of a whole, finite, non-negative value, most significant first.
std::string GanzzahlZiffern(long double v);

// The text of a number leaf for a finite value of 0 or more: rounded half up to a
// whole number, then its exact digits below 10^18, else its 18 significant digits
// (rounded half up, trailing zeros dropped) as a whole number, E and the exponent that
// gives the value, as in 123456789E12 for 1.23456789 * 10^20 and 1E18. Throws
// Gleitkommaueberlauf for a value that is not finite, or whose rounded text would no
// longer read back as a number.
std::string ZahlAlsText(long double v);

// Whether a number text is what ZahlAlsText writes for its value: digits without a
// leading zero, fewer than 19 of them.
bool IstKanonisch(std::string_view text);

// Whether a number text stands for a whole number: digits and an exponent part, if
// any, that is not negative (2e3, not 5e-3).
bool IstGanzerText(std::string_view text);

// Below this every whole number is exact in long double, and so are sums and
// products of such numbers that stay below it.
inline constexpr long double GanzGenauBis = 18446744073709551616.0L; // 2^64

// A folded whole number, exactly: its sign and the text of its magnitude.
struct TGanzeZahl {
    bool Negativ = false;
    std::string Text;
};

// The exact sum (art '+') or product (art '*') of whole number texts, each with its
// sign, for a fold whose values leave the range where long double is exact. The text
// is written as ZahlAlsText writes a whole value, except that a value of more than 18
// significant digits keeps them all. Throws Gleitkommaueberlauf for a result beyond
// the range of long double.
TGanzeZahl GanzGefaltet(char art, const std::vector<std::pair<bool, std::string_view>>& zahlen);
