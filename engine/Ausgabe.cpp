// The term writer: one line of text with the fewest parentheses the precedence
// table allows, never a space.
#include "Ausgabe.h"

#include "Stapel.h"
#include "Zahlen.h"

namespace {

void Schreiben(const TWurzel* k, std::string& aus);

// A number leaf with a sign in its exponent part, read from a text like (5e-1): as an
// operand it reads back only in parentheses, since x^5e-1 splits at that sign.
bool MitVorzeichenExponent(const TWurzel* k) {
    return k->Art == 'Z' && k->Wert.find_first_of("+-") != std::string::npos;
}

// An operand is enclosed when it is no leaf and binds as weakly as its parent or
// more weakly, or when it is a number leaf with a signed exponent.
void OperandSchreiben(const TWurzel* operand, char eltern, std::string& aus) {
    bool klammern =
        IstBlatt(operand) ? MitVorzeichenExponent(operand) : BindetSchwaecher(operand->Art, eltern);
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

// A sum whose text, after the signs in front, reads as one number: a symbol of
// digits and e, maybe negated, in front of a signed whole number (the sum of 5 and 2e
// is written 2e+5, of -2e and -2 as -2e-2). Its first operand is enclosed then.
void ZahlGleichesEinklammern(std::size_t anfang, std::size_t ersterEnde, std::string& aus) {
    std::string_view text(aus);
    text.remove_prefix(anfang);
    while (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (!IstZahl(text)) return;
    aus.insert(ersterEnde, 1, ')');
    aus.insert(anfang, 1, '(');
}

// A negated summand replaces the plus sign, so "+-" is never written. A product
// left with a single factor is written as that factor.
void OperatorSchreiben(const TWurzel* k, std::string& aus) {
    const std::size_t anfang = aus.size();
    OperandSchreiben(k->Sohn, k->Art, aus);
    const std::size_t ersterEnde = aus.size();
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
    if (k->Art == '+') ZahlGleichesEinklammern(anfang, ersterEnde, aus);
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
