// The typeset views' terms, from the texts that the protocol and the derivation keep:
// read back into the term that the writer wrote them from, and written as LaTeX for
// worksheets.
#pragma once

#include "Formelsatz.h"
#include "Protokoll.h"
#include "Rechenweg.h"
#include "Term.h"

#include <optional>
#include <string>

// The term of a text that the writer wrote, as the typeset views show it; any other
// text as the reader reads it; nullptr when the reader rejects the text. The caller
// owns the term.
TermZeiger SatzTerm(std::string text);

// The LaTeX of a term text; nothing when the reader rejects the text.
std::optional<std::string> LatexAusText(std::string text);

// A protocol line as LaTeX: "f(x) = …", "f'(x) = …", "= …" for a simplified result;
// an error line as a LaTeX comment, so that a document holding it still compiles; empty
// for a separator.
std::string ZeileAlsLatex(const TProtokollZeile& zeile);

// The derivation as an align* block: one rule a line, the parts' steps indented below
// their rule, then the simplified derivative as the protocol's line has it.
std::string RechenwegAlsLatex(const TRechenweg& weg);

// The typeset term of a text; a text the reader rejects, or one too long to be read
// for the layout, as its line (AlsZeile set).
TFormel FormelAusText(std::string_view text, const TSchriftmass& mass, double groesse);

// "u = …", "u′ = …", "f ′(x) = …": the name, its letters italic and its primes as such,
// an equals sign and the typeset term of the text.
TKasten GleichungSetzen(std::string_view name, std::string_view term, const TSchriftmass& mass,
                        double groesse);

// A step of the derivation: "(term)′ = result".
TKasten AbleitungSetzen(std::string_view term, std::string_view ergebnis, const TSchriftmass& mass,
                        double groesse);
