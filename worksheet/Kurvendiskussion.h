// The function analysis of one term as a class writes it up: domain, symmetry, the
// intercepts, the behaviour at infinity and at the gaps with the asymptotes, f ', f ''
// and f ''' in school form, the extreme and inflection points and the sign table,
// exact where the solver (Loesen.h) is exact and marked "≈" where it is numeric.
// Toolkit-free; computed in Kurvendiskussion.cpp and KurvendiskussionPunkte.cpp, written
// as text and LaTeX in KurvendiskussionText.cpp.
#pragma once

#include "Formelsatz.h"
#include "Loesen.h"

#include <optional>
#include <string>
#include <vector>

enum class TPunktArt { Nullstelle, YAchse, Hochpunkt, Tiefpunkt, Wendepunkt, Sattelpunkt };

// One coordinate: in Tirak's notation when exact ("-3^(1/2)", "e^(-1)"), else digits.
struct TKoordinate {
    std::string Text, Latex;
    double Wert = 0;
    bool Exakt = true;
};

struct TKurvenpunkt {
    TPunktArt Art = TPunktArt::Nullstelle;
    std::string Name; // "H", "N₁", "Sy"
    TKoordinate X, Y;
    // At an inflection or saddle point: its tangent "y = -3*x", else empty.
    std::string Tangente, TangenteLatex;
};

// One step of the write-up: its title and its lines, each in text and in LaTeX maths
// (a line whose LaTeX is empty is prose only, set as text).
struct TKurvenZeile {
    std::string Text, Latex;
};
struct TKurvenAbschnitt {
    std::string Titel;
    std::vector<TKurvenZeile> Zeilen;
};

// The sign table: the columns (intervals and the points between them), and for f ' and
// f '' a row of signs ("+", "-", "0", "" where undefined) with the behaviour of f.
struct TVorzeichenTabelle {
    std::vector<std::string> Spalten, SpaltenLatex;
    std::vector<std::string> F1, Monotonie, F2, Kruemmung;
};

struct TKurvenWunsch {
    // Digits of a numeric coordinate.
    int Stellen = 4;
    // The range of the numeric searches and, for periodic functions, of the analysis.
    double Von = -10, Bis = 10;
    bool Wendetangenten = true;
};

struct TKurvendiskussion {
    std::string Variable;
    std::string Term, TermLatex; // f as read
    std::string F, F1, F2, F3;   // f and its derivatives in school form
    std::string FLatex, F1Latex, F2Latex, F3Latex;
    std::vector<TKurvenAbschnitt> Abschnitte; // in the order a class writes them
    std::vector<TKurvenpunkt> Punkte;         // every point named, by kind, each by x
    // The removable gaps' holes, x and y of each in turn: (1 | 2) of (x^2-1)/(x-1).
    std::vector<TKoordinate> Luecken;
    TVorzeichenTabelle Tabelle;
    bool Numerisch = false;  // some step went on numerically
    bool Periodisch = false; // analysed on [Von, Bis] only
};

// The analysis of the text's term; nothing when the reader rejects it. Runs inside a
// command (Befehl.h), whose node limit and work bound apply, and throws its errors.
std::optional<TKurvendiskussion> Kurvendiskussion(const std::string& text,
                                                  const std::string& variable,
                                                  const TKurvenWunsch& wunsch = {});

// "Hochpunkt H(-1 | 2)", "Nullstelle N₁(-3^(1/2) | 0) ≈ (-1.7321 | 0)".
std::string PunktText(const TKurvenpunkt& punkt);
// The write-up as lines of text: each step's title, its lines indented, the sign table.
std::vector<std::string> KurvendiskussionZeilen(const TKurvendiskussion& k);
// The write-up as a complete LaTeX document (article, amsmath).
std::string KurvendiskussionLatex(const TKurvendiskussion& k);
// The same in parts, for several analyses in one document: the preamble, one analysis
// as a section, the end.
std::string KurvendiskussionLatexKopf();
std::string KurvendiskussionLatexTeil(const TKurvendiskussion& k);
std::string KurvendiskussionLatexFuss();

// A line of the write-up typeset (KurvendiskussionSatz.cpp): each word that is a term in
// Tirak's notation with ^, * or /, without the brackets and punctuation around it, as a
// formula; the rest as text.
TKasten KurvenZeileSetzen(const std::string& zeile, const TSchriftmass& mass, double groesse);
