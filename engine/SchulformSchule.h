// The school form's builder, shared by engine/Schulform.cpp (taking apart, building)
// and engine/SchulformUmformen.cpp (the rewrites beyond numbers and powers).
#pragma once

#include "Schulform.h"
#include "SchulformTeile.h"

#include <algorithm>

#include <optional>
#include <string>

namespace schulform {

// Every piece is held by a handle until it hangs from its parent, so that a node
// which cannot be made (a command's node limit) leaves nothing behind.
template <class... Operanden> inline TermZeiger Knoten(char art, Operanden... operanden) {
    TermZeiger knoten(NeuerOperator(art, nullptr));
    TWurzel** ende = &knoten->Sohn;
    auto anhaengen = [&](TWurzel* operand) {
        *ende = operand;
        ende = &operand->Bruder;
    };
    (anhaengen(operanden.release()), ...);
    return knoten;
}

// Equal bases, told apart by their fingerprints first, which the nodes keep: bases
// nest as deep as the term.
inline bool Gleich(const TWurzel* a, const TWurzel* b) {
    return Abdruck(a) == Abdruck(b) && TermeGleich(a, b);
}

class TSchule {
  public:
    explicit TSchule(const std::string& variable) : variable_(variable) {}

    TSumme Zerlegen(const TWurzel* t);
    TermZeiger Bauen(TSumme s, const std::optional<TPolynom>* polynom = nullptr);
    std::optional<TFaktorTeilung> Teilen(const TWurzel* t);
    // The school form of the whole term, with the polynomial algebra's forms; once
    // for the term, since the algebra takes the sums in it apart itself.
    TermZeiger Ganz(const TWurzel* t);

  private:
    bool IstVariable(const TWurzel* t) const { return IstBlatt(t) && t->Wert == variable_; }
    static bool HaengtAb(const TSumme& s) {
        return std::any_of(s.begin(), s.end(), [](const TGlied& g) {
            return std::any_of(g.Faktoren.begin(), g.Faktoren.end(),
                               [](const TFaktor& f) { return f.Variabel; });
        });
    }

    static TSumme Atom(TermZeiger basis, bool variabel, TBruch exponent = {1, 1}) {
        TSumme s(1);
        s[0].Faktoren.push_back({std::move(basis), exponent, variabel});
        return s;
    }
    static TSumme Zahl(TBruch b) {
        TSumme s;
        if (b.z != 0) s.push_back({b, {}});
        return s;
    }
    static std::optional<TBruch> AlsZahl(const TSumme& s) {
        if (s.empty()) return TBruch{0, 1};
        if (s.size() == 1 && s[0].Faktoren.empty()) return s[0].Zahl;
        return std::nullopt;
    }

    void Sammeln(TSumme& s);
    TSumme Einzeln(TSumme s);
    TSumme Mal(TSumme a, TSumme b);
    TSumme Verteilt(TSumme a);
    TSumme Produkt(const TWurzel* t);
    TSumme Kehrwert(TSumme s);
    TSumme Potenz(const TWurzel* t);
    TSumme RationalePotenz(TSumme basis, TBruch r);
    std::optional<TSumme> Funktionswert(char art, const TSumme& innen);
    std::optional<TSumme> ExpLn(TSumme& exponent);
    void PotenzenVereinen(TGlied& g);

    int Rang(const TFaktor& f) const;
    std::optional<TBruch> Grad(const TGlied& g) const;
    void Ordnen(TSumme& s) const;
    void ZahlKuerzen(TGlied& g) const;
    TermZeiger GliedBauen(TGlied g) const;
    TermZeiger Hochgestellt(TFaktor f, TBruch exponent) const;
    TermZeiger SummeBauen(TSumme s) const;
    std::optional<TPolynom> AlsPolynom(const TSumme& s);
    TPolynomVon PolynomVon(const TSumme& s);
    std::optional<TSumme> Ausmultipliziert(const TSumme& s,
                                           const std::optional<TPolynom>* polynom = nullptr);
    std::optional<TSumme> Umgeformt(const TSumme& s);

    bool inAlgebra_ = false;

    const std::string& variable_;
};

} // namespace schulform
