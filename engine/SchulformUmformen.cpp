// The school form's rewrites beyond numbers and powers: functions of numbers, e^ln
// and ln(e^…), powers of one base merged, and the polynomial algebra's forms; and the
// tree the typeset writers set (SchulformSetzen).
#include "Funktionen.h"
#include "Knotengrenze.h"
#include "SchulformAlgebra.h"
#include "SchulformSchule.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace schulform {

// sin(0), tan(0) and ln(1) are 0, cos(0) is 1, ln(e^u) is u (defined for every u,
// where ln(e^u) was too: nothing of the domain is lost).
std::optional<TSumme> TSchule::Funktionswert(char art, const TSumme& innen) {
    const std::optional<TBruch> zahl = AlsZahl(innen);
    if (zahl && zahl->z == 0 && art != 'L') return Zahl({art == 'C' ? 1 : 0, 1});
    if (zahl && *zahl == TBruch{1, 1} && art == 'L') return Zahl({0, 1});
    if (art != 'L' || innen.size() != 1 || !(innen[0].Zahl == TBruch{1, 1}) ||
        innen[0].Faktoren.size() != 1)
        return std::nullopt;
    const TFaktor& f = innen[0].Faktoren[0];
    if (f.Basis->Art == 'K' && f.Basis->Wert == "e") return Zahl(f.Exponent);
    if (f.Basis->Art == '^' && f.Exponent == TBruch{1, 1} && f.Basis->Sohn->Art == 'K' &&
        f.Basis->Sohn->Wert == "e")
        return Zerlegen(f.Basis->Sohn->Bruder);
    return std::nullopt;
}

// e^(c*ln(u)+v) is u^c*e^v: defined wherever e^(c*ln(u)) was (u > 0), and beyond.
std::optional<TSumme> TSchule::ExpLn(TSumme& exponent) {
    std::vector<TSumme> potenzen;
    TSumme rest;
    for (TGlied& g : exponent) {
        if (g.Faktoren.size() == 1 && g.Faktoren[0].Exponent == TBruch{1, 1} &&
            g.Faktoren[0].Basis->Art == 'L') {
            TSumme u = Zerlegen(g.Faktoren[0].Basis->Sohn);
            potenzen.push_back(RationalePotenz(std::move(u), g.Zahl));
        } else {
            rest.push_back(std::move(g));
        }
    }
    if (potenzen.empty()) {
        exponent = std::move(rest);
        return std::nullopt;
    }
    TSumme s = Zahl({1, 1});
    if (!rest.empty()) {
        const bool variabel = HaengtAb(rest);
        TermZeiger e = Bauen(std::move(rest));
        s = Atom(Knoten('^', TermZeiger(NeuerKnoten('K', "e", nullptr, nullptr)), std::move(e)),
                 variabel);
    }
    for (TSumme& p : potenzen)
        s = Mal(std::move(s), std::move(p));
    return s;
}

// b^u*b^k in one power b^(u+k) for a whole k, as n*x^(n-1): where b^u is defined the
// two agree, and b^(u+k) is undefined at no point where the product was defined.
void TSchule::PotenzenVereinen(TGlied& g) {
    // The factors with a whole exponent by their base's fingerprint, so that a power looks
    // its base up once instead of comparing it with every factor (a product of many
    // powers took quadratic time).
    std::unordered_multimap<std::uint32_t, std::size_t> ganze;
    for (std::size_t i = 0; i < g.Faktoren.size(); ++i)
        if (g.Faktoren[i].Exponent.Ganz() && g.Faktoren[i].Exponent.z != 0)
            ganze.emplace(Abdruck(g.Faktoren[i].Basis.get()), i);
    if (ganze.empty()) return;
    for (std::size_t i = 0; i < g.Faktoren.size(); ++i) {
        TFaktor& p = g.Faktoren[i];
        if (p.Basis->Art != '^' || !(p.Exponent == TBruch{1, 1})) continue;
        // The first in order of those with the same base, as it still stands.
        TFaktor* ganz = nullptr;
        std::size_t erster = g.Faktoren.size();
        const auto [von, bis] = ganze.equal_range(Abdruck(p.Basis->Sohn));
        for (auto it = von; it != bis; ++it) {
            const TFaktor& f = g.Faktoren[it->second];
            if (it->second < erster && f.Exponent.Ganz() && f.Exponent.z != 0 &&
                Gleich(f.Basis.get(), p.Basis->Sohn)) {
                erster = it->second;
                ganz = &g.Faktoren[it->second];
            }
        }
        if (!ganz) continue;
        TSumme hoch = Zerlegen(p.Basis->Sohn->Bruder);
        if (AlsZahl(hoch)) continue;
        hoch.push_back({ganz->Exponent, {}});
        Sammeln(hoch);
        TermZeiger basis(KnotenKopieren(p.Basis->Sohn));
        // The power's new base is what a later power finds it by.
        for (auto [a, b] = ganze.equal_range(Abdruck(p.Basis.get())); a != b; ++a)
            if (a->second == i) {
                ganze.erase(a);
                break;
            }
        p.Basis = Knoten('^', std::move(basis), Bauen(std::move(hoch)));
        ganze.emplace(Abdruck(p.Basis.get()), i);
        ganz->Exponent = {0, 1};
    }
    std::erase_if(g.Faktoren, [](const TFaktor& f) { return f.Exponent.z == 0; });
}

