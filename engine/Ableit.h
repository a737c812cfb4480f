// The term engine's entry points: read a term from text, write it back, form its
// derivative, simplify it, release it. Every entry point handles terms of any depth
// that the reader accepts; deep ones are worked on a stack of their own.
#pragma once

#include "Term.h"
#include "Zahlen.h"

#include <memory>
#include <string>

// Cleans the text in place (the caller's variable holds the cleaned text afterwards,
// unless it was empty) and reads it. Returns a new term owned by the caller, or
// nullptr when the text is no valid term; a rejected tree is released whole.
TWurzel* TermEinlesen(std::string& text);

// The text of a term with the fewest parentheses; the term is not changed.
std::string TermAlsText(const TWurzel* term);

// The raw derivative with respect to the variable named by `variable`: a new term
// owned by the caller that shares no node with the input, which is not changed.
// Returns nullptr only for a kind that has no rule.
TWurzel* Ableitung(const TWurzel* term, const std::string& variable);

// Simplifies the term in place; the root keeps its record. May throw
// Gleitkommaueberlauf, leaving the term partly rewritten but whole.
void TermVereinfachen(TWurzel* term);

// Owning handle for a whole term, for the code that calls the engine.
struct TermLoescher {
    void operator()(TWurzel* term) const {
        if (term) TermFreigeben(term);
    }
};
using TermZeiger = std::unique_ptr<TWurzel, TermLoescher>;
