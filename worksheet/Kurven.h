// The curves of the graph window, free of any widget toolkit: the terms it draws, the
// samples over the view, the breaks at poles, the y range of the first view, the marks
// (extremes and inflection points) and the texts of numbers, marks and the readout.
#pragma once

#include "Wert.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// A closed interval of x or y values.
struct TBereich {
    double von, bis;
    double Breite() const { return bis - von; }
};

// What the graph window draws for one term: f as read and simplified, f ' and f '' each
// formed and simplified as "Differenzieren" does, and the values of the term as read.
struct TGraphTerme {
    bool Gelesen = false; // false when the reader rejects the text
    std::string Fehler;   // the engine's message when simplifying overflowed or the
                          // terms outgrew the node limit; no curves then. Every other
                          // error passes on (Befehl.h)
    std::string F, F1, F2;
    TWertProgramm Programm;
};

TGraphTerme GraphTermeBilden(std::string text, const std::string& variable);

// Samples over a view, sorted by x, with f, f ' and f '' at each.
struct TAbtastung {
    std::vector<double> X;
    std::vector<TWerte> Werte;
};

// Samples the view `x` with one sample per pixel column (`spalten` columns, both edges
// included) and refines, by halving, the intervals where one of the three curves bends
// by more than half a pixel of the view `y` (`zeilen` rows) or becomes undefined; a
// curve outside the view on one side is not refined there.
TAbtastung Abtasten(const TWertProgramm& programm, const TParameter& parameter, TBereich x,
                    TBereich y, int spalten, int zeilen);

// The three values at every sample, as separate rows.
std::vector<double> Reihe(const TAbtastung& abtastung, double TWerte::*wert);

// A curve as it is drawn, with NaN where it breaks.
struct TKurve {
    std::vector<double> X, Y;
};

// The curve through the samples. It breaks where a sample is undefined, and between two
// neighbouring samples that lie on opposite sides of the visible range `y` with a change
// of sign: there it runs through a pole, not through the view (a point with NaN goes
// between them). Values far outside the view are clamped, which keeps what is drawn
// within the view as it is and spares the painter huge coordinates.
TKurve KurveBrechen(std::span<const double> x, std::span<const double> werte, TBereich y);

// The y range of a first view: the range of the finite values, unless outliers
// (poles) stretch it by much more than the range of the middle 90 per cent, which is
// then taken instead; widened by a margin on both sides. [-10, 10] when no value is
// finite.
TBereich YBereichWaehlen(std::span<const double> werte);

// The y range of a first view over `x`: YBereichWaehlen over f and f ' at one sample
// per pixel column.
TBereich ErsterYBereich(const TWertProgramm& programm, const TParameter& parameter, TBereich x,
                        int spalten);

enum class TMarkenArt { Hochpunkt, Tiefpunkt, Wendepunkt };

struct TMarke {
    TMarkenArt Art;
    double x, y;
};

// Where f ' changes sign (Hochpunkt from + to -, Tiefpunkt from - to +) and where f ''
// changes sign (Wendepunkt), between the samples: bracketed by neighbouring samples with
// defined values, refined by bisection. A sign change across a pole or an undefined gap
// is none. Hochpunkte first, then Tiefpunkte, then Wendepunkte, each by x; at most
// `hoechstens` of each kind.
std::vector<TMarke> MarkenSuchen(const TWertProgramm& programm, const TParameter& parameter,
                                 const TAbtastung& abtastung, std::size_t hoechstens = 20);

// A number with at most `nachkomma` decimals, trailing zeros dropped, "-0" as "0", and
// a point as the decimal separator whatever the locale. Values of 1e12 or more are
// written with 6 significant digits as in 1.23457E15. NaN is "nicht definiert".
std::string ZahlText(double wert, int nachkomma);

// The number of decimals that shows a step of `schritt`, at least `mindestens`.
int Nachkommastellen(double schritt, int mindestens = 0);

// "Hochpunkt (-1 | 2)": x and y with at least 4 decimals, more when the view is narrow
// enough to need them.
std::string MarkenText(const TMarke& marke, TBereich x, TBereich y);

// A number with `stellen` significant digits, as in 0.375 or 1.23457E15; "-0" as "0",
// NaN as "nicht definiert".
std::string ZahlTextSignifikant(double wert, int stellen);

// The readout line for the pointer's x: x to the pixel, the values with 6 significant
// digits.
std::string AblesungText(double x, const TWerte& werte, double pixelbreite,
                         const std::string& variable);
