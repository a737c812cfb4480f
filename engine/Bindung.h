// How tightly each kind of node binds in a written term, and where an operand needs
// parentheses: one table for every writer of terms, the text writer, which writes a
// term in one line, and the typeset writers (the box layout, worksheet/Formelsatz, and
// the LaTeX writer, through satz::OperandInKlammern in Satzregeln.h), which stack a
// fraction's parts and raise an exponent. The reader's Rangfolge (Term.h) is the
// reader's own.
#pragma once

#include "Funktionen.h"
#include "Term.h"

#include <array>
#include <cstddef>

// The place an operand takes in its parent.
enum class TStelle {
    ErsterSummand, // a in a+b
    Summand,       // b in a+b, written after "+"
    Subtrahend,    // b in a-b: the operand of a negated later summand, written after "-"
    Faktor,        // a or b in a*b
    Zaehler,       // a in a/b
    Nenner,        // b in a/b
    Basis,         // a in a^b
    Exponent,      // b in a^b
    Argument,      // u in sin(u): the function's own parentheses enclose it
    Negiert,       // u in -u
};

// How tightly a kind binds, from the sum, the weakest, up to the functions and the
// leaves, which no operator beside them takes apart. A writer that writes a function
// without its own parentheses (sin x) tells the two apart.
// Keine stands for a place that encloses nothing.
enum class TBindung { Keine = 0, Summe, Vorzeichen, Produkt, Quotient, Potenz, Funktion, Atom };

// By a table over the kind characters, as the writers ask for every operand.
inline constexpr auto BindungNachArt = [] {
    std::array<TBindung, 256> t{};
    t.fill(TBindung::Atom);
    for (const TFunktion& f : Funktionen)
        t[static_cast<unsigned char>(f.Art)] = TBindung::Funktion;
    t['+'] = TBindung::Summe;
    t['N'] = TBindung::Vorzeichen;
    t['*'] = TBindung::Produkt;
    t['/'] = TBindung::Quotient;
    t['^'] = TBindung::Potenz;
    return t;
}();

constexpr TBindung Bindung(char art) {
    return BindungNachArt[static_cast<unsigned char>(art)];
}

// The place of the operand with the index `nummer` (0 for the first) of a node of kind
// `eltern`. A writer that writes a later negated summand as a difference, a-b for
// +[a, N[b]], writes the negation's operand at Subtrahend instead.
constexpr TStelle StelleIn(char eltern, std::size_t nummer) {
    const bool erster = nummer == 0;
    switch (eltern) {
    case '+': return erster ? TStelle::ErsterSummand : TStelle::Summand;
    case '/': return erster ? TStelle::Zaehler : TStelle::Nenner;
    case '^': return erster ? TStelle::Basis : TStelle::Exponent;
    case 'N': return TStelle::Negiert;
    default: return IstFunktion(eltern) ? TStelle::Argument : TStelle::Faktor;
    }
}

// How a writer sets the operands: in one line, or typeset, where a fraction's numerator
// and denominator are stacked and an exponent is raised.
enum class TSatzweise { Zeile, Gesetzt };

// The most tightly binding kind that a place still encloses, in a line and typeset.
struct TSchwelle {
    TBindung Zeile, Gesetzt;
};

// The table. Typeset, a later summand, the operand of a negated summand written after
// "−" and a negation's operand enclose a negation too (a − (−b), −(−a)); the stacked
// and raised places enclose nothing; a power's base encloses every operator and
// function, (sin x)², since sin x² is the sine of x², likewise (√x)² and (a/b)².
constexpr TSchwelle Schwelle(TStelle stelle) {
    using enum TBindung;
    switch (stelle) {
    case TStelle::ErsterSummand: return {Summe, Summe};
    case TStelle::Summand:
    case TStelle::Subtrahend:
    case TStelle::Negiert: return {Summe, Vorzeichen};
    case TStelle::Faktor: return {Produkt, Produkt};
    case TStelle::Zaehler:
    case TStelle::Nenner: return {Quotient, Keine};
    case TStelle::Basis: return {Potenz, Funktion};
    case TStelle::Exponent: return {Potenz, Keine};
    case TStelle::Argument: return {Keine, Keine};
    }
    return {Keine, Keine};
}

constexpr int BindungsSchwelle(TStelle stelle, TSatzweise weise = TSatzweise::Zeile) {
    const TSchwelle s = Schwelle(stelle);
    return static_cast<int>(weise == TSatzweise::Zeile ? s.Zeile : s.Gesetzt);
}

// Whether a typeset place stacks its operand: a fraction's numerator and denominator.
constexpr bool Gestapelt(TStelle stelle) {
    return stelle == TStelle::Zaehler || stelle == TStelle::Nenner;
}

// Whether the operand needs parentheses at this place: when it binds no more tightly
// than the place asks. A nested operand of the parent's own kind is enclosed too, so
// (a*b)*c and a/(b/c) show the tree as it is; a quotient binds more tightly than a
// product, so a product in a quotient is enclosed, (a*b)/c, but a quotient in a product
// is not, a/b*c. Leaves and functions never need them.
inline bool BrauchtKlammern(const TWurzel* operand, TStelle stelle,
                            TSatzweise weise = TSatzweise::Zeile) {
    return static_cast<int>(Bindung(operand->Art)) <= BindungsSchwelle(stelle, weise);
}
