// The term writer: one line of text with the fewest parentheses the precedence
// table allows, never a space.
#include "Ausgabe.h"

#include "Stapel.h"

namespace {

void Schreiben(const TWurzel* k, std::string& aus);

// An operand is enclosed when it is no leaf and binds as weakly as its parent or
// more weakly.
void OperandSchreiben(const TWurzel* operand, char eltern, std::string& aus) {
    bool klammern = !IstBlatt(operand) && BindetSchwaecher(operand->Art, eltern);
    if (klammern) aus += '(';
    Schreiben(operand, aus);
    if (klammern) aus += ')';
}

void FunktionSchreiben(const char* name, const TWurzel* k, std::string& aus) {
    aus += name;
    aus += '(';
    Schreiben(k->Sohn, aus);
    aus += ')';
}

// -(a+b), but -a*b and --a.
void NegationSchreiben(const TWurzel* k, std::string& aus) {
    aus += '-';
    if (k->Sohn->Art == '+') {
        aus += '(';
        Schreiben(k->Sohn, aus);
        aus += ')';
    } else {
        Schreiben(k->Sohn, aus);
    }
}

// A negated summand replaces the plus sign, so "+-" is never written. A product
// left with a single factor is written as that factor.
void OperatorSchreiben(const TWurzel* k, std::string& aus) {
    OperandSchreiben(k->Sohn, k->Art, aus);
    for (const TWurzel* o = k->Sohn->Bruder; o; o = o->Bruder) {
        const TWurzel* geschrieben = o;
        if (k->Art == '+' && o->Art == 'N') {
            aus += '-';
            geschrieben = o->Sohn;
        } else {
            aus += k->Art;
        }
        OperandSchreiben(geschrieben, k->Art, aus);
    }
}

void Schreiben(const TWurzel* k, std::string& aus) {
    switch (k->Art) {
    case 'Z':
    case 'K': aus += k->Wert; break;
    case 'S': FunktionSchreiben("sin", k, aus); break;
    case 'C': FunktionSchreiben("cos", k, aus); break;
    case 'T': FunktionSchreiben("tan", k, aus); break;
    case 'L': FunktionSchreiben("ln", k, aus); break;
    case 'N': NegationSchreiben(k, aus); break;
    default: OperatorSchreiben(k, aus); break;
    }
}

} // namespace

std::string TermAlsText(const TWurzel* term) {
    return stapel::FuerTerm(term, [&] {
        std::string aus;
        Schreiben(term, aus);
        return aus;
    });
}
