// Solving an equation term = 0 for the variable as a class does: each real solution
// exact where one of the methods a class learns by name finds it (Ausklammern,
// Nullprodukt, pq-Formel, Mitternachtsformel, Substitution, Polynomdivision, Bruch gleich
// null, ln(u) = 0, e^u = c, the trigonometric equations), else numeric, with the steps
// that found them and the conditions under which they hold.
#pragma once

#include "Exakt.h"
#include "Term.h"

#include <optional>
#include <string>
#include <vector>

struct TLoesungsschritt {
    std::string Verfahren; // the method's name, "pq-Formel"
    std::string Text;      // what it did, in Tirak's notation
};

enum class TLoesungsart {
    Exakt,               // "x₁ = (1+5^(1/2))/2"
    Naeherung,           // "x₁ ≈ 0.7390851332"
    Periodisch,          // "x = π/2+k*π", k ∈ ℤ
    PeriodischNaeherung, // "x ≈ 0.5235987756+2*k*π"
};

struct TLoesungswert {
    TLoesungsart Art = TLoesungsart::Exakt;
    // The right side: in Tirak's notation, which the reader reads back, for an exact
    // solution; with π and k for a periodic one; digits for an approximate one.
    std::string Text;
    std::string Latex;
    // The value (of a periodic solution: at k = 0), and its period, 0 for none.
    double Wert = 0;
    double Periode = 0;
    // The solution in ℚ(√d), where it is one, for exact values of f there.
    std::optional<TExakt> Zahl;
    int Vielfachheit = 1;
    std::string Verfahren;
};

struct TLoesenWunsch {
    // Digits after the point of an approximate solution.
    int Stellen = 10;
    // The range the numeric search covers, and where a periodic solution's values are
    // listed one by one when `Intervall` is set.
    double Von = -10, Bis = 10;
    bool Intervall = false;
};

struct TLoesung {
    std::string Variable;
    std::vector<TLoesungsschritt> Schritte;
    // In ascending order of value; periodic ones last.
    std::vector<TLoesungswert> Loesungen;
    // Where the equation is defined: "x ≠ 1", "x > 0".
    std::vector<std::string> Bedingungen;
    bool AlleZahlen = false;   // the term is 0 wherever it is defined
    bool NurImBereich = false; // some solutions were sought numerically in the range only
};

// The real solutions of term = 0 (a finished term, not changed). Runs under the caller's
// node limit and work bound (Knotengrenze.h) and throws TermZuGross when they are used up;
// a polynomial of a degree beyond the methods goes to the numeric search.
TLoesung Loesen(const TWurzel* term, const std::string& variable, const TLoesenWunsch& wunsch = {});

// The steps, one a line ("pq-Formel: …"), then the solutions, one a line ("x₁ = …",
// "x₂ ≈ …", "x = π/2+k*π, k ∈ ℤ") or "keine reelle Lösung", then the conditions.
std::vector<std::string> LoesungsZeilen(const TLoesung& loesung);
// The same as the body of an align* block.
std::string LoesungsLatex(const TLoesung& loesung);
