// The derivation step by step, as a maths class does it. The steps work on the
// simplified term in school form and name each rule by the shape they meet there:
//   Summenregel      for a sum;
//   Faktorregel      for a constant factor of any kind, -5*x and x^2/2 as well;
//   Produktregel     for a product of factors that all depend on the variable;
//   Quotientenregel  for a quotient, its result a fraction over v^2;
//   Potenzregel      for x^n, the variable itself to a constant power;
//   the derivatives of e^x, a^x, sin(x), cos(x), tan(x), ln(x);
//   Kettenregel      for every outer function (u^n, e^u, a^u, sin, cos, tan, ln) of an
//                    inner function that is not the variable itself, with both named;
//   Umformung        for a rewrite the learner did not type: 1/x^2 = x^(-2) before the
//                    Potenzregel, x^x = e^(x*ln(x)) before the Kettenregel.
// Each result is built from the parts and the results of the parts' own steps by the
// rule, simplified and put in school form, so a step reads like a line in an exercise
// book: (x^2)' = 2*x, where the engine's general power rule would give
// x^2*(1/x*2+ln(x)*0) before simplifying.
#include "Rechenweg.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Funktionen.h"
#include "Schulform.h"
#include "Stapel.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The levels a derivation builds, within RechenwegStufenKnoten (Grenzen.h).
constexpr std::size_t WenigsteStufen = 2;
constexpr std::size_t MeisteStufen = 100;

// Every piece of a step's result is held by a handle until it hangs from its parent,
// as in the derivative's rules, so that a node which cannot be made (the command's
// node limit) leaves nothing behind.
template <class... Operanden> TermZeiger Knoten(char art, Operanden... operanden) {
    return Verknuepft(art, std::move(operanden)...);
}

TermZeiger Kopie(const TWurzel* t) {
    return TermZeiger(KnotenKopieren(t));
}

// A copy for the typeset writers, set as a textbook sets it: 2x over x^2+1.
TermZeiger Gesetzt(const TWurzel* t) {
    TermZeiger k = Kopie(t);
    SchulformSetzen(k.get());
    return k;
}

TermZeiger Zahl(const char* text) {
    return TermZeiger(NeueZahl(text));
}

// A product that the cancelling left with a single factor stands for that factor.
const TWurzel* Kern(const TWurzel* t) {
    while (t->Art == '*' && t->Sohn && !t->Sohn->Bruder)
        t = t->Sohn;
    return t;
}

bool IstVariable(const TWurzel* t, const std::string& variable) {
    return IstBlatt(t) && t->Wert == variable;
}

bool HaengtAb(const TWurzel* t, const std::string& variable) {
    std::vector<const TWurzel*> offen{t};
    while (!offen.empty()) {
        const TWurzel* k = offen.back();
        offen.pop_back();
        knotengrenze::Schritte(1);
        if (IstVariable(k, variable)) return true;
        for (const TWurzel* s = k->Sohn; s; s = s->Bruder)
            offen.push_back(s);
    }
    return false;
}

// The nodes of a term, each visit a step of the command's work.
std::size_t GezaehlteKnoten(const TWurzel* t) {
    const std::size_t anzahl = Knotenzahl(t);
    knotengrenze::Schritte(static_cast<std::ptrdiff_t>(anzahl));
    return anzahl;
}

// The product of copies of the factors; a single factor is copied alone.
TermZeiger Produkt(const std::vector<const TWurzel*>& faktoren) {
    if (faktoren.size() == 1) return Kopie(faktoren.front());
    TermZeiger produkt(NeuerOperator('*', nullptr));
    TWurzel** ende = &produkt->Sohn;
    for (const TWurzel* f : faktoren) {
        *ende = KnotenKopieren(f);
        ende = &(*ende)->Bruder;
    }
    return produkt;
}

// The new tree in school form; simplified first when `vereinfachen` asks for it or when
// it is too large as it is.
TermZeiger Schulgerecht(TermZeiger term, const std::string& variable, bool vereinfachen) {
    if (!vereinfachen && GezaehlteKnoten(term.get()) <= SchulformGrenze) {
        TermZeiger schule = Schulform(term.get(), variable);
        // Unchanged is either the school form already or one that the school form
        // leaves as it is (a division by 0, numbers beyond 64 bits): simplified, it
        // loses at least its factors 1 and 0.
        if (!TermeGleich(schule.get(), term.get())) return schule;
    }
    TermVereinfachen(term.get());
    if (GezaehlteKnoten(term.get()) > SchulformGrenze) return term;
    return Schulform(term.get(), variable);
}

