// The table of the functions and the rules of their derivatives.
#include "Funktionen.h"

#include <array>

namespace {

// A node of kind `art` over the given operands, which now hang from it. The node is
// made first: when it cannot be, the operands are still held by their handles.
TermZeiger Op(char art, TermZeiger erster, TermZeiger zweiter = nullptr) {
    TermZeiger knoten(NeuerOperator(art, nullptr));
    knoten->Sohn = erster.release();
    knoten->Sohn->Bruder = zweiter.release();
    return knoten;
}

TermZeiger Zwei() {
    return TermZeiger(NeueZahl("2"));
}

// sin(u)' = cos(u)*u'
TermZeiger SinKette(TermZeiger u, TermZeiger du) {
    return Op('*', Op('C', std::move(u)), std::move(du));
}

// cos(u)' = -sin(u)*u'
TermZeiger CosKette(TermZeiger u, TermZeiger du) {
    return Op('N', Op('*', Op('S', std::move(u)), std::move(du)));
}

// tan(u)' = u'/cos(u)^2
TermZeiger TanKette(TermZeiger u, TermZeiger du) {
    return Op('/', std::move(du), Op('^', Op('C', std::move(u)), Zwei()));
}

// ln(u)' = u'/u
TermZeiger LnKette(TermZeiger u, TermZeiger du) {
    return Op('/', std::move(du), std::move(u));
}

constexpr std::array<TFunktion, 4> Tabelle{{
    {'S', "sin", SinKette, 2, "Ableitung des Sinus", "(sin(@))' = cos(@)", "(sin(u))' = cos(u)*u'"},
    {'C', "cos", CosKette, 3, "Ableitung des Kosinus", "(cos(@))' = -sin(@)",
     "(cos(u))' = -sin(u)*u'"},
    {'T', "tan", TanKette, 4, "Ableitung des Tangens", "(tan(@))' = 1/cos(@)^2",
     "(tan(u))' = u'/cos(u)^2"},
    {'L', "ln", LnKette, 1, "Ableitung des Logarithmus", "(ln(@))' = 1/@", "(ln(u))' = u'/u"},
}};

} // namespace

std::span<const TFunktion> Funktionen() {
    return Tabelle;
}

const TFunktion* FunktionZuArt(char art) {
    for (const TFunktion& f : Tabelle)
        if (f.Art == art) return &f;
    return nullptr;
}
