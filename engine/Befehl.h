// The one road of a command from a line of user text to its terms: read, simplify,
// derive, simplify again. The worksheet's commands, the check, the graph's terms and
// the Rechenweg all form their terms here, so that each gets the terms that
// "Differenzieren" forms from the same text, under the same guard.
//
// Errors. A command expects two errors of the engine, and only these:
//   Gleitkommaueberlauf  a number folded beyond the range of long double;
//   TermZuGross          the command's terms would outgrow its node limit, or its
//                        steps its work bound.
// Either ends the command at the step that raised it: the terms formed so far are
// released and the error passes on to the caller unchanged, with a message for the
// user as its what(). Nothing here catches them or any other error. Each front end
// shows the message, and nothing swallows it:
//   the main window     in an error box; the protocol lines written so far stay;
//   tirak-cli           "tirak-cli: " and the message on its error output, then the
//                       next term (a check's line counts as faulty);
//   the graph window    in place of the curves (TGraphTerme::Fehler);
//   the Rechenweg       in an error box of the main window.
// The check alone decides by values before it forms any text: when the engine fails
// on the texts it compares, its verdict says "Richtig (gleichwertig)." instead of
// "Richtig." (AbleitungPruefen). Every other error, std::bad_alloc or a broken rule
// (std::logic_error), is no error of a command and passes through the worksheet to the
// front end like any error of the program.
#pragma once

#include "Knotengrenze.h"
#include "Stapel.h"
#include "Term.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The guard of one command on one text. While it lives, the command's node limit is
// armed and the stack region of a short text is open; every reading of user text and
// every step of a command runs inside one. A guard opened within another (the
// Rechenweg's steps around the command's road) counts against the outer one's limit.
class TBefehlsschutz {
  public:
    // `was` names what would outgrow the limit in its message ("die Ableitung") and
    // must outlive the guard; the text's length decides the stack region.
    TBefehlsschutz(std::string_view text, const char* was);
    TBefehlsschutz(const TBefehlsschutz&) = delete;
    TBefehlsschutz& operator=(const TBefehlsschutz&) = delete;

  private:
    TKnotenGrenze grenze_;
    stapel::Befehlsbereich bereich_;
};

// How far a command goes.
enum class TBefehlsweg {
    Lesen,          // the term as read
    Vereinfachen,   // the term simplified
    Ableiten,       // and its derivative, simplified
    ZweimalAbleiten // and the derivative's derivative, simplified
};

// The point of the road at which a command's term is shown to the caller.
enum class TBefehlsstufe {
    Gelesen,     // the term as the reader built it
    Vereinfacht, // the term simplified
    Roh,         // a raw derivative: of the term, then of the first derivative
    Abgeleitet   // that derivative simplified
};

// What a command formed: the term, simplified unless the road ends at Lesen, and its
// simplified derivatives, first and second, as far as the road goes.
struct TBefehlsterme {
    TermZeiger Term;
    std::vector<TermZeiger> Ableitungen;
};

// Sees each term at its point of the road, before the next step changes it in place.
using TBefehlsblick = std::function<void(TBefehlsstufe, const TWurzel*)>;

// Reads the text (cleaned in place, as TermEinlesen does) and forms the command's
// terms inside one guard, whose limit names "der Term" for a road up to Vereinfachen
// and "die Ableitung" beyond. Nothing when the reader rejects the text. A derivative
// that the rules cannot form (a kind without a rule, which no term read gives) ends
// the road early: fewer derivatives than asked. Throws the errors stated above.
std::optional<TBefehlsterme> BefehlsTermeBilden(std::string& text, const std::string& variable,
                                                TBefehlsweg weg, const TBefehlsblick& blick = {});
