#include "Zahlen.h"

#include <charconv>
#include <cstdint>

Gleitkommaueberlauf::Gleitkommaueberlauf() : std::overflow_error(UeberlaufMeldung) {}

namespace {

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// For a text that the conversion found out of range: whether its magnitude is
// large (an overflow) rather than tiny (an underflow, which reads as 0). Decided by
// the decimal position of the first significant digit plus the exponent.
bool GrosserBetrag(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    long long stelle = 0; // digits before the point, counted from the first non-zero one
    bool gefunden = false;
    long long fuehrendeNullen = 0; // zeros after the point before the first non-zero one
    for (; i < text.size() && IstZiffer(text[i]); ++i) {
        if (text[i] != '0') gefunden = true;
        if (gefunden) ++stelle;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IstZiffer(text[i]); ++i) {
            if (!gefunden && text[i] == '0') ++fuehrendeNullen;
            if (text[i] != '0') gefunden = true;
        }
    }
    long long exponent = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativ = text[i++] == '-';
        for (; i < text.size() && IstZiffer(text[i]); ++i)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativ) exponent = -exponent;
    long long betrag = (stelle > 0 ? stelle : -fuehrendeNullen) + exponent;
    return betrag > 0;
}

} // namespace

long double TextAlsZahl(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Most number texts are short digit strings; below 2^64 every whole number is exact
    // in long double, so they need no general conversion.
    if (!text.empty() && text.size() <= 19) {
        std::uint64_t ganz = 0;
        std::size_t i = 0;
        for (; i < text.size() && IstZiffer(text[i]); ++i) ganz = ganz * 10 + (text[i] - '0');
        if (i == text.size()) return static_cast<long double>(ganz);
    }
    long double wert = 0;
    auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    (void)ende;
    if (fehler == std::errc::result_out_of_range) {
        if (GrosserBetrag(text)) throw Gleitkommaueberlauf();
        return text.front() == '-' ? -0.0L : 0.0L;
    }
    return wert;
}

std::string GanzzahlZiffern(long double v) {
    if (v < 18446744073709551616.0L) return std::to_string(static_cast<std::uint64_t>(v));
    // Beyond 64 bits: the exact expansion of the binary value, at most 4933 digits.
    char puffer[5000];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::fixed, 0);
    (void)fehler;
    return std::string(puffer, ende);
}
