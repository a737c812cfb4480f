#include "Zahltext.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The fixed-point text to_chars writes, in a buffer large enough for every double.
std::string Festkomma(double wert, int nachkomma) {
    char puffer[400];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, nachkomma);
    if (fehler != std::errc()) return "nicht definiert";
    return std::string(puffer, ende);
}

std::string OhneMinusNull(std::string text) {
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    return text;
}

} // namespace

std::string ZahlKurz(double v, int stellen) {
    if (std::isnan(v)) return "nan";
    if (v == 0) return "0"; // also -0
    char puffer[32];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::general, stellen);
    (void)fehler;
    return std::string(puffer, ende);
}

std::string ZahlTextSignifikant(double wert, int stellen) {
    if (!std::isfinite(wert)) return "nicht definiert";
    std::string text = ZahlKurz(wert, stellen);
    if (auto e = text.find('e'); e != std::string::npos) {
        int exponent = 0;
        std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                        exponent);
        text.resize(e);
        text += 'E';
        text += std::to_string(exponent);
    }
    return OhneMinusNull(std::move(text));
}

std::string ZahlText(double wert, int nachkomma) {
    if (!std::isfinite(wert)) return "nicht definiert";
    if (std::abs(wert) >= 1e12) return ZahlTextSignifikant(wert, 6);
    std::string text = Festkomma(wert, nachkomma);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return OhneMinusNull(std::move(text));
}

std::string ZahlTextFest(double wert, int nachkomma) {
    if (!std::isfinite(wert)) return "nicht definiert";
    if (std::abs(wert) >= 1e12) return ZahlTextSignifikant(wert, 6);
    return OhneMinusNull(Festkomma(wert, nachkomma));
}

int Nachkommastellen(double schritt, int mindestens) {
    if (!(schritt > 0) || !std::isfinite(schritt)) return mindestens;
    const double stellen = std::ceil(-std::log10(schritt));
    return static_cast<int>(std::clamp(stellen, static_cast<double>(mindestens), 15.0));
}
