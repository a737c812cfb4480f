// The derivation step by step: for a term and a variable, the rules a German maths
// class applies to the term node by node, each named as the class names it, with its
// parts, their derivatives and its result in school form (Schulform.h).
#pragma once

#include "Befehl.h"
#include "Regeln.h"
#include "Term.h"

#include <optional>
#include <string>
#include <vector>

// A part that a rule works on: a factor, the numerator, the inner function, ...
struct TRechenteil {
    std::string Name;      // its letter in the rule's formula: "u", "v", "c", "n", "a", "u1",
                           // "f(u)" for the outer function of a chain rule, ...
    std::string Rolle;     // what it is in the term: "Faktor", "Zähler", "innere Funktion", ...
    std::string Term;      // its text
    std::string Ableitung; // its derivative in school form, for the outer function by the
                           // letter of the inner one; empty where the rule does not derive it
    // The same two as trees for the typeset writers, set as a textbook sets them
    // (SchulformSetzen in Schulform.h: 2x over x^2+1); AbleitungBaum is
    // nullptr where Ableitung is empty. A part with a step of its own shows that step's
    // trees (its TermBaum and ErgebnisBaum), any other part its own: they live as long
    // as the Rechenweg, which moves but never copies.
    const TWurzel* TermBaum = nullptr;
    const TWurzel* AbleitungBaum = nullptr;
    TermZeiger EigenerTerm;
    TermZeiger EigeneAbleitung;
};

// One rule applied to one subterm. The steps of its parts follow as its children,
// one for every part that the rule derives and that holds the variable. For a rewrite
// (IstUmformung) the rewritten term is its one part.
struct TRechenschritt {
    TRegel Regel = TRegel::Konstante;
    char Funktion = 0; // for TRegel::Grundfunktion the function's node kind
    // The letter of the rule's formula (Regeln.h): the variable, or for the chain rule
    // the letter of the inner function; empty for a rule in fixed letters.
    std::string Buchstabe;
    std::string Term; // the subterm the rule applies to
    std::vector<TRechenteil> Teile;
    std::string Ergebnis; // the subterm's derivative by this rule, in school form
    // The rule's right side with the parts put in, as the class writes it before the
    // result: u'*v+u*v' = 2*x*sin(x)+x^2*cos(x), n*x^(n-1) = 1/2*x^(-1/2). Empty where
    // the rule has none to show (a power rule whose result reads the same).
    std::string Einsetzung;
    TermZeiger EinsetzungBaum;
    // Term and Ergebnis as trees for the typeset writers, as a textbook sets them
    // (SchulformSetzen).
    TermZeiger TermBaum;
    TermZeiger ErgebnisBaum;
    std::vector<TRechenschritt> Schritte;
    // The parts' steps were left out, the derivation being too large to show whole;
    // the parts' derivatives were formed in one go.
    bool Gekuerzt = false;
};

struct TRechenweg {
    std::string Variable;
    TRechenschritt Anfang; // the step for the whole term
    // The simplified derivative as "Differenzieren" forms it from the same text: the
    // derivation's last word. Equal in value to Anfang.Ergebnis.
    std::string Ableitung;
    // The same derivative in school form, as a textbook prints it.
    std::string Schulform;
    // The two as trees, for a writer other than the text one, the school form as a
    // textbook sets it (SchulformSetzen); made beside the steps' count: they change
    // nothing of where the steps end.
    TermZeiger AbleitungBaum;
    TermZeiger SchulformBaum;
};

// The derivation of a command's term, as "Differenzieren" forms it (a value taken at
// least to TBefehlsweg::Ableiten): the term's school form derived step by step, under a
// guard that has used what the command's road used. Nothing when the reader rejected
// the text or the rules formed no derivative. Throws the error that ended the command's
// road, and TermZuGross when the steps outgrow the node limit or the work bound.
// Large derivations are built down to the depth that a fixed amount of work allows;
// the steps below are left out and their parents marked Gekuerzt. The value is only
// read; the Rechenweg's trees are made in the calling thread's context.
std::optional<TRechenweg> RechenwegBilden(const TBefehl& befehl);

// The same for a text, read as "Differenzieren" reads it.
std::optional<TRechenweg> RechenwegBilden(std::string text, const std::string& variable);

// The step's rule by its table (Regeln.h): "Produktregel", "Ableitung des Sinus".
std::string_view RegelName(const TRechenschritt& schritt);

// The step's formula: the rule in general letters, (u*v)' = u'*v+u*v'; for a rewrite
// the rewrite itself, 1/x^2 = x^(-2), its sides the step's TermBaum and its part's.
// The caller owns the trees the formula makes; it must not outlive the step.
TRegelformel SchrittFormel(const TRechenschritt& schritt);

// The same as text: "(u*v)' = u'*v+u*v'", "1/x^2 = x^(-2)".
std::string FormelText(const TRechenschritt& schritt);

// "Produktregel: (x^2*sin(x))' = 2*x*sin(x)+x^2*cos(x)"; for a rewrite the rewrite
// itself: "Umformung: 1/x^2 = x^(-2)".
std::string SchrittZeile(const TRechenschritt& schritt);

// How a teacher writes a part on the board: "u = x^2, u' = 2*x", and for the chain
// rule "äußere Funktion: f(u) = u^3, f '(u) = 3*u^2", "innere Funktion: u = ...".
std::string TeilZeile(const TRechenteil& teil);
// "u'*v+u*v' = 2*x*sin(x)+x^2*cos(x)": the rule's right side and the step's Einsetzung;
// empty where the step has none.
std::string EinsetzungZeile(const TRechenschritt& schritt);
// "u'" for u, "f '(u)" for f(u).
std::string AbleitungsName(const std::string& name);

inline constexpr const char* GekuerztHinweis =
    "… weitere Schritte ausgelassen: der Rechenweg ist zu umfangreich";

// A step and the steps below it as text lines, top first, each indented two spaces
// per level below `anfang`; under a cut step the note GekuerztHinweis, one level deeper.
// With `mitTeilen`, each step's parts follow its line (TeilZeile), four spaces deeper,
// except for a rewrite, whose part is the step below it, and after them the
// substitution (EinsetzungZeile).
std::vector<std::string> SchrittZeilen(const TRechenschritt& anfang, bool mitTeilen = false);
