// Exercises in differentiation for practice and for worksheets: terms a textbook could
// print, by topic and level, each with its derivative in school form and the rule of
// its first step. The same topic, level, count and seed always give the same set.
#pragma once

#include "Kurvendiskussion.h"
#include "Rechenweg.h"
#include "Regeln.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TThema {
    PotenzSumme,
    Faktor,
    Produkt,
    Quotient,
    Kette,
    ExpLn,
    Trigonometrie,
    Gemischt,
    // The extreme points of a function, not its derivative: never in a mixed set.
    Kurvendiskussion,
};

// The topics of a derivative, and every topic in the order of the window's list.
inline constexpr std::array<TThema, 8> AbleitungsThemen = {
    TThema::PotenzSumme, TThema::Faktor, TThema::Produkt,       TThema::Quotient,
    TThema::Kette,       TThema::ExpLn,  TThema::Trigonometrie, TThema::Gemischt};
inline constexpr std::array<TThema, 9> AlleThemen = {
    TThema::PotenzSumme,   TThema::Faktor,   TThema::Produkt,
    TThema::Quotient,      TThema::Kette,    TThema::ExpLn,
    TThema::Trigonometrie, TThema::Gemischt, TThema::Kurvendiskussion};

// "Potenz- und Summenregel", "Faktorregel", ..., "Gemischt".
const char* ThemaName(TThema thema);
// The topic of a name as ThemaName writes it, its case ignored.
std::optional<TThema> ThemaAusName(std::string_view name);

// A term's text up to the order of summands and factors: equal for one exercise in
// commuted form, which a sheet holds once.
std::string VertauschungsSchluessel(const TWurzel* term);
// An exercise's kind: its outer function and the shape of its inner one, numbers and
// constant factors gone, signs and order alike; a sheet varies its kinds.
std::string AufgabenArt(const TWurzel* term);
// The steps of a Rechenweg, its first and all below: how hard an exercise is, first.
int RechenwegSchritte(const TRechenschritt& anfang);

inline constexpr int HoechsteStufe = 3;

// The longest school form of a derivative at each level, 1 to 3.
inline constexpr std::array<std::size_t, 3> AbleitungsLaenge = {60, 90, 120};

// The variable of every exercise.
inline constexpr const char* AufgabenVariable = "x";

struct TAufgabe {
    std::string Term; // as the reader reads it: "x^2*sin(x)"
    // Where the term and its derivative are defined (AufgabenBereich.h): empty for
    // every real x, or a mark such as "x > 0", "x ≠ 7/2"; the same in LaTeX math.
    std::string Bereich;
    std::string BereichLatex;
    std::string Ableitung; // the derivative in school form
    // The rule of the derivation's first step (Regeln.h), and its formula as text.
    TRegel Regel = TRegel::Konstante;
    char Funktion = 0; // for TRegel::Grundfunktion the function's node kind
    std::string Formel;
    TThema Thema; // a set of "Gemischt" holds exercises of every other topic
    int Stufe;
    // Kurvendiskussion: the analysis' extreme points (all exact), by kind and x; the
    // fields above hold f ' and no rule.
    std::vector<TKurvenpunkt> Extrempunkte = {};
};

// What the exercise asks: "Bilden Sie die Ableitung von", "Bestimmen Sie die
// Extrempunkte von"; on a sheet the line above all exercises.
const char* AufgabenFrage(TThema thema);
const char* BlattFrage(TThema thema);

// Up to `anzahl` different exercises of the topic at the level (clamped to 1 to 3).
// Fewer only where the topic's terms at that level run out, which a set of a hundred
// never does. Each level needs its own rule besides its topic's: the chain topics one
// chain of an inner function of sums, factors and powers at levels 1 and 2 (none at the
// plain first levels of trigonometry and e- and ln-functions), a chain whose inner
// function needs a function's rule of its own at level 3; products, quotients and
// factors no chain below level 3 and one there (or a product in a quotient); the power
// and sum rules a negative or broken exponent at level 3. A set varies its exercises:
// it takes the kind (outer function and shape of the inner one) it holds least often,
// then the numbers it holds least often, so that a kind comes back only when the level
// has no other left.
std::vector<TAufgabe> AufgabenBilden(TThema thema, int stufe, std::size_t anzahl,
                                     std::uint64_t saat);

// The rule's formula as a textbook prints it: "(u·v)' = u'·v + u·v'".
std::string FormelLesbar(std::string_view formel);

// "1. f(x) = x^2*sin(x)", one exercise a line, numbered from 1, with its mark after
// " für " where the term is not meant for every real x; with the solutions after an empty line and
// the line "Lösungen", numbered the same way: "1. f '(x) = 2*x*sin(x)+x^2*cos(x)".
std::string AufgabenblattText(const std::vector<TAufgabe>& aufgaben, bool loesungen);

// The sheet as a complete LaTeX document to hand out: under the heading of its topic and
// level a line for name, class and date, room to work between the exercises, every
// page numbered ("Seite 2 von 3") and each continuation page headed with the title; the
// solutions follow as a sheet of their own.
std::string AufgabenblattLatex(const std::vector<TAufgabe>& aufgaben, TThema thema, int stufe,
                               bool loesungen);
