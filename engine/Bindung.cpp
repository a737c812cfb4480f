// The binding table of the writers.
#include "Bindung.h"

#include "Funktionen.h"

TBindung Bindung(char art) {
    switch (art) {
    case '+': return TBindung::Summe;
    case 'N': return TBindung::Vorzeichen;
    case '*': return TBindung::Produkt;
    case '/': return TBindung::Quotient;
    case '^': return TBindung::Potenz;
    // Leaves such as 'Z' and 'K' have no case and rank as Atom, above every threshold.
    default: return IstFunktion(art) ? TBindung::Funktion : TBindung::Atom;
    }
}

TStelle StelleIn(char eltern, std::size_t nummer) {
    const bool erster = nummer == 0;
    switch (eltern) {
    case '+': return erster ? TStelle::ErsterSummand : TStelle::Summand;
    case '/': return erster ? TStelle::Zaehler : TStelle::Nenner;
    case '^': return erster ? TStelle::Basis : TStelle::Exponent;
    case 'N': return TStelle::Negiert;
    // '*' has no case of its own: its operands are Faktor whatever their index.
    default: return IstFunktion(eltern) ? TStelle::Argument : TStelle::Faktor;
    }
}

namespace {

// The most weakly binding kind that is still enclosed at the place; 0 where none is.
int Schwelle(TStelle stelle) {
    switch (stelle) {
    case TStelle::ErsterSummand:
    case TStelle::Summand:
    case TStelle::Subtrahend:
    case TStelle::Negiert: return static_cast<int>(TBindung::Summe);
    case TStelle::Faktor: return static_cast<int>(TBindung::Produkt);
    case TStelle::Zaehler:
    case TStelle::Nenner: return static_cast<int>(TBindung::Quotient);
    case TStelle::Basis:
    case TStelle::Exponent: return static_cast<int>(TBindung::Potenz);
    // Ranks start at 1 with Summe, so 0 encloses nothing.
    case TStelle::Argument: return 0;
    }
    return 0;
}

} // namespace

bool BrauchtKlammern(const TWurzel* operand, TStelle stelle) {
    // The enum's numbers decide: a negation ranks 2, so it is enclosed as a factor (2 <= 3) but
    // not as a summand (2 <= 1). Equality counts too, so a power is enclosed both as base and as
    // exponent of another (5 <= 5).
    return static_cast<int>(Bindung(operand->Art)) <= Schwelle(stelle);
}
