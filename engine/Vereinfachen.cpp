// The simplifier: rewrites a term in place into a simpler term of the same value.
// Every step keeps the record of the node it is given and that node's place in its
// parent's chain; only kind, text and operands change. A node taken out of the tree
// is released with its subtree unless its operands move elsewhere.

#include "Vereinfachen.h"

#include "Funktionen.h"
#include "Glieder.h"
#include "Knotengrenze.h"
#include "Stapel.h"
#include "VereinfachenIntern.h"
#include "Zahlen.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vereinfachen {

void ZuZahl(TWurzel* knoten, std::string text) {
    Veraendert(knoten);
    SoehneLoeschen(knoten);
    knoten->Art = 'Z';
    knoten->Wert = std::move(text);
}

} // namespace vereinfachen

namespace {

using namespace vereinfachen;

// TermVereinfachen within the engine, where the stack has been seen to.
void Vereinfacht(TWurzel* term);

// ---- Working context and shared pieces ----------------------------------------------

// The working context of one KnotenVereinfachen call: the node and two cursors that
// the node rules walk its operands with. Each call has its own, so the nested calls
// that a rule makes for a subterm leave the caller's cursors alone.
struct Arbeitskontext {
    TWurzel* Knoten;
    TWurzel* Aktuell = nullptr; // the operand a rule is working on
    TWurzel* Lauf = nullptr;    // walks the operands behind it
};

// Counts of equal summands and factors are 16 bits wide. A run that reaches the
// limit stops collecting; the next equal operand then starts a count of its own.
constexpr std::uint16_t HoechsteAnzahl = std::numeric_limits<std::uint16_t>::max();

// The base of a factor: its first operand when it is a power, else the factor itself.
const TWurzel* Basis(const TWurzel* faktor) {
    return faktor->Art == '^' ? faktor->Sohn : faktor;
}

TWurzel* Exponent(TWurzel* potenz) {
    return potenz->Sohn->Bruder;
}

// The node's content moves into a new node below it, and the node becomes a node of
// kind `art` over that content, with `zweiter` (may be nullptr, else owned by the call)
// as the second operand. The node keeps its record and its place; when the new node
// cannot be made, the node stays as it was and `zweiter` is released.
void Einhuellen(TWurzel* knoten, char art, TWurzel* zweiter) {
    Veraendert(knoten);
    TWurzel* inhalt;
    try {
        inhalt = NeuerKnoten(knoten->Art, {}, knoten->Sohn, zweiter);
    } catch (...) {
        TermFreigeben(zweiter);
        throw;
    }
    inhalt->Wert = std::move(knoten->Wert);
    knoten->Sohn = inhalt;
    knoten->Art = art;
    knoten->Wert.clear();
}

// ---- Merging powers -----------------------------------------------------------------

// Makes `faktor` a power whose exponent is a sum, appends to that sum the exponent of
// the factor held by `verweis` (1 when it is the base itself), negated for op '-', and
// takes that factor out of its chain and releases it. The new exponent is not
// simplified.
void PotenzenVereinigen(TWurzel* faktor, TWurzel*& verweis, char op) {
    TWurzel* anderer = verweis;
    // The base is itself a power only in a power of a power that stays unmerged,
    // (u^a)^b; then the other factor may be that base, u^a, whose exponent is not the
    // one to add.
    const TWurzel* b = Basis(faktor);
    const bool hochBasis = anderer->Art == '^' && (b->Art != '^' || TermeGleich(anderer->Sohn, b));
    Veraendert(faktor);
    if (faktor->Art != '^') Einhuellen(faktor, '^', NeueZahl("1"));
    TWurzel* basis = faktor->Sohn;
    if (basis->Bruder->Art != '+') basis->Bruder = NeuerOperator('+', basis->Bruder);
    Geaendert(basis->Bruder);

    // The other factor's exponent moves into this factor's exponent sum, and the rest
    // of the other factor is released: copying it instead would walk the whole
    // exponent again at every level of a nested power such as e^(e^(...)).
    TermZeiger neu;
    if (hochBasis) {
        neu.reset(Exponent(anderer));
        anderer->Sohn->Bruder = nullptr;
    } else {
        neu.reset(NeueZahl("1"));
    }
    if (op == '-') {
        TWurzel* negation = NeuerOperator('N', neu.get());
        neu.release();
        neu.reset(negation);
    }
    TWurzel** ende = &basis->Bruder->Sohn;
    while (*ende)
        ende = &(*ende)->Bruder;
    *ende = neu.release();

    verweis = anderer->Bruder;
    TermFreigeben(anderer);
}

// The operand j of the chain goes into the exponent of the factor the walk works on,
// which takes it out of the tree and releases it.
void InExponent(Arbeitskontext& k, Glieder& glieder, std::size_t j, char op) {
    Veraendert(k.Knoten);
    k.Lauf = glieder.Vorgaenger(j);
    PotenzenVereinigen(k.Aktuell, k.Lauf->Bruder, op);
    glieder.Entfernen(j);
}

// Simplifies the exponent sum that a factor has received, then the power once.
void ExponentVereinfachen(TWurzel* faktor) {
    Vereinfacht(Exponent(faktor));
    KnotenVereinfachen(faktor);
}

// ---- Negation rules -----------------------------------------------------------------

// -0 becomes 0 (the leaf 0 as written; -00 stays), --u becomes u; every other
// negation stays.
void NegationVereinfachen(Arbeitskontext& k) {
    TWurzel* a = k.Knoten->Sohn;
    if (a->Art == 'Z' && a->Wert == "0") {
        Veraendert(k.Knoten);
        SohnHochziehen(k.Knoten);
    } else if (a->Art == 'N') {
        Veraendert(k.Knoten);
        SohnHochziehen(k.Knoten);
        SohnHochziehen(k.Knoten);
    }
}

// ---- Sum rules ----------------------------------------------------------------------

// Each operand collects the later operands equal to it: they are released and
// counted, and an operand counted twice or more becomes, in its place, the node `art`
// over itself and its count (a multiple in a sum, a power in a product), which gets
// one pass of the node rules. Only the form an operand had before it was turned is
// compared with the operands after it.
void GleicheSammeln(Arbeitskontext& k, char art) {
    Glieder glieder(k.Knoten->Sohn);
    for (std::size_t i = 0; i < glieder.Anzahl(); ++i) {
        if (glieder.Entfernt(i)) continue;
        k.Aktuell = glieder.Knoten(i);
        std::uint16_t anzahl = 1;
        glieder.Kandidaten(i, glieder.AbdruckVon(i), false, [&](std::size_t j) {
            if (!TermeGleich(glieder.Knoten(j), k.Aktuell)) return true;
            k.Lauf = glieder.Vorgaenger(j);
            Veraendert(k.Knoten);
            BruderLoeschen(k.Lauf);
            glieder.Entfernen(j);
            return ++anzahl < HoechsteAnzahl;
        });
        if (anzahl > 1) {
            Veraendert(k.Knoten);
            Einhuellen(k.Aktuell, art, NeueZahl(std::to_string(anzahl)));
            KnotenVereinfachen(k.Aktuell);
        }
    }
}

// Equal summands become a multiple of their count (x+x+y becomes 2*x+y); a sum left
// with a single operand becomes that operand.
void SummeVereinfachen(Arbeitskontext& k) {
    TWurzel* summe = k.Knoten;
    GleicheSammeln(k, '*');
    if (summe->Sohn && !summe->Sohn->Bruder) {
        Veraendert(summe);
        SohnHochziehen(summe);
    }
}

// ---- Product rules ------------------------------------------------------------------

// The quotients among the factors are lifted: each quotient factor becomes its
// numerator, a power denominator goes into the chain negated, and the other
// denominators are collected into the denominator of a new quotient (a/b*c becomes
// (a*c)/b).
void BruecheSammeln(Arbeitskontext& k) {
    TWurzel* produkt = k.Knoten;
    TWurzel* nenner = nullptr; // the collected denominators, owned here until linked
    TWurzel** nennerEnde = &nenner;
    std::size_t nennerAnzahl = 0;
    TWurzel* neuerZaehler = nullptr;
    TWurzel* neuerNenner = nullptr;
    try {
        for (k.Aktuell = produkt->Sohn; k.Aktuell; k.Aktuell = k.Aktuell->Bruder) {
            TWurzel* q = k.Aktuell;
            if (q->Art != '/') continue;
            Veraendert(produkt);
            TWurzel* zaehler = q->Sohn;
            TWurzel* d = zaehler->Bruder;
            zaehler->Bruder = nullptr;
            if (d->Art == '^') {
                // A power denominator goes into the chain behind Q with its exponent negated.
                d->Bruder = q->Bruder;
                q->Bruder = d;
                d->Sohn->Bruder = NeuerOperator('N', d->Sohn->Bruder);
                Geaendert(d);
            } else {
                *nennerEnde = d;
                nennerEnde = &d->Bruder;
                ++nennerAnzahl;
            }
            // Q takes over its numerator; a numerator that is a quotient is not looked at
            // again in this walk, which goes on behind Q.
            SohnHochziehen(q);
        }
        // Without a denominator the node stays the product of the chain built above.
        if (nennerAnzahl == 0) return;
        produkt->Art = '/';
        if (produkt->Sohn->Bruder) {
            neuerZaehler = NeuerOperator('*', produkt->Sohn);
            produkt->Sohn = neuerZaehler;
        }
        if (nennerAnzahl > 1) {
            neuerNenner = NeuerOperator('*', nenner);
            nenner = neuerNenner;
        }
    } catch (...) {
        KetteFreigeben(nenner);
        throw;
    }
    // Both operands are linked before either is simplified, so that an overflow in
    // the folding leaves a whole quotient behind.
    produkt->Sohn->Bruder = nenner;
    if (neuerZaehler) KnotenVereinfachen(neuerZaehler);
    if (neuerNenner) KnotenVereinfachen(neuerNenner);
}

// A product with a quotient factor has its quotients collected, and that is the pass.
// Otherwise, in this order:
// - negated factors lose their sign, and an odd number of them negates the product;
// - equal factors become a power of their count (x*x becomes x^2);
// - later factors with the base of a factor, or powers of it, go into its exponent
//   (x*x^a becomes x^(1+a));
// - the numbers are folded again;
// - a product left with a single factor becomes that factor.
void ProduktVereinfachen(Arbeitskontext& k) {
    TWurzel* produkt = k.Knoten;
    for (k.Aktuell = produkt->Sohn; k.Aktuell; k.Aktuell = k.Aktuell->Bruder) {
        if (k.Aktuell->Art == '/') {
            BruecheSammeln(k);
            return;
        }
    }

    bool negativ = false;
    for (k.Aktuell = produkt->Sohn; k.Aktuell; k.Aktuell = k.Aktuell->Bruder) {
        if (k.Aktuell->Art == 'N') {
            Veraendert(produkt);
            SohnHochziehen(k.Aktuell);
            negativ = !negativ;
        }
    }

    // Equal factors become a power of their count, at the place of the first one.
    GleicheSammeln(k, '^');

    // Later factors with the base of F, or powers of it, go into F's exponent. The base
    // is F's own (its first operand once F is a power), so every later power of it
    // still matches after the first merge.
    Glieder glieder(produkt->Sohn);
    for (std::size_t i = 0; i < glieder.Anzahl(); ++i) {
        if (glieder.Entfernt(i)) continue;
        k.Aktuell = glieder.Knoten(i);
        bool erhalten = false;
        glieder.Kandidaten(i, glieder.BasisAbdruck(i), true, [&](std::size_t j) {
            TWurzel* o = glieder.Knoten(j);
            const TWurzel* b = Basis(k.Aktuell);
            if ((o->Art == '^' && TermeGleich(o->Sohn, b)) || TermeGleich(o, b)) {
                InExponent(k, glieder, j, '+');
                erhalten = true;
            }
            return true;
        });
        if (erhalten) ExponentVereinfachen(k.Aktuell);
    }

    ZahlenZusammenfassen(produkt);

    if (produkt->Art == '*' && produkt->Sohn && !produkt->Sohn->Bruder) {
        Veraendert(produkt);
        if (negativ)
            produkt->Art = 'N';
        else
            SohnHochziehen(produkt);
    } else if (negativ) {
        Einhuellen(produkt, 'N', nullptr);
    }
}

// ---- Quotient rules -----------------------------------------------------------------

// The cancelling walk of the quotient rules: each numerator factor F takes the
// denominator factors equal to its base into its exponent, negated.
void Kuerzen(Arbeitskontext& k) {
    TWurzel* zaehler = k.Knoten->Sohn;
    TWurzel* d = zaehler->Bruder;
    const bool zaehlerProdukt = zaehler->Art == '*';
    // The denominator keeps its kind until it is gone: a product loses factors, a
    // single factor goes whole.
    const bool nennerProdukt = d->Art == '*';
    Glieder nenner(nennerProdukt ? d->Sohn : d);
    k.Aktuell = zaehlerProdukt ? zaehler->Sohn : zaehler;
    while (k.Aktuell && zaehler->Bruder) {
        const std::size_t erster = nenner.Erstes();
        if (erster == Glieder::Keins) break; // a denominator product without factors
        TWurzel*& ersterVerweis = nennerProdukt ? d->Sohn : zaehler->Bruder;
        const std::uint64_t basisAbdruck = nenner.Von(Basis(k.Aktuell));
        bool erhalten = false;
        // F changes, and with it the numerator and the denominator it is taken from.
        auto AllesGeaendert = [&] {
            Veraendert(k.Knoten);
            Geaendert(zaehler);
            Geaendert(d);
        };
        if (nenner.AbdruckVon(erster) == basisAbdruck &&
            TermeGleich(ersterVerweis, Basis(k.Aktuell))) {
            AllesGeaendert();
            PotenzenVereinigen(k.Aktuell, ersterVerweis, '-');
            nenner.Entfernen(erster);
            erhalten = true;
            if (nennerProdukt && !d->Sohn) {
                // The last factor is gone: so is the denominator.
                zaehler->Bruder = nullptr;
                KnotenFreigeben(d);
            }
        } else if (nennerProdukt) {
            // Every later factor equal to the base cancels too; the base stays the
            // same term while F takes exponents.
            nenner.Kandidaten(erster, basisAbdruck, false, [&](std::size_t j) {
                if (TermeGleich(nenner.Knoten(j), Basis(k.Aktuell))) {
                    AllesGeaendert();
                    InExponent(k, nenner, j, '-');
                    erhalten = true;
                }
                return true;
            });
        }
        if (erhalten) ExponentVereinfachen(k.Aktuell);
        k.Aktuell = zaehlerProdukt ? k.Aktuell->Bruder : nullptr;
    }
}

// The signs of numerator and denominator go in front of the quotient, then:
// - 0/v becomes 0;
// - u/(p/q) becomes the product u * q/p;
// - otherwise the denominator factors cancel against the numerator's; with no
//   denominator left the quotient becomes its numerator, and u/v^e becomes u*v^(-e).
void QuotientVereinfachen(Arbeitskontext& k) {
    TWurzel* quotient = k.Knoten;
    TWurzel* zaehler = quotient->Sohn;
    bool negativ = false;
    if (zaehler->Art == 'N') {
        Veraendert(quotient);
        SohnHochziehen(zaehler);
        negativ = true;
    }
    TWurzel* nenner = zaehler->Bruder;
    if (nenner->Art == 'N') {
        Veraendert(quotient);
        SohnHochziehen(nenner);
        negativ = !negativ;
    }

    if (IstZahlTerm(zaehler) && ZahlWert(zaehler) == 0) {
        ZuZahl(quotient, "0");
    } else if (nenner->Art == '/') {
        // u/(p/q) becomes the product u * q/p.
        Veraendert(quotient);
        quotient->Art = '*';
        TWurzel* p = nenner->Sohn;
        TWurzel* q = p->Bruder;
        p->Bruder = nullptr;
        q->Bruder = p;
        nenner->Sohn = q;
        Geaendert(nenner);
    } else {
        Kuerzen(k);
        nenner = zaehler->Bruder;
        if (!nenner) {
            Veraendert(quotient);
            SohnHochziehen(quotient);
        } else if (nenner->Art == '^') {
            // u/v^e becomes u * v^(-e), for the product rules to merge.
            Veraendert(quotient);
            quotient->Art = '*';
            nenner->Sohn->Bruder = NeuerOperator('N', Exponent(nenner));
            Geaendert(nenner);
        }
    }

    if (negativ) Einhuellen(quotient, 'N', nullptr);
}

// ---- Power and logarithm rules ------------------------------------------------------

bool IstE(const TWurzel* knoten) {
    return knoten->Art == 'K' && knoten->Wert == "e";
}

// Whether (b^f)^E has the value of b^(f*E) wherever it is defined: for a whole E, and
// for a base that is e or a positive number, whatever f and E are. Otherwise the two
// differ: (x^2)^(1/2) is |x|, x^1 is x, and x^(2*x) is undefined for x < 0 where (x^2)^x
// is not.
bool ExponentenVereinbar(const TWurzel* b, const TWurzel* exponent) {
    if (IstE(b) || (b->Art == 'Z' && ZahlWert(b) > 0)) return true;
    if (!IstZahlTerm(exponent)) return false;
    const long double wert = ZahlWert(exponent);
    return std::isfinite(wert) && wert == std::trunc(wert);
}

// - (b^f)^E becomes b^(f*E) where both have the same value (ExponentenVereinbar), and
//   stays as it is otherwise;
// - 0^E becomes 0 (also 0^0 and negative E), 1^E becomes 1;
// - b^0 becomes 1, b^1 becomes b.
void PotenzVereinfachen(Arbeitskontext& k) {
    TWurzel* potenz = k.Knoten;
    TWurzel* basis = potenz->Sohn;
    TWurzel* exponent = basis->Bruder;

    if (basis->Art == '^' && !ExponentenVereinbar(basis->Sohn, exponent)) return;
    if (basis->Art == '^') {
        // (b^f)^E becomes b^(f*E); the inner power's record goes, its operands move.
        Veraendert(potenz);
        TWurzel* b = basis->Sohn;
        TWurzel* f = b->Bruder;
        TWurzel* produkt = NeuerOperator('*', f);
        f->Bruder = exponent;
        b->Bruder = produkt;
        potenz->Sohn = b;
        KnotenFreigeben(basis);
        Vereinfacht(produkt);
        return;
    }

    if (IstZahlTerm(basis)) {
        const long double wert = ZahlWert(basis);
        if (wert == 0) {
            ZuZahl(potenz, "0");
            return;
        }
        if (wert == 1) {
            ZuZahl(potenz, "1");
            return;
        }
    }

    if (IstZahlTerm(exponent)) {
        const long double wert = ZahlWert(exponent);
        if (wert == 0) {
            ZuZahl(potenz, "1");
        } else if (wert == 1) {
            Veraendert(potenz);
            BruderLoeschen(basis);
            SohnHochziehen(potenz);
        }
    }
}

// ln(e) becomes 1, ln(1) becomes 0, ln(e^y) becomes y; e is the symbol e.
void LnVereinfachen(Arbeitskontext& k) {
    TWurzel* knoten = k.Knoten;
    TWurzel* a = knoten->Sohn;
    if (IstE(a)) {
        ZuZahl(knoten, "1");
    } else if (a->Art == 'Z' && ZahlWert(a) == 1) {
        ZuZahl(knoten, "0");
    } else if (a->Art == '^' && IstE(a->Sohn)) {
        // ln(e^y) becomes y, in the node itself.
        Veraendert(knoten);
        SohnHochziehen(knoten);
        ErstenSohnLoeschen(knoten);
        SohnHochziehen(knoten);
    }
}

} // namespace

