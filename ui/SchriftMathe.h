// The MATH table of the mathematics face that Qt resolved, read with HarfBuzz from the
// face's own tables: constants, and the size variants and pieces of the parentheses.
#pragma once

#include "Mathetabelle.h"

class QRawFont;

struct TMathTabelle {
    bool Da = false; // the face has a MATH table; else the defaults stand
    TMathKonstanten Konstanten;
    TDehnbar Auf, Zu; // "(" and ")"
};

TMathTabelle MathTabelleLesen(const QRawFont& schrift);
