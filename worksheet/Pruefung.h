// The check of a derivative that the user typed: judged by its values against the exact
// derivative of the term as typed, taken in numbers of high precision, and by its form
// against the engine's simplified one.
#pragma once

#include "Wert.h"
#include "Zahltext.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

enum class TUrteilArt { Richtig, Gleichwertig, Falsch, NichtEntscheidbar, Fehlerhaft };

struct TUrteil {
    TUrteilArt Art;
    std::string Text; // the verdict line as shown
    // For Falsch: the point shown, the user's value there and the right one.
    double Stelle = std::numeric_limits<double>::quiet_NaN();
    double IhrWert = std::numeric_limits<double>::quiet_NaN();
    double RichtigerWert = std::numeric_limits<double>::quiet_NaN();
    // For Falsch: the parameters the point names, with the values it names.
    TParameter Bei = {};
    // What the reader read otherwise than the texts seem to say (Hinweise.h); shown
    // behind the verdict line or below it.
    std::vector<std::string> Hinweise = {};
};

// Judged at some hundred seeded points: simple ones, then points over [von, bis] and
// beyond it, drawn from where the term's derivative and the answer are defined (found
// by a scan down to stretches of width 1e-3), again with the parameters varied when
// there are any; the same inputs always give the same verdict. Both texts are forced to
// lower case and read like every input; a text the reader rejects gives Fehlerhaft. A
// symbol of either term that `parameter` does not name starts at 1.
// At each point the exact derivative of the term as typed (by forward mode) and the
// answer are taken as balls (Ball.h), which hold the true values for certain, at
// rising precisions while they leave the point open (Ballwert.h); long programs first
// in double and long double, a point where both find the values equal settled so. The
// values differ at a point only where their balls are apart beyond the tolerance, and
// agree where they are within it for certain, or both are 0 but for rounding; a point
// the balls do not settle is left out. Two values agree when they differ by at most
// 1e-12 of the larger one, with no absolute floor.
//   Richtig: the values agree at every point that counts (20 at least), and the
//     answer, as typed or simplified, is the engine's simplified derivative up to the
//     order and grouping of sum and product operands;
//   Gleichwertig: the values agree, the forms differ, or the engine fails on forming
//     either text (Gleitkommaueberlauf, TermZuGross), which leaves the values to decide;
//   Falsch: the values differ at a point; the point shown is the one closest to 0 (with
//     the given parameters when it can be), exactly as it is written, with the value of
//     every parameter not given (varied, or starting at 1), and both values are its
//     true values with as many digits as it takes to tell them apart and their balls
//     guarantee, in any magnitude (0 for a ball within the tolerance of 0). The text is one
//     sentence, ending in its full stop;
//   NichtEntscheidbar: fewer than 20 points where both are defined, or fewer than 20
//     whose values are known well enough.
// Each text is read once, by a command's value (Befehl.h); where the values agree, the
// term's simplified derivative and the answer simplified go on from these readings. The
// values, the forms and the hints all come from the two readings. The verdict carries
// the texts' hints; a text that holds a ";" gives Fehlerhaft.
// How the check reads its two texts: Tirak's way, or as pupils write them
// (Heftschreibweise.h), as wherever a pupil types an answer.
struct TPruefLesart {
    bool TermWieImHeft = false;
    bool AntwortWieImHeft = false;
};
TUrteil AbleitungPruefen(const std::string& termText, const std::string& ableitungText,
                         const std::string& variable, const TParameter& parameter, double von = -10,
                         double bis = 10, TPruefLesart lesart = {});

// A verdict with the answer as the check read it, compiled, which the graph window draws.
struct TPruefung {
    TUrteil Urteil;
    // Nothing where the reader rejected the answer or the check stopped reading it at its
    // bound (PruefLeseKnoten, for the term and the answer together), which AntwortZuGross
    // tells.
    std::shared_ptr<const TWertProgramm> IhrProgramm;
    bool AntwortZuGross = false;
};
TPruefung AbleitungPruefenMitProgramm(const std::string& termText, const std::string& ableitungText,
                                      const std::string& variable, const TParameter& parameter,
                                      double von = -10, double bis = 10, TPruefLesart lesart = {});
