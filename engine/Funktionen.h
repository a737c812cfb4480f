// The functions of the term language, sin, cos, tan and ln: one entry each, with what
// the reader, the writers, the derivative and the derivation step by step need of it.
// Each of them looks a function node's kind up here, so that a new function is a new
// entry and its rules, and a new writer finds the names in one place.
#pragma once

#include "Term.h"

#include <array>
#include <cstdint>
#include <string_view>

struct TFunktion {
    char Art;               // the node kind: 'S'
    std::string_view Name;  // as it is typed and written: "sin"
    std::string_view Latex; // the LaTeX operator: "\\sin"
    // The derivative by the chain rule, f(u)' = f'(u)*u', as the engine's textbook
    // rules write it: sin(u)' = cos(u)*u'. Takes u (a copy of the argument) and du (its
    // derivative) and hangs both in the new tree; while the node limit is armed it may
    // throw, and then both are released by their handles.
    TermZeiger (*Kettenregel)(TermZeiger u, TermZeiger du);
    // The nodes that Kettenregel makes besides those of u and du, for counting a
    // derivative before it is built.
    std::uint64_t KettenKnoten;
    // The derivation's rule for the function of the variable itself (Regeln.h): its
    // name, and its derivative as the rule's formula writes it: (sin(x))' = cos(x).
    // Ableitung takes x and hangs it in the new tree.
    std::string_view Regel; // "Ableitung des Sinus"
    TermZeiger (*Ableitung)(TermZeiger x);
    // A trigonometric function, for the exercises' topic of their own.
    bool Winkelfunktion;
    // What evaluating it costs the graph, in units of a sum of two operands: the
    // library's long double functions take tens of times more.
    std::uint8_t Wertkosten;
};

// The chain rules of the table, in Funktionen.cpp.
namespace kettenregel {
TermZeiger Sin(TermZeiger u, TermZeiger du);
TermZeiger Cos(TermZeiger u, TermZeiger du);
TermZeiger Tan(TermZeiger u, TermZeiger du);
TermZeiger Ln(TermZeiger u, TermZeiger du);
} // namespace kettenregel

// The derivatives at the variable itself, for the derivation's rules.
namespace grundableitung {
TermZeiger Sin(TermZeiger x);
TermZeiger Cos(TermZeiger x);
TermZeiger Tan(TermZeiger x);
TermZeiger Ln(TermZeiger x);
} // namespace grundableitung

// Every function, one entry each. No name is the beginning of another's (the reader
// takes the first name a text begins with). The table stands here, not behind a call,
// since the reader and the writer look at it for every node.
inline constexpr std::array<TFunktion, 4> Funktionen{{
    {'S', "sin", "\\sin", kettenregel::Sin, 2, "Ableitung des Sinus", grundableitung::Sin, true,
     16},
    {'C', "cos", "\\cos", kettenregel::Cos, 3, "Ableitung des Kosinus", grundableitung::Cos, true,
     16},
    {'T', "tan", "\\tan", kettenregel::Tan, 4, "Ableitung des Tangens", grundableitung::Tan, true,
     20},
    {'L', "ln", "\\ln", kettenregel::Ln, 1, "Ableitung des Logarithmus", grundableitung::Ln, false,
     12},
}};

// The entry for a function kind, or nullptr for every other kind.
constexpr const TFunktion* FunktionZuArt(char art) {
    for (const TFunktion& f : Funktionen)
        if (f.Art == art) return &f;
    return nullptr;
}

constexpr bool IstFunktion(char art) {
    return FunktionZuArt(art) != nullptr;
}
