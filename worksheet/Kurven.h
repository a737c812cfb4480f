// The curves of the graph window, free of any widget toolkit: the terms it draws, the
// samples over the view, the breaks at poles, the y range of the first view, the marks
// (extremes and inflection points) and the texts of marks and the readout; the number
// texts are Zahltext.h's. Computed in Kurven.cpp (the terms and one view's answer),
// KurvenAbtastung.cpp (sampling, pole breaks, clipping) and KurvenMarken.cpp (marks,
// the first view, the list of marks and the readout).
#pragma once

#include "Befehl.h"
#include "Pruefung.h"
#include "Wert.h"
#include "Zahltext.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A closed interval of x or y values.
struct TBereich {
    double von, bis;
    double Breite() const { return bis - von; }
    bool operator==(const TBereich&) const = default;
};

// What the graph window draws for one term: f as read and simplified, f ' and f '' each
// formed and simplified as "Differenzieren" does, and the values of the term as read.
struct TGraphTerme {
    bool Gelesen = false; // false when the reader rejects the text
    std::string Fehler;   // the engine's message when simplifying overflowed or the
                          // terms outgrew the node limit; no curves then. Every other
                          // error passes on (Befehl.h)
    std::string F, F1, F2;
    // Why f '' is not drawn, where only it outgrew the bounds (F2 is empty then).
    std::string F2Fehler;
    TWertProgramm Programm;
    // The command's value, with the trees of f, f ' and f '' in its own store: the
    // worker forms it, and the window may keep and release it on its own thread.
    std::shared_ptr<const TBefehl> Befehl;
    // F, F1 and F2 in school form, as the legend shows them, with the message of an error
    // of a command that ended one (else empty); formed beside the curves by
    // TGraphRechner, empty from GraphTermeBilden.
    struct TSchulform {
        std::string Text, Fehler;
        // The school form as a tree in Befehl's store, where it was formed; else nullptr
        // and Text is the term's own.
        const TWurzel* Baum = nullptr;
    };
    TSchulform SchulF, SchulF1, SchulF2;
};

// Checked between the stages of a computation and every few hundred evaluations; true
// ends the computation at once, with no result.
using TAbbruch = std::function<bool()>;

// The graph's terms of a command's value, which must have kept its term as read
// (TBefehlswunsch::Gelesen) and have gone at least to TBefehlsweg::Ableiten; the value
// is only read. With `schulformen` the legend's school forms as well, each unless it
// says stop (they may take a second). The text's own from a command on the text.
TGraphTerme GraphTermeBilden(const TBefehl& befehl, const TAbbruch* schulformen = nullptr);
TGraphTerme GraphTermeBilden(std::string text, const std::string& variable);

// The budgets below are those of a short term; for a long one, whose every value costs
// more, they shrink in proportion to the length of its program (down to 4 samples per
// column, 500 intervals of the wide scan, 20 bisected marks per kind).

// Samples over a view, sorted by x, with f, f ' and f '' at each.
struct TAbtastung {
    std::vector<double> X;
    std::vector<TWerte> Werte;
};

// The most pixel columns a view is sampled for; a wider plot is sampled as this many.
inline constexpr int HoechstSpalten = 4000;

// Samples the view `x` with one sample per pixel column (`spalten` columns, both edges
// included) and refines, by halving, the intervals where one of the three curves bends
// by more than half a pixel of the view `y` (`zeilen` rows) or becomes undefined; a
// curve outside the view on one side is not refined there. At most 6 rounds of
// refinement and 16 samples per column in all.
TAbtastung Abtasten(const TWertProgramm& programm, const TParameter& parameter, TBereich x,
                    TBereich y, int spalten, int zeilen, const TAbbruch& abbruch = {});

// The three values at every sample, as separate rows.
std::vector<double> Reihe(const TAbtastung& abtastung, double TWerte::*wert);

// A curve as it is drawn, with NaN where it breaks.
struct TKurve {
    std::vector<double> X, Y;
    // So many strokes within the pixel columns that it is a band rather than a line: it
    // is drawn with a thin pen, which the painter draws a thousand times faster.
    bool Dicht = false;
};

