/*
 * Formats doubles with to_chars and then rewrites the point and exponent in the German way.
 * ZahlText, ZahlTextFest and ZahlTextSignifikant first turn away values that are not finite, then
 * format, drop the sign of a rounded zero and end in ZahlenDeutsch. Until that last step the text
 * has a point and plain ASCII, which the zero handling relies on.
 */
#include "Zahltext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// The fixed-point text to_chars writes, in a buffer large enough for every double.
std::string Festkomma(double wert, int nachkomma) {
    // The largest double has 309 digits before the point, so with sign and point 89 decimals still
    // fit; more can end in the error branch.
    char puffer[400];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, nachkomma);
    if (fehler != std::errc()) return "nicht definiert";
    return std::string(puffer, ende);
}

// Works on rounded text: "-0.00" becomes "0.00", while "-0.01" keeps its sign. The text must not
// be empty, as front() is read.
std::string OhneMinusNull(std::string text) {
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    return text;
}

// The exponent as superscript digits after ·10, its minus as the superscript one.
std::string Zehnerpotenz(std::string_view exponent) {
    static constexpr const char* Hochziffern[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "·10";
    std::size_t i = 0;
    if (i < exponent.size() && (exponent[i] == '+' || exponent[i] == '-')) {
        if (exponent[i] == '-') text += "⁻";
        ++i;
    }
    // The last digit stays even if it is zero: "-06" gives ⁻⁶, "+00" gives ⁰.
    while (i + 1 < exponent.size() && exponent[i] == '0')
        ++i;
    for (; i < exponent.size(); ++i)
        text += Hochziffern[exponent[i] - '0'];
    return text;
}

bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}

bool Buchstabe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

} // namespace

std::string ZahlenDeutsch(std::string_view satz) {
    std::string text;
    std::size_t i = 0;
    while (i < satz.size()) {
        // A number starts at a digit that does not go on a name.
        if (!Ziffer(satz[i]) || (i > 0 && (Buchstabe(satz[i - 1]) || Ziffer(satz[i - 1])))) {
            // Looking back for a digit too keeps the 3 of "x23" with the name.
            text += satz[i++];
            continue;
        }
        std::size_t j = i;
        while (j < satz.size() && Ziffer(satz[j]))
            ++j;
        text.append(satz.substr(i, j - i));
        // A point without a digit behind it stays, such as the full stop after "5.".
        if (j + 1 < satz.size() && satz[j] == '.' && Ziffer(satz[j + 1])) {
            text += ',';
            i = ++j;
            while (j < satz.size() && Ziffer(satz[j]))
                ++j;
            text.append(satz.substr(i, j - i));
        }
        if (j < satz.size() && (satz[j] == 'e' || satz[j] == 'E')) {
            std::size_t k = j + 1;
            if (k < satz.size() && (satz[k] == '+' || satz[k] == '-')) ++k;
            const std::size_t ziffern = k;
            while (k < satz.size() && Ziffer(satz[k]))
                ++k;
            // In "2e" or "2e3x" the e is no exponent; j stays put and the rest is copied as text.
            if (k > ziffern && (k == satz.size() || !Buchstabe(satz[k]))) {
                text += Zehnerpotenz(satz.substr(j + 1, k - j - 1));
                j = k;
            }
        }
        i = j;
    }
    return text;
}

std::string ZahlKurz(double v, int stellen) {
    if (std::isnan(v)) return "nan";
    if (v == 0) return "0"; // also -0
    // Enough for up to 25 significant digits with sign, point and a three-digit exponent.
    char puffer[32];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::general, stellen);
    (void)fehler;
    return std::string(puffer, ende);
}

std::string ZahlTextSignifikant(double wert, int stellen) {
    if (!std::isfinite(wert)) return "nicht definiert";
    return ZahlenDeutsch(OhneMinusNull(ZahlKurz(wert, stellen)));
}

std::string ZahlText(double wert, int nachkomma) {
    if (!std::isfinite(wert)) return "nicht definiert";
    if (std::abs(wert) >= 1e12) return ZahlTextSignifikant(wert, 6);
    std::string text = Festkomma(wert, nachkomma);
    // Without a point the zeros count: "100" must not become "1". With one, "2.500" gives "2.5"
    // and "2.000" gives "2".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return ZahlenDeutsch(OhneMinusNull(std::move(text)));
}

std::string ZahlTextFest(double wert, int nachkomma) {
    if (!std::isfinite(wert)) return "nicht definiert";
    if (std::abs(wert) >= 1e12) return ZahlTextSignifikant(wert, 6);
    return ZahlenDeutsch(OhneMinusNull(Festkomma(wert, nachkomma)));
}

int Nachkommastellen(double schritt, int mindestens) {
    // Written as a negation so that NaN is caught too.
    if (!(schritt > 0) || !std::isfinite(schritt)) return mindestens;
    // A step of 0.02 gives 1.7, rounded up to 2 decimals; a step of 50 gives -1, raised to
    // `mindestens`, which must not exceed 15.
    const double stellen = std::ceil(-std::log10(schritt));
    return static_cast<int>(std::clamp(stellen, static_cast<double>(mindestens), 15.0));
}
