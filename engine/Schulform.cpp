// The school form. The term is taken apart into a sum of products, each a fraction of
// whole numbers times powers of bases with fractional exponents, and built again by
// these rules:
//
//  1. Numbers: exact arithmetic on fractions of 64-bit whole numbers, so 2^(-1) is 1/2,
//     -1+1/2 is -1/2, 9*x^2*3^(-2) is x^2. Whole numbers beyond 64 bits stay as they are.
//  2. Powers: factors of one base are merged by adding exponents; a negative exponent
//     puts the factor under the fraction bar (x^(-2) is 1/x^2, x^(-1/2) is 1/x^(1/2)),
//     so double fractions become single ones: (1/x)/ln(x) is 1/(x*ln(x)).
//  3. Products: the number first, then constants, powers of the variable, sums,
//     exponentials, functions, each group in the order met; no factor 1, no *(-1).
//  4. Sums: equal products collected; the polynomial summands by falling degree in
//     their places, a lone number last; a leading negative summand moved behind the
//     first positive one.
//  5. A sum that is a polynomial in the variable is multiplied out and collected when
//     that makes its text shorter; of two forms equally long the one as given stays.
//  6. A whole number common to the number before a fraction and to every summand of a
//     sum under its bar cancels: 6*x/(4*x^2+2) is 3*x/(2*x^2+1).
//  7. Typeset (SchulformSetzen), the factors before a fraction join its numerator:
//     2*x/(x^2+1) is set as 2x over x^2+1, not as 2 · x/(x^2+1).
//
// Only rewrites that keep the value wherever the term is defined: (x^2)^(1/2) stays,
// since it is not x for negative x.
#include "Schulform.h"

#include "Ausgabe.h"
#include "Funktionen.h"
#include "Knotengrenze.h"
#include "SchulformSchule.h"
#include "SchulformZahlen.h"
#include "Stapel.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace schulform {

TermZeiger Zahlblatt(std::int64_t z) {
    return TermZeiger(NeueZahl(std::to_string(z)));
}

// An operator over the trees, which now hang from it; one tree stands alone.
TermZeiger Kette(char art, std::vector<TermZeiger>& teile) {
    if (teile.size() == 1) return std::move(teile.front());
    TermZeiger knoten(NeuerOperator(art, nullptr));
    TWurzel** ende = &knoten->Sohn;
    for (TermZeiger& t : teile) {
        *ende = t.release();
        ende = &(*ende)->Bruder;
    }
    return knoten;
}

TermZeiger BruchBaum(TBruch b) {
    TermZeiger betrag = Zahlblatt(std::llabs(b.z));
    if (!b.Ganz()) betrag = Knoten('/', std::move(betrag), Zahlblatt(b.n));
    return b.z < 0 ? Knoten('N', std::move(betrag)) : std::move(betrag);
}

// The same factors with the same exponents, in any order.
bool GleicheFaktoren(const TGlied& a, const TGlied& b) {
    if (a.Faktoren.size() != b.Faktoren.size()) return false;
    std::vector<bool> vergeben(b.Faktoren.size(), false);
    for (const TFaktor& f : a.Faktoren) {
        bool gefunden = false;
        for (std::size_t i = 0; i < b.Faktoren.size() && !gefunden; ++i) {
            knotengrenze::Arbeit(kosten::Faktor);
            if (vergeben[i] || !(b.Faktoren[i].Exponent == f.Exponent) ||
                !Gleich(b.Faktoren[i].Basis.get(), f.Basis.get()))
                continue;
            vergeben[i] = gefunden = true;
        }
        if (!gefunden) return false;
    }
    return true;
}

// The same for products with the same factors, whatever their order.
std::uint64_t Schluessel(const TGlied& g) {
    std::uint64_t schluessel = 0;
    for (const TFaktor& f : g.Faktoren) {
        std::uint64_t h = Abdruck(f.Basis.get());
        h = (h ^ static_cast<std::uint64_t>(f.Exponent.z)) * 0x9e3779b97f4a7c15u;
        h = (h ^ static_cast<std::uint64_t>(f.Exponent.n)) * 0xff51afd7ed558ccdu;
        schluessel += h ^ (h >> 29);
    }
    return schluessel;
}

