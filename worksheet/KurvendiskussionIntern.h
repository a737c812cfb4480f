// What the analysis and its writers share. Internal to worksheet/Kurvendiskussion*.
#pragma once

#include "Kurvendiskussion.h"

#include "Polynombruch.h"
#include "Term.h"
#include "Wert.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kurvendiskussion {

// A number as the write-up shows an approximate one: `stellen` decimals, a point.
std::string Dezimal(double wert, int stellen);

// The names of the kinds, "Hochpunkt", and their letters, "H".
const char* ArtName(TPunktArt art);

// A point's name as text: "H_2" as "H₂", "S_y" as "Sy".
std::string NameText(const std::string& name);

// A point of x the analysis speaks of: a solution of the solver, or a gap.
struct TStelle {
    double x = 0;
    std::string Text, Latex;
    bool Exakt = true;
    std::optional<TExakt> Zahl;
    int Vielfachheit = 1;
};

inline bool GleicheStelle(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(a));
}

// The text read as a term; nothing when the reader rejects it.
TermZeiger Gelesen(std::string text);
// "]a; b[", "[a; b]".
std::string Intervall(const std::string& von, bool vonDrin, const std::string& bis, bool bisDrin);

// The analysis of one term, step by step into `k`: the command's f, f ' and f '' and the
// term as read, all only read; the third derivative is its own.
class TAnalyse {
  public:
    TAnalyse(const TWurzel* f, const TWurzel* f1, const TWurzel* f2, const TWurzel* gelesen,
             const std::string& x, const TKurvenWunsch& wunsch, TKurvendiskussion& k);

    void Alles();

  private:
    const TWurzel* f_[4];
    TermZeiger f3_;
    const TWurzel* g_;
    std::string x_;
    TKurvenWunsch wunsch_;
    TKurvendiskussion& k_;
    TWertProgramm p0_, p1_, pg_;
    std::optional<TPolynomBruch> pb_[4];
    TLoesenWunsch loesenWunsch_;
    std::vector<TKurvenZeile> ableitungen_;
    // The domain: its boundary points by x, whether f is defined at each, and whether it
    // is on the intervals before, between and after them.
    std::vector<TStelle> grenzen_;
    std::vector<char> punktDefiniert_, stueckDefiniert_;
    std::vector<TStelle> wendeStellen_;

    std::vector<TKurvenZeile>& Abschnitt(std::string titel) {
        k_.Abschnitte.push_back({std::move(titel), {}});
        return k_.Abschnitte.back().Zeilen;
    }
    static void Zeile(std::vector<TKurvenZeile>& z, std::string text, std::string latex = {}) {
        z.push_back({std::move(text), std::move(latex)});
    }

    double Wert(int stufe, double x) const {
        if (stufe == 3) return static_cast<double>(Werte(p1_, x, {}).f2);
        const TWerte w = Werte(p0_, x, {});
        return stufe == 0 ? w.f : stufe == 1 ? w.f1 : w.f2;
    }
    bool Definiert(double x) const { return std::isfinite(Werte(pg_, x, {}).f); }

    void Schreiben(const TWurzel* t, std::string& text, std::string& latex) const;

    // f^(stufe) at the point: exact where it can be, else "≈".
    TKoordinate WertAn(int stufe, const TStelle& s);

    // The value of f'' or f''' that decides a point's kind; only its sign matters, so
    // a long exact term is shown by its digits.
    TKoordinate Pruefwert(int stufe, const TStelle& s);

    // The sign of f^(stufe) at the point, exact for a fraction of polynomials at a
    // number of ℚ(√d), else by its value.
    int Vorzeichen(int stufe, const TStelle& s) const;
    // The sign of f^(stufe) just left (-1) or right (1) of the point.
    int Seite(int stufe, double x, int seite) const;

    std::vector<TStelle> Stellen(const TLoesung& l);

    // Solved in school form, where the factors a class sees stand as factors:
    // (x-2)/e^x rather than the simplifier's sum of e^(-x) terms.
    TLoesung Loese(const TWurzel* t);
    // The conditions for f's k-th derivative (1: extrema, 2: inflections): the
    // necessary one solved with its steps, then the sufficient one stated.
    TLoesung Bedingungen(std::vector<TKurvenZeile>& z, int k);

    void Schritte(std::vector<TKurvenZeile>& z, const TLoesung& l);

    void Ableitungen();

    void Definitionsbereich();

    void Symmetrie();

    void Punkt(std::vector<TKurvenZeile>& z, TKurvenpunkt p, const std::string& vorn = {},
               const std::string& vornLatex = {});

    void Achsen();

    // The limit of f towards the point from one side, by values at distances shrinking
    // by decades: "+∞", "-∞" where they keep growing (ln x grows by the same step each
    // decade), else the last value's digits.
    std::string Grenzwert(double x, int seite, bool& endlich, double& wert) const;

    static std::string Tex(const std::string& g);

    void Verhalten();

    TKurvenpunkt PunktAn(TPunktArt art, const std::string& name, const TStelle& s);

    void Extrema();

    // H₁, H₂ where there are several of a kind, in the points and the lines written.
    void Nummerieren(TPunktArt art);

    void Wendepunkte();

    // y = f '(x₀)·(x - x₀) + f(x₀), simplified; marked "≈" where a part is approximate.
    void Tangente(TKurvenpunkt& p, const TStelle& s);

    void Tabelle();

    std::vector<TStelle> kandidaten_;
};

} // namespace kurvendiskussion
