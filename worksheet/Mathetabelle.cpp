/*
 * Answers questions of style and spacing with small functions over fixed tables, keeping no state.
 * The style functions step a fraction's parts and exponents down and carry the cramped flag along.
 * AtomAbstand takes the kinds of atoms as given, so a binary sign has to pass through
 * AlsNachfolger first.
 */
#include "Mathetabelle.h"

namespace {

// 0 none, 1 thin, 2 medium, 3 thick; negative: only in display and text style.
constexpr signed char Abstaende[7][7] = {
    //  Ord Op Bin Rel Open Close Punct
    {0, 1, -2, -3, 0, 0, 0},     // Ord
    {1, 1, 0, -3, 0, 0, 0},      // Op
    {-2, -2, 0, 0, -2, 0, 0},    // Bin
    {-3, -3, 0, 0, -3, 0, 0},    // Rel
    {0, 0, 0, 0, 0, 0, 0},       // Open
    {0, 1, -2, -3, 0, 0, 0},     // Close
    {-1, -1, 0, -1, -1, -1, -1}, // Punct
};

constexpr double Achtzehntel[] = {0, 3.0 / 18, 4.0 / 18, 5.0 / 18};

TStil Kleiner(TStil stil) {
    switch (stil) {
    case TStil::Abgesetzt: return TStil::Text;
    case TStil::Text: return TStil::Skript;
    default: return TStil::SkriptSkript;
    }
}

} // namespace

double StilFaktor(TStil stil, const TMathKonstanten& k) {
    switch (stil) {
    case TStil::Skript: return k.SkriptProzent;
    case TStil::SkriptSkript: return k.SkriptSkriptProzent;
    default: return 1.0;
    }
}

TStilArt ZaehlerStil(TStilArt stil) {
    return {Kleiner(stil.Stil), stil.Gedrueckt};
}

TStilArt NennerStil(TStilArt stil) {
    return {Kleiner(stil.Stil), true};
}

TStilArt HochStil(TStilArt stil) {
    return {IstKlein(stil.Stil) ? TStil::SkriptSkript : TStil::Skript, stil.Gedrueckt};
}

double AtomAbstand(TAtom links, TAtom rechts, TStil stil) {
    // The order of TAtom is the order of the table's rows and columns.
    const int a = Abstaende[static_cast<int>(links)][static_cast<int>(rechts)];
    // Ord before Bin holds -2: 4/18 em in text style, nothing in an exponent.
    if (a < 0 && IstKlein(stil)) return 0;
    return Achtzehntel[a < 0 ? -a : a];
}

TAtom AlsNachfolger(TAtom vorher, TAtom atom, bool amAnfang) {
    if (atom != TAtom::Bin) return atom;
    if (amAnfang) return TAtom::Ord;
    // In a = −b the minus follows a Rel and becomes Ord, so no space parts it from b.
    switch (vorher) {
    case TAtom::Bin:
    case TAtom::Op:
    case TAtom::Rel:
    case TAtom::Open:
    case TAtom::Punct: return TAtom::Ord;
    default: return atom;
    }
}