// Adds the numbers of products with equal factors; products with the number 0 go.
void TSchule::Sammeln(TSumme& s) {
    // Products are looked up by a key that equal products share: a sum of many
    // summands is collected in one pass.
    TSumme neu;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> stellen;
    for (TGlied& g : s) {
        knotengrenze::Arbeit(kosten::Glied);
        std::vector<std::size_t>& kandidaten = stellen[Schluessel(g)];
        auto gleich = std::find_if(kandidaten.begin(), kandidaten.end(),
                                   [&](std::size_t i) { return GleicheFaktoren(neu[i], g); });
        if (gleich == kandidaten.end()) {
            kandidaten.push_back(neu.size());
            neu.push_back(std::move(g));
        } else {
            neu[*gleich].Zahl = neu[*gleich].Zahl + g.Zahl;
        }
    }
    std::erase_if(neu, [](const TGlied& g) { return g.Zahl.z == 0; });
    s = std::move(neu);
}

// A sum of several products as one factor, unless multiplying it out leaves a single
// product or nothing: 1*x-(x+1)*1 is -1.
TSumme TSchule::Einzeln(TSumme s) {
    if (s.size() < 2) return s;
    TPolynomVon polynom = PolynomVon(s);
    std::optional<TSumme> aus = Ausmultipliziert(s, polynom.get());
    if (aus && aus->size() < 2) return std::move(*aus);
    const bool variabel = HaengtAb(s);
    TSumme atom = Atom(Bauen(std::move(s), polynom.get()), variabel);
    atom[0].Faktoren[0].Polynom = std::move(polynom);
    return atom;
}

// A sum of several products stays one factor: nothing is multiplied out here, but a
// sign in front of a sum goes into it: -(sin(x)+x*cos(x)) is -sin(x)-x*cos(x).
TSumme TSchule::Mal(TSumme a, TSumme b) {
    if (a.empty() || b.empty()) return {};
    a = Einzeln(std::move(a));
    b = Einzeln(std::move(b));
    if (a.empty() || b.empty()) return {};
    TGlied& g = a[0];
    g.Zahl = g.Zahl * b[0].Zahl;
    // a's factors are merged already; b's join them one by one.
    for (TFaktor& f : b[0].Faktoren) {
        knotengrenze::Arbeit(kosten::Faktor * static_cast<std::ptrdiff_t>(g.Faktoren.size() + 1));
        auto gleich = std::find_if(g.Faktoren.begin(), g.Faktoren.end(), [&](const TFaktor& n) {
            return Gleich(n.Basis.get(), f.Basis.get());
        });
        if (gleich == g.Faktoren.end())
            g.Faktoren.push_back(std::move(f));
        else
            gleich->Exponent = gleich->Exponent + f.Exponent;
    }
    std::erase_if(g.Faktoren, [](const TFaktor& f) { return f.Exponent.z == 0; });
    PotenzenVereinen(g);
    return Verteilt(std::move(a));
}

// The factors of a product merged as they come, each looked up by its base's
// fingerprint, so that a product of many factors is taken apart in one pass.
TSumme TSchule::Produkt(const TWurzel* t) {
    TSumme s = Zahl({1, 1});
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> stellen;
    // A factor 0 makes the product 0, but only once every factor has been taken apart:
    // one that is undefined, such as 0^(-2), leaves the term as it is.
    bool null = false;
    for (const TWurzel* o = t->Sohn; o; o = o->Bruder) {
        knotengrenze::Arbeit(kosten::Glied);
        TSumme f = Einzeln(Zerlegen(o));
        if (null || f.empty()) {
            null = true;
            continue;
        }
        TGlied& g = s[0];
        g.Zahl = g.Zahl * f[0].Zahl;
        for (TFaktor& neu : f[0].Faktoren) {
            std::vector<std::size_t>& kandidaten = stellen[Abdruck(neu.Basis.get())];
            auto gleich = std::find_if(kandidaten.begin(), kandidaten.end(), [&](std::size_t i) {
                return TermeGleich(g.Faktoren[i].Basis.get(), neu.Basis.get());
            });
            if (gleich == kandidaten.end()) {
                kandidaten.push_back(g.Faktoren.size());
                g.Faktoren.push_back(std::move(neu));
            } else {
                g.Faktoren[*gleich].Exponent = g.Faktoren[*gleich].Exponent + neu.Exponent;
            }
        }
    }
    if (null) return {};
    std::erase_if(s[0].Faktoren, [](const TFaktor& f) { return f.Exponent.z == 0; });
    PotenzenVereinen(s[0]);
    return Verteilt(std::move(s));
}