// Where the curve must break between neighbouring samples i-1 and i (index i): where
// a pole lies between them. Decided for steep visible pieces by bisection (at most 32
// values each, for at most one piece per column); beyond that budget, and for pieces
// already without budget, a piece from beyond one edge of `y` to beyond the other with a
// change of sign breaks.
std::vector<char> PolBrueche(const TWertProgramm& programm, const TParameter& parameter,
                             double TWerte::*komponente, std::span<const double> x,
                             std::span<const double> werte, TBereich y, int spalten,
                             const TAbbruch& abbruch = {});

// The curve through the samples as it is drawn in the view `x` × `y` of `spalten` ×
// `zeilen` pixels. It breaks where a sample is undefined and where `brueche` says so
// (a NaN point goes between); it is clipped to the view with a margin of a few pixels,
// a NaN point standing for the part outside; and within a pixel column a run of points
// is reduced to its first, lowest, highest and last point, which draws the same.
TKurve KurveBrechen(std::span<const double> x, std::span<const double> werte,
                    std::span<const char> brueche, TBereich sichtX, TBereich y, int spalten,
                    int zeilen);

enum class TMarkenArt { Nullstelle, YAchse, Hochpunkt, Tiefpunkt, Wendepunkt };

struct TMarke {
    TMarkenArt Art;
    double x, y;
    // The samples that bracket a mark not narrowed down by bisection; NaN when it was.
    double Links = std::nan(""), Rechts = std::nan("");
    bool Genau() const { return std::isnan(Links); }
};

// The marks of f over the samples, by kind in the order of TMarkenArt and each kind by
// x: where f changes sign or touches 0 at an extreme (Nullstelle), where the y axis
// crosses (x = 0, when it lies within the samples), where f ' changes sign (Hochpunkt
// from + to -, Tiefpunkt from - to +) and where f '' does (Wendepunkt). Each change
// lies between neighbouring samples with defined values and is refined by bisection
// (at most 64 steps); a change across a pole or an undefined gap is none. At most
// `genau` changes of each kind, spread evenly, are refined; those beyond stay at their
// bracket's middle, within half a sample of the change, with the bracket kept.
std::vector<TMarke> MarkenSuchen(const TWertProgramm& programm, const TParameter& parameter,
                                 const TAbtastung& abtastung, const TAbbruch& abbruch = {},
                                 std::size_t genau = 400);

// The view a term opens with: an x range holding the zeros, extremes and inflection
// points found in a scan of [-50, 50], with a margin; [-10, 10] when there are none or
// they spread over more than 30; cut to where f is defined when a part at its edge
// holds no value. A y range showing the values at the marks of every curve in
// `kurven` (f, f ', f '') and their shape there: the middle 90 per cent of their values
// over the x range, kept within half the marks' spread beyond them, so that poles and
// far growth are clipped; stretched to the x axis when the curves come near it.
struct TAnsicht {
    TBereich X, Y;
};
TAnsicht ErsteAnsichtWaehlen(const TWertProgramm& programm, const TParameter& parameter,
                             const TAbbruch& abbruch = {},
                             std::array<bool, 3> kurven = {true, true, false});

// The y range for the values `werte` (the finite ones) and the marks' values `marken`,
// as ErsteAnsichtWaehlen chooses it.
TBereich YBereichWaehlen(std::span<const double> werte, std::span<const double> marken);
// The same for several curves, each with its middle 90 per cent.
TBereich YBereichWaehlen(std::span<const std::vector<double>> kurven,
                         std::span<const double> marken);

// The lines of the list of marks in the view `x` (`y` its height): for each kind its
// marks by x, at most `hoechstens` spread evenly over the kind's marks in the view, and
// after them a line saying how many were left out ("… und 170 weitere Wendepunkte").
// Every number in the list has the same decimals: none when all are whole, else at
// least 4 and as many as the view and telling neighbouring marks apart need. A mark
// listed that is not Genau is first handed to `verfeinern`, which narrows it down or
// drops it.
using TMarkenVerfeinern = std::function<std::optional<TMarke>(const TMarke&)>;
// Marks of other kinds at the same point are named on the mark's line ("…, zugleich
// Schnittpunkt mit der y-Achse"). Where the marks of a kind crowd towards a point
// closer than two of the `spalten` pixel columns while elsewhere they lie far apart
// (sin(1/x) at 0), their count grows with every zoom: the line says "unendlich viele".
std::vector<std::string> MarkenZeilen(const std::vector<TMarke>& marken, TBereich x, TBereich y,
                                      std::size_t hoechstens = 20,
                                      const TMarkenVerfeinern& verfeinern = {}, int spalten = 0);

