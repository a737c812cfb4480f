// The term writer: one line of text with the parentheses that the binding table asks
// for at each operand's place, and the few more that reading the text back needs;
// never a space.
#include "Ausgabe.h"

#include "Bindung.h"
#include "Funktionen.h"
#include "Stapel.h"
#include "Zahlen.h"

namespace {

void Schreiben(const TWurzel* k, std::string& aus);

// A number leaf with a sign in its exponent part, read from a text like (5e-1): as an
// operand it reads back only in parentheses, since x^5e-1 splits at that sign.
bool MitVorzeichenExponent(const TWurzel* k) {
    if (k->Art != 'Z') return false;
    for (char c : k->Wert)
        if (c == '+' || c == '-') return true;
    return false;
}

// An operand is enclosed where the binding table asks for it at its place (never for a
// leaf), and a number leaf with a signed exponent wherever an operator or a sign stands
// beside it.
void OperandSchreiben(const TWurzel* operand, TStelle stelle, std::string& aus) {
    const bool klammern =
        IstBlatt(operand) ? MitVorzeichenExponent(operand) : BrauchtKlammern(operand, stelle);
    if (klammern) aus += '(';
    Schreiben(operand, aus);
    if (klammern) aus += ')';
}

// The function's own parentheses enclose its argument, whatever it is: sin(5e-1).
void FunktionSchreiben(const TFunktion& f, const TWurzel* k, std::string& aus) {
    aus += f.Name;
    aus += '(';
    Schreiben(k->Sohn, aus);
    aus += ')';
}

// -(a+b) and -(5e-1), but -a*b and --a.
void NegationSchreiben(const TWurzel* k, std::string& aus) {
    aus += '-';
    OperandSchreiben(k->Sohn, TStelle::Negiert, aus);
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
    OperandSchreiben(k->Sohn, StelleIn(k->Art, 0), aus);
    SymbolMerken(k->Sohn);
    std::size_t nummer = 1;
    for (const TWurzel* o = k->Sohn->Bruder; o; o = o->Bruder, ++nummer) {
        if (k->Art == '+' && o->Art == 'N') {
            aus += '-';
            OperandSchreiben(o->Sohn, TStelle::Subtrahend, aus);
        } else {
            aus += k->Art;
            OperandSchreiben(o, StelleIn(k->Art, nummer), aus);
        }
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
    case 'N': NegationSchreiben(k, aus); break;
    default:
        if (Bindung(k->Art) == TBindung::Funktion)
            FunktionSchreiben(*FunktionZuArt(k->Art), k, aus);
        else
            OperatorSchreiben(k, aus);
        break;
    }
}

} // namespace

std::string TermAlsText(const TWurzel* term) {
    std::string aus;
    TermSchreiben(term, aus);
    return aus;
}

void TermSchreiben(const TWurzel* term, std::string& aus) {
    stapel::FuerTerm(term, [&] { Schreiben(term, aus); });
}
