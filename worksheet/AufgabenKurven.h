// The exercises of the topic "Kurvendiskussion": functions whose extreme points a
// pupil finds by hand, each kept only when the analysis (Kurvendiskussion.h) finds
// every one of them exactly.
#pragma once

#include "Aufgaben.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Up to `anzahl` different exercises at the level (1 to 3): cubic polynomials with
// whole-number extreme points; quartic and biquadratic ones, or rational or root
// coordinates; products and quotients with e^x, ln(x) and rational functions. A set
// goes round its kinds; the same level, count and seed always give the same set.
std::vector<TAufgabe> KurvenAufgabenBilden(int stufe, std::size_t anzahl, std::uint64_t saat);

// "H(-1 | 2), T(1 | -2)", or "keine Extrempunkte"; in LaTeX maths "H(-1 \mid 2),\ T(…)".
std::string ExtrempunkteText(const std::vector<TKurvenpunkt>& punkte);
std::string ExtrempunkteLatex(const std::vector<TKurvenpunkt>& punkte);
