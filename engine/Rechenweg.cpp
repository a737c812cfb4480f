// The derivation step by step. Each step follows the node that Ableitung derives and
// names the rule by the shape it meets there; its result is the school form of that
// rule, built from the parts and the results of the parts' own steps, simplified. So
// a step reads like a line in an exercise book: (x^2)' = 2*x, where the engine's
// general power rule would give x^2*(1/x*2+ln(x)*0) before simplifying.
#include "Rechenweg.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Funktionen.h"
#include "Stapel.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The work a derivation may take, in nodes: about as many levels are built as this
// many nodes of the simplified derivative allow. Every level costs about one
// simplified derivative, so the whole costs a small multiple of the command.
constexpr std::size_t Arbeitsgrenze = std::size_t{1} << 21;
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

std::size_t Knotenzahl(const TWurzel* t) {
    std::size_t anzahl = 0;
    std::vector<const TWurzel*> offen{t};
    while (!offen.empty()) {
        const TWurzel* k = offen.back();
        offen.pop_back();
        knotengrenze::Schritte(1);
        ++anzahl;
        for (const TWurzel* s = k->Sohn; s; s = s->Bruder)
            offen.push_back(s);
    }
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

// Simplifies the new tree in place.
TermZeiger Vereinfacht(TermZeiger term) {
    TermVereinfachen(term.get());
    return term;
}

// A part's derivative, as a tree for the parent's school form and as its text.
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

class TBau {
  public:
    // `einmal`: about the work of a derivative in one go, the command's road; a part
    // meets its own step only while half as much again is left of the work bound, and
    // is derived in one go only while that much is left.
    TBau(const std::string& variable, std::size_t stufen, std::ptrdiff_t einmal)
        : variable_(variable), stufen_(stufen), einmal_(einmal) {}

    // Fills `s` with the step for the term t, at this level below the top, and returns
    // the step's result. t stays untouched and must outlive the call.
    TAbleitung Schritt(const TWurzel* t, std::size_t stufe, TRechenschritt& s);

  private:
    // The derivative of a part of the step s at level `stufe`: 1 or 0 for a leaf; for
    // any other part the result of its own step, which joins s's steps; below the
    // last level the engine's derivative in one go, and s is marked cut.
    TAbleitung Teil(const TWurzel* teil, std::size_t stufe, TRechenschritt& s);
    // Records the part in s and hands its derivative back for the school form.
    TAbleitung Abgeleitet(const char* name, const char* rolle, const TWurzel* teil,
                          std::size_t stufe, TRechenschritt& s);
    static void Fest(const char* name, const char* rolle, const TWurzel* teil, TRechenschritt& s);

    TAbleitung Ergebnis(TermZeiger roh, TRechenschritt& s);
    TAbleitung Blatt(const TWurzel* t, TRechenschritt& s);
    TAbleitung Konstante(TRechenschritt& s);
    TAbleitung Negation(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Summe(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Produkt(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Faktoren(const std::vector<const TWurzel*>& konstant,
                        const std::vector<const TWurzel*>& variabel, std::size_t stufe,
                        TRechenschritt& s);
    TAbleitung Quotient(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Potenz(const TWurzel* t, std::size_t stufe, TRechenschritt& s);
    TAbleitung Funktion(const TWurzel* t, std::size_t stufe, TRechenschritt& s);

    const std::string& variable_;
    std::size_t stufen_;
    std::ptrdiff_t einmal_;
};

TAbleitung TBau::Schritt(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    knotengrenze::Arbeit();
    t = Kern(t);
    s.Term = Text(t);
    s.TermBaum = Kopie(t);
    if (IstBlatt(t)) return Blatt(t, s);
    if (!HaengtAb(t, variable_)) return Konstante(s);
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

TAbleitung TBau::Teil(const TWurzel* teil, std::size_t stufe, TRechenschritt& s) {
    teil = Kern(teil);
    if (IstBlatt(teil)) {
        const char* wert = IstVariable(teil, variable_) ? "1" : "0";
        return {Zahl(wert), wert};
    }
    const std::ptrdiff_t frei = knotengrenze::stand.arbeit;
    if (stufe + 1 >= stufen_ || frei < einmal_ + einmal_ / 2) {
        // Where not even that would fit, the derivation ends at once with the bound's
        // error rather than after seconds of work it cannot finish.
        if (frei < einmal_) knotengrenze::Arbeit(frei + 1);
        s.Gekuerzt = true;
        TAbleitung d{Vereinfacht(Ableitung(teil, variable_)), {}};
        d.Text = Text(d.Baum.get());
        return d;
    }
    TRechenschritt& kind = s.Schritte.emplace_back();
    return Schritt(teil, stufe + 1, kind);
}

TAbleitung TBau::Abgeleitet(const char* name, const char* rolle, const TWurzel* teil,
                            std::size_t stufe, TRechenschritt& s) {
    const std::size_t schritte = s.Schritte.size();
    TAbleitung d = Teil(teil, stufe, s);
    TRechenteil& t = s.Teile.emplace_back();
    t.Name = name;
    t.Rolle = rolle;
    t.Term = Text(Kern(teil));
    t.Ableitung = d.Text;
    if (s.Schritte.size() > schritte) {
        t.TermBaum = s.Schritte.back().TermBaum.get();
        t.AbleitungBaum = s.Schritte.back().ErgebnisBaum.get();
    } else {
        t.EigenerTerm = Kopie(Kern(teil));
        t.EigeneAbleitung = Kopie(d.Baum.get());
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
    t.EigenerTerm = Kopie(Kern(teil));
    t.TermBaum = t.EigenerTerm.get();
}

TAbleitung TBau::Ergebnis(TermZeiger roh, TRechenschritt& s) {
    TAbleitung d{Vereinfacht(std::move(roh)), {}};
    d.Text = Text(d.Baum.get());
    s.Ergebnis = d.Text;
    s.ErgebnisBaum = Kopie(d.Baum.get());
    return d;
}

// (x)' = 1, and (c)' = 0 for any other leaf.
TAbleitung TBau::Blatt(const TWurzel* t, TRechenschritt& s) {
    if (!IstVariable(t, variable_)) return Konstante(s);
    s.Regel = "Variable";
    s.Formel = "(" + variable_ + ")' = 1";
    return Ergebnis(Zahl("1"), s);
}

// A subterm free of the variable, whatever its shape: (c)' = 0.
TAbleitung TBau::Konstante(TRechenschritt& s) {
    s.Regel = "Konstante";
    s.Formel = "(c)' = 0";
    return Ergebnis(Zahl("0"), s);
}

// (-u)' = -u'
TAbleitung TBau::Negation(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    s.Regel = "Negation";
    s.Formel = "(-u)' = -u'";
    TAbleitung du = Abgeleitet("u", "", t->Sohn, stufe, s);
    return Ergebnis(Knoten('N', std::move(du.Baum)), s);
}

// (u1+...+un)' = u1'+...+un'
TAbleitung TBau::Summe(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    s.Regel = "Summenregel";
    const bool zwei = !t->Sohn->Bruder->Bruder;
    s.Formel = zwei ? "(u+v)' = u'+v'" : "(u1+u2+…+un)' = u1'+u2'+…+un'";
    TermZeiger summe(NeuerOperator('+', nullptr));
    TWurzel** ende = &summe->Sohn;
    std::size_t nummer = 0;
    for (const TWurzel* u = t->Sohn; u; u = u->Bruder) {
        std::string name = zwei ? (nummer == 0 ? "u" : "v") : "u";
        if (!zwei) name += std::to_string(nummer + 1);
        ++nummer;
        *ende = Abgeleitet(name.c_str(), "Summand", u, stufe, s).Baum.release();
        ende = &(*ende)->Bruder;
    }
    return Ergebnis(std::move(summe), s);
}

// Constant factors go before the derivative of the rest (Faktorregel); a product of
// factors that all depend on the variable takes the product rule, the first factor
// against the remaining product, as Ableitung nests it.
TAbleitung TBau::Produkt(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    std::vector<const TWurzel*> konstant, variabel;
    for (const TWurzel* f = t->Sohn; f; f = f->Bruder)
        (HaengtAb(f, variable_) ? variabel : konstant).push_back(f);
    if (!konstant.empty()) return Faktoren(konstant, variabel, stufe, s);

    // (u*v)' = u'*v+u*v'
    s.Regel = "Produktregel";
    s.Formel = "(u*v)' = u'*v+u*v'";
    const TWurzel* u = t->Sohn;
    TermZeiger rest;
    const TWurzel* v = u->Bruder;
    if (v->Bruder) {
        rest = ::Produkt(std::vector<const TWurzel*>(variabel.begin() + 1, variabel.end()));
        v = rest.get();
    }
    TAbleitung du = Abgeleitet("u", "Faktor", u, stufe, s);
    TAbleitung dv = Abgeleitet("v", rest ? "übrige Faktoren" : "Faktor", v, stufe, s);
    return Ergebnis(Knoten('+', Knoten('*', std::move(du.Baum), Kopie(v)),
                           Knoten('*', Kopie(u), std::move(dv.Baum))),
                    s);
}

// (c*u)' = c*u'
TAbleitung TBau::Faktoren(const std::vector<const TWurzel*>& konstant,
                          const std::vector<const TWurzel*>& variabel, std::size_t stufe,
                          TRechenschritt& s) {
    s.Regel = "Faktorregel";
    s.Formel = "(c*u)' = c*u'";
    TermZeiger c = ::Produkt(konstant);
    TermZeiger u = ::Produkt(variabel);
    Fest("c", "konstanter Faktor", c.get(), s);
    TAbleitung du = Abgeleitet("u", "Faktor", u.get(), stufe, s);
    if (c->Art != '*') return Ergebnis(Knoten('*', std::move(c), std::move(du.Baum)), s);
    TWurzel* letzter = c->Sohn;
    while (letzter->Bruder)
        letzter = letzter->Bruder;
    letzter->Bruder = du.Baum.release();
    Geaendert(c.get());
    return Ergebnis(std::move(c), s);
}

// (u/v)' = (u'*v-u*v')/v^2
TAbleitung TBau::Quotient(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    s.Regel = "Quotientenregel";
    s.Formel = "(u/v)' = (u'*v-u*v')/v^2";
    const TWurzel* u = t->Sohn;
    const TWurzel* v = u->Bruder;
    TAbleitung du = Abgeleitet("u", "Zähler", u, stufe, s);
    TAbleitung dv = Abgeleitet("v", "Nenner", v, stufe, s);
    TermZeiger zaehler = Knoten('+', Knoten('*', std::move(du.Baum), Kopie(v)),
                                Knoten('N', Knoten('*', Kopie(u), std::move(dv.Baum))));
    return Ergebnis(Knoten('/', std::move(zaehler), Knoten('^', Kopie(v), Zahl("2"))), s);
}

// By what depends on the variable: the base alone (Potenzregel), the exponent alone
// (Exponentialregel), or both (allgemeine Potenzregel, through u^v = e^(v*ln(u))).
TAbleitung TBau::Potenz(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    const TWurzel* u = t->Sohn;
    const TWurzel* v = u->Bruder;
    const bool basis = HaengtAb(u, variable_);
    const bool exponent = HaengtAb(v, variable_);
    if (!exponent) {
        // (u^n)' = n*u^(n-1)*u'
        s.Regel = "Potenzregel";
        s.Formel = "(u^n)' = n*u^(n-1)*u'";
        TAbleitung du = Abgeleitet("u", "Basis", u, stufe, s);
        Fest("n", "Exponent", v, s);
        TermZeiger minusEins = Knoten('+', Kopie(v), Knoten('N', Zahl("1")));
        return Ergebnis(
            Knoten('*', Kopie(v), Knoten('^', Kopie(u), std::move(minusEins)), std::move(du.Baum)),
            s);
    }
    if (!basis) {
        s.Regel = "Exponentialregel";
        if (u->Art == 'K' && u->Wert == "e") {
            // (e^v)' = e^v*v'
            s.Formel = "(e^v)' = e^v*v'";
            TAbleitung dv = Abgeleitet("v", "Exponent", v, stufe, s);
            return Ergebnis(Knoten('*', Kopie(t), std::move(dv.Baum)), s);
        }
        // (a^v)' = a^v*ln(a)*v'
        s.Formel = "(a^v)' = a^v*ln(a)*v'";
        Fest("a", "Basis", u, s);
        TAbleitung dv = Abgeleitet("v", "Exponent", v, stufe, s);
        return Ergebnis(Knoten('*', Kopie(t), Knoten('L', Kopie(u)), std::move(dv.Baum)), s);
    }
    // (u^v)' = u^v*(u'/u*v+ln(u)*v')
    s.Regel = "allgemeine Potenzregel";
    s.Formel = "(u^v)' = u^v*(u'/u*v+ln(u)*v')";
    TAbleitung du = Abgeleitet("u", "Basis", u, stufe, s);
    TAbleitung dv = Abgeleitet("v", "Exponent", v, stufe, s);
    TermZeiger klammer =
        Knoten('+', Knoten('*', Knoten('/', std::move(du.Baum), Kopie(u)), Kopie(v)),
               Knoten('*', Knoten('L', Kopie(u)), std::move(dv.Baum)));
    return Ergebnis(Knoten('*', Kopie(t), std::move(klammer)), s);
}

// A function of the variable itself by its own derivative, the chain rule with u' = 1
// simplified; of any other inner function by the chain rule.
TAbleitung TBau::Funktion(const TWurzel* t, std::size_t stufe, TRechenschritt& s) {
    const TFunktion& f = *FunktionZuArt(t->Art);
    const TWurzel* u = t->Sohn;
    if (IstVariable(Kern(u), variable_)) {
        s.Regel = f.Regel;
        for (char c : f.FormelAnVariable) {
            if (c == '@')
                s.Formel += variable_;
            else
                s.Formel += c;
        }
        return Ergebnis(f.Kettenregel(Kopie(u), Zahl("1")), s);
    }
    s.Regel = "Kettenregel";
    s.Formel = f.Kettenformel;
    TAbleitung du = Abgeleitet("u", "innere Funktion", u, stufe, s);
    return Ergebnis(f.Kettenregel(Kopie(u), std::move(du.Baum)), s);
}

void ZeilenAnfuegen(const TRechenschritt& s, std::size_t stufe, std::vector<std::string>& zeilen) {
    zeilen.push_back(std::string(2 * stufe, ' ') + SchrittZeile(s));
    for (const TRechenschritt& kind : s.Schritte)
        ZeilenAnfuegen(kind, stufe + 1, zeilen);
    if (s.Gekuerzt) zeilen.push_back(std::string(2 * (stufe + 1), ' ') + GekuerztHinweis);
}

} // namespace

std::optional<TRechenweg> RechenwegBilden(std::string text, const std::string& variable) {
    // The command's own road first: its errors come where the command's come. The
    // steps follow under the same guard and stay within a fixed amount of work for a
    // derivative of that size.
    const TBefehlsschutz schutz(text, "die Ableitung");
    std::optional<TBefehlsterme> terme = BefehlsTermeBilden(text, variable, TBefehlsweg::Ableiten);
    if (!terme || terme->Ableitungen.empty()) return std::nullopt;
    const TWurzel* term = terme->Term.get();
    return stapel::FuerTerm(term, [&]() -> std::optional<TRechenweg> {
        TRechenweg weg;
        weg.Variable = variable;
        TermZeiger& ableitung = terme->Ableitungen.front();
        weg.Ableitung = TermAlsText(ableitung.get());
        const std::size_t stufen =
            std::clamp(Arbeitsgrenze / Knotenzahl(ableitung.get()), WenigsteStufen, MeisteStufen);
        ableitung.reset();
        // A step's result costs about what the command's road cost, so a large
        // derivation is cut short while it can still end.
        const knotengrenze::Stand& stand = knotengrenze::stand;
        TBau(variable, stufen, stand.arbeitGenannt - stand.arbeit).Schritt(term, 0, weg.Anfang);
        return weg;
    });
}

std::string SchrittZeile(const TRechenschritt& schritt) {
    return schritt.Regel + ": (" + schritt.Term + ")' = " + schritt.Ergebnis;
}

std::vector<std::string> SchrittZeilen(const TRechenschritt& anfang) {
    std::vector<std::string> zeilen;
    ZeilenAnfuegen(anfang, 0, zeilen);
    return zeilen;
}