// ---- Driver -------------------------------------------------------------------------

void KnotenVereinfachen(TWurzel* knoten) {
    knotengrenze::Arbeit();
    // While the rules work, the node's fingerprint and mark are unknown, so that an
    // error that stops them leaves nothing false behind; a pass that changed nothing
    // gives them back.
    const std::uint32_t vorher = knoten->Abdruck;
    Geaendert(knoten);
    const std::uint64_t eingriffe = Eingriffe;
    Arbeitskontext k{knoten};
    Abflachen(knoten);
    ZahlenZusammenfassen(knoten);
    switch (knoten->Art) {
    case '*': ProduktVereinfachen(k); break;
    case '+': SummeVereinfachen(k); break;
    case '/': QuotientVereinfachen(k); break;
    case funktion::Logarithmus.Art: LnVereinfachen(k); break;
    case 'N': NegationVereinfachen(k); break;
    case '^': PotenzVereinfachen(k); break;
    default: break;
    }
    if (Eingriffe == eingriffe)
        knoten->Abdruck |= vorher;
    else
        Geaendert(knoten);
}

namespace {

#ifdef TIRAK_PRUEFE_RUHE
// The checking build: every walk skipped for a mark is also done the old way.
thread_local bool Nachpruefend = false;

// Kind, text and shape of both terms agree, fingerprints and marks not looked at.
bool GleichGebaut(const TWurzel* a, const TWurzel* b) {
    TKurzerStapel<std::pair<const TWurzel*, const TWurzel*>> offen;
    offen.Legen({a, b});
    while (!offen.Leer()) {
        const auto paar = offen.Nehmen();
        const TWurzel* x = paar.first;
        const TWurzel* y = paar.second;
        if (x->Art != y->Art || x->Wert.Text() != y->Wert.Text()) return false;
        const TWurzel* s = x->Sohn;
        const TWurzel* t = y->Sohn;
        for (; s && t; s = s->Bruder, t = t->Bruder)
            offen.Legen({s, t});
        if (s || t) return false;
    }
    return true;
}

// A copy of the term without its kept fingerprints and marks; the caller owns it.
TermZeiger Unmarkiert(const TWurzel* term) {
    TermZeiger kopie(KnotenKopieren(term));
    JederKnoten(kopie.get(), [](const TWurzel* k) {
        k->Abdruck = 0;
        return true;
    });
    return kopie;
}

[[noreturn]] void RuheFalsch(const TWurzel* term, const char* was) {
    std::fprintf(stderr, "tirak: beruhigter Teilterm %s (Art %c, %zu Knoten)\n", was, term->Art,
                 Knotenzahl(term));
    std::abort();
}

// The settled term is walked the old way on an unmarked copy, which must stay as it is,
// and every fingerprint kept in it must be the one taken afresh. Neither bound counts
// the check; an error in it ends the process (noexcept), as a difference does.
void RuhePruefen(const TWurzel* term) noexcept {
    TUngezaehlt ungezaehlt;
    Nachpruefend = true;
    TermZeiger alt = Unmarkiert(term);
    Vereinfacht(alt.get());
    Nachpruefend = false;
    if (!GleichGebaut(alt.get(), term)) RuheFalsch(term, "vom Vereinfachen geändert");
    TermZeiger frisch = Unmarkiert(term);
    Abdruck(frisch.get());
    TKurzerStapel<std::pair<const TWurzel*, const TWurzel*>> offen;
    offen.Legen({term, frisch.get()});
    while (!offen.Leer()) {
        const auto paar = offen.Nehmen();
        const std::uint32_t gehalten = GehaltenerAbdruck(paar.first);
        if (gehalten != 0 && gehalten != GehaltenerAbdruck(paar.second))
            RuheFalsch(term, "mit falschem Abdruck");
        for (const TWurzel *s = paar.first->Sohn, *t = paar.second->Sohn; s;
             s = s->Bruder, t = t->Bruder)
            offen.Legen({s, t});
    }
}
#endif

void Vereinfacht(TWurzel* term) {
    if (IstBlatt(term)) return;
    knotengrenze::Arbeit();
    // A subtree that a walk left as it was is a fixed point: the walk would change
    // nothing again.
    if (term->Abdruck & AbdruckBeruhigt) {
#ifdef TIRAK_PRUEFE_RUHE
        if (!Nachpruefend) {
            RuhePruefen(term);
            return;
        }
#else
        return;
#endif
    }
    // As in KnotenVereinfachen: unknown while the walk goes on.
    const std::uint32_t vorher = term->Abdruck;
    Geaendert(term);
    const std::uint64_t eingriffe = Eingriffe;
    Abflachen(term);
    ZahlenZusammenfassen(term);
    bool letzterPassRuhig = false;
    if (term->Sohn) {
        for (TWurzel* operand = term->Sohn; operand; operand = operand->Bruder)
            Vereinfacht(operand);
        // Node rules until the kind settles. A pass that keeps the kind ends the loop,
        // and so does one that leaves the node without operands.
        for (;;) {
            const char art = term->Art;
            const std::uint64_t vorPass = Eingriffe;
            KnotenVereinfachen(term);
            letzterPassRuhig = Eingriffe == vorPass;
            if (term->Art == art || !term->Sohn) break;
        }
    }
    if (Eingriffe == eingriffe) {
        term->Abdruck |= vorher | AbdruckBeruhigt;
        return;
    }
    Geaendert(term);
    // A walk that changed the term has settled it too when its operands are settled
    // and the last pass of the node rules changed nothing: a walk over the result would
    // skip the operands and make that same pass again.
    if (!letzterPassRuhig || IstBlatt(term)) return;
    for (const TWurzel* o = term->Sohn; o; o = o->Bruder)
        if (!IstBlatt(o) && !(o->Abdruck & AbdruckBeruhigt)) return;
    term->Abdruck = AbdruckBeruhigt;
}

} // namespace

void TermVereinfachen(TWurzel* term) {
    stapel::FuerTerm(term, [&] { Vereinfacht(term); });
}

TermZeiger VereinfachteKopie(const TWurzel* term) {
    TermZeiger kopie(KnotenKopieren(term));
    TermVereinfachen(kopie.get());
    return kopie;
}