// "Hochpunkt (-1,0000 | 2,0000)": the kind's name with x and y at `nachkomma` decimals.
std::string MarkenText(const TMarke& marke, int nachkomma);

// The x a readout shows for the pointer at `x`: x rounded to the decimals that tell
// the pixels apart, so that the values read are those at the x shown.
double AblesungsStelle(double x, double pixelbreite);

// The readout line for x (as AblesungsStelle gives it): x to the pixel, the values with
// 6 significant digits.
std::string AblesungText(double x, const TWerte& werte, double pixelbreite,
                         const std::string& variable);

// The verdicts a window's checks gave, so that a new view of the same check (a zoom, a
// pan, a resize) shows the verdict judged before instead of judging again: the exact
// check takes milliseconds to seconds. With each verdict the answer's program as the
// check read it, which the view draws. Keyed by the term, the answer, the variable, the
// parameters and the x range the check was asked for. Shared by the requests of one
// window and used from the worker's thread.
class TUrteilSpeicher {
  public:
    struct TSchluessel {
        std::string TermText, Ableitung, Variable;
        TParameter Parameter;
        double Von, Bis;
        bool operator==(const TSchluessel&) const = default;
    };
    // The check for `schluessel`, judged by `urteilen` only when it is not stored.
    TPruefung Urteil(const TSchluessel& schluessel, const std::function<TPruefung()>& urteilen);
    // How many verdicts were judged rather than taken from the store.
    int Geurteilt() const;

  private:
    mutable std::mutex schloss_;
    // The last verdict only: one check is shown at a time.
    std::optional<std::pair<TSchluessel, TPruefung>> letztes_;
    int geurteilt_ = 0;
};

// Everything the graph window shows for one view, asked for and answered as plain data,
// so that the window only compares requests and shows answers, and the work can run
// wherever the window likes.
struct TGraphAnfrage {
    // The terms, formed once per term; requests for the same terms share them.
    std::shared_ptr<const TGraphTerme> Terme;
    std::string TermText, Variable; // as the user typed them, for the check
    TParameter Parameter;
    // The view; with ErsteAnsicht the one ErsteAnsichtWaehlen chooses instead, for the
    // curves ticked (f, f ', f '').
    bool ErsteAnsicht = false;
    std::array<bool, 3> Kurven{true, true, false};
    TBereich X{-10, 10}, Y{-10, 10};
    int Spalten = 600, Zeilen = 400; // the plot area's size in pixels
    // The user's derivative to check and draw, and the x range the check was asked for.
    std::optional<std::string> Ableitung;
    TBereich PruefBereich{-10, 10};
    // Where the verdicts are kept across views; without one every request judges anew.
    std::shared_ptr<TUrteilSpeicher> Urteile;

    bool operator==(const TGraphAnfrage&) const = default;
};

struct TGraphErgebnis {
    TBereich X{-10, 10}, Y{-10, 10}; // the view it was computed for
    TKurve F, F1, F2;
    // The user's derivative as drawn; empty when the reader rejects it or none is asked.
    TKurve Ihre;
    bool IhreGelesen = false;
    // The values of the symbols the user's derivative has and the term lacks, as the
    // verdict names them, with which it is drawn; or why it is not drawn.
    TParameter IhreWerte;
    std::string IhreNichtGezeichnet;
    std::vector<TMarke> Marken;            // all in the view, drawn
    std::vector<std::string> MarkenZeilen; // the lines of the list of marks
    std::optional<TUrteil> Urteil;
    std::string Fehler; // why nothing could be computed, else empty
};

// The whole computation of one view. Nothing when `abbruch` ends it.
std::optional<TGraphErgebnis> GraphBerechnen(const TGraphAnfrage& anfrage,
                                             const TAbbruch& abbruch = {});
