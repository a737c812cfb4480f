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
// The check alone decides by values: when the engine fails on the terms it compares,
// its verdict says "Richtig (gleichwertig)." instead of "Richtig." (AbleitungPruefen).
// Every other error, std::bad_alloc or a broken rule (std::logic_error), is no error of
// a command and passes through the worksheet to the front end like any error of the
// program.
#pragma once

#include "Knotengrenze.h"
#include "Lesart.h"
#include "Motorkontext.h"
#include "Stapel.h"
#include "Term.h"

#include <exception>
#include <functional>
#include <memory>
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
// simplified derivatives, first and second, as far as the road goes; and what the road
// had used of its guard's bounds where it ended (the nodes it held, the steps it took),
// so that a later step can go on from there as if on the same road.
struct TBefehlsterme {
    TermZeiger Term;
    std::vector<TermZeiger> Ableitungen;
    knotengrenze::Stand Ende{};
};

// Sees each term at its point of the road, before the next step changes it in place.
using TBefehlsblick = std::function<void(TBefehlsstufe, const TWurzel*)>;

// Reads the text (cleaned in place, as TermEinlesen does) and forms the command's
// terms inside one guard, whose limit names "der Term" for a road up to Vereinfachen
// and "die Ableitung" beyond. Nothing when the reader rejects the text. A derivative
// that the rules cannot form (a kind without a rule, which no term read gives) ends
// the road early: fewer derivatives than asked. Throws the errors stated above.
// The reader's records of the reading go to `protokoll` when given. With `lesegrenze`
// the reading alone runs under that node limit too, named "der Term" (the check reads no
// more than it can judge), and the steps after it under the command's.
std::optional<TBefehlsterme> BefehlsTermeBilden(std::string& text, const std::string& variable,
                                                TBefehlsweg weg, const TBefehlsblick& blick = {},
                                                TLeseprotokoll* protokoll = nullptr,
                                                std::optional<std::ptrdiff_t> lesegrenze = {});

// What a command's value keeps beside its terms.
struct TBefehlswunsch {
    bool Lesarten = false; // the reader's records (Lesung)
    bool Gelesen = false;  // the term as read, before the simplifier changed it (TermGelesen)
    std::optional<std::ptrdiff_t> Lesegrenze; // as for BefehlsTermeBilden

    TBefehlswunsch& MitLesarten(bool ja = true) {
        Lesarten = ja;
        return *this;
    }
    TBefehlswunsch& MitGelesen(bool ja = true) {
        Gelesen = ja;
        return *this;
    }
    TBefehlswunsch& MitLesegrenze(std::ptrdiff_t grenze) {
        Lesegrenze = grenze;
        return *this;
    }
};

// How the reader read a command's text: the text as it was handed over, the reader's
// records, and whether it gave a term. What the hints are formed from.
struct TLesung {
    std::string Eingabe;
    TLeseprotokoll Protokoll;
    bool Gelesen = false;
};

// One command on one text as a value: the text as the reader cleaned it, the terms the
// road formed, their school forms on demand, and the error at which the road ended, if
// any. Its nodes come from a store of its own, with a context of its own (Motorkontext.h):
// the value can be moved to another thread and is released there whole, its store with
// it. Its terms may be read from any thread; nodes made from them belong to the thread
// that makes them, unless it makes them inside Darin.
class TBefehl {
  public:
    // Runs BefehlsTermeBilden in the value's own context, under the command's own bounds
    // (not those of a guard around it). An error of a command (Befehlsfehler.h) ends the
    // road and is kept; every other error passes on, with nothing left behind.
    // The copy of the term as read, when wished, counts against no bound: the command
    // ends where it would end without it.
    TBefehl(std::string text, std::string variable, TBefehlsweg weg,
            const TBefehlsblick& blick = {}, TBefehlswunsch wunsch = {});
    ~TBefehl();
    TBefehl(TBefehl&&) noexcept;
    TBefehl& operator=(TBefehl&&) noexcept;

    const std::string& Text() const;     // as the reader cleaned it
    const std::string& Variable() const; //
    bool Gelesen() const;                // false when the reader rejected the text
    // The term, simplified unless the road ended at Lesen; nullptr when not read or when
    // an error ended the road. The simplified derivatives as far as the road went.
    const TWurzel* Term() const;
    // The term as read, when the value was wished to keep it; else nullptr.
    const TWurzel* TermGelesen() const;
    std::size_t AnzahlAbleitungen() const;
    const TWurzel* Ableitung(std::size_t i) const;
    // The message of the error that ended the road; whether it says that the terms outgrew
    // the command's bounds.
    const std::optional<std::string>& Fehler() const;
    bool ZuGross() const;
    // Throws the error that ended the road again, as it was thrown; nothing without one.
    void FehlerWerfen() const;
    // How the reader read the text; its records only when asked for.
    const TLesung& Lesung() const;

    // The school form of the term (stufe 0) or of a derivative (1, 2), formed on the first
    // call in the value's context under a command's bounds; nullptr where there is no such
    // term or forming it ended with an error of a command, whose message then stands in
    // `fehler` when given. Not for two threads at once.
    const TWurzel* Schulform(std::size_t stufe, std::string* fehler = nullptr);

    // The same command with its road taken on to `weg` (from Lesen: the term simplified
    // first; ZweimalAbleiten: one more derivative), as a new value with a store of its own: the further steps count
    // against the bounds as far as this road had used them, so that the new value ends
    // where a command taken to `weg` in one go would end, with the same error. The terms
    // formed already are copied, not formed again; the text is not read again. This
    // value is only read, and may be read by other threads meanwhile.
    TBefehl Weiter(TBefehlsweg weg) const;

    // Goes on from the road's end in the context of the calling thread: under a guard
    // that has used what the road used, f gets copies of the command's terms, made in that
    // context, and may keep them (they are the caller's then) or leave them to be
    // released when it returns. A value whose road ended with an error throws it again,
    // as the road did, before f runs; one whose reader rejected the text calls f with no
    // term. This value is only read.
    void Fortsetzen(const std::function<void(TBefehlsterme&)>& f) const;

    // Runs f() with the value's context current, so that the nodes f makes from the
    // value's terms come from its store and go back there; f must release them or hand
    // them to the value before it returns.
    template <class F> decltype(auto) Darin(F&& f) {
        const motorkontext::Bereich bereich(Kontext());
        return f();
    }

  private:
    TBefehl();
    TMotorKontext& Kontext();
    void FortsetzenAls(TBefehlsweg weg, const std::function<void(TBefehlsterme&)>& f) const;

    struct TInnen;
    std::unique_ptr<TInnen> innen_;
};
