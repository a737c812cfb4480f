// The rules' table and their formulas, built by hand from the engine's nodes.
#include "Regeln.h"

#include "Ausgabe.h"
#include "Funktionen.h"

#include <stdexcept>
#include <utility>

namespace {

// Operands are owning trees taken by value and moved on, so a formula builds from the inside out
// and each subtree ends up with one owner. Their order here is the order in the formula: Op('/',
// B("u"), B("v")) is u/v, not v/u.
template <class... Operanden> TermZeiger Op(char art, Operanden... operanden) {
    return Verknuepft(art, std::move(operanden)...);
}

// A letter of the formula: u, u' (its derivative, which the writers set with a prime),
// … for the summands left out.
TermZeiger B(std::string_view name) {
    // The name goes into one leaf as it stands and is not parsed, which is why "u'", "un" and even
    // "f(u)" can each be a single symbol.
    return TermZeiger(NeuerKnoten('K', name, nullptr, nullptr));
}

TermZeiger Z(std::string_view zahl) {
    return TermZeiger(NeueZahl(zahl));
}

// A difference is a sum with a negated summand: n-1 is built as Op('+', B("n"), Minus(Z("1"))).
TermZeiger Minus(TermZeiger t) {
    return Op('N', std::move(t));
}

// Links and Rechts are read only after the trees have moved into the formula. They point at the
// nodes themselves, so they stay valid when the formula is moved, but not once it is destroyed.
TRegelformel Formel(TermZeiger links, TermZeiger rechts) {
    TRegelformel f;
    f.EigeneLinks = std::move(links);
    f.EigeneRechts = std::move(rechts);
    f.Links = f.EigeneLinks.get();
    f.Rechts = f.EigeneRechts.get();
    return f;
}

// (x)' = 1
TRegelformel Variable(std::string_view x) {
    // The left tree is the term before deriving; FormelText adds the parentheses and the prime
    // around it.
    return Formel(B(x), Z("1"));
}

// (c)' = 0
TRegelformel Konstante(std::string_view) {
    // The letter goes unused, but the parameter must stay so that the function fits
    // TRegelEintrag::Formel.
    return Formel(B("c"), Z("0"));
}

// (c*u)' = c*u'
TRegelformel Faktorregel(std::string_view) {
    return Formel(Op('*', B("c"), B("u")), Op('*', B("c"), B("u'")));
}

// (u+v)' = u'+v'
TRegelformel Summenregel(std::string_view) {
    return Formel(Op('+', B("u"), B("v")), Op('+', B("u'"), B("v'")));
}

// (u1+u2+…+un)' = u1'+u2'+…+un'
TRegelformel SummenregelViele(std::string_view) {
    // One flat sum of four operands, in which the ellipsis is an ordinary symbol.
    return Formel(Op('+', B("u1"), B("u2"), B("\u2026"), B("un")),
                  Op('+', B("u1'"), B("u2'"), B("\u2026"), B("un'")));
}

// (u*v)' = u'*v+u*v'
TRegelformel Produktregel(std::string_view) {
    return Formel(Op('*', B("u"), B("v")),
                  Op('+', Op('*', B("u'"), B("v")), Op('*', B("u"), B("v'"))));
}

// (u/v)' = (u'*v-u*v')/v^2
TRegelformel Quotientenregel(std::string_view) {
    // The minus belongs to the second product, u*v'; swapping the two products would turn the sign
    // of the derivative.
    return Formel(Op('/', B("u"), B("v")),
                  Op('/', Op('+', Op('*', B("u'"), B("v")), Minus(Op('*', B("u"), B("v'")))),
                     Op('^', B("v"), Z("2"))));
}

// (x^n)' = n*x^(n-1)
TRegelformel Potenzregel(std::string_view x) {
    // The exponent stays written as n-1, since the formula is shown in general letters and nothing
    // here simplifies it.
    return Formel(Op('^', B(x), B("n")),
                  Op('*', B("n"), Op('^', B(x), Op('+', B("n"), Minus(Z("1"))))));
}

// (e^x)' = e^x
TRegelformel EFunktion(std::string_view x) {
    return Formel(Op('^', B("e"), B(x)), Op('^', B("e"), B(x)));
}

// (a^x)' = a^x*ln(a)
TRegelformel Exponentialfunktion(std::string_view x) {
    return Formel(Op('^', B("a"), B(x)),
                  Op('*', Op('^', B("a"), B(x)), Op(funktion::Logarithmus.Art, B("a"))));
}

// (u^v)' = u^v*(v'*ln(u)+v*u'/u)
TRegelformel AllgemeinePotenzregel(std::string_view) {
    return Formel(Op('^', B("u"), B("v")),
                  Op('*', Op('^', B("u"), B("v")),
                     Op('+', Op('*', B("v'"), Op(funktion::Logarithmus.Art, B("u"))),
                        Op('*', B("v"), Op('/', B("u'"), B("u"))))));
}

// (f(u))' = f '(u)*u'
TRegelformel Kettenregel(std::string_view u) {
    // Rechts stays nullptr, and that is what makes FormelText take RechtsText. For the letter u
    // the sides are f(u) and f '(u)*u'.
    const std::string innen(u);
    TRegelformel f;
    f.EigeneLinks = B("f(" + innen + ")");
    f.Links = f.EigeneLinks.get();
    f.RechtsText = "f '(" + innen + ")*" + innen + "'";
    return f;
}

// 1/x^n = x^(-n)
TRegelformel Kehrwert(std::string_view x) {
    return Formel(Op('/', Z("1"), Op('^', B(x), B("n"))), Op('^', B(x), Minus(B("n"))));
}

// u^v = e^(v*ln(u))
TRegelformel Exponentialform(std::string_view) {
    return Formel(Op('^', B("u"), B("v")),
                  Op('^', B("e"), Op('*', B("v"), Op(funktion::Logarithmus.Art, B("u")))));
}

// (sin(x))' = cos(x), by the function's entry.
template <char Art> TRegelformel Grundfunktion(std::string_view x) {
    // FunktionZuArt's result is used unchecked: FunktionsRegeln instantiates this only with kinds
    // taken from Funktionen. Having the kind as a template argument gives each function its own
    // plain function pointer for the table.
    return Formel(Op(Art, B(x)), FunktionZuArt(Art)->Ableitung(B(x)));
}

// The rule of each function of the variable itself, one entry per entry of Funktionen.
template <std::size_t... I> constexpr auto FunktionsRegeln(std::index_sequence<I...>) {
    return std::array<TRegelEintrag, sizeof...(I)>{
        {{TRegel::Grundfunktion, Funktionen[I].Art, Funktionen[I].Regel,
          Grundfunktion<Funktionen[I].Art>}...}};
}

// Every other rule, one entry each.
constexpr std::array<TRegelEintrag, 14> Allgemein{{
    {TRegel::Variable, 0, "Variable", Variable},
    {TRegel::Konstante, 0, "Konstante", Konstante},
    {TRegel::Faktorregel, 0, "Faktorregel", Faktorregel},
    {TRegel::Summenregel, 0, "Summenregel", Summenregel},
    {TRegel::SummenregelViele, 0, "Summenregel", SummenregelViele},
    {TRegel::Produktregel, 0, "Produktregel", Produktregel},
    {TRegel::Quotientenregel, 0, "Quotientenregel", Quotientenregel},
    {TRegel::Potenzregel, 0, "Potenzregel", Potenzregel},
    {TRegel::EFunktion, 0, "Ableitung der e-Funktion", EFunktion},
    {TRegel::Exponentialfunktion, 0, "Ableitung der Exponentialfunktion", Exponentialfunktion},
    {TRegel::AllgemeinePotenzregel, 0, "Allgemeine Potenzregel", AllgemeinePotenzregel},
    {TRegel::Kettenregel, 0, "Kettenregel", Kettenregel},
    {TRegel::Kehrwert, 0, "Umformung", Kehrwert},
    {TRegel::Exponentialform, 0, "Umformung", Exponentialform},
}};

// The size follows Funktionen, so a function added there gets its rule here without a further
// entry.
constexpr auto Funktionsregeln = FunktionsRegeln(std::make_index_sequence<Funktionen.size()>());

} // namespace

