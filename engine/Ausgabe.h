// The term writer.
#pragma once

#include "Term.h"

#include <string>
#include <string_view>

// The text of a term with the fewest parentheses; the term is not changed.
std::string TermAlsText(const TWurzel* term);
// The same text appended to `aus`, whose storage may serve many terms in turn.
void TermSchreiben(const TWurzel* term, std::string& aus);

// Reads a text of the form that TermAlsText writes back into the same term, every
// operand in its place (TermEinlesen, which reads what users type, places leaf
// operands out of text order). nullptr when the text is not of that form. The caller
// owns the term.
TWurzel* AusgabeLesen(std::string_view text);
