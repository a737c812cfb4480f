// The rules of a practice run, free of any widget toolkit: the score and the run of
// right answers for the window's life, what a verdict on an answer brings (a tip after
// a wrong answer, the solution after a second, the shorter school form after a right
// but longer one), when an exercise is over, and when the next level is offered. The
// practice window (ui/UebenForm) shows what this decides.
#pragma once

#include "Aufgaben.h"
#include "Formelsatz.h"
#include "Pruefung.h"
#include "Rechenweg.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Right answers in a row after which the next level is offered, and again after as
// many more.
inline constexpr int FolgeFuerStufe = 3;

class TUebung {
  public:
    // What a verdict brings to the window.
    struct TFolge {
        bool Gezaehlt = false;      // the answer counted as a try
        std::string Tipp;           // the line below the verdict; empty for none
        bool Schulform = false;     // the tip is followed by the exercise's school form
        bool LoesungZeigen = false; // the second wrong answer: the solution follows
        bool TippFormel = false;    // the tip names a rule: TippSetzen sets it typeset
    };

    // A new exercise: open for answers, no wrong tries yet. Score and run go on.
    void NeueAufgabe();
    // Whether the exercise takes answers: not after a right answer or its solution.
    bool Offen() const { return !abgeschlossen_; }

    // The verdict on `antwort` (as typed) to the exercise `aufgabe`. A right answer
    // (also in an equivalent form) scores and ends the exercise; a wrong one ends the
    // run and brings the tip of the first step's rule, the second also the solution;
    // a verdict that decides nothing (too large, undecidable, not a term) counts not.
    TFolge Geprueft(TUrteilArt art, const std::string& antwort, const TAufgabe& aufgabe);

    // The solution was shown: the exercise is over, and a run of right answers ends
    // with it unless a wrong answer ended it already.
    void LoesungGezeigt();

    // The offer after a run of FolgeFuerStufe right answers, or a multiple of it, at
    // level `stufe`: the next level, or praise on the highest. Empty for none.
    std::string Angebot(int stufe) const;
    // Whether the offer is of a next level.
    bool StufeAngeboten(int stufe) const { return AngebotFaellig() && stufe < HoechsteStufe; }
    // The next level taken: a new run begins.
    void StufeErhoeht() { folge_ = 0; }

    // "Richtig: 3 von 4 · in Folge: 2".
    std::string Stand() const;

    int Richtig() const { return richtig_; }
    int Versucht() const { return versucht_; }
    int InFolge() const { return folge_; }

  private:
    bool AngebotFaellig() const { return folge_ >= FolgeFuerStufe && folge_ % FolgeFuerStufe == 0; }

    int fehlversuche_ = 0;
    bool abgeschlossen_ = false;
    int richtig_ = 0, versucht_ = 0, folge_ = 0;
};

// A verdict's text as the window shows it in German: the numbers of the check with the
// decimal comma and a power of ten written out, "bei x = 0,5", "1,5·10⁻⁶". The verdict
// holds no term (Tirak's notation has no decimal point), so every number is the check's;
// tirak-cli prints the verdict as it is.
std::string DeutscheZahlen(std::string_view text);

// The tip after a wrong answer typeset: "Tipp: Produktregel:" and the rule's formula
// in general letters as the Rechenweg window sets it (RegelSetzen, Formeltext.h), with
// indices and primes: (u₁ + u₂ + … + uₙ)′.
TKasten TippSetzen(const TAufgabe& aufgabe, const TSchriftmass& mass, double groesse);
// The step whose rule the tip sets: the rule of the exercise's first step in the
// derivation's letters, without its terms. Not for a rewrite, whose formula is the term's.
TRechenschritt TippSchritt(const TAufgabe& aufgabe);

// The solution's rows as the practice window shows them: the derivation's steps, each
// set as the Rechenweg window sets it (its rule's name before SchrittSetzen, Formeltext.h)
// with its parts and their derivatives below (TeilSetzen), the parts' steps indented
// one level further; then "Lösung: f'(x) = …" in school form. Without a derivation
// (`weg` empty) the last row alone.
std::vector<TKasten> LoesungsZeilenSetzen(const TRechenweg* weg, const TAufgabe& aufgabe,
                                          const TSchriftmass& mass, double groesse);

// The solution of a Kurvendiskussion exercise: its analysis' derivatives and extreme
// points step by step, each line set as the Kurvendiskussion window sets it
// (KurvenZeileSetzen), then "Lösung: H(…), T(…)". Runs the analysis and throws its errors.
std::vector<TKasten> KurvenLoesungSetzen(const TAufgabe& aufgabe, const TSchriftmass& mass,
                                         double groesse);
// The tip after a wrong answer of that topic.
inline constexpr const char* KurvenTipp =
    "Tipp: Setzen Sie f '(x) = 0 und prüfen Sie jede Lösung mit f ''(x) oder dem "
    "Vorzeichenwechsel von f '(x).";