TSumme TSchule::Kehrwert(TSumme s) {
    s = Einzeln(std::move(s));
    if (s.empty()) throw TUeberlauf{};
    if (s.size() > 1) {
        const bool variabel = HaengtAb(s);
        return Atom(Bauen(std::move(s)), variabel, {-1, 1});
    }
    TGlied& g = s[0];
    g.Zahl = Bruch(g.Zahl.n, g.Zahl.z);
    for (TFaktor& f : g.Faktoren)
        f.Exponent = Minus(f.Exponent);
    return s;
}

TSumme TSchule::Zerlegen(const TWurzel* t) {
    knotengrenze::Arbeit(kosten::Zerlegen);
    switch (t->Art) {
    case 'Z':
        if (auto wert = Zahlbruch(t->Wert)) return Zahl(*wert);
        return Atom(TermZeiger(KnotenKopieren(t)), IstVariable(t));
    case 'K': return Atom(TermZeiger(KnotenKopieren(t)), IstVariable(t));
    case 'N': {
        TSumme s = Zerlegen(t->Sohn);
        for (TGlied& g : s)
            g.Zahl = Minus(g.Zahl);
        return s;
    }
    case '+': {
        TSumme s;
        for (const TWurzel* o = t->Sohn; o; o = o->Bruder)
            for (TGlied& g : Zerlegen(o))
                s.push_back(std::move(g));
        Sammeln(s);
        return s;
    }
    case '*': return Produkt(t);
    case '/': return Mal(Zerlegen(t->Sohn), Kehrwert(Zerlegen(t->Sohn->Bruder)));
    case '^': return Potenz(t);
    default: {
        TSumme innen = Zerlegen(t->Sohn);
        if (std::optional<TSumme> wert = Funktionswert(t->Art, innen)) return std::move(*wert);
        const bool variabel = HaengtAb(innen);
        TermZeiger argument = Bauen(std::move(innen));
        return Atom(Knoten(t->Art, std::move(argument)), variabel);
    }
    }
}

TSumme TSchule::Potenz(const TWurzel* t) {
    TSumme basis = Zerlegen(t->Sohn);
    TSumme exponent = Zerlegen(t->Sohn->Bruder);
    if (std::optional<TBruch> r = AlsZahl(exponent)) return RationalePotenz(std::move(basis), *r);
    if (t->Sohn->Art == 'K' && t->Sohn->Wert == "e")
        if (std::optional<TSumme> s = ExpLn(exponent)) return std::move(*s);
    const bool variabel = HaengtAb(basis) || HaengtAb(exponent);
    TermZeiger b = Bauen(std::move(basis));
    TermZeiger e = Bauen(std::move(exponent));
    return Atom(Knoten('^', std::move(b), std::move(e)), variabel);
}

