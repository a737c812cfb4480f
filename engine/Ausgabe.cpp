// The term writer: one line of text with the parentheses that the binding table asks
// for at each operand's place, and the few more that reading the text back needs;
// never a space.
#include "Ausgabe.h"

#include "Bindung.h"
#include "Funktionen.h"
#include "Zahlen.h"

#include <vector>

namespace {

// A number leaf with a sign in its exponent part, read from a text like (5e-1): as an
// operand it reads back only in parentheses, since x^5e-1 splits at that sign.
bool MitVorzeichenExponent(const TWurzel* k) {
    if (k->Art != 'Z') return false;
    // A digit before the e and one after the sign: shorter texts have none.
    const std::string_view text = k->Wert;
    if (text.size() < 4) return false;
    for (char c : text)
        if (c == '+' || c == '-') return true;
    return false;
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

// An operand is enclosed where the binding table asks for it at its place (never for a
// leaf), and a number leaf with a signed exponent wherever an operator or a sign stands
// beside it.
[[gnu::always_inline]] inline bool Eingeklammert(const TWurzel* operand, TStelle stelle) {
    return IstBlatt(operand) ? MitVorzeichenExponent(operand) : BrauchtKlammern(operand, stelle);
}

// The writer walks the tree with a list of its own: terms thousands of levels deep are
// common in derivatives, and a walk by recursion that deep spends most of its time
// returning. Each node being written has a frame, which knows what follows its
// current operand.
//
// A function's own parentheses enclose its argument, whatever it is: sin(5e-1). A
// negated summand replaces the plus sign, so "+-" is never written: -(a+b) and
// -(5e-1), but -a*b and --a. A product left with a single factor is written as that
// factor. A summand like 2e in front of a sign and a digit is enclosed, so the two read
// back as two summands.
class TSchreiber {
  public:
    explicit TSchreiber(std::string& aus) : aus_(aus) {}

    void Schreiben(const TWurzel* term) {
        Beginnen(term, false);
        while (!rahmen_.empty())
            Weiter();
    }

  private:
    static constexpr std::size_t Keins = std::string::npos;

    struct TRahmen {
        const TWurzel* knoten;
        const TWurzel* operand; // the operand being written (the negation for a-b)
        std::size_t nummer;     // its index among the operands
        bool klammer;           // the node's text is enclosed
        // A symbol like 2e that ends the last operand written, in a sum: its place.
        std::size_t symbolAnfang = Keins, symbolEnde = Keins;
    };

    // Writes the node and its first operands down to the first leaf, which it writes
    // whole.
    void Beginnen(const TWurzel* k, bool klammer) {
        for (;;) {
            if (klammer) aus_ += '(';
            if (IstBlatt(k)) {
                const std::string_view text = k->Wert;
                if (text.size() == 1)
                    aus_ += text[0];
                else
                    aus_ += text;
                if (klammer) aus_ += ')';
                return;
            }
            rahmen_.push_back({k, k->Sohn, 0, klammer});
            if (k->Art == 'N') {
                aus_ += '-';
                klammer = Eingeklammert(k->Sohn, TStelle::Negiert);
            } else if (Bindung(k->Art) == TBindung::Funktion) {
                aus_ += FunktionZuArt(k->Art)->Name;
                aus_ += '(';
                klammer = false;
            } else {
                klammer = Eingeklammert(k->Sohn, StelleIn(k->Art, 0));
            }
            k = k->Sohn;
        }
    }

    // The operand of the innermost frame is written: on to its next operand, or the
    // frame's node is done.
    void Weiter() {
        TRahmen& r = rahmen_.back();
        const TWurzel* k = r.knoten;
        if (k->Art == 'N' || Bindung(k->Art) == TBindung::Funktion) {
            if (k->Art != 'N') aus_ += ')';
            return Beenden(r.klammer);
        }
        if (r.nummer > 0 && r.symbolEnde != Keins &&
            VorzeichenVorZiffer(std::string_view(aus_).substr(r.symbolEnde))) {
            aus_.insert(r.symbolEnde, 1, ')');
            aus_.insert(r.symbolAnfang, 1, '(');
        }
        const TWurzel* symbol = k->Art == '+' ? ZahlAehnlichesSymbol(r.operand) : nullptr;
        r.symbolEnde = symbol ? aus_.size() : Keins;
        r.symbolAnfang = symbol ? aus_.size() - symbol->Wert.size() : Keins;
        const TWurzel* o = r.operand->Bruder;
        if (!o) return Beenden(r.klammer);
        r.operand = o;
        ++r.nummer;
        if (k->Art == '+' && o->Art == 'N') {
            aus_ += '-';
            return Beginnen(o->Sohn, Eingeklammert(o->Sohn, TStelle::Subtrahend));
        }
        aus_ += k->Art;
        Beginnen(o, Eingeklammert(o, StelleIn(k->Art, r.nummer)));
    }

    void Beenden(bool klammer) {
        rahmen_.pop_back();
        if (klammer) aus_ += ')';
    }

    std::string& aus_;
    std::vector<TRahmen> rahmen_;
};

} // namespace

std::string TermAlsText(const TWurzel* term) {
    std::string aus;
    TermSchreiben(term, aus);
    return aus;
}

void TermSchreiben(const TWurzel* term, std::string& aus) {
    TSchreiber(aus).Schreiben(term);
}
