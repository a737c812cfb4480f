// A pupil's extreme points as a class writes them, "H(-1|2), T(1|-2)" or "H(-1 | 2);
// T(1 | -2)" or "keine", read and checked against the analysis' points. Toolkit-free.
#pragma once

#include "Formelsatz.h"
#include "Kurvendiskussion.h"
#include "Pruefung.h"

#include <string>
#include <string_view>
#include <vector>

struct TAntwortPunkt {
    TPunktArt Art = TPunktArt::Hochpunkt; // Hochpunkt or Tiefpunkt
    std::string Name;                     // as written: "H", "T2", "TP"
    std::string XText, YText;             // as written, without the spaces around
    double X = 0, Y = 0;
};

struct TPunktliste {
    std::vector<TAntwortPunkt> Punkte; // empty also for "keine"
    std::string Fehler;                // "Punkt 2: die y-Koordinate fehlt"; empty when read
};

// Reads the list: each point a kind (H, T, HP, TP, Hochpunkt, Tiefpunkt, with an index
// such as H1, H_1, H₁) and its coordinates in parentheses, split by "|" (or ";"), each in
// the school notation of the answer fields (HeftLesen: 0,5 and 1/2, 3^(1/2) and √3);
// points split by commas, semicolons, "und" or spaces alone. "keine", "kein Extrempunkt" and "keine
// Extrempunkte" are the empty list. Reads inside a command guard of its own and throws
// its errors (TermZuGross).
TPunktliste PunkteLesen(std::string_view text);

// The verdict on the pupil's points against the analysis' extreme points: "Richtig.", or
// "Falsch: " with what is wrong, which kind, which coordinate, what is extra and what is
// missing; Fehlerhaft with the reader's error text for a list it cannot read. Exact
// coordinates must be equal as numbers; a pupil's rounded value brings a hint.
TUrteil ExtrempunktePruefen(std::string_view antwort, const std::vector<TKurvenpunkt>& richtig);

// The typed list as a preview under the answer field: names, parentheses and separators
// as text, each coordinate as the answer field's reader reads it (HeftVorschauSetzen),
// so that √2 and 0,5 show as read; a coordinate it rejects stays as typed.
TKasten PunkteVorschauSetzen(std::string_view text, const TSchriftmass& mass, double groesse);
