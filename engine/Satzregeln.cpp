// The decisions the typeset writers share.
#include "Satzregeln.h"

#include "Bindung.h"
#include "Funktionen.h"
#include "Zahlen.h"

namespace satz {

namespace {

// A number leaf read from a text like 5e-1 carries a sign: it stands as an operand
// only in parentheses, as in the one-line text.
bool MitVorzeichen(const TWurzel* k) {
    if (k->Art != 'Z') return false;
    for (char c : k->Wert)
        if (c == '+' || c == '-') return true;
    return false;
}

bool SchlichtesBlatt(const TWurzel* k) {
    return IstBlatt(k) && !MitVorzeichen(k);
}

bool IstZahl(const TWurzel* k) {
    return k->Art == 'Z';
}

// The first thing a factor shows, as the layout sets it: whether that is a digit.
bool BeginntMitZiffer(const TWurzel* k) {
    k = Gesetzt(k);
    if (k->Art == 'Z') return !MitVorzeichen(k);
    if (k->Art == 'K') return !k->Wert.empty() && IstZiffer(k->Wert[0]);
    if (k->Art == '^' && !IstWurzel(k) && !OperandInKlammern(k->Sohn, '^', 0))
        return BeginntMitZiffer(k->Sohn);
    return false;
}

// The last thing a factor shows at the height of the line: whether that is a digit.
bool EndetMitZiffer(const TWurzel* k) {
    k = Gesetzt(k);
    if (k->Art == 'Z') return !MitVorzeichen(k);
    if (k->Art == 'K') return !k->Wert.empty() && IstZiffer(k->Wert.back());
    return false;
}

} // namespace

const TWurzel* Gesetzt(const TWurzel* knoten) {
    while (knoten->Art == '*' && knoten->Sohn && !knoten->Sohn->Bruder)
        knoten = knoten->Sohn;
    return knoten;
}

bool SymbolAlsEinheit(const TWurzel* symbol) {
    if (symbol->Art != 'K') return false;
    std::string_view name = symbol->Wert.Text();
    // The rules' u' and v' carry their prime behind the name.
    if (name.size() > 1 && name.back() == '\'') name.remove_suffix(1);
    if (name.size() < 2) return false;
    int buchstaben = 0;
    for (char c : name) {
        if (c == '(' || c == ')') return true;
        buchstaben += c >= 'a' && c <= 'z';
    }
    return IstZiffer(name[0]) || buchstaben > 1;
}

bool IstWurzel(const TWurzel* potenz) {
    if (potenz->Art != '^') return false;
    const TWurzel* e = potenz->Sohn->Bruder;
    return e->Art == '/' && IstZahl(e->Sohn) && e->Sohn->Wert == "1" && IstZahl(e->Sohn->Bruder) &&
           e->Sohn->Bruder->Wert == "2";
}

bool ArgumentOhneKlammern(const TWurzel* argument) {
    return SchlichtesBlatt(Gesetzt(argument));
}

bool OperandInKlammern(const TWurzel* operand, char eltern, int stelle) {
    operand = Gesetzt(operand);
    const TStelle platz = StelleIn(eltern, static_cast<std::size_t>(stelle));
    if (IstBlatt(operand)) return MitVorzeichen(operand) && !Gestapelt(platz);
    return BrauchtKlammern(operand, platz, TSatzweise::Gesetzt);
}

bool NegationInKlammern(const TWurzel* operand) {
    return OperandInKlammern(operand, 'N', 0);
}

bool PunktZwischen(const TWurzel* links, const TWurzel* rechts) {
    links = Gesetzt(links);
    rechts = Gesetzt(rechts);
    if (IstFunktion(links->Art)) return true;
    if (OperandInKlammern(rechts, '*', 1)) return false;
    if (BeginntMitZiffer(rechts)) return true;
    return rechts->Art == '/' && EndetMitZiffer(links);
}

} // namespace satz
