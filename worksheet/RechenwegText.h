// The derivation as the worksheet shows it: the steps as indented text lines ending in
// the protocol's own line of the simplified derivative, and a step's details as lines.
#pragma once

#include "Protokoll.h"
#include "Rechenweg.h"

#include <string>
#include <vector>

// The steps, two spaces of indent per level, each followed by its parts, then the
// derivative in school form ("Schulform: f '(x) = ..."), and last, where it reads
// otherwise (ErgebnisZeigen), the line "f '(x)=..." exactly as the protocol's last
// "Differenzieren" line shows it.
std::vector<std::string> RechenwegZeilen(const TRechenweg& weg);

// The same lines joined, each ended by a newline.
std::string RechenwegText(const TRechenweg& weg);

// "Schulform: f '(x) = ...", the derivative as a textbook prints it.
std::string SchulformZeile(const TRechenweg& weg);

// Whether the protocol's line reads otherwise than the school form, and so follows it.
bool ErgebnisZeigen(const TRechenweg& weg);

// The line that ends the derivation: the protocol's line of the simplified derivative.
std::string ErgebnisZeile(const TRechenweg& weg);

// What a step's detail shows: the rule's name and formula, each part with its text
// ("u = x^2"), then the derivatives of the parts ("u' = 2*x"), then the substitution
// where the step has one ("Eingesetzt: u'*v+u*v' = ..."), then the step's line.
std::vector<std::string> SchrittDetail(const TRechenschritt& schritt);