// A part's derivative, as a tree for the parent's result and as its text.
struct TAbleitung {
    TermZeiger Baum;
    std::string Text;
};

// A step's text, counted against the command's work bound by its length: the texts of
// deep steps hold the whole depth below them.
std::string Text(const TWurzel* t) {
    std::string text = TermAlsText(t);
    knotengrenze::Schritte(static_cast<std::ptrdiff_t>(text.size()));
    return text;
}

TermZeiger Symbol(const std::string& name) {
    return TermZeiger(NeuerKnoten('K', name, nullptr, nullptr));
}

bool IstE(const TWurzel* t) {
    return t->Art == 'K' && t->Wert == "e";
}

// A product for the substitution, its factors' own products spliced in so that it
// reads 2*x*sin(x), not (2*x)*sin(x); each factor a copy.
TermZeiger Mal(const TWurzel* a, const TWurzel* b) {
    TermZeiger produkt(NeuerOperator('*', nullptr));
    TWurzel** ende = &produkt->Sohn;
    for (const TWurzel* f : {a, b}) {
        const TWurzel* erster = f->Art == '*' ? f->Sohn : f;
        for (const TWurzel* o = erster; o; o = f->Art == '*' ? o->Bruder : nullptr) {
            *ende = KnotenKopieren(o);
            ende = &(*ende)->Bruder;
        }
    }
    return produkt;
}

// The exponent negated, as the Umformung writes it: x^(-2), x^(-1/2).
TermZeiger Negiert(const TWurzel* exponent) {
    if (exponent->Art == 'N') return Kopie(exponent->Sohn);
    return Knoten('N', Kopie(exponent));
}

class TBau {
  public:
    // `einmal`: about the work of a derivative in one go, the command's road; a part
    // meets its own step only while half as much again is left of the work bound, and
    // is derived in one go only while that much is left.
    TBau(const std::string& variable, std::size_t stufen, std::string platzhalter,
         std::ptrdiff_t einmal)
        : variable_(variable), stufen_(stufen), platzhalter_(std::move(platzhalter)),
          einmal_(einmal) {}

    // Fills `s` with the step for the term t, at this level below the top, and returns
    // the step's result. t stays untouched and must outlive the call.
    TAbleitung Schritt(const TWurzel* t, std::size_t stufe, TRechenschritt& s);

  private:
    // The derivative of a part of the step s at level `stufe`: 1 or 0 for a leaf; for
    // any other part the result of its own step, which joins s's steps; below the
    // last level the engine's derivative in one go, and s is marked cut.
    // A constant summand, where `konstantZeigen` asks for it, has its step (5)' = 0.
    TAbleitung Teil(const TWurzel* teil, std::size_t stufe, TRechenschritt& s,
                    bool konstantZeigen = false);
    // Records the part in s and hands its derivative back for the result.
    TAbleitung Abgeleitet(const char* name, const char* rolle, const TWurzel* teil,
                          std::size_t stufe, TRechenschritt& s, bool konstantZeigen = false);
    static void Fest(const char* name, const char* rolle, const TWurzel* teil, TRechenschritt& s);

