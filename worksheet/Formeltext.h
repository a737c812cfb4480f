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
// The same for a school form's text, set as a textbook sets it (SchulformSetzen).
std::optional<std::string> SchulformLatexAusText(std::string text, std::string_view variable = {});

// A protocol line as LaTeX: "f(x) = …", "f'(x) = …", "= …" for a simplified result;
// an error line as a LaTeX comment, so that a document holding it still compiles; empty
// for a separator.
std::string ZeileAlsLatex(const TProtokollZeile& zeile);

// The school form beside the last line of a command block (SchulformZeile) as LaTeX:
// "f'(x) = …" after "Differenzieren", "= …" after "Vereinfachen"; nothing for any other
// line. Throws the engine's errors.
std::optional<std::string> SchulformZeileAlsLatex(const TProtokoll& protokoll, std::size_t zeile);

// The derivation as an align* block: one rule a line, the parts' steps indented below
// their rule, then the school form and, where it is set otherwise
// (ErgebnisGesetztZeigen), the simplified derivative as the protocol's line has it.
std::string RechenwegAlsLatex(const TRechenweg& weg);

// Whether the text is a term that the layout sets (no more than SatzGrenze nodes);
// larger ones are shown as their line.
bool Setzbar(std::string_view text);

// The typeset term of a text; a text the reader rejects, or one too long to be read
// for the layout, as its line (AlsZeile set); where reading it ends with an error of a
// command (Befehl.h), that error's message as the line.
TFormel FormelAusText(std::string_view text, const TSchriftmass& mass, double groesse);

// The same for a school form's text, set as a textbook sets it (SchulformSetzen:
// 2x over x²+1, not 2 · x/(x²+1)).
TFormel SchulformAusText(std::string_view text, const TSchriftmass& mass, double groesse);

// A school form's tree, set the same way; its text where there is no tree.
TKasten SchulformBaumSetzen(const TWurzel* baum, std::string_view text, const TSchriftmass& mass,
                            double groesse);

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
// The step's substitution, "u′v + uv′ = 2x · sin x + x² · cos x" (Rechenweg.h).
TKasten EinsetzungSetzen(const TRechenschritt& schritt, const TSchriftmass& mass, double groesse);

// A step's rule in general letters, "(u*v)' = u'*v+u*v'": its derivatives u′ and
// (…)′, and "…" in a sum of any length, typeset; a side that is no term, and a rewrite,
// as its line.
TKasten RegelSetzen(const TRechenschritt& schritt, const TSchriftmass& mass, double groesse);

// What a view of a protocol line reads of it: the tooltip only a text that the layout
// may set; the Formel window, which also copies the line's LaTeX, any text.
enum class TSatzlesung { Setzbare, Jede };

// A protocol line's typeset views, for the formula tooltip and the Formel window: the
// line's term is read once (SatzTerm), and its size for the layout, its boxes and its
// LaTeX all come from that one tree; the school form below the line comes from its own
// reading (SchulformBaum), as the copied school form does, and is set from its tree.
// Points into the protocol that holds the line, which must outlive it.
class TZeilensatz {
  public:
    // Reads the line's term. An error of a command (Befehl.h) that ends the reading is
    // kept as its message; every other error passes on.
    TZeilensatz(const TProtokollZeile& zeile, TSatzlesung lesung);

    const TProtokollZeile& Zeile() const { return zeile_; }
    // The message of the error that ended the reading.
    const std::optional<std::string>& Fehler() const { return fehler_; }
    // Whether the term is one that the layout sets (no more than SatzGrenze nodes).
    bool Setzbar() const;
    // The term as FormelAusText sets the line's term text.
    TFormel Formel(const TSchriftmass& mass, double groesse) const;
    // "f ′(x) = …", "= …" for a simplified result; the second with the term as Formel
    // has set it.
    TKasten Satz(const TSchriftmass& mass, double groesse) const;
    TKasten Satz(TFormel formel, const TSchriftmass& mass, double groesse) const;
    // The line as ZeileAlsLatex writes it: of a line read whole (TSatzlesung::Jede) with
    // no error.
    std::string Latex() const;
    // Whether a school form goes below the line: the last line of a command block,
    // with a term the layout sets.
    bool SchulformDarunter() const;
    // The line's typeset box `satz` with, below it, the school form where that reads
    // otherwise than the line: "Schulform: f ′(x) = …", or "Schulform: " and the message
    // of the error of a command that ended it. Apart from the line, so that a view can
    // show the line before its school form is formed.
    TKasten SchulformDarunterSetzen(TKasten satz, const TSchriftmass& mass, double groesse) const;

  private:
    TProtokollZeile zeile_;
    TermZeiger term_;
    std::optional<std::string> fehler_;
};

// The school form of a term text in this variable, for the views that show a term for
// reading; the text itself where the layout would not set the term, and where forming
// the school form ends with an error of a command (Befehl.h), whose message then goes
// to `fehler` for the view to show beside the text.
std::string SchulformOderText(std::string_view text, const std::string& variable,
                              std::string* fehler = nullptr);

// The school form of the derivation's simplified derivative, which the derivation
// shows before the protocol's line; nothing where there is none.
std::optional<std::string> RechenwegSchulform(const TRechenweg& weg);

// Whether the derivation's typeset views (its window, its LaTeX) follow the school form
// with the protocol's line: where that reads otherwise (ErgebnisZeigen) and is not set
// alike, as 1/(x) is set as 1/x.
bool ErgebnisGesetztZeigen(const TRechenweg& weg);

// The typed text as the reader reads it, typeset, for a preview under an input field:
// so that 2x shows as one symbol and 0.5 as 5. Read as the commands read it, under
// their guard (Befehl.h). Empty for an empty text; as a line (AlsZeile set): "Fehler im
// Term !" for a text the reader rejects, the message of an error of a command, and
// SatzHinweis for a text too long for the layout.
TFormel VorschauSetzen(std::string text, const TSchriftmass& mass, double groesse);
// The same for an answer field, which reads as pupils write (Heftschreibweise.h): 3x^2 shows
// as 3·x²; `variable` is one name however long.
TFormel HeftVorschauSetzen(std::string_view text, std::string_view variable,
                           const TSchriftmass& mass, double groesse);
// The same preview of a command's value on the text (which kept its term as read),
// without reading the text again; of the text where the value has no term as read.
TFormel VorschauSetzen(const TBefehl& befehl, const TSchriftmass& mass, double groesse);
