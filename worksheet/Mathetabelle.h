// The rules of mathematical typesetting in one place: the figures a mathematics font's
// MATH table gives, the styles with their sizes, and the spacing between atoms. Free of
// any toolkit and of any font library: the front end reads a font's figures into these
// structures, the tests fill them with a font's figures written down.
#pragma once

#include <cstddef>
#include <vector>

// The MATH table's constants that the layout uses, in ems of the font size. The
// defaults are Latin Modern Math's, for a face without a MATH table.
struct TMathKonstanten {
    double SkriptProzent = 0.70;         // ScriptPercentScaleDown
    double SkriptSkriptProzent = 0.50;   // ScriptScriptPercentScaleDown
    double TeilformelMinHoehe = 1.300;   // DelimitedSubFormulaMinHeight
    double Achse = 0.250;                // AxisHeight
    double HochVerschiebung = 0.363;     // SuperscriptShiftUp
    double HochGedrueckt = 0.289;        // SuperscriptShiftUpCramped
    double HochUntenMin = 0.108;         // SuperscriptBottomMin
    double HochAbfallMax = 0.250;        // SuperscriptBaselineDropMax
    double NachSkript = 0.056;           // SpaceAfterScript
    double ZaehlerHoch = 0.394;          // FractionNumeratorShiftUp
    double ZaehlerHochDisplay = 0.677;   // FractionNumeratorDisplayStyleShiftUp
    double NennerTief = 0.345;           // FractionDenominatorShiftDown
    double NennerTiefDisplay = 0.686;    // FractionDenominatorDisplayStyleShiftDown
    double ZaehlerLuecke = 0.040;        // FractionNumeratorGapMin
    double ZaehlerLueckeDisplay = 0.120; // FractionNumDisplayStyleGapMin
    double NennerLuecke = 0.040;         // FractionDenominatorGapMin
    double NennerLueckeDisplay = 0.120;  // FractionDenomDisplayStyleGapMin
    double Bruchstrich = 0.040;          // FractionRuleThickness
    double WurzelLuecke = 0.050;         // RadicalVerticalGap
    double WurzelLueckeDisplay = 0.148;  // RadicalDisplayStyleVerticalGap
    double Wurzelstrich = 0.040;         // RadicalRuleThickness
    double WurzelUeber = 0.040;          // RadicalExtraAscender
    double Ueberlappung = 0.020;         // MinConnectorOverlap (vertical)
};

// A glyph of the mathematics face by its number, with its advance and its extent
// above and below the baseline, in ems.
struct TGlyph {
    unsigned Nummer = 0;
    double Breite = 0, Hoehe = 0, Tiefe = 0;
};

// A piece of a glyph assembly, in ems: how far it may overlap the piece below
// (Anfang) and the piece above (Ende), its full height, how far its glyph reaches below
// its baseline; an extender may repeat.
struct TGlyphStueck {
    unsigned Nummer = 0;
    double Anfang = 0, Ende = 0, Voll = 0, Breite = 0, Tiefe = 0;
    bool Verlaengerung = false;
};

// A sign that grows in height: its size variants from the smallest, and the pieces
// from the bottom up to build one taller than the largest variant.
struct TDehnbar {
    std::vector<TGlyph> Varianten;
    std::vector<TGlyphStueck> Stuecke;
};

// The four styles, display (abgesetzt) the largest; a fraction's parts and an exponent are set one
// style down.
enum class TStil : char { Abgesetzt, Text, Skript, SkriptSkript };

struct TStilArt {
    TStil Stil = TStil::Abgesetzt;
    // Cramped: a denominator's and a root's content, where exponents rise less.
    bool Gedrueckt = false;
};

// The font size of a style, as a factor of the formula's size.
double StilFaktor(TStil stil, const TMathKonstanten& k);
inline bool IstKlein(TStil stil) {
    return stil == TStil::Skript || stil == TStil::SkriptSkript;
}
// The style of a numerator (the denominator's is the same, cramped).
TStilArt ZaehlerStil(TStilArt stil);
TStilArt NennerStil(TStilArt stil);
// The style of an exponent.
TStilArt HochStil(TStilArt stil);

// The kinds of atoms of a horizontal list.
enum class TAtom : char { Ord, Op, Bin, Rel, Open, Close, Punct };

// The space between two neighbouring atoms, in ems of their size: none, thin, medium,
// thick (3, 4, 5 of 18 parts of an em); in the small styles only the thin space that
// the table does not put in parentheses.
double AtomAbstand(TAtom links, TAtom rechts, TStil stil);

// A binary sign at the start of a list, or after an operator, relation, opening
// parenthesis or another binary sign, is an ordinary atom: −x, a = −b.
TAtom AlsNachfolger(TAtom vorher, TAtom atom, bool amAnfang);

// Grown parentheses: at least this share of the height round the axis that the content
// needs, and short of it by no more than this many ems.
inline constexpr double KlammerAnteil = 0.901;
inline constexpr double KlammerFehlbetrag = 0.5;
