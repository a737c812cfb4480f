// The LaTeX writer, with the same decisions as the box layout (Satzregeln.h).
#include "Latex.h"

#include "Funktionen.h"
#include "Satzregeln.h"
#include "Stapel.h"
#include "Zahlen.h"

namespace {

// The text written so far, and the variable: where it is e, e is no Euler's number.
struct TAusgabe {
    std::string text;
    std::string_view variable;
    TAusgabe& operator+=(std::string_view s) {
        text += s;
        return *this;
    }
    TAusgabe& operator+=(char c) {
        text += c;
        return *this;
    }
};

void Schreiben(const TWurzel* k, TAusgabe& aus);

void InKlammern(const TWurzel* k, TAusgabe& aus) {
    aus += "\\left(";
    Schreiben(k, aus);
    aus += "\\right)";
}

void OperandSchreiben(const TWurzel* operand, char eltern, int stelle, TAusgabe& aus) {
    if (satz::OperandInKlammern(operand, eltern, stelle))
        InKlammern(operand, aus);
    else
        Schreiben(operand, aus);
}

// Numbers upright; 2e3 as one upright word, since its e is no symbol. It stays as the
// user wrote it rather than 2 \cdot 10^{3}: that reads back as the product of 2 and a
// power, the very LaTeX of the term 2*10^3, so that the number and the product could
// no longer be told apart, while \mathrm{2e3} is the one number leaf.
void ZahlSchreiben(const TWurzel* k, TAusgabe& aus) {
    bool ziffern = true;
    for (char c : k->Wert)
        ziffern = ziffern && (IstZiffer(c) || c == '.');
    if (ziffern) {
        aus += k->Wert;
        return;
    }
    aus += "\\mathrm{";
    aus += k->Wert;
    aus += '}';
}

// A one-letter symbol is LaTeX's own italic letter; a name that could be taken for a
// product, such as 2x, one upright word in a frame, as the window sets it; another
// longer name (u1) one italic word.
void SymbolSchreiben(const TWurzel* k, TAusgabe& aus) {
    if (k->Wert == "e" && aus.variable != "e") {
        aus += "\\mathrm{e}";
    } else if (satz::SymbolAlsEinheit(k)) {
        aus += "\\boxed{\\mathrm{";
        aus += k->Wert;
        aus += "}}";
    } else if (k->Wert.size() == 1 && !IstZiffer(k->Wert[0])) {
        aus += k->Wert;
    } else {
        aus += "\\mathit{";
        aus += k->Wert;
        aus += '}';
    }
}

void FunktionSchreiben(std::string_view name, const TWurzel* k, TAusgabe& aus) {
    aus += name;
    if (satz::ArgumentOhneKlammern(k->Sohn)) {
        aus += ' ';
        Schreiben(k->Sohn, aus);
    } else {
        InKlammern(k->Sohn, aus);
    }
}

void NegationSchreiben(const TWurzel* k, TAusgabe& aus) {
    aus += '-';
    if (satz::NegationInKlammern(k->Sohn))
        InKlammern(k->Sohn, aus);
    else
        Schreiben(k->Sohn, aus);
}

void SummeSchreiben(const TWurzel* k, TAusgabe& aus) {
    OperandSchreiben(k->Sohn, '+', 0, aus);
    int stelle = 1;
    for (const TWurzel* o = k->Sohn->Bruder; o; o = o->Bruder, ++stelle) {
        if (o->Art == 'N') {
            aus += " - ";
            OperandSchreiben(o->Sohn, '+', stelle, aus);
        } else {
            aus += " + ";
            OperandSchreiben(o, '+', stelle, aus);
        }
    }
}

void ProduktSchreiben(const TWurzel* k, TAusgabe& aus) {
    OperandSchreiben(k->Sohn, '*', 0, aus);
    int stelle = 1;
    for (const TWurzel *o = k->Sohn->Bruder, *links = k->Sohn; o; links = o, o = o->Bruder) {
        aus += satz::PunktZwischen(links, o) ? " \\cdot " : " ";
        OperandSchreiben(o, '*', stelle++, aus);
    }
}

void QuotientSchreiben(const TWurzel* k, TAusgabe& aus) {
    aus += "\\frac{";
    Schreiben(k->Sohn, aus);
    aus += "}{";
    Schreiben(k->Sohn->Bruder, aus);
    aus += '}';
}

void PotenzSchreiben(const TWurzel* k, TAusgabe& aus) {
    if (satz::IstWurzel(k)) {
        aus += "\\sqrt{";
        Schreiben(k->Sohn, aus);
        aus += '}';
        return;
    }
    OperandSchreiben(k->Sohn, '^', 0, aus);
    aus += "^{";
    Schreiben(k->Sohn->Bruder, aus);
    aus += '}';
}

void Schreiben(const TWurzel* k, TAusgabe& aus) {
    k = satz::Gesetzt(k);
    switch (k->Art) {
    case 'Z': ZahlSchreiben(k, aus); break;
    case 'K': SymbolSchreiben(k, aus); break;
    case 'N': NegationSchreiben(k, aus); break;
    case '+': SummeSchreiben(k, aus); break;
    case '*': ProduktSchreiben(k, aus); break;
    case '/': QuotientSchreiben(k, aus); break;
    case '^': PotenzSchreiben(k, aus); break;
    default:
        if (const TFunktion* f = FunktionZuArt(k->Art)) FunktionSchreiben(f->Latex, k, aus);
        break;
    }
}

} // namespace

std::string TermAlsLatex(const TWurzel* term, std::string_view variable) {
    TAusgabe aus{{}, variable};
    stapel::FuerTerm(term, [&] { Schreiben(term, aus); });
    return std::move(aus.text);
}
