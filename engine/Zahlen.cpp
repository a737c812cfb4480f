#include "Zahlen.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gmp.h>

Gleitkommaueberlauf::Gleitkommaueberlauf() : std::overflow_error(UeberlaufMeldung) {}

namespace {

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

// At least the first 19 decimal digits of a whole value of 10^18 or more, exactly as
// they stand in its full expansion, and the decimal exponent of the first one. The full
// expansion of a large value has thousands of digits; a correctly rounded one of 31
// digits has the same first 19 unless the rounding carried into them, which leaves
// only zeros behind them. Only then are all digits written out.
std::string FuehrendeZiffern(long double ganz, std::size_t& exponent) {
    char puffer[64];
    auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, ganz, std::chars_format::scientific, 30);
    const std::string_view text(puffer, static_cast<std::size_t>(ergebnis.ptr - puffer));
    const std::size_t e = text.find('e'); // d.ddd...e+N
    std::string ziffern(1, text[0]);
    ziffern.append(text.substr(2, e - 2));
    const std::string_view hoch = text.substr(e + 2);
    std::from_chars(hoch.data(), hoch.data() + hoch.size(), exponent);
    if (ziffern.find_first_not_of('0', 19) == std::string::npos) {
        ziffern = GanzzahlZiffern(ganz);
        exponent = ziffern.size() - 1;
    }
    return ziffern;
}

} // namespace

bool IstZahl(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t ziffern = i;
    while (i < text.size() && IstZiffer(text[i]))
        ++i;
    if (i == ziffern) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = i;
        while (i < text.size() && IstZiffer(text[i]))
            ++i;
        if (i == exponent) return false;
    }
    return i == text.size();
}

long double TextAlsZahl(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Most number texts are short digit strings; below 2^64 every whole number is exact
    // in long double, so they need no general conversion.
    if (!text.empty() && text.size() <= 19) {
        std::uint64_t ganz = 0;
        std::size_t i = 0;
        for (; i < text.size() && IstZiffer(text[i]); ++i)
            ganz = ganz * 10 + static_cast<std::uint64_t>(text[i] - '0');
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

std::string ZahlAlsText(long double v) {
    Endlich(v);
    long double ganz = std::floor(v);
    // Exact: v and its floor lie within one unit of each other.
    if (v - ganz >= 0.5L) ganz += 1;
    if (ganz < 1e18L) return GanzzahlZiffern(ganz);
    // Below 2^64 the value is the whole number itself: its digits are all kept when
    // 18 of them would change it (1999999999999999999 is odd, 2E18 even).
    if (ganz < GanzGenauBis) {
        std::string ziffern = GanzzahlZiffern(ganz);
        if (ziffern.find_last_not_of('0') >= 18) return ziffern;
    }

    std::size_t exponent = 0;
    const std::string ziffern = FuehrendeZiffern(ganz, exponent);
    std::string stellen = ziffern.substr(0, 18);
    if (ziffern.size() > 18 && ziffern[18] >= '5') {
        std::size_t i = stellen.size();
        while (i > 0 && stellen[i - 1] == '9')
            stellen[--i] = '0';
        if (i == 0) {
            stellen[0] = '1'; // 999...9 carried over into one more digit
            ++exponent;
        } else {
            ++stellen[i - 1];
        }
    }
    while (stellen.size() > 1 && stellen.back() == '0')
        stellen.pop_back();

    // The significant digits as a whole number: the reader has no decimal point, so
    // 1.23456789E20 would read back as 123456789E20.
    std::string text = stellen;
    text += 'E';
    text += std::to_string(exponent - (stellen.size() - 1));
    // Rounding up can carry the text beyond the largest value near the end of the
    // range; reading it back throws the overflow error then, as for any number text
    // beyond the range.
    TextAlsZahl(text);
    return text;
}

bool IstKanonisch(std::string_view text) {
    if (text.empty() || text.size() > 18 || (text[0] == '0' && text.size() > 1)) return false;
    for (char c : text)
        if (!IstZiffer(c)) return false;
    return true;
}

bool IstGanzerText(std::string_view text) {
    if (!IstZahl(text)) return false;
    const std::size_t e = text.find_first_of("eE");
    return e == std::string_view::npos || text[e + 1] != '-';
}

namespace {

// A GMP whole number that frees itself.
struct TMpz {
    mpz_t z;
    TMpz() { mpz_init(z); }
    ~TMpz() { mpz_clear(z); }
    TMpz(const TMpz&) = delete;
    TMpz& operator=(const TMpz&) = delete;
};

// The value of a whole number text (IstGanzerText).
void GanzerWert(std::string_view text, TMpz& wert) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const std::size_t e = text.find_first_of("eE");
    const std::string ziffern(text.substr(0, e));
    mpz_set_str(wert.z, ziffern.c_str(), 10);
    if (e == std::string_view::npos || mpz_sgn(wert.z) == 0) return;
    std::string_view hoch = text.substr(e + 1);
    if (!hoch.empty() && hoch.front() == '+') hoch.remove_prefix(1);
    unsigned long exponent = 0;
    auto [ende, fehler] = std::from_chars(hoch.data(), hoch.data() + hoch.size(), exponent);
    (void)ende;
    // A non-zero value beyond the range has been refused by the conversion to long
    // double before; this only keeps the power from growing without end.
    if (fehler != std::errc() || exponent > LDBL_MAX_10_EXP + 64) throw Gleitkommaueberlauf();
    TMpz zehn;
    mpz_ui_pow_ui(zehn.z, 10, exponent);
    mpz_mul(wert.z, wert.z, zehn.z);
}

} // namespace

TGanzeZahl GanzGefaltet(char art, const std::vector<std::pair<bool, std::string_view>>& zahlen) {
    TMpz wert, zahl;
    mpz_set_ui(wert.z, art == '*' ? 1 : 0);
    for (const auto& [negativ, text] : zahlen) {
        GanzerWert(text, zahl);
        if (negativ) mpz_neg(zahl.z, zahl.z);
        if (art == '*')
            mpz_mul(wert.z, wert.z, zahl.z);
        else
            mpz_add(wert.z, wert.z, zahl.z);
    }
    if (mpz_sizeinbase(wert.z, 2) > LDBL_MAX_EXP) throw Gleitkommaueberlauf();
    TGanzeZahl ergebnis;
    ergebnis.Negativ = mpz_sgn(wert.z) < 0;
    mpz_abs(wert.z, wert.z);
    std::string ziffern(mpz_sizeinbase(wert.z, 10) + 1, '\0');
    mpz_get_str(ziffern.data(), 10, wert.z);
    ziffern.resize(std::char_traits<char>::length(ziffern.c_str()));
    // 18 digits or fewer stand as they are; below them, zeros become an exponent as
    // ZahlAlsText writes them (1E18), and any other digit keeps all of them.
    const std::size_t letzte = ziffern.find_last_not_of('0');
    if (ziffern.size() > 18 && letzte != std::string::npos && letzte < 18) {
        const std::size_t nullen = ziffern.size() - letzte - 1;
        ziffern.resize(letzte + 1);
        ziffern += 'E';
        ziffern += std::to_string(nullen);
    }
    ergebnis.Text = std::move(ziffern);
    return ergebnis;
}
