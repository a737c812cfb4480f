/*
 * Lower-cases UTF-8 in one pass: a sequence is decoded to a code point, mapped by fixed ranges and
 * encoded again, with a shortcut for ASCII. No locale is consulted, and undecodable input is
 * copied through instead of being reported.
 */
#include "Kleinschreibung.h"

namespace {

// The small letter for a capital, or the code point itself.
char32_t Klein(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20; // Latin-1, without the multiplication sign
    if (c >= 0x100 && c <= 0x17F) {
        // Must precede the parity rule, which would turn 0x130 into 0x131, the dotless i.
        if (c == 0x130) return U'i';
        if (c == 0x178) return 0xFF;
        // Capital and small letter are neighbours here, but which of them is even changes between
        // the blocks: 0x100 becomes 0x101, 0x139 becomes 0x13A.
        bool ungeradeKlein = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
        bool geradeKlein = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (ungeradeKlein && c % 2 == 0) return c + 1;
        if (geradeKlein && c % 2 == 1) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20; // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;               // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c == 0x1E9E) return 0xDF; // capital sharp s
    return c;
}

// Writes at most three bytes, so c must stay below 0x10000; the decoder below yields nothing
// larger.
void Anfuegen(std::string& aus, char32_t c) {
    if (c < 0x80) {
        aus += static_cast<char>(c);
    } else if (c < 0x800) {
        aus += static_cast<char>(0xC0 | (c >> 6));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        aus += static_cast<char>(0xE0 | (c >> 12));
        aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string Kleinschreibung(const std::string& text) {
    std::string aus;
    aus.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            aus += static_cast<char>(Klein(b));
            ++i;
            continue;
        }
        // Only two- and three-byte sequences hold letters that change; longer ones and
        // broken ones are copied byte by byte.
        std::size_t laenge = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0;
        bool gueltig = laenge != 0 && i + laenge <= text.size();
        // Keeps the lead byte's payload bits; C3 84 gives 3, then 0xC4, which is written back as
        // C3 A4.
        char32_t c = laenge == 2 ? b & 0x1F : b & 0x0F;
        for (std::size_t k = 1; gueltig && k < laenge; ++k) {
            auto f = static_cast<unsigned char>(text[i + k]);
            gueltig = (f & 0xC0) == 0x80;
            c = (c << 6) | (f & 0x3F);
        }
        // Rejects overlong forms and surrogates, which re-encoding would otherwise alter or pass
        // on as characters.
        gueltig = gueltig && c >= (laenge == 2 ? 0x80u : 0x800u) && !(c >= 0xD800 && c <= 0xDFFF);
        if (!gueltig) {
            // Advancing a single byte lets a valid letter right after a broken lead byte still be
            // recognised.
            aus += text[i];
            ++i;
            continue;
        }
        Anfuegen(aus, Klein(c));
        i += laenge;
    }
    return aus;
}
