// Terms as pupils write them in an exercise book: 3x, 2(x+1), x², x^0.5, sqrt(x),
// sin^2(x), 2 x + 1, 3·x. A reading in front of the term reader, which turns school
// notation into Tirak's own (3*x, 2*(x+1), x^2, x^(1/2), …) and records each such
// reading, so that what was read can be shown and explained. The term reader then reads
// the result as it reads any text.
//
// Where a text can be meant two ways, it is read one stated way, the way calculators do,
// and the record names the other reading:
//   e^2x    as e^2*x       (the exponent is the next number, name or parenthesis)
//   1/2x    as (1/2)*x     (a product without sign binds like one with a sign)
//   sin x^2 as sin(x^2)    (a function without parentheses takes the product behind it)
//   x^2^3   as x^(2^3)     (powers from the right)
// What Tirak's functions cannot express (|x|, log, arcsin, x!) is no term this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class THeftArt : std::uint8_t {
    Produkt,          // a product without a sign: 3x, 2(x+1), x(x-1), (x+1)(x-1), 2 x
    Bruchzahl,        // a number with a decimal point or comma, as its exact fraction: 0.5
    Hochzahl,         // superscript digits as an exponent: x², x⁻¹
    NegativeHochzahl, // a signed exponent without parentheses: x^-1
    FunktionsPotenz,  // the power of a function's value: sin^2(x), sin²(x)
    Wurzel,           // a square root: sqrt(x), √x, √(x)
    Exponential,      // exp(u) as e^(u)
    Zeichen,          // a sign of the exercise book: · × : ÷ − –
    OhneKlammer,      // a function without parentheses around its operand: sin x
    Mehrdeutig,       // a text that can be meant two ways, read the stated way
    Unbekannt,        // what Tirak's functions cannot express: |x|, log, arcsin, x!
};

// One reading, with its place in the text as given, in bytes.
struct THeftLesart {
    THeftArt Art;
    std::size_t Stelle = 0;
    std::size_t Laenge = 0;
    std::string Text;    // the part of the text, as written
    std::string Gelesen; // how it was read, in Tirak's notation
    std::string Anders;  // Mehrdeutig: the other reading, in Tirak's notation
};

struct THeftLesung {
    // The text in Tirak's notation; nothing when the text is no term read this way (an
    // Unbekannt record, or a text that does not parse), which the reader then rejects.
    std::optional<std::string> Text;
    std::vector<THeftLesart> Lesarten;
};

// Reads `text` as written in an exercise book; `variable` (the variable field's name,
// however long) is one name, never split into letters.
THeftLesung HeftLesen(std::string_view text, std::string_view variable);
