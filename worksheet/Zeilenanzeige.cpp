#include "Zeilenanzeige.h"

namespace {

// The bytes 10xxxxxx continue a character.
bool Folgebyte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the character after the first `anzahl` characters begins; the text's size
// when it has no more.
std::size_t NachZeichen(std::string_view text, std::size_t anzahl) {
    std::size_t stelle = 0;
    for (std::size_t gezaehlt = 0; stelle < text.size(); ++stelle) {
        if (Folgebyte(text[stelle])) continue;
        if (gezaehlt == anzahl) break;
        ++gezaehlt;
    }
    return stelle;
}

} // namespace

std::size_t Zeichenzahl(std::string_view text) {
    std::size_t anzahl = 0;
    for (char c : text)
        anzahl += Folgebyte(c) ? 0 : 1;
    return anzahl;
}

std::string MitTausenderpunkten(std::size_t zahl) {
    std::string ziffern = std::to_string(zahl);
    std::string text;
    text.reserve(ziffern.size() + ziffern.size() / 3);
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && (ziffern.size() - i) % 3 == 0) text += '.';
        text += ziffern[i];
    }
    return text;
}

TZeilenanzeige Zeilenanzeige(std::string_view text) {
    // No line of at most AnzeigeGrenze bytes can hold more characters; most lines
    // end the test here.
    if (text.size() <= AnzeigeGrenze) return {text, {}};
    const std::size_t zeichen = Zeichenzahl(text);
    if (zeichen <= AnzeigeGrenze) return {text, {}};
    return {text.substr(0, NachZeichen(text, AnzeigeGrenze)),
            "… (" + MitTausenderpunkten(zeichen) + " Zeichen)"};
}
