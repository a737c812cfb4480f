// Latin Modern Math's MATH table as HarfBuzz reads it from latinmodern-math.otf
// (fonts-lmodern 2.005, 1000 units an em), read once and written down, with the fixed
// widths and line heights of TFesteSchrift: the layout's distances are tested against a
// real font's without the font or a toolkit.
#pragma once

#include "FesteSchrift.h"

#include <initializer_list>

class TLatinModern : public TFesteSchrift {
  public:
    TLatinModern() {
        TMathKonstanten& k = konstanten_;
        k.SkriptProzent = 0.70;
        k.SkriptSkriptProzent = 0.50;
        k.TeilformelMinHoehe = E(1300);
        k.Achse = E(250);
        k.HochVerschiebung = E(363);
        k.HochGedrueckt = E(289);
        k.HochUntenMin = E(108);
        k.HochAbfallMax = E(250);
        k.NachSkript = E(56);
        k.ZaehlerHoch = E(394);
        k.ZaehlerHochDisplay = E(677);
        k.NennerTief = E(345);
        k.NennerTiefDisplay = E(686);
        k.ZaehlerLuecke = E(40);
        k.ZaehlerLueckeDisplay = E(120);
        k.NennerLuecke = E(40);
        k.NennerLueckeDisplay = E(120);
        k.Bruchstrich = E(40);
        k.WurzelLuecke = E(50);
        k.WurzelLueckeDisplay = E(148);
        k.Wurzelstrich = E(40);
        k.WurzelUeber = E(40);
        k.Ueberlappung = E(20);
        // The variants' advance widths, tops and bottoms; the left parenthesis's glyph
        // numbers, the right one's one more.
        struct TVariante {
            unsigned nummer;
            int breite, oben, unten;
        };
        for (const TVariante& v : {TVariante{9, 389, 748, -248},
                                   {2367, 422, 797, -297},
                                   {2389, 458, 847, -347},
                                   {2411, 523, 972, -472},
                                   {2433, 597, 1146, -646},
                                   {2455, 663, 1296, -796},
                                   {2477, 736, 1446, -946},
                                   {2499, 875, 1745, -1245}}) {
            auf_.Varianten.push_back({v.nummer, E(v.breite), E(v.oben), E(-v.unten)});
            zu_.Varianten.push_back(
                {v.nummer == 9 ? 10 : v.nummer + 1, E(v.breite), E(v.oben), E(-v.unten)});
        }
        // Bottom, extender, top; each piece's glyph from its baseline up.
        auf_.Stuecke = {{2503, 0, E(249), E(1495), E(875), 0, false},
                        {2504, E(498), E(498), E(498), E(875), 0, true},
                        {2505, E(249), 0, E(1495), E(875), 0, false}};
        zu_.Stuecke = {{2506, 0, E(249), E(1495), E(875), 0, false},
                       {2507, E(498), E(498), E(498), E(875), 0, true},
                       {2508, E(249), 0, E(1495), E(875), 0, false}};
    }

    const TMathKonstanten& Konstanten() const override { return konstanten_; }
    const TDehnbar* Dehnbar(char zeichen) const override {
        return zeichen == '(' ? &auf_ : zeichen == ')' ? &zu_ : nullptr;
    }

  private:
    static double E(int einheiten) { return einheiten / 1000.0; }

    TMathKonstanten konstanten_;
    TDehnbar auf_, zu_;
};
