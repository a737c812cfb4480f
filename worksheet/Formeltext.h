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
// owns the term. Read under a command's guard (Befehl.h), and throws its errors.
TermZeiger SatzTerm(std::string text);

// The LaTeX of a term text in this variable; nothing when the reader rejects the text.
std::optional<std::string> LatexAusText(std::string text, std::string_view variable = {});

// A protocol line as LaTeX: "f(x) = …", "f'(x) = …", "= …" for a simplified result;
// an error line as a LaTeX comment, so that a document holding it still compiles; empty
// for a separator.
std::string ZeileAlsLatex(const TProtokollZeile& zeile);

// The school form beside the last line of a command block (SchulformZeile) as LaTeX:
// "f'(x) = …" after "Differenzieren", "= …" after "Vereinfachen"; nothing for any other
// line. Throws the engine's errors.
std::optional<std::string> SchulformZeileAlsLatex(const TProtokoll& protokoll, std::size_t zeile);

// The derivation as an align* block: one rule a line, the parts' steps indented below
// their rule, then the simplified derivative as the protocol's line has it.
std::string RechenwegAlsLatex(const TRechenweg& weg);

// Whether the text is a term that the layout sets (no more than SatzGrenze nodes);
// larger ones are shown as their line.
bool Setzbar(std::string_view text);

// The typeset term of a text; a text the reader rejects, or one too long to be read
// for the layout, as its line (AlsZeile set); where reading it ends with an error of a
// command (Befehl.h), that error's message as the line.
TFormel FormelAusText(std::string_view text, const TSchriftmass& mass, double groesse);

// "u = …", "u′ = …", "f ′(x) = …": the name, its letters italic and its primes as such,
// an equals sign and the typeset term of the text.
TKasten GleichungSetzen(std::string_view name, std::string_view term, const TSchriftmass& mass,
                        double groesse);

// The same with a term laid out elsewhere.
TKasten GleichungSetzen(std::string_view name, TKasten term, const TSchriftmass& mass,
                        double groesse);

// A step of the derivation: "(term)′ = result".
TKasten AbleitungSetzen(std::string_view term, std::string_view ergebnis, const TSchriftmass& mass,
                        double groesse);

// The term of a tree the derivation keeps beside its text, typeset; the text where the
// derivation has no tree.
TKasten BaumSetzen(const TWurzel* baum, std::string_view text, const TSchriftmass& mass,
                   double groesse);

// A step of the derivation and a part's lines "u = …", "u′ = …", from the trees the
// derivation keeps.
TKasten SchrittSetzen(const TRechenschritt& schritt, const TSchriftmass& mass, double groesse);
TKasten TeilSetzen(const TRechenteil& teil, bool abgeleitet, const TSchriftmass& mass,
                   double groesse);

// A protocol line with a term typeset: "f ′(x) = …", "= …" for a simplified result.
TKasten ZeileSetzen(const TProtokollZeile& zeile, const TSchriftmass& mass, double groesse);

// A step's rule in general letters, "(u*v)' = u'*v+u*v'": its derivatives u′ and
// (…)′, and "…" in a sum of any length, typeset; a side that is no term, and a rewrite,
// as its line.
TKasten RegelSetzen(const TRechenschritt& schritt, const TSchriftmass& mass, double groesse);

// The protocol's line at this position typeset; below the last line of a command block
// whose school form reads otherwise, that school form: "Schulform: f ′(x) = …", or
// "Schulform: " and the message of the error of a command that ended it. The line must
// hold a term.
TKasten ZeileMitSchulformSetzen(const TProtokoll& protokoll, std::size_t zeile,
                                const TSchriftmass& mass, double groesse);

// Whether ZeileMitSchulformSetzen sets a school form below the line: the last line of a
// command block, with a term the layout sets.
bool SchulformDarunter(const TProtokoll& protokoll, std::size_t zeile);

// The line's typeset box `satz` with the school form below it, as ZeileMitSchulformSetzen
// gives it: so that a view can show the line before its school form is formed.
TKasten SchulformDarunterSetzen(TKasten satz, const TProtokoll& protokoll, std::size_t zeile,
                                const TSchriftmass& mass, double groesse);

// The school form of a term text in this variable, for the views that show a term for
// reading; the text itself where the layout would not set the term, and where forming
// the school form ends with an error of a command (Befehl.h), whose message then goes
// to `fehler` for the view to show beside the text.
std::string SchulformOderText(std::string_view text, const std::string& variable,
                              std::string* fehler = nullptr);

// The school form of the derivation's simplified derivative, which the derivation
// shows before the protocol's line; nothing where there is none.
std::optional<std::string> RechenwegSchulform(const TRechenweg& weg);

// The typed text as the reader reads it, typeset, for a preview under an input field:
// so that 2x shows as one symbol and 0.5 as 5. Read as the commands read it, under
// their guard (Befehl.h). Empty for an empty text; as a line (AlsZeile set): "Fehler im
// Term !" for a text the reader rejects, the message of an error of a command, and
// SatzHinweis for a text too long for the layout.
TFormel VorschauSetzen(std::string text, const TSchriftmass& mass, double groesse);
// The same preview of a command's value on the text (which kept its term as read),
// without reading the text again; of the text where the value has no term as read.
TFormel VorschauSetzen(const TBefehl& befehl, const TSchriftmass& mass, double groesse);