// b^r for a fraction r. A whole r is taken into the base's number and exponents;
// a fractional one only where that keeps the value: into a single factor x^e whose
// exponent is 1 or a fraction itself (x^e is undefined below 0 then), or into a
// positive whole number.
TSumme TSchule::RationalePotenz(TSumme basis, TBruch r) {
    if (r.z == 0) return Zahl({1, 1});
    if (basis.size() == 1) {
        TGlied& g = basis[0];
        std::optional<TBruch> zahl;
        if (r.Ganz()) {
            try {
                zahl = Hoch(g.Zahl, r.z);
            } catch (const TUeberlauf&) {
                // 10^30 stays a power
            }
        }
        if (zahl) {
            TGlied neu{*zahl, {}};
            for (TFaktor& f : g.Faktoren)
                neu.Faktoren.push_back(
                    {std::move(f.Basis), f.Exponent * r, f.Variabel, std::move(f.Polynom)});
            TSumme s;
            s.push_back(std::move(neu));
            return s;
        } else if (!r.Ganz() && g.Zahl == TBruch{1, 1} && g.Faktoren.size() == 1 &&
                   (g.Faktoren[0].Exponent == TBruch{1, 1} || !g.Faktoren[0].Exponent.Ganz())) {
            g.Faktoren[0].Exponent = g.Faktoren[0].Exponent * r;
            return basis;
        } else if (!r.Ganz() && g.Faktoren.empty() && g.Zahl.Ganz() && g.Zahl.z > 1) {
            return Atom(TermZeiger(NeueZahl(std::to_string(g.Zahl.z))), false, r);
        }
    }
    if (basis.empty()) {
        if (Kleiner({0, 1}, r)) return {};
        throw TUeberlauf{};
    }
    const bool variabel = HaengtAb(basis);
    TPolynomVon polynom;
    if (basis.size() > 1 && r.Ganz() && r.z > 0) polynom = PolynomVon(basis);
    TSumme atom = Atom(Bauen(std::move(basis), polynom.get()), variabel, r);
    atom[0].Faktoren[0].Polynom = std::move(polynom);
    return atom;
}

// Constant symbols, powers of the variable, exponentials, functions, sums, and
// constants such as ln(3) last, as in 3^x*ln(3).
int TSchule::Rang(const TFaktor& f) const {
    const TWurzel* b = f.Basis.get();
    if (!f.Variabel) return b->Art == 'Z' ? 0 : b->Art == 'K' ? 1 : 8;
    if (IstVariable(b)) return 3;
    switch (b->Art) {
    case '^': return 4;
    default: return IstFunktion(b->Art) ? 5 : 6;
    }
}

// The degree of a product of constants and a power of the variable; nothing for any
// other product.
std::optional<TBruch> TSchule::Grad(const TGlied& g) const {
    TBruch grad{0, 1};
    for (const TFaktor& f : g.Faktoren) {
        if (!f.Variabel) continue;
        if (!IstVariable(f.Basis.get())) return std::nullopt;
        grad = f.Exponent;
    }
    return grad;
}

void TSchule::Ordnen(TSumme& s) const {
    std::vector<std::size_t> stellen;
    std::vector<std::pair<TBruch, std::size_t>> grade;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::optional<TBruch> g = Grad(s[i])) {
            stellen.push_back(i);
            grade.push_back({*g, i});
        }
    std::stable_sort(grade.begin(), grade.end(),
                     [](const auto& a, const auto& b) { return Kleiner(b.first, a.first); });
    TSumme neu(s.size());
    std::vector<bool> belegt(s.size(), false);
    for (std::size_t k = 0; k < stellen.size(); ++k) {
        neu[stellen[k]] = std::move(s[grade[k].second]);
        belegt[stellen[k]] = true;
    }
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!belegt[i]) neu[i] = std::move(s[i]);
    s = std::move(neu);
    // ln(x)+1: a number goes behind what depends on the variable.
    std::stable_partition(s.begin(), s.end(), [](const TGlied& g) { return !g.Faktoren.empty(); });
    if (!s.empty() && s[0].Zahl.z < 0) {
        auto positiv =
            std::find_if(s.begin(), s.end(), [](const TGlied& g) { return g.Zahl.z > 0; });
        if (positiv != s.end()) std::rotate(s.begin(), positiv, positiv + 1);
    }
}

// A power of a power with a whole exponent in one: (e^x)^2 is e^(2*x).
TermZeiger TSchule::Hochgestellt(TFaktor f, TBruch exponent) const {
    const TWurzel* alt = f.Basis.get();
    if (alt->Art == '^' && exponent.Ganz() && !(exponent == TBruch{1, 1})) {
        TSchule schule(variable_);
        TSumme hoch = schule.Mal(Zahl(exponent), schule.Zerlegen(alt->Sohn->Bruder));
        TermZeiger basis(KnotenKopieren(alt->Sohn));
        TermZeiger e = schule.Bauen(std::move(hoch));
        return Knoten('^', std::move(basis), std::move(e));
    }
    if (exponent == TBruch{1, 1}) return std::move(f.Basis);
    return Knoten('^', std::move(f.Basis), BruchBaum(exponent));
}