    TAbleitung Ergebnis(TermZeiger roh, TRechenschritt& s);
    static void Einsetzen(TermZeiger eingesetzt, TRechenschritt& s);
    TAbleitung Blatt(const TWurzel* t, TRechenschritt& s);
    TAbleitung Konstante(TRechenschritt& s);
    TAbleitung Negation(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Summe(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Produkt(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Faktorregel(TermZeiger c, TermZeiger u, std::size_t stufe, TRechenschritt& s);
    TAbleitung Quotient(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Potenz(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung AllgemeinePotenz(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Funktion(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Kettenregel(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    // The rewritten term becomes the step's one part, whose tree the rewrite shows.
    TAbleitung Umformung(TRegel regel, const TWurzel* t, TermZeiger umgeformt, std::size_t stufe,
                         TRechenschritt& s);

    // The outer function of t with `innen` in place of its inner function, and its
    // derivative at `innen`: for sin(u), sin(innen) and cos(innen).
    TermZeiger Aussen(const TWurzel* t, TermZeiger innen) const;
    TermZeiger AussenAbgeleitet(const TWurzel* t, TermZeiger innen) const;
    // The inner function of an outer function: the operand of sin, cos, tan and ln,
    // the base of u^n, the exponent of e^u and a^u.
    const TWurzel* Innen(const TWurzel* t) const;

    const std::string& variable_;
    std::size_t stufen_;
    // The letter for the inner function in the outer one: f(u) = u^3.
    std::string platzhalter_;
    std::ptrdiff_t einmal_;
};

TAbleitung TBau::Schritt(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    knotengrenze::Arbeit();
    t = Kern(t);
    s.Term = Text(t);
    s.TermBaum = Gesetzt(t);
    if (IstBlatt(t)) return Blatt(t, s);
    if (!HaengtAb(t, variable_)) return Konstante(s);
    if (t->Art != '+')
        if (std::optional<TFaktorTeilung> teilung = KonstanterFaktor(t, variable_))
            return Faktorregel(std::move(teilung->Konstant), std::move(teilung->Rest), stufe, s);
    switch (t->Art) {
    case 'N': return Negation(t, stufe, s);
    case '+': return Summe(t, stufe, s);
    case '*': return Produkt(t, stufe, s);
    case '/': return Quotient(t, stufe, s);
    case '^': return Potenz(t, stufe, s);
    default:
        if (IstFunktion(t->Art)) return Funktion(t, stufe, s);
        throw std::logic_error("Rechenweg: kein Schritt für die Knotenart");
    }
}

TAbleitung TBau::Teil(const TWurzel* teil, std::size_t stufe, TRechenschritt& s,
                      bool konstantZeigen) {
    teil = Kern(teil);
    if (konstantZeigen && !IstVariable(teil, variable_) && !HaengtAb(teil, variable_))
        return Schritt(teil, stufe + 1, s.Schritte.emplace_back());
    // A leaf, and a constant part such as -1, need no step of their own.
    if (IstBlatt(teil) || !HaengtAb(teil, variable_)) {
        const char* wert = IstVariable(teil, variable_) ? "1" : "0";
        return {Zahl(wert), wert};
    }
    const std::ptrdiff_t frei = knotengrenze::Jetzt().arbeit;
    if (stufe + 1 >= stufen_ || frei < 2 * einmal_) {
        // Where not even that would fit, the derivation ends at once with the bound's
        // error rather than after seconds of work it cannot finish.
        if (frei < einmal_) knotengrenze::Arbeit(frei + 1);
        s.Gekuerzt = true;
        TAbleitung d{Schulgerecht(Ableitung(teil, variable_), variable_, true), {}};
        d.Text = Text(d.Baum.get());
        return d;
    }
    TRechenschritt& kind = s.Schritte.emplace_back();
    return Schritt(teil, stufe + 1, kind);
}

TAbleitung TBau::Abgeleitet(const char* name, const char* rolle, const TWurzel* teil,
                            std::size_t stufe, TRechenschritt& s, bool konstantZeigen) {
    const std::size_t schritte = s.Schritte.size();
    TAbleitung d = Teil(teil, stufe, s, konstantZeigen);
    TRechenteil& t = s.Teile.emplace_back();
    t.Name = name;
    t.Rolle = rolle;
    t.Term = Text(Kern(teil));
    t.Ableitung = d.Text;
    if (s.Schritte.size() > schritte) {
        t.TermBaum = s.Schritte.back().TermBaum.get();
        t.AbleitungBaum = s.Schritte.back().ErgebnisBaum.get();
    } else {
        t.EigenerTerm = Gesetzt(Kern(teil));
        t.EigeneAbleitung = Gesetzt(d.Baum.get());
        t.TermBaum = t.EigenerTerm.get();
        t.AbleitungBaum = t.EigeneAbleitung.get();
    }
    return d;
}

void TBau::Fest(const char* name, const char* rolle, const TWurzel* teil, TRechenschritt& s) {
    TRechenteil& t = s.Teile.emplace_back();
    t.Name = name;
    t.Rolle = rolle;
    t.Term = Text(Kern(teil));
    t.EigenerTerm = Gesetzt(Kern(teil));
    t.TermBaum = t.EigenerTerm.get();
}

// The rule's own result in school form. The simplifier is left out: it would fold
// 2*2^(x^2) into 2^(x^2+1) where the rule gives 2*x*2^(x^2)*ln(2).
TAbleitung TBau::Ergebnis(TermZeiger roh, TRechenschritt& s) {
    TAbleitung d{Schulgerecht(std::move(roh), variable_, false), {}};
    d.Text = Text(d.Baum.get());
    s.Ergebnis = d.Text;
    s.ErgebnisBaum = Gesetzt(d.Baum.get());
    return d;
}

// The substitution as it stands, not simplified: the class writes the 1 of v' = 1.
void TBau::Einsetzen(TermZeiger eingesetzt, TRechenschritt& s) {
    s.Einsetzung = Text(eingesetzt.get());
    s.EinsetzungBaum = std::move(eingesetzt);
}

// (x)' = 1, and (c)' = 0 for any other leaf.
TAbleitung TBau::Blatt(const TWurzel* t, TRechenschritt& s) {
    if (!IstVariable(t, variable_)) return Konstante(s);
    s.Regel = TRegel::Variable;
    s.Buchstabe = variable_;
    return Ergebnis(Zahl("1"), s);
}

// A subterm free of the variable, whatever its shape: (c)' = 0.
TAbleitung TBau::Konstante(TRechenschritt& s) {
    s.Regel = TRegel::Konstante;
    return Ergebnis(Zahl("0"), s);
}

// (-u)' = -u', where the sign could not be taken as a constant factor.
TAbleitung TBau::Negation(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    s.Regel = TRegel::Faktorregel;
    TermZeiger c = Knoten('N', Zahl("1"));
    Fest("c", "konstanter Faktor", c.get(), s);
    TAbleitung du = Abgeleitet("u", "Faktor", t->Sohn, stufe, s);
    return Ergebnis(Knoten('N', std::move(du.Baum)), s);
}

// (u1+...+un)' = u1'+...+un'
TAbleitung TBau::Summe(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    const bool zwei = !t->Sohn->Bruder->Bruder;
    s.Regel = zwei ? TRegel::Summenregel : TRegel::SummenregelViele;
    TermZeiger summe(NeuerOperator('+', nullptr));
    TWurzel** ende = &summe->Sohn;
    std::size_t nummer = 0;
    for (const TWurzel* u = t->Sohn; u; u = u->Bruder) {
        std::string name = zwei ? (nummer == 0 ? "u" : "v") : "u";
        if (!zwei) name += std::to_string(nummer + 1);
        ++nummer;
        *ende = Abgeleitet(name.c_str(), "Summand", u, stufe, s, true).Baum.release();
        ende = &(*ende)->Bruder;
    }
    return Ergebnis(std::move(summe), s);
}

// (u*v)' = u'*v+u*v', the first factor against the remaining product. A constant
// factor has been taken out before; one that is left (a number beyond 64 bits) goes
// by the Faktorregel here.
TAbleitung TBau::Produkt(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    std::vector<const TWurzel*> konstant, variabel;
    for (const TWurzel* f = t->Sohn; f; f = f->Bruder)
        (HaengtAb(f, variable_) ? variabel : konstant).push_back(f);
    if (!konstant.empty()) return Faktorregel(::Produkt(konstant), ::Produkt(variabel), stufe, s);

    s.Regel = TRegel::Produktregel;
    const TWurzel* u = t->Sohn;
    TermZeiger rest;
    const TWurzel* v = u->Bruder;
    if (v->Bruder) {
        rest = ::Produkt(std::vector<const TWurzel*>(variabel.begin() + 1, variabel.end()));
        v = rest.get();
    }
    TAbleitung du = Abgeleitet("u", "Faktor", u, stufe, s);
    TAbleitung dv = Abgeleitet("v", rest ? "übrige Faktoren" : "Faktor", v, stufe, s);
    Einsetzen(Knoten('+', Mal(du.Baum.get(), v), Mal(u, dv.Baum.get())), s);
    return Ergebnis(Knoten('+', Knoten('*', std::move(du.Baum), Kopie(v)),
                           Knoten('*', Kopie(u), std::move(dv.Baum))),
                    s);
}

// (c*u)' = c*u'
TAbleitung TBau::Faktorregel(TermZeiger c, TermZeiger u, std::size_t stufe, TRechenschritt& s) {
    s.Regel = TRegel::Faktorregel;
    Fest("c", "konstanter Faktor", c.get(), s);
    TAbleitung du = Abgeleitet("u", "Faktor", u.get(), stufe, s);
    // The parts keep their own copies; u must live until its step is built, as here.
    return Ergebnis(Knoten('*', std::move(c), std::move(du.Baum)), s);
}

// (u/v)' = (u'*v-u*v')/v^2; 1/x^n is first rewritten as x^(-n) for the Potenzregel.
TAbleitung TBau::Quotient(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    const TWurzel* u = t->Sohn;
    const TWurzel* v = u->Bruder;
    if (u->Art == 'Z' && u->Wert == "1") {
        if (IstVariable(v, variable_))
            return Umformung(TRegel::Kehrwert, t, Knoten('^', Kopie(v), Knoten('N', Zahl("1"))),
                             stufe, s);
        if (v->Art == '^' && IstVariable(v->Sohn, variable_) &&
            !HaengtAb(v->Sohn->Bruder, variable_))
            return Umformung(TRegel::Kehrwert, t,
                             Knoten('^', Kopie(v->Sohn), Negiert(v->Sohn->Bruder)), stufe, s);
    }
    s.Regel = TRegel::Quotientenregel;
    TAbleitung du = Abgeleitet("u", "Zähler", u, stufe, s);
    TAbleitung dv = Abgeleitet("v", "Nenner", v, stufe, s);
    Einsetzen(Knoten('/', Knoten('+', Mal(du.Baum.get(), v), Knoten('N', Mal(u, dv.Baum.get()))),
                     Knoten('^', Kopie(v), Zahl("2"))),
              s);
    TermZeiger zaehler = Knoten('+', Knoten('*', std::move(du.Baum), Kopie(v)),
                                Knoten('N', Knoten('*', Kopie(u), std::move(dv.Baum))));
    return Ergebnis(Knoten('/', std::move(zaehler), Knoten('^', Kopie(v), Zahl("2"))), s);
}

// By what depends on the variable: x^n by the Potenzregel, e^x and a^x by their own
// derivatives, any other base or exponent by the chain rule; where both depend on it,
// through u^v = e^(v*ln(u)).
TAbleitung TBau::Potenz(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    const TWurzel* u = t->Sohn;
    const TWurzel* v = u->Bruder;
    const bool basis = HaengtAb(u, variable_);
    const bool exponent = HaengtAb(v, variable_);
    if (basis && exponent) {
        // With the variable named e, the rewrite of e^v, e^(v*ln(e)), has the variable as
        // its base again, and so would every rewrite after it.
        if (IstE(u)) return AllgemeinePotenz(t, stufe, s);
        TermZeiger e = Knoten('^', Symbol("e"),
                              Knoten('*', Kopie(v), Knoten(funktion::Logarithmus.Art, Kopie(u))));
        return Umformung(TRegel::Exponentialform, t, std::move(e), stufe, s);
    }
    if (basis && IstVariable(u, variable_)) {
        // (x^n)' = n*x^(n-1)
        s.Regel = TRegel::Potenzregel;
        s.Buchstabe = variable_;
        Fest("n", "Exponent", v, s);
        TermZeiger minusEins = Knoten('+', Kopie(v), Knoten('N', Zahl("1")));
        // For an exponent other than a natural number, n*x^(n-1) with n-1 worked out,
        // 1/2*x^(-1/2) and -2*x^(-3), before the result.
        if (v->Art != 'Z') {
            TermZeiger hoch = Schulgerecht(Kopie(minusEins.get()), variable_, false);
            const bool minus = v->Art == 'N';
            TermZeiger eingesetzt =
                Knoten('*', Kopie(minus ? v->Sohn : v), Knoten('^', Kopie(u), std::move(hoch)));
            Einsetzen(minus ? Knoten('N', std::move(eingesetzt)) : std::move(eingesetzt), s);
        }
        return Ergebnis(Knoten('*', Kopie(v), Knoten('^', Kopie(u), std::move(minusEins))), s);
    }
    if (exponent && IstVariable(v, variable_)) {
        if (IstE(u)) {
            s.Regel = TRegel::EFunktion;
            s.Buchstabe = variable_;
            return Ergebnis(Kopie(t), s);
        }
        s.Regel = TRegel::Exponentialfunktion;
        s.Buchstabe = variable_;
        Fest("a", "Basis", u, s);
        return Ergebnis(Knoten('*', Kopie(t), Knoten(funktion::Logarithmus.Art, Kopie(u))), s);
    }
    return Kettenregel(t, stufe, s);
}

// (u^v)' = u^v*(v'*ln(u)+v*u'/u): for a base that the rewrite into e^(v*ln(u)) would
// only repeat.
TAbleitung TBau::AllgemeinePotenz(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    s.Regel = TRegel::AllgemeinePotenzregel;
    const TWurzel* u = t->Sohn;
    const TWurzel* v = u->Bruder;
    TAbleitung du = Abgeleitet("u", "Basis", u, stufe, s);
    TAbleitung dv = Abgeleitet("v", "Exponent", v, stufe, s);
    TermZeiger klammer =
        Knoten('+', Knoten('*', std::move(dv.Baum), Knoten(funktion::Logarithmus.Art, Kopie(u))),
               Knoten('*', Kopie(v), Knoten('/', std::move(du.Baum), Kopie(u))));
    return Ergebnis(Knoten('*', Kopie(t), std::move(klammer)), s);
}

// A function of the variable itself by its own derivative, the chain rule with u' = 1
// in school form; of any other inner function by the chain rule.
TAbleitung TBau::Funktion(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    const TWurzel* u = t->Sohn;
    if (!IstVariable(Kern(u), variable_)) return Kettenregel(t, stufe, s);
    s.Regel = TRegel::Grundfunktion;
    s.Funktion = t->Art;
    s.Buchstabe = variable_;
    return Ergebnis(AussenAbgeleitet(t, Kopie(u)), s);
}

const TWurzel* TBau::Innen(const TWurzel* t) const {
    if (t->Art != '^') return t->Sohn;
    return HaengtAb(t->Sohn, variable_) ? t->Sohn : t->Sohn->Bruder;
}

TermZeiger TBau::Aussen(const TWurzel* t, TermZeiger innen) const {
    if (t->Art != '^') return Knoten(t->Art, std::move(innen));
    if (Innen(t) == t->Sohn) return Knoten('^', std::move(innen), Kopie(t->Sohn->Bruder));
    return Knoten('^', Kopie(t->Sohn), std::move(innen));
}

// The outer function's derivative: (u^n)' = n*u^(n-1), (e^u)' = e^u, (a^u)' = a^u*ln(a),
// and a function's by its chain rule with u' = 1: (sin(u))' = cos(u)*1.
TermZeiger TBau::AussenAbgeleitet(const TWurzel* t, TermZeiger innen) const {
    if (const TFunktion* f = FunktionZuArt(t->Art))
        return f->Kettenregel(std::move(innen), Zahl("1"));
    const TWurzel* v = t->Sohn->Bruder;
    if (Innen(t) == t->Sohn) {
        TermZeiger minusEins = Knoten('+', Kopie(v), Knoten('N', Zahl("1")));
        return Knoten('*', Kopie(v), Knoten('^', std::move(innen), std::move(minusEins)));
    }
    TermZeiger potenz = Knoten('^', Kopie(t->Sohn), std::move(innen));
    if (IstE(t->Sohn)) return potenz;
    return Knoten('*', std::move(potenz), Knoten(funktion::Logarithmus.Art, Kopie(t->Sohn)));
}

// (f(u))' = f '(u)*u': the outer function f and the inner function u named, each with
// its derivative; f in the letter of the inner function.
TAbleitung TBau::Kettenregel(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    s.Regel = TRegel::Kettenregel;
    const std::string& u = platzhalter_;
    s.Buchstabe = u;
    const std::string name = "f(" + u + ")";
    {
        TRechenteil& f = s.Teile.emplace_back();
        f.Name = name;
        f.Rolle = "äußere Funktion";
        f.EigenerTerm = Aussen(t, Symbol(u));
        f.EigeneAbleitung = Schulform(AussenAbgeleitet(t, Symbol(u)).get(), u);
        f.Term = TermAlsText(f.EigenerTerm.get());
        f.Ableitung = TermAlsText(f.EigeneAbleitung.get());
        SchulformSetzen(f.EigeneAbleitung.get());
        f.TermBaum = f.EigenerTerm.get();
        f.AbleitungBaum = f.EigeneAbleitung.get();
    }
    const TWurzel* innen = Innen(t);
    TAbleitung du = Abgeleitet(u.c_str(), "innere Funktion", innen, stufe, s);
    return Ergebnis(Knoten('*', AussenAbgeleitet(t, Kopie(innen)), std::move(du.Baum)), s);
}

// A rewrite of t that the learner did not type, as a step of its own: the rewritten
// term is its part, whose step follows. x^x = e^(x*ln(x)) keeps x^x in the result.
TAbleitung TBau::Umformung(TRegel regel, const TWurzel* t, TermZeiger umgeformt, std::size_t stufe,
                           TRechenschritt& s) {
    s.Regel = regel;
    TAbleitung d = Abgeleitet("u", "umgeformter Term", umgeformt.get(), stufe, s);
    if (t->Art != '^') return Ergebnis(std::move(d.Baum), s);
    // (e^(v*ln(u)))' = e^(v*ln(u))*(v*ln(u))' with u^v for e^(v*ln(u)).
    const TRechenschritt* kette = s.Schritte.empty() ? nullptr : &s.Schritte.back();
    if (!kette || kette->Teile.size() != 2 || !kette->Teile[1].AbleitungBaum)
        return Ergebnis(std::move(d.Baum), s);
    return Ergebnis(Knoten('*', Kopie(t), Kopie(kette->Teile[1].AbleitungBaum)), s);
}

// The first of u, z, w, v that is no symbol of the term, for the inner function.
std::string Platzhalter(const TWurzel* term, const std::string& variable) {
    for (const char* name : {"u", "z", "w", "v", "s"}) {
        if (variable == name) continue;
        if (JederKnoten(term, [&](const TWurzel* k) { return !(IstBlatt(k) && k->Wert == name); }))
            return name;
    }
    return "u";
}

// The derivation of the command's term, its derivative released on the way as the
// road's own step would release it.
TRechenweg Schritte(TBefehlsterme& terme, const std::string& variable) {
    const TWurzel* term = terme.Term.get();
    TRechenweg weg;
    weg.Variable = variable;
    TermZeiger& ableitung = terme.Ableitungen.front();
    weg.Ableitung = TermAlsText(ableitung.get());
    const std::size_t stufen = std::clamp(RechenwegStufenKnoten / GezaehlteKnoten(ableitung.get()),
                                          WenigsteStufen, MeisteStufen);
    if (GezaehlteKnoten(ableitung.get()) <= SchulformGrenze) {
        const TermZeiger schulform = Schulform(ableitung.get(), variable);
        weg.Schulform = TermAlsText(schulform.get());
        const TUngezaehlt ungezaehlt;
        weg.SchulformBaum = Gesetzt(schulform.get());
    } else {
        weg.Schulform = weg.Ableitung;
    }
    {
        const TUngezaehlt ungezaehlt;
        weg.AbleitungBaum = TermZeiger(KnotenKopieren(ableitung.get()));
    }
    ableitung.reset();
    // A step's result costs about what the command's road cost, so a large
    // derivation is cut short while it can still end.
    const knotengrenze::Stand& stand = knotengrenze::Jetzt();
    const std::ptrdiff_t einmal = stand.arbeitGenannt - stand.arbeit;
    TermZeiger schule = GezaehlteKnoten(term) <= SchulformGrenze ? Schulform(term, variable)
                                                                 : TermZeiger(KnotenKopieren(term));
    TBau(variable, stufen, Platzhalter(schule.get(), variable), einmal)
        .Schritt(schule.get(), 0, weg.Anfang);
    return weg;
}

void ZeilenAnfuegen(const TRechenschritt& s, std::size_t stufe, bool mitTeilen,
                    std::vector<std::string>& zeilen) {
    zeilen.push_back(std::string(2 * stufe, ' ') + SchrittZeile(s));
    if (mitTeilen && !IstUmformung(s.Regel)) {
        for (const TRechenteil& teil : s.Teile)
            zeilen.push_back(std::string(2 * stufe + 4, ' ') + TeilZeile(teil));
        if (!s.Einsetzung.empty())
            zeilen.push_back(std::string(2 * stufe + 4, ' ') + EinsetzungZeile(s));
    }
    for (const TRechenschritt& kind : s.Schritte)
        ZeilenAnfuegen(kind, stufe + 1, mitTeilen, zeilen);
    if (s.Gekuerzt) zeilen.push_back(std::string(2 * (stufe + 1), ' ') + GekuerztHinweis);
}

} // namespace

std::optional<TRechenweg> RechenwegBilden(const TBefehl& befehl) {
    // The command's errors come first, where the command's come. The steps go on under
    // a guard that has used what the command's road used, and stay within a fixed
    // amount of work for a derivative of that size.
    std::optional<TRechenweg> weg;
    befehl.Fortsetzen([&](TBefehlsterme& terme) {
        if (!terme.Term || terme.Ableitungen.empty()) return;
        const TWurzel* term = terme.Term.get();
        weg = stapel::FuerTerm(term, [&] { return Schritte(terme, befehl.Variable()); });
    });
    return weg;
}

std::optional<TRechenweg> RechenwegBilden(std::string text, const std::string& variable) {
    // The command's own road first, in this thread's context, so that a guard around
    // counts it too; the steps follow under the same guard.
    const TBefehlsschutz schutz(text, "die Ableitung");
    std::optional<TBefehlsterme> terme = BefehlsTermeBilden(text, variable, TBefehlsweg::Ableiten);
    if (!terme || terme->Ableitungen.empty()) return std::nullopt;
    return stapel::FuerTerm(terme->Term.get(), [&] { return Schritte(*terme, variable); });
}

std::string_view RegelName(const TRechenschritt& schritt) {
    return RegelName(schritt.Regel, schritt.Funktion);
}

TRegelformel SchrittFormel(const TRechenschritt& schritt) {
    if (!IstUmformung(schritt.Regel))
        return RegelFormel(schritt.Regel, schritt.Funktion, schritt.Buchstabe);
    TRegelformel f;
    f.Links = schritt.TermBaum.get();
    if (!schritt.Teile.empty()) f.Rechts = schritt.Teile.front().TermBaum;
    return f;
}

std::string FormelText(const TRechenschritt& schritt) {
    // The rewritten term's text: its tree is set as a textbook sets it, whose line has
    // parentheses the text has not.
    if (IstUmformung(schritt.Regel))
        return schritt.Term + " = " +
               (schritt.Teile.empty() ? std::string() : schritt.Teile.front().Term);
    return FormelText(SchrittFormel(schritt), false);
}

std::string SchrittZeile(const TRechenschritt& schritt) {
    const std::string name(RegelName(schritt));
    if (IstUmformung(schritt.Regel)) return name + ": " + FormelText(schritt);
    return name + ": (" + schritt.Term + ")' = " + schritt.Ergebnis;
}

std::string EinsetzungZeile(const TRechenschritt& schritt) {
    if (schritt.Einsetzung.empty()) return {};
    const TRegelformel formel = SchrittFormel(schritt);
    return (formel.Rechts ? TermAlsText(formel.Rechts) : formel.RechtsText) + " = " +
           schritt.Einsetzung;
}

std::string AbleitungsName(const std::string& name) {
    const std::size_t klammer = name.find('(');
    if (klammer == std::string::npos) return name + "'";
    return name.substr(0, klammer) + " '" + name.substr(klammer);
}

std::string TeilZeile(const TRechenteil& teil) {
    std::string zeile;
    if (teil.Rolle == "äußere Funktion" || teil.Rolle == "innere Funktion")
        zeile = teil.Rolle + ": ";
    zeile += teil.Name + " = " + teil.Term;
    if (!teil.Ableitung.empty()) zeile += ", " + AbleitungsName(teil.Name) + " = " + teil.Ableitung;
    return zeile;
}

std::vector<std::string> SchrittZeilen(const TRechenschritt& anfang, bool mitTeilen) {
    std::vector<std::string> zeilen;
    ZeilenAnfuegen(anfang, 0, mitTeilen, zeilen);
    return zeilen;
}
