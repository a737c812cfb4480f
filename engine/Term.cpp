#include "Term.h"

#include "Zahlen.h"

#include <utility>

TWurzel* NeuerKnoten(char art, std::string wert, TWurzel* sohn, TWurzel* bruder) {
    return new TWurzel{art, std::move(wert), sohn, bruder};
}

TWurzel* NeuerOperator(char art, TWurzel* sohn) {
    return NeuerKnoten(art, {}, sohn, nullptr);
}

TWurzel* NeueZahl(std::string text) {
    return NeuerKnoten('Z', std::move(text), nullptr, nullptr);
}

bool IstBlatt(const TWurzel* knoten) {
    return knoten->Art == 'K' || knoten->Art == 'Z';
}

bool IstZahlTerm(const TWurzel* knoten) {
    return knoten->Art == 'Z' || (knoten->Art == 'N' && knoten->Sohn->Art == 'Z');
}

long double ZahlWert(const TWurzel* knoten) {
    if (knoten->Art == 'N') return -TextAlsZahl(knoten->Sohn->Wert);
    return TextAlsZahl(knoten->Wert);
}

bool TermeGleich(const TWurzel* a, const TWurzel* b) {
    if (a->Art != b->Art) return false;
    if (IstBlatt(a)) return a->Wert == b->Wert;
    const TWurzel* x = a->Sohn;
    const TWurzel* y = b->Sohn;
    for (; x && y; x = x->Bruder, y = y->Bruder)
        if (!TermeGleich(x, y)) return false;
    return !x && !y;
}

namespace {

// The node's own shape, its operands not looked at.
bool FormGueltig(const TWurzel* k, bool einfachprodukt) {
    const TWurzel* s = k->Sohn;
    switch (k->Art) {
    case '+': return s && s->Bruder;
    case '*': return s && (s->Bruder || einfachprodukt);
    case '/':
    case '^': return s && s->Bruder && !s->Bruder->Bruder;
    case 'N':
    case 'S':
    case 'C':
    case 'T':
    case 'L': return s && !s->Bruder;
    case 'K':
    case 'Z': return !s && !k->Wert.empty();
    default: return false;
    }
}

} // namespace

bool TermGueltig(const TWurzel* term) {
    return JederKnoten(term, [](const TWurzel* k) { return FormGueltig(k, false); });
}

bool TermFertig(const TWurzel* term) {
    return JederKnoten(term, [](const TWurzel* k) { return FormGueltig(k, true); });
}

bool BindetSchwaecher(char a, char b) {
    for (char r : Rangfolge)
        if (r == a || r == b) return r == a;
    return false;
}

TWurzel* KnotenKopieren(const TWurzel* knoten) {
    TWurzel* soehne = knoten->Sohn ? KetteKopieren(knoten->Sohn) : nullptr;
    return NeuerKnoten(knoten->Art, knoten->Wert, soehne, nullptr);
}

TWurzel* KetteKopieren(const TWurzel* knoten) {
    // Along the chain in a loop, down the operands by recursion: a sum of thousands
    // of operands must not nest thousands of calls.
    TWurzel* kopie = nullptr;
    TWurzel** ende = &kopie;
    for (const TWurzel* k = knoten; k; k = k->Bruder) {
        *ende = KnotenKopieren(k);
        ende = &(*ende)->Bruder;
    }
    return kopie;
}

void KnotenFreigeben(TWurzel* knoten) {
    delete knoten;
}

void SohnHochziehen(TWurzel* knoten) {
    TWurzel* c = knoten->Sohn;
    knoten->Art = c->Art;
    knoten->Wert = std::move(c->Wert);
    knoten->Sohn = c->Sohn;
    KnotenFreigeben(c);
}

void ErstenSohnLoeschen(TWurzel* knoten) {
    TWurzel* c = knoten->Sohn;
    knoten->Sohn = c->Bruder;
    TermFreigeben(c);
}

void SoehneLoeschen(TWurzel* knoten) {
    while (knoten->Sohn)
        ErstenSohnLoeschen(knoten);
}

void BruderLoeschen(TWurzel* knoten) {
    TWurzel* b = knoten->Bruder;
    knoten->Bruder = b->Bruder;
    TermFreigeben(b);
}

void TermFreigeben(TWurzel* term) {
    if (!term) return;
    // The nodes still to release form one list through their Bruder links; each
    // released node's operand chain is put in front of that list.
    term->Bruder = nullptr;
    TWurzel* liste = term;
    while (liste) {
        TWurzel* k = liste;
        liste = k->Bruder;
        if (TWurzel* s = k->Sohn) {
            TWurzel* letzter = s;
            while (letzter->Bruder)
                letzter = letzter->Bruder;
            letzter->Bruder = liste;
            liste = s;
        }
        KnotenFreigeben(k);
    }
}
