// Pieces of the term reader that its tests look at directly.
#pragma once

#include <string>
#include <string_view>

// Whether the whole text is a decimal number: an optional sign, digits, and an
// optional exponent part (e or E, an optional sign, digits).
bool IstZahl(std::string_view text);

// Removes one pair of parentheses that encloses the whole text, if there is one.
void AussenklammernEntfernen(std::string& text);
