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

// -(a+b) and -(5e-1), but -a*b and --a.
void NegationSchreiben(const TWurzel* k, std::string& aus) {
    aus += '-';
    if (k->Sohn->Art == '+' || MitVorzeichenExponent(k->Sohn)) {
        aus += '(';
        Schreiben(k->Sohn, aus);
        aus += ')';
    } else {
        Schreiben(k->Sohn, aus);
    }
}

// A symbol of digits and e, such as 2e, maybe under negations: with signs and a digit
// behind it, the reader takes it and the digits for one number (2e+5, 2e-5, 2e--5 read
// as a number, since the reader first shortens a run of signs to one).
const TWurzel* ZahlAehnlichesSymbol(const TWurzel* k) {
    while (k->Art == 'N')
        k = k->Sohn;
    if (k->Art != 'K' || k->Wert.size() < 2) return nullptr;
    const char letztes = k->Wert.back();
    if (letztes != 'e' && letztes != 'E') return nullptr;
    for (std::size_t i = 0; i + 1 < k->Wert.size(); ++i)
        if (!IstZiffer(k->Wert[i])) return nullptr;
    return k;
}

bool VorzeichenVorZiffer(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i > 0 && i < text.size() && IstZiffer(text[i]);
}

// A negated summand replaces the plus sign, so "+-" is never written. A product
// left with a single factor is written as that factor. A summand like 2e in front of
// a sign and a digit is enclosed, so the two read back as two summands.
void OperatorSchreiben(const TWurzel* k, std::string& aus) {
    constexpr std::size_t keins = std::string::npos;
    std::size_t symbolAnfang = keins, symbolEnde = keins;
    auto SymbolMerken = [&](const TWurzel* operand) {
        const TWurzel* symbol = k->Art == '+' ? ZahlAehnlichesSymbol(operand) : nullptr;
        symbolEnde = symbol ? aus.size() : keins;
        symbolAnfang = symbol ? aus.size() - symbol->Wert.size() : keins;
    };
    OperandSchreiben(k->Sohn, k->Art, aus);
    SymbolMerken(k->Sohn);
    for (const TWurzel* o = k->Sohn->Bruder; o; o = o->Bruder) {
        const TWurzel* geschrieben = o;
        if (k->Art == '+' && o->Art == 'N') {
            aus += '-';
            geschrieben = o->Sohn;
        } else {
            aus += k->Art;
        }
        OperandSchreiben(geschrieben, k->Art, aus);
        if (symbolEnde != keins && VorzeichenVorZiffer(std::string_view(aus).substr(symbolEnde))) {
            aus.insert(symbolEnde, 1, ')');
            aus.insert(symbolAnfang, 1, '(');
        }
        SymbolMerken(o);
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