namespace {

// The whole number that leads a summand of a built sum: the 3 of 3, 3*x^2 and -3*x;
// nullptr where none leads or it is beyond 64 bits.
TWurzel* Vorzahl(TWurzel* t, std::int64_t& wert) {
    if (t->Art == 'N') t = t->Sohn;
    if (t->Art == '*') t = t->Sohn;
    if (t->Art != 'Z') return nullptr;
    const std::string_view text = t->Wert.Text();
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size() || wert <= 0) return nullptr;
    return t;
}

// (d*s)^k with its whole d put into the number before it: divides each summand's
// leading number of the built sum by d, where every summand has one that d divides.
bool SummeTeilen(TWurzel* summe, std::int64_t d) {
    std::vector<TWurzel*> zahlen;
    for (TWurzel* o = summe->Sohn; o; o = o->Bruder) {
        std::int64_t wert = 0;
        TWurzel* zahl = Vorzahl(o, wert);
        if (!zahl || wert % d != 0) return false;
        zahlen.push_back(zahl);
    }
    for (TWurzel* zahl : zahlen) {
        std::int64_t wert = 0;
        Vorzahl(zahl, wert);
        zahl->Wert = std::to_string(wert / d);
        Geaendert(zahl);
    }
    // A factor 1 left in front of a product goes. Every node between a changed number
    // and the summand loses its kept fingerprint.
    for (TWurzel* o = summe->Sohn; o; o = o->Bruder) {
        TWurzel* p = o->Art == 'N' ? o->Sohn : o;
        if (p->Art == '*' && p->Sohn->Art == 'Z' && p->Sohn->Wert == "1") {
            TermZeiger eins(p->Sohn);
            p->Sohn = eins->Bruder;
            eins->Bruder = nullptr;
        }
        Geaendert(p);
        Geaendert(o);
    }
    Geaendert(summe);
    return true;
}

// The greatest d that divides every leading number of the built sum and whose k-th
// power divides z; 1 where there is none.
std::int64_t GemeinsamerTeiler(const TWurzel* summe, std::int64_t z, std::int64_t k) {
    std::int64_t g = std::llabs(z);
    for (const TWurzel* o = summe->Sohn; o && g > 1; o = o->Bruder) {
        std::int64_t wert = 0;
        if (!Vorzahl(const_cast<TWurzel*>(o), wert)) return 1;
        g = std::gcd(g, wert);
    }
    for (std::int64_t d = g; d > 1; --d) {
        if (g % d != 0) continue;
        std::int64_t potenz = 1;
        bool passt = true;
        for (std::int64_t i = 0; i < k && passt; ++i) {
            passt = potenz <= std::llabs(z) / d;
            potenz *= d;
        }
        if (passt && z % potenz == 0) return d;
        if (g - d > 64) break;
    }
    return 1;
}

} // namespace

// 6*x/(4*x^2+2) as 3*x/(2*x^2+1): a whole number common to the number before the
// fraction and every summand of a sum under the bar cancels, as a textbook cancels it.
void TSchule::ZahlKuerzen(TGlied& g) const {
    for (TFaktor& f : g.Faktoren) {
        if (std::llabs(g.Zahl.z) <= 1) return;
        if (f.Basis->Art != '+' || f.Exponent.z >= 0 || f.Exponent.n != 1) continue;
        const std::int64_t k = -f.Exponent.z;
        const std::int64_t d = GemeinsamerTeiler(f.Basis.get(), g.Zahl.z, k);
        if (d <= 1 || !SummeTeilen(f.Basis.get(), d)) continue;
        std::int64_t potenz = 1;
        for (std::int64_t i = 0; i < k; ++i)
            potenz *= d;
        g.Zahl.z /= potenz;
        f.Polynom = {};
    }
}

