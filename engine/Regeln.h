// The derivation's rules, one entry each: the name a German maths class gives the rule
// and its formula in general letters, beside the functions' table (Funktionen.h). The
// Rechenweg names its steps by these values, and every view looks a step's name and
// formula up here.
#pragma once

#include "Term.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class TRegel : std::uint8_t {
    Variable,
    Konstante,
    Faktorregel,
    Summenregel,      // of two summands, u+v
    SummenregelViele, // of three and more, u1+u2+…+un
    Produktregel,
    Quotientenregel,
    Potenzregel,
    EFunktion,
    Exponentialfunktion,
    AllgemeinePotenzregel,
    Grundfunktion, // a function of the table of the variable itself, by its own derivative
    Kettenregel,
    // The rewrites the learner did not type, each followed by the step of its result.
    Kehrwert,       // 1/x^n = x^(-n)
    Exponentialform // u^v = e^(v*ln(u))
};

// A formula's two sides: "(Links)' = Rechts" for a rule of derivation, "Links = Rechts"
// for a rewrite. A side is a tree, owned by the formula or, for a rewrite, one the
// step keeps; the chain rule's f '(u), the derivative of a function the term language
// has no name for, is no term and stands as its text instead.
struct TRegelformel {
    const TWurzel* Links = nullptr;
    const TWurzel* Rechts = nullptr;
    std::string RechtsText; // where Rechts is nullptr
    TermZeiger EigeneLinks;
    TermZeiger EigeneRechts;
};

struct TRegelEintrag {
    TRegel Regel;
    char Funktion; // for Grundfunktion the function's node kind (Funktionen.h), else 0
    std::string_view Name;
    // Builds the formula in general letters. `buchstabe` stands for the variable in the
    // rules of the variable itself, (x^n)' = n*x^(n-1), and for the inner function in
    // the chain rule; the other rules have fixed letters. A rewrite's step shows the
    // rewrite of its own term (Rechenweg.h); here it stands in general letters.
    TRegelformel (*Formel)(std::string_view buchstabe);
};

// The entry of a rule; for Grundfunktion that of the function of this node kind.
const TRegelEintrag& RegelEintrag(TRegel regel, char funktion = 0);

// "Produktregel", "Ableitung des Sinus", "Umformung".
std::string_view RegelName(TRegel regel, char funktion = 0);

constexpr bool IstUmformung(TRegel regel) {
    return regel == TRegel::Kehrwert || regel == TRegel::Exponentialform;
}

// The formula of a rule in general letters, with its letter; the caller owns its trees.
TRegelformel RegelFormel(TRegel regel, char funktion, std::string_view buchstabe);

// "(u*v)' = u'*v+u*v'"; for a rewrite "1/x^2 = x^(-2)".
std::string FormelText(const TRegelformel& formel, bool umformung);
