// The texts of numbers that the graph window and the check show, in the "C"
// conventions whatever the locale.
#pragma once

#include <string>

// A value with at most `stellen` significant digits, in the "C" conventions whatever
// the locale: 2.75, -0.5, 1e+20.
std::string ZahlKurz(double v, int stellen = 6);

// A number with at most `nachkomma` decimals, trailing zeros dropped, "-0" as "0", and
// a point as the decimal separator whatever the locale. Values of 1e12 or more are
// written with 6 significant digits as in 1.23457E15. NaN is "nicht definiert".
std::string ZahlText(double wert, int nachkomma);

// As ZahlText, with exactly `nachkomma` decimals.
std::string ZahlTextFest(double wert, int nachkomma);

// The number of decimals that shows a step of `schritt`, at least `mindestens`.
int Nachkommastellen(double schritt, int mindestens = 0);

// A number with `stellen` significant digits, as in 0.375 or 1.23457E15; "-0" as "0",
// NaN as "nicht definiert".
std::string ZahlTextSignifikant(double wert, int stellen);
