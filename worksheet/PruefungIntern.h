// What the check's rooms share: the points it judges at, how well a value is known,
// and the forms it compares. Internal to worksheet/Pruefung*: Pruefung.cpp gives the
// verdict, PruefungFormen.cpp the forms, PruefungStellen.cpp the points and
// PruefungWerte.cpp the values.
#pragma once

#include "Auswertung.h"
#include "Ball.h"
#include "Ballwert.h"
#include "Pruefung.h"
#include "Term.h"

#include <charconv>
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pruefung {

// Programs of more steps than this together are long: their scans and points are
// measured by the steps they cost instead of counted out, and a point's balls are
// computed only where double and long double leave it open. Shorter programs are
// checked at every point by balls.
inline constexpr std::size_t LangesProgramm = 5000;

// ============================================================================
// Points (PruefungStellen.cpp)
// ============================================================================

// A number m * 10^k, exactly as it is shown.
struct TDezimal {
    long long m = 0;
    int k = 0;

    // The double nearest to it.
    double Naeherung() const {
        const std::string text = std::to_string(m) + 'e' + std::to_string(k);
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    }
};

// The value of a parameter at a point: a given value exactly as given, a varied one as
// the decimal it is shown as.
struct TPunktwert {
    double Naeherung;
    std::optional<TDezimal> Dezimal;

    TBall Ball(slong genauigkeit) const {
        return Dezimal ? TBall::Dezimal(Dezimal->m, Dezimal->k, genauigkeit)
                       : TBall::AusDouble(Naeherung, genauigkeit);
    }
};

struct TStelle {
    TDezimal x;
    std::map<std::string, TPunktwert> parameter;
    bool variiert; // the parameters are not the given ones
    bool einfach;  // one of the simple points, shown first
    // The parameters' values in the order of the check's list of symbols, taken once:
    // a term may have thousands, which the programs look up by their place in it.
    std::vector<TPunktwert> inReihe = {};
};

// Where each symbol of a program stands in the check's list of symbols.
std::vector<std::size_t> Plaetze(const TWertProgramm& programm,
                                 const std::vector<std::string>& symbole);

// A program's parameter values at the point, each as `wert` gives it, in the program's
// order of its symbols.
template <class F>
auto ParameterAn(const std::vector<std::size_t>& plaetze, const TStelle& s, F&& wert) {
    std::vector<decltype(wert(s.inReihe.front()))> werte;
    werte.reserve(plaetze.size());
    for (std::size_t platz : plaetze)
        werte.push_back(wert(s.inReihe[platz]));
    return werte;
}

long double Naeherung(const TPunktwert& p);

// Simple points, then seeded random ones over the view and beyond it, drawn from where
// both are defined; both again with every parameter moved by up to 3 either way, when
// there are parameters.
std::vector<TStelle> Stellen(const TWertProgramm& richtig, const TWertProgramm& ihr,
                             const std::vector<std::string>& symbole, const TParameter& gegeben,
                             double von, double bis);

// The point shown for a wrong answer: one with the given parameters when there is
// one, a simple one when there is one, and of those the closest to 0 (the positive one
// of a pair).
bool Einfacher(const TStelle& a, const TStelle& b);

// ============================================================================
// Values as balls (PruefungWerte.cpp)
// ============================================================================

// One program's balls at the points: f ' or f, at a precision of choice.
class TBallWerte {
  public:
    TBallWerte(const TWertProgramm& programm, bool ableitung,
               const std::vector<std::string>& symbole)
        : auswertung_(programm), plaetze_(Plaetze(programm, symbole)), ableitung_(ableitung),
          schritte_(programm.Schritte.size()) {}

    TBall An(const TStelle& s, slong genauigkeit);
    std::size_t Schritte() const { return schritte_; }

  private:
    TBallAuswertung auswertung_;
    std::vector<std::size_t> plaetze_;
    bool ableitung_; // the derivative f ', else the value f
    std::size_t schritte_;
};

enum class TVergleich { Undefiniert, Gleich, Verschieden, Offen };

// What the balls of the user's value and the right one at a point decide, with the
// precision raised from BallAnfang while they leave it open, up to BallGrenze
// (Ballwert.h):
//   Undefiniert: either is undefined for certain;
//   Gleich: they agree within the tolerance for certain, or both are 0 but for
//     rounding at the bound;
//   Verschieden: they differ beyond it for certain, each known to the digits shown or
//     within the tolerance of 0;
//   Offen: nothing of that at the bound.
// The balls are those that decided, or the last ones, at `Genauigkeit` bits.
struct TPunkturteil {
    TVergleich Art;
    TBall Ihr, Richtig;
    slong Genauigkeit;
};
TPunkturteil Vergleichen(TBallWerte& ihr, TBallWerte& richtig, const TStelle& s, double& arbeit);

// The balls of a point judged Verschieden, narrowed for showing them: at a higher
// precision, up to BallVerdopplung or the one that decided, until each has the digits
// the verdict writes.
void Nachgeschaerft(TBallWerte& ihr, TBallWerte& richtig, const TStelle& s, TPunkturteil& urteil);

// One program's value at a point in double and in long double, for settling points of
// long programs without the high precisions.
class TSchnellWerte {
  public:
    TSchnellWerte(const TWertProgramm& programm, bool ableitung,
                  const std::vector<std::string>& symbole)
        : programm_(programm), plaetze_(Plaetze(programm, symbole)),
          zahlen_(programm.Zahlen.begin(), programm.Zahlen.end()), kurz_(programm.Tiefe),
          lang_(programm.Tiefe), ableitung_(ableitung) {}

    // The long double value where double agrees with it closely, a normal number both;
    // nothing where it does not.
    std::optional<long double> An(const TStelle& s);

  private:
    const TWertProgramm& programm_;
    std::vector<std::size_t> plaetze_;
    std::vector<double> zahlen_;
    std::vector<auswertung::TDual<double>> kurz_;
    std::vector<auswertung::TDual<long double>> lang_;
    bool ableitung_; // the derivative f ', else the value f
};

// Whether two values settled by TSchnellWerte are equal by far within the tolerance.
bool SchnellGleich(std::optional<long double> ihr, std::optional<long double> richtig);

// ============================================================================
// Forms (PruefungFormen.cpp)
// ============================================================================

// How a term's form is taken.
enum class TFormlesart {
    Gelesen,     // the term as the reader read the user's text
    Geschrieben, // a term the engine formed, as its text reads back
};

// Gives every term a number, equal for two terms exactly when they are equal up to the
// order of the operands of their sums and products and to how sums within sums and
// products within products are grouped. A term the engine formed is taken as the reader
// reads the text the engine writes of it, the form the check has always compared: a
// product of one operand (which a quotient rule's cancelling leaves in a denominator,
// written x/(2)) as that operand, a negation of a negation (written --x) as the operand
// within, and a number written with a capital E (14E4003, beyond 18 digits) as its
// digits without the E. Works with a list of its own instead of recursion, so terms of
// any depth can be compared.
class TFormen {
  public:
    std::uint32_t Nummer(const TWurzel* term, TFormlesart lesart);

  private:
    struct TForm {
        char art;
        std::string wert;
        std::vector<std::uint32_t> operanden;
        auto operator<=>(const TForm&) const = default;
    };

    std::uint32_t Eintragen(char art, std::string_view wert, std::vector<std::uint32_t> operanden,
                            TFormlesart lesart);

    std::map<TForm, std::uint32_t> nummern_;
    std::vector<TForm> formen_; // by number
};

// Whether the user's answer is what "Differenzieren" writes: the answer as read (its
// number `ihre`), or the answer simplified, is the engine's simplified derivative up to
// the order and grouping of operands. False without the engine's derivative or without
// the simplified answer (nullptr: the engine failed on forming it).
bool WieDieEngine(TFormen& formen, std::uint32_t ihre, const TWurzel* ihreVereinfacht,
                  const TWurzel* engine);

} // namespace pruefung