TSumme TSchule::Verteilt(TSumme a) {
    const TGlied& g = a[0];
    if (g.Zahl == TBruch{-1, 1} && g.Faktoren.size() == 1 &&
        g.Faktoren[0].Exponent == TBruch{1, 1} && g.Faktoren[0].Basis->Art == '+') {
        TSumme summe = Zerlegen(g.Faktoren[0].Basis.get());
        for (TGlied& glied : summe)
            glied.Zahl = Minus(glied.Zahl);
        return summe;
    }
    return a;
}

// The shortest of the algebra's forms (SchulformAlgebra.h), when it is shorter than
// the sum as it is: for a sum, or a product with a sum under the fraction bar. Not for
// the parts the algebra takes apart itself, whose forms it finds anyway.
std::optional<TSumme> TSchule::Umgeformt(const TSumme& s) {
    if (inAlgebra_ || s.empty()) return std::nullopt;
    // A product that holds a sum and stands over a denominator.
    const auto& faktoren = s[0].Faktoren;
    const bool bruch = s.size() == 1 &&
                       std::any_of(faktoren.begin(), faktoren.end(),
                                   [](const TFaktor& f) { return f.Basis->Art == '+'; }) &&
                       std::any_of(faktoren.begin(), faktoren.end(),
                                   [](const TFaktor& f) { return f.Exponent.z < 0; });
    // 2*(x+1/x)*(1-1/x^2): a product of sums that hold fractions themselves.
    const bool doppelbruch =
        s.size() == 1 &&
        std::any_of(s[0].Faktoren.begin(), s[0].Faktoren.end(), [](const TFaktor& f) {
            if (f.Basis->Art != '+') return false;
            for (const TWurzel* o = f.Basis->Sohn; o; o = o->Bruder) {
                const TWurzel* k = o->Art == 'N' ? o->Sohn : o;
                if (k->Art == '*')
                    for (k = k->Sohn; k->Bruder;)
                        k = k->Bruder;
                if (k->Art == '/') return true;
            }
            return false;
        });
    if (s.size() < 2 && !bruch && !doppelbruch) return std::nullopt;
    inAlgebra_ = true;
    struct TZurueck {
        bool& b;
        ~TZurueck() { b = false; }
    } zurueck{inAlgebra_};
    return KuerzesteForm(
        s, [this](const TWurzel* t) { return Zerlegen(t); },
        [this](TSumme teil) { return SummeBauen(std::move(teil)); });
}

TermZeiger TSchule::Ganz(const TWurzel* t) {
    TSumme s = Zerlegen(t);
    if (std::optional<TSumme> neu = Umgeformt(s)) s = std::move(*neu);
    return Bauen(std::move(s));
}

} // namespace schulform

namespace {

// A product whose last factor is a fraction as that fraction, the other factors joining
// its numerator: *[2, x/d] is /[*[2, x], d], *[3, 1/d] is /[3, d]. The fraction's record
// becomes the numerator's product, so no node is made.
void ZaehlerVereinen(TWurzel* produkt) {
    TWurzel** letzter = &produkt->Sohn;
    while ((*letzter)->Bruder)
        letzter = &(*letzter)->Bruder;
    TWurzel* bruch = *letzter;
    if (bruch->Art != '/' || letzter == &produkt->Sohn) return;
    TWurzel* zaehler = bruch->Sohn;
    TWurzel* nenner = zaehler->Bruder;
    *letzter = nullptr;
    zaehler->Bruder = nullptr;
    TWurzel** ende = letzter;
    if (zaehler->Art == 'Z' && zaehler->Wert == "1") {
        KnotenFreigeben(zaehler);
    } else if (zaehler->Art == '*') {
        *ende = zaehler->Sohn;
        KnotenFreigeben(zaehler);
    } else {
        *ende = zaehler;
    }
    TWurzel* faktoren = produkt->Sohn;
    if (!faktoren->Bruder) {
        // One factor is left: it is the numerator itself.
        KnotenFreigeben(bruch);
        produkt->Sohn = faktoren;
    } else {
        bruch->Art = '*';
        bruch->Sohn = faktoren;
        produkt->Sohn = bruch;
    }
    produkt->Art = '/';
    produkt->Sohn->Bruder = nenner;
}

} // namespace

void SchulformSetzen(TWurzel* term) {
    std::vector<TWurzel*> offen{term};
    while (!offen.empty()) {
        TWurzel* k = offen.back();
        offen.pop_back();
        Geaendert(k);
        if (k->Art == '*' && k->Sohn && k->Sohn->Bruder) ZaehlerVereinen(k);
        for (TWurzel* o = k->Sohn; o; o = o->Bruder)
            offen.push_back(o);
    }
}
