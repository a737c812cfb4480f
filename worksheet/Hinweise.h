// Hints for the spots where the reader reads a text otherwise than a learner usually
// means it: there is no implicit multiplication (2x is one symbol), names outside the
// function table (engine/Funktionen.h) are no functions, and points, commas and signs
// such as ² or · are dropped. The reading itself stays as it is; the hints only say
// what happened, from the reader's records of how it read.
#pragma once

#include "Befehl.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct THinweis {
    std::string Stelle; // the spot: the text as typed, or the symbol as read
    std::string Text;   // the hint in German, the spot in „…“
};

// The hints for a text as typed (lower-cased as the input fields force it): first the
// dropped characters in the order of the text, then the symbols as read, each spot
// once. Empty when the reading is what the text says.
std::vector<THinweis> Lesehinweise(std::string_view text);
// The same from a command's reading, whose text the input field gave in lower case.
std::vector<THinweis> Lesehinweise(const TLesung& lesung);

// Why the reader rejects `text` (as typed, lower-cased), where the text shows it: a sign
// behind ^, * or / without parentheses (x^-1), an operator with no operand before or
// behind it (x+, *x, 2**x), parentheses with nothing in them, also where the reader
// closes an opening one at the end: sin(. Nothing
// where the cause is not one of these, or for a text the reader takes.
std::optional<THinweis> Ablehnungshinweis(std::string_view text);

// The hints for a check of `ableitungText` as the derivative of `termText`: both texts'
// reading hints, and every symbol of the answer that the term does not hold (a
// derivative brings no new parameter), unless a reading hint names it already.
std::vector<THinweis> PruefHinweise(std::string_view termText, std::string_view ableitungText,
                                    const std::string& variable);
// The same from the check's readings of both texts and the symbols of both terms as read
// (TermSymbole), which count only when both texts gave a term.
std::vector<THinweis> PruefHinweise(const TLesung& term, const TLesung& ableitung,
                                    const std::vector<std::string>& imTerm,
                                    const std::vector<std::string>& inAbleitung);

// The hint of a check line with more than one ";".
inline constexpr const char* SemikolonHinweis = "Nur ein Semikolon je Zeile";

// The line with " Hinweis: " and each hint appended.
std::string MitHinweisen(std::string zeile, const std::vector<std::string>& hinweise);
std::vector<std::string> HinweisTexte(const std::vector<THinweis>& hinweise);