// `funktion` counts only for Grundfunktion and is ignored for every other rule. The reference is
// to a constant table and stays valid for the whole run.
const TRegelEintrag& RegelEintrag(TRegel regel, char funktion) {
    if (regel == TRegel::Grundfunktion) {
        for (const TRegelEintrag& e : Funktionsregeln)
            if (e.Funktion == funktion) return e;
    } else {
        for (const TRegelEintrag& e : Allgemein)
            if (e.Regel == regel) return e;
    }
    // Reached by a Grundfunktion whose node kind is not in Funktionen, or by a TRegel value that
    // has no entry in Allgemein.
    throw std::logic_error("Regeln: keine Regel dieser Art");
}

// A name does not identify its rule: both sum rules are called "Summenregel" and both rewrites
// "Umformung".
std::string_view RegelName(TRegel regel, char funktion) {
    return RegelEintrag(regel, funktion).Name;
}

TRegelformel RegelFormel(TRegel regel, char funktion, std::string_view buchstabe) {
    return RegelEintrag(regel, funktion).Formel(buchstabe);
}

std::string FormelText(const TRegelformel& formel, bool umformung) {
    const std::string links = formel.Links ? TermAlsText(formel.Links) : std::string();
    // Without a right tree the stored text stands in, as for the chain rule.
    const std::string rechts = formel.Rechts ? TermAlsText(formel.Rechts) : formel.RechtsText;
    if (umformung) return links + " = " + rechts;
    return "(" + links + ")' = " + rechts;
}
