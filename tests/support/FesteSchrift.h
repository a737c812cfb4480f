// A font of fixed figures for the layout's tests: every character half an em wide, the
// usual proportions of a text face, so that a test checks the layout, not a font.
#pragma once

#include "Formelsatz.h"

#include <string_view>

class TFesteSchrift : public TSchriftmass {
  public:
    double Breite(std::string_view text, TSchnitt, double groesse) const override {
        double zeichen = 0;
        for (unsigned char c : text)
            zeichen += (c & 0xC0) != 0x80;
        return 0.5 * groesse * zeichen;
    }
    double Oberlaenge(double g) const override { return 0.7 * g; }
    double Unterlaenge(double g) const override { return 0.2 * g; }
};
