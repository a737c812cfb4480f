// The raw derivative by the textbook rules, with the chain rule built into every
// function rule. Every part of the input that reappears in the result is a fresh
// copy; the input is never changed.
#include "Ableitung.h"

#include "Ableit.h"
#include "Stapel.h"

namespace {

// Every piece of a derivative is held by a handle until it hangs from its parent, so
// that a node which cannot be made (the command's node limit) leaves nothing behind.
using Teil = TermZeiger;

struct KettenLoescher {
    void operator()(TWurzel* kette) const { KetteFreigeben(kette); }
};
// A copied operand chain: the node and its followers.
using Kette = std::unique_ptr<TWurzel, KettenLoescher>;

Teil Abgeleitet(const TWurzel* u, const std::string& variable);

Teil Kopie(const TWurzel* u) {
    return Teil(KnotenKopieren(u));
}

// A node of kind `art` over the operands given in order, each a node or a chain. The
// node is made first: when it cannot be, the operands are still held by their handles.
template <class... Operanden> Teil Op(char art, Operanden... operanden) {
    Teil knoten(NeuerOperator(art, nullptr));
    TWurzel** ende = &knoten->Sohn;
    auto anhaengen = [&](TWurzel* operand) {
        *ende = operand;
        while (*ende)
            ende = &(*ende)->Bruder;
    };
    (anhaengen(operanden.release()), ...);
    return knoten;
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
        TWurzel rest{'*', {}, const_cast<TWurzel*>(u2), nullptr};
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
    Teil p = Op('*', Op('L', Kopie(u)), Kopie(v));
    return Op('*', Kopie(k), Abgeleitet(p.get(), variable));
}

// ln(u)' = u'/u
Teil LnAbleitung(const TWurzel* k, const std::string& variable) {
    return Op('/', Abgeleitet(k->Sohn, variable), Kopie(k->Sohn));
}

// sin(u)' = cos(u)*u'
Teil SinAbleitung(const TWurzel* k, const std::string& variable) {
    return Op('*', Op('C', Kopie(k->Sohn)), Abgeleitet(k->Sohn, variable));
}

// cos(u)' = -sin(u)*u'
Teil CosAbleitung(const TWurzel* k, const std::string& variable) {
    return Op('N', Op('*', Op('S', Kopie(k->Sohn)), Abgeleitet(k->Sohn, variable)));
}

// tan(u)' = u'/cos(u)^2
Teil TanAbleitung(const TWurzel* k, const std::string& variable) {
    return Op('/', Abgeleitet(k->Sohn, variable),
              Op('^', Op('C', Kopie(k->Sohn)), Teil(NeueZahl("2"))));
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
    case 'L': return LnAbleitung(u, variable);
    case 'S': return SinAbleitung(u, variable);
    case 'C': return CosAbleitung(u, variable);
    case 'T': return TanAbleitung(u, variable);
    default: return nullptr;
    }
}

} // namespace

TWurzel* Ableitung(const TWurzel* term, const std::string& variable) {
    return stapel::FuerTerm(term, [&] { return Abgeleitet(term, variable).release(); });
}
