// The raw derivative by the textbook rules, with the chain rule built into every
// function rule. Every part of the input that reappears in the result is a fresh
// copy; the input is never changed.
#include "Ableitung.h"

#include "Ableit.h"
#include "Stapel.h"

namespace {

TWurzel* Abgeleitet(const TWurzel* u, const std::string& variable);

TWurzel* Kopie(const TWurzel* u) {
    return KnotenKopieren(u);
}

// Links the operands given in order into one chain; the first one is returned.
template <class... Weitere> TWurzel* Kette(TWurzel* erster, Weitere*... weitere) {
    TWurzel* letzter = erster;
    ((letzter->Bruder = weitere, letzter = weitere), ...);
    return erster;
}

template <class... Weitere> TWurzel* Op(char art, TWurzel* erster, Weitere*... weitere) {
    return NeuerOperator(art, Kette(erster, weitere...));
}

// (u1+...+un)' = u1'+...+un': no operand is dropped, not even a derivative 0.
// The list is built under a transient head of kind A; Ableitung makes it a sum.
TWurzel* SummenAbleitung(const TWurzel* k, const std::string& variable) {
    TWurzel* kopf = NeuerOperator('A', nullptr);
    TWurzel** ende = &kopf->Sohn;
    for (const TWurzel* u = k->Sohn; u; u = u->Bruder) {
        *ende = Abgeleitet(u, variable);
        ende = &(*ende)->Bruder;
    }
    return kopf;
}

// (u1*u2*...*un)' = u1'*u2*...*un + u1*(u2*...*un)'. The remaining product u2*...*un
// is a record on this frame, not a node of the heap: its operand chain is the input's
// own from u2 on, borrowed rather than copied, since the rules only read what they
// derive. Nothing is released when the record goes; the input stays as it was.
TWurzel* ProduktAbleitung(const TWurzel* k, const std::string& variable) {
    const TWurzel* u1 = k->Sohn;
    const TWurzel* u2 = u1->Bruder;
    if (!u2) return Abgeleitet(u1, variable); // a product left with a single factor
    TWurzel* d;
    if (!u2->Bruder) {
        d = Abgeleitet(u2, variable);
    } else {
        TWurzel rest{'*', {}, const_cast<TWurzel*>(u2), nullptr};
        d = Abgeleitet(&rest, variable);
    }
    TWurzel* erster = Op('*', Abgeleitet(u1, variable), KetteKopieren(u2));
    TWurzel* zweiter = Op('*', Kopie(u1), d);
    return Op('+', erster, zweiter);
}

// (u/v)' = (u'*v - u*v') / v^2
TWurzel* QuotientenAbleitung(const TWurzel* k, const std::string& variable) {
    const TWurzel* u = k->Sohn;
    const TWurzel* v = u->Bruder;
    TWurzel* zaehler = Op('+', Op('*', Abgeleitet(u, variable), Kopie(v)),
                          Op('N', Op('*', Kopie(u), Abgeleitet(v, variable))));
    return Op('/', zaehler, Op('^', Kopie(v), NeueZahl("2")));
}

// (u^v)' = u^v * (ln(u)*v)', for every exponent: a number exponent leaves ln(u)*0.
TWurzel* PotenzAbleitung(const TWurzel* k, const std::string& variable) {
    const TWurzel* u = k->Sohn;
    const TWurzel* v = u->Bruder;
    TermZeiger p(Op('*', Op('L', Kopie(u)), Kopie(v)));
    return Op('*', Kopie(k), Abgeleitet(p.get(), variable));
}

// ln(u)' = u'/u
TWurzel* LnAbleitung(const TWurzel* k, const std::string& variable) {
    return Op('/', Abgeleitet(k->Sohn, variable), Kopie(k->Sohn));
}

// sin(u)' = cos(u)*u'
TWurzel* SinAbleitung(const TWurzel* k, const std::string& variable) {
    return Op('*', Op('C', Kopie(k->Sohn)), Abgeleitet(k->Sohn, variable));
}

// cos(u)' = -sin(u)*u'
TWurzel* CosAbleitung(const TWurzel* k, const std::string& variable) {
    return Op('N', Op('*', Op('S', Kopie(k->Sohn)), Abgeleitet(k->Sohn, variable)));
}

// tan(u)' = u'/cos(u)^2
TWurzel* TanAbleitung(const TWurzel* k, const std::string& variable) {
    return Op('/', Abgeleitet(k->Sohn, variable), Op('^', Op('C', Kopie(k->Sohn)), NeueZahl("2")));
}

TWurzel* Abgeleitet(const TWurzel* u, const std::string& variable) {
    if (IstBlatt(u)) return NeueZahl(u->Wert == variable ? "1" : "0");
    switch (u->Art) {
    case 'N': return Op('N', Abgeleitet(u->Sohn, variable));
    case '+': {
        TWurzel* summe = SummenAbleitung(u, variable);
        summe->Art = '+';
        return summe;
    }
    case '*': return ProduktAbleitung(u, variable);
    case '/': return QuotientenAbleitung(u, variable);
    case '^': return PotenzAbleitung(u, variable);
    case 'L': return LnAbleitung(u, variable);
    case 'S': return SinAbleitung(u, variable);
    case 'C': return CosAbleitung(u, variable);
    case 'T': return TanAbleitung(u, variable);
    default: return nullptr;
    }
}

} // namespace

TWurzel* Ableitung(const TWurzel* term, const std::string& variable) {
    return stapel::FuerTerm(term, [&] { return Abgeleitet(term, variable); });
}
