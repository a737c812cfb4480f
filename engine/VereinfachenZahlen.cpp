#include "VereinfachenIntern.h"

#include "Knotengrenze.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ListeLoeschen {
    void operator()(TWurzel* liste) const { TermFreigeben(liste); }
};
// Owns the number list of one fold, so that it is released on the overflow path too.
using Zahlenliste = std::unique_ptr<TWurzel, ListeLoeschen>;

// The number term for a folded value: a number leaf, or a negation over one.
TWurzel* NeuerZahlTerm(bool negativ, std::string text) {
    if (!negativ) return NeueZahl(std::move(text));
    TermZeiger zahl(NeueZahl(std::move(text)));
    TWurzel* negation = NeuerOperator('N', zahl.get());
    zahl.release();
    return negation;
}

// The text of a number term's leaf.
std::string_view ZahlText(const TWurzel* zahl) {
    return zahl->Art == 'N' ? zahl->Sohn->Wert : zahl->Wert;
}

// A fold's result: its sign, the text of its magnitude, and whether it is the neutral
// element (a value of 0.3 is written 0 but is no zero summand).
struct TFaltwert {
    bool Negativ;
    std::string Text;
    bool Neutral;
};

// The numbers of a fold, in long double as the fold is designed: a value that is not
// whole is written as a whole number. Whole numbers are folded exactly where long
// double cannot hold every value on the way (2e19+1-2e19 is 1, not 0), and keep all
// their digits. Throws Gleitkommaueberlauf when a value is beyond the range.
TFaltwert Gefaltet(char art, const TWurzel* zahlen) {
    long double wert = art == '*' ? 1 : 0;
    bool genau = true;
    for (const TWurzel* zahl = zahlen; zahl; zahl = zahl->Bruder) {
        const long double z = ZahlWert(zahl);
        wert = Endlich(art == '*' ? wert * z : wert + z);
        genau = genau && std::fabs(z) < GanzGenauBis && std::fabs(wert) < GanzGenauBis;
    }
    bool ganz = !genau;
    for (const TWurzel* zahl = zahlen; zahl && ganz; zahl = zahl->Bruder)
        ganz = IstGanzerText(ZahlText(zahl));
    if (ganz) {
        std::vector<std::pair<bool, std::string_view>> texte;
        for (const TWurzel* zahl = zahlen; zahl; zahl = zahl->Bruder)
            texte.emplace_back(zahl->Art == 'N', ZahlText(zahl));
        TGanzeZahl exakt = GanzGefaltet(art, texte);
        const bool neutral = exakt.Text == (art == '*' ? "1" : "0") && !exakt.Negativ;
        return {exakt.Negativ, std::move(exakt.Text), neutral};
    }
    return {wert < 0, ZahlAlsText(std::fabs(wert)), wert == (art == '*' ? 1 : 0)};
}

// Unlinks the number terms of a sum or product and returns them, in the order in
// which they stood, as the operand chain of a new node of kind I that the caller owns;
// nullptr when there are none. The head is made before the first number is unlinked,
// so that the node stays whole when it cannot be made.
TWurzel* ZahlenAbtrennen(TWurzel* knoten) {
    if (!knoten->Sohn) return nullptr;
    vereinfachen::Veraendert(knoten);
    TWurzel* kopf = nullptr;
    TWurzel** ende = nullptr;
    auto kopfMachen = [&] {
        if (kopf) return;
        kopf = NeuerOperator('I', nullptr);
        ende = &kopf->Sohn;
    };
    auto anhaengen = [&](TWurzel* zahl) {
        *ende = zahl;
        ende = &zahl->Bruder;
    };
    while (knoten->Sohn && IstZahlTerm(knoten->Sohn)) {
        kopfMachen();
        TWurzel* zahl = knoten->Sohn;
        knoten->Sohn = zahl->Bruder;
        anhaengen(zahl);
    }
    for (TWurzel* aktuell = knoten->Sohn; aktuell && aktuell->Bruder;) {
        TWurzel* naechster = aktuell->Bruder;
        if (IstZahlTerm(naechster)) {
            kopfMachen();
            aktuell->Bruder = naechster->Bruder;
            anhaengen(naechster);
        } else {
            aktuell = naechster;
        }
    }
    if (ende) *ende = nullptr;
    return kopf;
}

} // namespace

namespace vereinfachen {

// Merges sums standing as operands of a sum, and products standing as operands of a
// product, into their parent at their place. Any other kind is left alone.
void Abflachen(TWurzel* knoten) {
    if (knoten->Art != '+' && knoten->Art != '*') return;
    TWurzel* operand = knoten->Sohn;
    while (operand) {
        knotengrenze::Schritte(1);
        if (operand->Art != knoten->Art || !operand->Sohn) {
            operand = operand->Bruder;
            continue;
        }
        // The operand takes over its first operand; the others follow it, and its
        // former next sibling follows them.
        Veraendert(knoten);
        TWurzel* weitere = operand->Sohn->Bruder;
        TWurzel* danach = operand->Bruder;
        SohnHochziehen(operand);
        if (weitere) {
            operand->Bruder = weitere;
            while (weitere->Bruder)
                weitere = weitere->Bruder;
            weitere->Bruder = danach;
        }
        // The operands before this one were passed over and have not changed, so the
        // scan goes on here (the operand may again be of the node's kind) instead of
        // at the first operand.
    }
}

// ZahlenZusammenfassen where there is something to fold.
void Falten(TWurzel* knoten) {
    const char art = knoten->Art;
    Zahlenliste liste(ZahlenAbtrennen(knoten));
    if (!liste) return;

    if (art == '*') {
        for (const TWurzel* zahl = liste->Sohn; zahl; zahl = zahl->Bruder) {
            if (ZahlWert(zahl) == 0) {
                ZuZahl(knoten, "0");
                return;
            }
        }
    }

    // The text is made before the node changes, so an overflow there leaves the node as
    // it was.
    TFaltwert wert = Gefaltet(art, liste->Sohn);

    if (!knoten->Sohn) {
        // Every operand was a number.
        if (!wert.Negativ) {
            knoten->Art = 'Z';
            knoten->Wert = std::move(wert.Text);
        } else {
            knoten->Sohn = NeueZahl(std::move(wert.Text));
            knoten->Art = 'N';
        }
    } else if (wert.Neutral) {
        if (!knoten->Sohn->Bruder) SohnHochziehen(knoten);
    } else {
        // A single number already written as the fold writes it goes back as it is.
        TWurzel* zahl = liste->Sohn;
        if (zahl->Bruder || !IstKanonisch(ZahlText(zahl)))
            zahl = NeuerZahlTerm(wert.Negativ, std::move(wert.Text));
        else
            liste->Sohn = nullptr;
        zahl->Bruder = knoten->Sohn;
        knoten->Sohn = zahl;
    }
}

} // namespace vereinfachen
