// How a protocol line is shown in the window: a line beyond the display limit is
// shown shortened, with a note of its full length. The protocol itself always keeps
// the full text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Laying out a line costs time with its length, and results of many megabytes are
// ordinary; no one reads that many characters of a line in the window.
inline constexpr std::size_t AnzeigeGrenze = 10000; // characters

// The shown part of a line and the note behind it.
struct TZeilenanzeige {
    std::string_view Kopf; // the line, or its first AnzeigeGrenze characters
    std::string Notiz;     // empty when the line is shown whole, else "… (12.345 Zeichen)"
};

// The view points into `text`.
TZeilenanzeige Zeilenanzeige(std::string_view text);

// The number of characters of a UTF-8 text; a byte that is not valid UTF-8 counts
// as one character.
std::size_t Zeichenzahl(std::string_view text);

// A count written the German way, with a dot between groups of three digits:
// 4218330 as "4.218.330".
std::string MitTausenderpunkten(std::size_t zahl);
