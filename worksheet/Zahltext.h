// The texts of numbers that the graph window and the check show, whatever the locale:
// ZahlKurz in the "C" conventions, as tirak-cli prints the check; the others as the
// windows' German texts write them, with a decimal comma and powers of ten as ·10⁻⁶.
#pragma once

#include <string>
#include <string_view>

// A value with at most `stellen` significant digits, in the "C" conventions whatever
// the locale: 2.75, -0.5, 1e+20.
std::string ZahlKurz(double v, int stellen = 6);

// A number with at most `nachkomma` decimals, trailing zeros dropped, "-0" as "0", and
// a comma as the decimal separator. Values of 1e12 or more are written with 6
// significant digits as in 1,23457·10¹⁵. NaN is "nicht definiert".
std::string ZahlText(double wert, int nachkomma);

// As ZahlText, with exactly `nachkomma` decimals.
std::string ZahlTextFest(double wert, int nachkomma);

// The number of decimals that shows a step of `schritt`, at least `mindestens`.
int Nachkommastellen(double schritt, int mindestens = 0);

// A number with `stellen` significant digits, as in 0,375 or 1,23457·10¹⁵; "-0" as "0",
// NaN as "nicht definiert".
std::string ZahlTextSignifikant(double wert, int stellen);

// A sentence of the check (its verdict line) as the windows show it: every number
// written with a point or an exponent, "0.5" or "1.5e-06", in the German way, "0,5" and
// "1,5·10⁻⁶". Names with digits ("x2") and the other text stay as they are.
std::string ZahlenDeutsch(std::string_view satz);