// The number first, then the factors by rank, those with a negative exponent and the
// number's denominator under the fraction bar; a negative number as a negation. The
// factors' bases go into the new tree.
TermZeiger TSchule::GliedBauen(TGlied g) const {
    knotengrenze::Arbeit(kosten::Glied +
                         kosten::Faktor * static_cast<std::ptrdiff_t>(g.Faktoren.size()));
    ZahlKuerzen(g);
    std::vector<std::pair<int, std::size_t>> rang;
    for (std::size_t i = 0; i < g.Faktoren.size(); ++i)
        rang.push_back({Rang(g.Faktoren[i]), i});
    std::stable_sort(rang.begin(), rang.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TermZeiger> oben, unten;
    for (auto [r, i] : rang) {
        TFaktor& f = g.Faktoren[i];
        const TBruch exponent = f.Exponent;
        if (exponent.z > 0)
            oben.push_back(Hochgestellt(std::move(f), exponent));
        else
            unten.push_back(Hochgestellt(std::move(f), Minus(exponent)));
    }
    const std::int64_t z = std::llabs(g.Zahl.z);
    if (z != 1 || oben.empty()) oben.insert(oben.begin(), Zahlblatt(z));
    if (g.Zahl.n != 1) unten.insert(unten.begin(), Zahlblatt(g.Zahl.n));
    // 2*x/(x^2+1) as a textbook writes it: the fraction bar under the last factor,
    // which has the same value and needs no parentheses.
    if (!unten.empty()) oben.back() = Knoten('/', std::move(oben.back()), Kette('*', unten));
    TermZeiger term = Kette('*', oben);
    if (g.Zahl.z < 0) term = Knoten('N', std::move(term));
    return term;
}

TermZeiger TSchule::SummeBauen(TSumme s) const {
    knotengrenze::Arbeit(kosten::Bauen + kosten::Glied * static_cast<std::ptrdiff_t>(s.size()));
    if (s.empty()) return TermZeiger(NeueZahl("0"));
    Ordnen(s);
    std::vector<TermZeiger> summanden;
    for (TGlied& g : s)
        summanden.push_back(GliedBauen(std::move(g)));
    return Kette('+', summanden);
}

std::optional<TPolynom> TSchule::AlsPolynom(const TSumme& s) {
    TPolynom p;
    for (const TGlied& g : s) {
        TPolynom glied{{0, g.Zahl}};
        for (const TFaktor& f : g.Faktoren) {
            knotengrenze::Arbeit(kosten::Faktor);
            if (!f.Exponent.Ganz() || f.Exponent.z < 0 || f.Exponent.z > HoechsterGrad)
                return std::nullopt;
            TPolynom faktor;
            if (IstVariable(f.Basis.get())) {
                faktor[f.Exponent.z] = {1, 1};
            } else if (f.Basis->Art == '+') {
                std::optional<TPolynom> basis =
                    f.Polynom ? *f.Polynom : AlsPolynom(Zerlegen(f.Basis.get()));
                if (!basis) return std::nullopt;
                faktor = {{0, {1, 1}}};
                for (std::int64_t i = 0; i < f.Exponent.z; ++i)
                    faktor = PolynomMal(faktor, *basis);
            } else {
                return std::nullopt;
            }
            glied = PolynomMal(glied, faktor);
        }
        for (auto [grad, zahl] : glied) {
            TBruch& k = p[grad];
            k = k + zahl;
        }
    }
    return p;
}

TPolynomVon TSchule::PolynomVon(const TSumme& s) {
    std::optional<TPolynom> p;
    try {
        p = AlsPolynom(s);
    } catch (const TUeberlauf&) {
        p.reset();
    }
    return std::make_shared<const std::optional<TPolynom>>(std::move(p));
}

// The sum multiplied out, when it is a polynomial in the variable and any of its
// products holds a sum; nothing otherwise. `polynom`, when given, is the sum's
// polynomial taken before.
std::optional<TSumme> TSchule::Ausmultipliziert(const TSumme& s,
                                                const std::optional<TPolynom>* polynom) {
    const bool mitSumme = std::any_of(s.begin(), s.end(), [](const TGlied& g) {
        return std::any_of(g.Faktoren.begin(), g.Faktoren.end(),
                           [](const TFaktor& f) { return f.Basis->Art == '+'; });
    });
    if (!mitSumme) return std::nullopt;
    std::optional<TPolynom> p;
    if (polynom) {
        p = *polynom;
    } else {
        try {
            p = AlsPolynom(s);
        } catch (const TUeberlauf&) {
            return std::nullopt;
        }
    }
    if (!p) return std::nullopt;
    TSumme neu;
    for (auto it = p->rbegin(); it != p->rend(); ++it) {
        if (it->second.z == 0) continue;
        TGlied g{it->second, {}};
        if (it->first > 0)
            g.Faktoren.push_back(
                {TermZeiger(NeuerKnoten('K', variable_, nullptr, nullptr)), {it->first, 1}, true});
        neu.push_back(std::move(g));
    }
    return neu;
}

// Built from the parts themselves; a sum that is a polynomial is built multiplied out
// as well, and the shorter text wins.
TermZeiger TSchule::Bauen(TSumme s, const std::optional<TPolynom>* polynom) {
    if (s.size() < 2) return SummeBauen(std::move(s));
    std::optional<TSumme> aus = Ausmultipliziert(s, polynom);
    TermZeiger wie = SummeBauen(std::move(s));
    if (!aus) return wie;
    std::string text = TermAlsText(wie.get());
    knotengrenze::Arbeit(static_cast<std::ptrdiff_t>(text.size()));
    if (text.size() > LaengsteSumme) return wie;
    TermZeiger ausmultipliziert = SummeBauen(std::move(*aus));
    if (TermAlsText(ausmultipliziert.get()).size() < text.size()) return ausmultipliziert;
    return wie;
}

std::optional<TFaktorTeilung> TSchule::Teilen(const TWurzel* t) {
    TSumme s = Zerlegen(t);
    if (s.size() != 1) return std::nullopt;
    TGlied konstant{s[0].Zahl, {}}, rest{{1, 1}, {}};
    for (TFaktor& f : s[0].Faktoren)
        (f.Variabel ? rest : konstant).Faktoren.push_back(std::move(f));
    if (rest.Faktoren.empty() || (konstant.Zahl == TBruch{1, 1} && konstant.Faktoren.empty()))
        return std::nullopt;
    return TFaktorTeilung{GliedBauen(std::move(konstant)), GliedBauen(std::move(rest))};
}

// A product of one factor is that factor. The simplifier's cancelling can leave one in
// a denominator, and a term handed back unchanged would carry it into the school form.
void EinzelprodukteAufloesen(TWurzel* term) {
    std::vector<TWurzel*> offen{term};
    while (!offen.empty()) {
        TWurzel* k = offen.back();
        offen.pop_back();
        Geaendert(k);
        while (k->Art == '*' && k->Sohn && !k->Sohn->Bruder)
            SohnHochziehen(k);
        for (TWurzel* o = k->Sohn; o; o = o->Bruder)
            offen.push_back(o);
    }
}

} // namespace schulform

using namespace schulform;

TermZeiger Schulform(const TWurzel* term, const std::string& variable) {
    return stapel::FuerTerm(term, [&] {
        TermZeiger schulform;
        try {
            TSchule schule(variable);
            schulform = schule.Ganz(term);
        } catch (const TUeberlauf&) {
            schulform = TermZeiger(KnotenKopieren(term));
        }
        EinzelprodukteAufloesen(schulform.get());
        return schulform;
    });
}

std::string SchulformText(const TWurzel* term, const std::string& variable) {
    return TermAlsText(Schulform(term, variable).get());
}

std::optional<TFaktorTeilung> KonstanterFaktor(const TWurzel* term, const std::string& variable) {
    return stapel::FuerTerm(term, [&]() -> std::optional<TFaktorTeilung> {
        try {
            return TSchule(variable).Teilen(term);
        } catch (const TUeberlauf&) {
            return std::nullopt;
        }
    });
}
