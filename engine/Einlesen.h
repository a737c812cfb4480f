// The term reader: a line of user text, cleaned and read into a term.
#pragma once

#include "Term.h"

#include <string>

// Cleans the text in place (the caller's variable holds the cleaned text afterwards,
// unless it was empty) and reads it. Returns a new term owned by the caller, or
// nullptr when the text is no valid term; a rejected tree is released whole.
TermZeiger TermEinlesen(std::string& text);

// A piece of the cleaning that its tests look at directly: removes one pair of
// parentheses that encloses the whole text, if there is one.
void AussenklammernEntfernen(std::string& text);
