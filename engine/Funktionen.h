// The functions of the term language, sin, cos, tan and ln: one entry each, with what
// the reader, the writers, the derivative and the derivation step by step need of it.
// Each of them looks a function node's kind up here, so that a new function is a new
// entry and its rules, and a new writer finds the names in one place.
#pragma once

#include "Term.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TBall;
class TLangzahl;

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
    // Its value with its first and second derivative at w, g(w), g'(w) and g''(w), NaN
    // where it is undefined, for the values of a compiled term (Auswertung.h): in long
    // double for the graph, in double, high precision and balls for the check.
    void (*Werte)(const long double& w, long double (&g)[3]);
    void (*KurzWerte)(const double& w, double (&g)[3]);
    void (*GenauWerte)(const TLangzahl& w, TLangzahl (&g)[3]);
    void (*BallWerte)(const TBall& w, TBall (&g)[3]);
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

// The values of the table, in Funktionswerte.cpp, for long double, double, TLangzahl and
// TBall.
namespace funktionswert {
template <class T> void Sin(const T& w, T (&g)[3]);
template <class T> void Cos(const T& w, T (&g)[3]);
template <class T> void Tan(const T& w, T (&g)[3]);
template <class T> void Ln(const T& w, T (&g)[3]);
} // namespace funktionswert

// Every function, one entry each. No name is the beginning of another's (the reader
// takes the first name a text begins with). The table stands here, not behind a call,
// since the reader and the writer look at it for every node.
inline constexpr std::array<TFunktion, 4> Funktionen{{
    {'S', "sin", "\\sin", kettenregel::Sin, 2, "Ableitung des Sinus", grundableitung::Sin, true, 16,
     funktionswert::Sin<long double>, funktionswert::Sin<double>, funktionswert::Sin<TLangzahl>,
     funktionswert::Sin<TBall>},
    {'C', "cos", "\\cos", kettenregel::Cos, 3, "Ableitung des Kosinus", grundableitung::Cos, true,
     16, funktionswert::Cos<long double>, funktionswert::Cos<double>, funktionswert::Cos<TLangzahl>,
     funktionswert::Cos<TBall>},
    {'T', "tan", "\\tan", kettenregel::Tan, 4, "Ableitung des Tangens", grundableitung::Tan, true,
     20, funktionswert::Tan<long double>, funktionswert::Tan<double>, funktionswert::Tan<TLangzahl>,
     funktionswert::Tan<TBall>},
    {'L', "ln", "\\ln", kettenregel::Ln, 1, "Ableitung des Logarithmus", grundableitung::Ln, false,
     12, funktionswert::Ln<long double>, funktionswert::Ln<double>, funktionswert::Ln<TLangzahl>,
     funktionswert::Ln<TBall>},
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

// The entries by name, for code that means one function in particular: the logarithm
// of the general power rule, the sine of an exercise.
namespace funktion {
inline constexpr const TFunktion& Sinus = Funktionen[0];
inline constexpr const TFunktion& Kosinus = Funktionen[1];
inline constexpr const TFunktion& Tangens = Funktionen[2];
inline constexpr const TFunktion& Logarithmus = Funktionen[3];
} // namespace funktion

// The function applied to an operand's text: "sin(u)".
inline std::string Aufruf(const TFunktion& f, std::string_view u) {
    std::string text(f.Name);
    text += '(';
    text += u;
    text += ')';
    return text;
}

// The values of the function at w in the number type of an evaluation.
inline void Grundwerte(const TFunktion& f, const long double& w, long double (&g)[3]) {
    f.Werte(w, g);
}
inline void Grundwerte(const TFunktion& f, const double& w, double (&g)[3]) {
    f.KurzWerte(w, g);
}
inline void Grundwerte(const TFunktion& f, const TLangzahl& w, TLangzahl (&g)[3]) {
    f.GenauWerte(w, g);
}
inline void Grundwerte(const TFunktion& f, const TBall& w, TBall (&g)[3]) {
    f.BallWerte(w, g);
}
