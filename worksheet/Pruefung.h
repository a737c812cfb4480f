// The check of a derivative that the user typed: judged by its values against the exact
// derivative of the term as typed, and by its text against the engine's simplified one.
#pragma once

#include "Wert.h"

#include <limits>
#include <string>

enum class TUrteilArt { Richtig, Gleichwertig, Falsch, NichtEntscheidbar, Fehlerhaft };

struct TUrteil {
    TUrteilArt Art;
    std::string Text; // the verdict line as shown
    // For Falsch: the point shown, the user's value there and the right one.
    double Stelle = std::numeric_limits<double>::quiet_NaN();
    double IhrWert = std::numeric_limits<double>::quiet_NaN();
    double RichtigerWert = std::numeric_limits<double>::quiet_NaN();
};

// A few hundred seeded points over [von, bis] and beyond, with the parameters varied
// as well, decide; the same inputs always give the same verdict. Both texts are forced
// to lower case and read like every input; a text the reader rejects gives Fehlerhaft.
// A symbol of either term that `parameter` does not name starts at 1.
//   Richtig: the values agree wherever both are defined (at 20 points at least), and
//     the user's simplified term is the engine's simplified derivative, text for text;
//   Gleichwertig: the values agree, the texts differ, or the engine fails on forming
//     either text (Gleitkommaueberlauf, TermZuGross), which leaves the values to decide;
//   Falsch: the values differ somewhere; the point shown is the one closest to 0;
//   NichtEntscheidbar: too few points where both are defined.
// The texts are read on the commands' road (Befehl.h); an error in reading them passes on.
TUrteil AbleitungPruefen(const std::string& termText, const std::string& ableitungText,
                         const std::string& variable, const TParameter& parameter, double von = -10,
                         double bis = 10);

// A value with at most `stellen` significant digits, in the "C" conventions whatever
// the locale: 2.75, -0.5, 1e+20.
std::string ZahlKurz(double v, int stellen = 6);
