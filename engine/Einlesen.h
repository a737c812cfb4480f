// The term reader: a line of user text, cleaned and read into a term.
#pragma once

#include "Lesart.h"
#include "Term.h"

#include <string>

// Cleans the text in place (the caller's variable holds the cleaned text afterwards,
// unless it was empty) and reads it. Returns a new term owned by the caller, or
// nullptr when the text is no valid term; a rejected tree is released whole.
TermZeiger TermEinlesen(std::string& text);

// The same reading, which also tells in `protokoll` (its earlier records replaced)
// what it decided on the way, as far as it came: the cleaning's records stand even when
// the text is rejected or an error ends the reading.
TermZeiger TermEinlesen(std::string& text, TLeseprotokoll* protokoll);

// How many texts the readers have read in this process, on every thread, this reader's
// and the writer's own (AusgabeLesen, Ausgabe.h) alike: for the tests that a command,
// or a view of a protocol line, reads its text once.
std::uint64_t Lesungen() noexcept;
// Counts one reading by the writer's own reader.
void LesungZaehlen() noexcept;

// A piece of the cleaning that its tests look at directly: removes one pair of
// parentheses that encloses the whole text, if there is one.
void AussenklammernEntfernen(std::string& text);
