// The derivation step by step: for a term and a variable, the rules that the
// derivative applies to the term node by node, each named as a German maths class
// names it, with its parts, their derivatives and its result as simplified texts.
#pragma once

#include "Term.h"

#include <optional>
#include <string>
#include <vector>

// A part that a rule works on: a factor, the numerator, the inner function, ...
struct TRechenteil {
    std::string Name;      // its letter in the rule's formula: "u", "v", "c", "n", "a", "u1", ...
    std::string Rolle;     // what it is in the term: "Faktor", "Zähler", "innere Funktion", ...
    std::string Term;      // its text
    std::string Ableitung; // its simplified derivative; empty where the rule does not derive it
    // The same two as trees, for a writer other than the text one; AbleitungBaum is
    // nullptr where Ableitung is empty. A part with a step of its own shows that step's
    // trees (its TermBaum and ErgebnisBaum), any other part its own: they live as long
    // as the Rechenweg, which moves but never copies.
    const TWurzel* TermBaum = nullptr;
    const TWurzel* AbleitungBaum = nullptr;
    TermZeiger EigenerTerm;
    TermZeiger EigeneAbleitung;
};

// One rule applied to one subterm. The steps of its parts follow as its children,
// one for every part that the rule derives and that is not a leaf.
struct TRechenschritt {
    std::string Regel;  // "Produktregel"
    std::string Formel; // the rule in general letters: "(u*v)' = u'*v+u*v'"
    std::string Term;   // the subterm the rule applies to
    std::vector<TRechenteil> Teile;
    std::string Ergebnis; // the subterm's derivative by this rule, simplified
    // Term and Ergebnis as trees, for a writer other than the text one.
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
    // derivation's last word. Equal in value to Anfang.Ergebnis, and mostly in text.
    std::string Ableitung;
};

// Reads the text as "Differenzieren" does, on the same road (Befehl.h), simplifies it
// and derives it step by step, the steps under the same guard as the road. Nothing
// when the reader rejects the text. Throws the engine's errors where the command
// would, and TermZuGross when the steps outgrow the node limit.
// Large derivations are built down to the depth that a fixed amount of work allows;
// the steps below are left out and their parents marked Gekuerzt.
std::optional<TRechenweg> RechenwegBilden(std::string text, const std::string& variable);

// "Produktregel: (x^2*sin(x))' = 2*x*sin(x)+x^2*cos(x)"
std::string SchrittZeile(const TRechenschritt& schritt);

inline constexpr const char* GekuerztHinweis =
    "… weitere Schritte ausgelassen: der Rechenweg ist zu umfangreich";

// A step and the steps below it as text lines, top first, each indented two spaces
// per level below `anfang`; under a cut step the note GekuerztHinweis, one level deeper.
std::vector<std::string> SchrittZeilen(const TRechenschritt& anfang);
