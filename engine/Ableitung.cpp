// The raw derivative by the textbook rules, with the chain rule built into every
// function rule. Every part of the input that reappears in the result is a fresh
// copy; the input is never changed.
#include "Ableitung.h"

#include "Ableit.h"
#include "Funktionen.h"
#include "Stapel.h"

namespace {

// Every piece of a derivative is held by a handle until it hangs from its parent, so
// that a node which cannot be made (the command's node limit) leaves nothing behind.
using Teil = TermZeiger;

using Kette = TermKette;

Teil Abgeleitet(const TWurzel* u, const std::string& variable);

Teil Kopie(const TWurzel* u) {
    return Teil(KnotenKopieren(u));
}

template <class... Operanden> Teil Op(char art, Operanden... operanden) {
    return Verknuepft(art, std::move(operanden)...);
}

// (u1+...+un)' = u1'+...+un': no operand is dropped, not even a derivative 0.
// The list is built under a transient head of kind A; Ableitung makes it a sum.
Teil SummenAbleitung(const TWurzel* k, const std::string& variable) {
    Teil kopf(NeuerOperator('A', nullptr));
    TWurzel** ende = &kopf->Sohn;
    for (const TWurzel* u = k->Sohn; u; u = u->Bruder) {
        *ende = Abgeleitet(u, variable).release();
        ende = &(*ende)->Bruder;
    }
    return kopf;
}

// (u1*u2*...*un)' = u1'*u2*...*un + u1*(u2*...*un)'. The remaining product u2*...*un
// is a record on this frame, not a node of the heap: its operand chain is the input's
// own from u2 on, borrowed rather than copied, since the rules only read what they
// derive. Nothing is released when the record goes; the input stays as it was.
Teil ProduktAbleitung(const TWurzel* k, const std::string& variable) {
    const TWurzel* u1 = k->Sohn;
    const TWurzel* u2 = u1->Bruder;
    if (!u2) return Abgeleitet(u1, variable); // a product left with a single factor
    Teil d;
    if (!u2->Bruder) {
        d = Abgeleitet(u2, variable);
    } else {
        TWurzel rest{'*', {}, 0, const_cast<TWurzel*>(u2), nullptr};
        d = Abgeleitet(&rest, variable);
    }
    Teil erster = Op('*', Abgeleitet(u1, variable), Kette(KetteKopieren(u2)));
    Teil zweiter = Op('*', Kopie(u1), std::move(d));
    return Op('+', std::move(erster), std::move(zweiter));
}

// (u/v)' = (u'*v - u*v') / v^2
Teil QuotientenAbleitung(const TWurzel* k, const std::string& variable) {
    const TWurzel* u = k->Sohn;
    const TWurzel* v = u->Bruder;
    Teil zaehler = Op('+', Op('*', Abgeleitet(u, variable), Kopie(v)),
                      Op('N', Op('*', Kopie(u), Abgeleitet(v, variable))));
    return Op('/', std::move(zaehler), Op('^', Kopie(v), Teil(NeueZahl("2"))));
}

// (u^v)' = u^v * (ln(u)*v)', for every exponent: a number exponent leaves ln(u)*0.
Teil PotenzAbleitung(const TWurzel* k, const std::string& variable) {
    const TWurzel* u = k->Sohn;
    const TWurzel* v = u->Bruder;
    Teil p = Op('*', Op(funktion::Logarithmus.Art, Kopie(u)), Kopie(v));
    return Op('*', Kopie(k), Abgeleitet(p.get(), variable));
}

// f(u)' = f'(u)*u' for every function, by its entry in the table of functions.
Teil FunktionsAbleitung(const TFunktion& f, const TWurzel* k, const std::string& variable) {
    return f.Kettenregel(Kopie(k->Sohn), Abgeleitet(k->Sohn, variable));
}

Teil Abgeleitet(const TWurzel* u, const std::string& variable) {
    if (IstBlatt(u)) return Teil(NeueZahl(u->Wert == variable ? "1" : "0"));
    switch (u->Art) {
    case 'N': return Op('N', Abgeleitet(u->Sohn, variable));
    case '+': {
        Teil summe = SummenAbleitung(u, variable);
        summe->Art = '+';
        return summe;
    }
    case '*': return ProduktAbleitung(u, variable);
    case '/': return QuotientenAbleitung(u, variable);
    case '^': return PotenzAbleitung(u, variable);
    default: {
        const TFunktion* f = FunktionZuArt(u->Art);
        return f ? FunktionsAbleitung(*f, u, variable) : nullptr;
    }
    }
}

// The node counts of a term and of its raw derivative, as the rules above build it.
struct Groessen {
    std::uint64_t term;
    std::uint64_t ableitung;
};

Groessen Gezaehlt(const TWurzel* u) {
    if (IstBlatt(u)) return {1, 1};
    const TWurzel* a = u->Sohn;
    switch (u->Art) {
    case 'N': {
        Groessen g = Gezaehlt(a);
        return {1 + g.term, 1 + g.ableitung};
    }
    case '+': {
        Groessen summe{1, 1};
        for (; a; a = a->Bruder) {
            Groessen g = Gezaehlt(a);
            summe.term += g.term;
            summe.ableitung += g.ableitung;
        }
        return summe;
    }
    case '*': {
        // Over the factors u1..un: un' alone, and for each i < n the sum node and the
        // two products over ui' and the copies of u(i+1)..un, and over the copy of ui
        // and the rest's derivative; so the copy of uj is made j-1 times.
        Groessen produkt{1, 0};
        std::uint64_t j = 0;
        for (; a; a = a->Bruder) {
            Groessen g = Gezaehlt(a);
            produkt.term += g.term;
            produkt.ableitung += j * g.term + g.ableitung + (a->Bruder ? 3 + g.term : 0);
            ++j;
        }
        return produkt;
    }
    case '/': {
        Groessen z = Gezaehlt(a), n = Gezaehlt(a->Bruder);
        return {1 + z.term + n.term, 7 + z.ableitung + z.term + n.ableitung + 2 * n.term};
    }
    case '^': {
        // u^v * (ln(u)*v)'
        Groessen b = Gezaehlt(a), e = Gezaehlt(a->Bruder);
        const std::uint64_t term = 1 + b.term + e.term;
        return {term, term + 6 + b.ableitung + 2 * b.term + e.ableitung + e.term};
    }
    default: {
        const TFunktion* f = FunktionZuArt(u->Art);
        if (!f) return {1, 0};
        Groessen g = Gezaehlt(a);
        return {1 + g.term, f->KettenKnoten + g.ableitung + g.term};
    }
    }
}

} // namespace

std::uint64_t AbleitungsGroesse(const TWurzel* term) {
    return stapel::FuerTerm(term, [&] { return Gezaehlt(term).ableitung; });
}

TermZeiger Ableitung(const TWurzel* term, const std::string& variable) {
    // A large term's derivative is counted before it is built: one that would outgrow
    // the command's node limit ends the command at once rather than after making as
    // many nodes as the limit allows. Small terms go straight to the rules. Large is
    // more than 2000 nodes, whether or not the term is deep enough for the large stack.
    const bool aussen = !stapel::ImMotor() && !stapel::ImKleinenBefehl();
    const bool gross = aussen && stapel::Gross(term);
    const bool zaehlen = aussen && Knotenzahl(term, 2000) > 2000;
    return stapel::Ausfuehren(gross, [&] {
        if (zaehlen) knotengrenze::Vorab(Gezaehlt(term).ableitung);
        return Abgeleitet(term, variable);
    });
}
