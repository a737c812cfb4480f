// The solver: each method on its cases, every exact solution substituted at high
// precision after reading its text back, numeric ones bracketed by a sign change, and
// polynomials built from random rational roots.
#include "Loesen.h"
#include "Baum.h"
#include "Befehl.h"
#include "Einlesen.h"
#include "Genauwert.h"
#include "Knotengrenze.h"
#include "Loesungsbefehl.h"
#include "Polynombruch.h"
#include "Wert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Judges the solver by what it prints: a solution's text is read back to a number, put into the
// equation's term at 256 bits and compared with a power of ten, so the reader, the solver and the
// evaluator have to agree. The helpers at the top form that path, and the tests feed it from a
// table of equations, smaller local tables, random polynomials and random terms. Both random
// generators start from fixed seeds. The later tests turn to the exact number type, to the limits
// on work and degree, and to text the solver rejects.
constexpr mpfr_prec_t P = 256;

// The value of a constant text read back by Tirak's reader, at P bits.
TLangzahl TextWert(std::string text) {
    TermZeiger t = TermEinlesen(text);
    EXPECT_TRUE(t) << text;
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // above and this return keeps the null term from being evaluated.
    if (!t) return TLangzahl();
    const TWertProgramm p = WertProgramm(t.get(), "x");
    TGenauAuswertung g(p, P);
    // The text is constant, so the point 0 is arbitrary and the variable's name has no influence.
    return g.Werte(TLangzahl(0), TParameter{}).w;
}

// An approximate solution's digits (Tirak's reader reads no decimal point).
TLangzahl Dezimalwert(const std::string& text) {
    // The text must contain a point. For "-1.8793852416" the point is at index 2, the digits
    // become -18793852416, and 13 - 2 - 1 = 10 decimals give the exponent -10. The length is taken
    // from the unchanged text, which still holds the point.
    const std::size_t punkt = text.find('.');
    std::string ziffern = text;
    ziffern.erase(punkt, 1);
    return TLangzahl::Dezimal(std::stoll(ziffern), -static_cast<int>(text.size() - punkt - 1), P);
}

// The equation's term at x, at P bits.
TLangzahl TermBei(const std::string& term, const TLangzahl& x) {
    // The term comes from a command on the simplifying route and not from the bare text; x stays
    // at P bits, since a double would limit the residue to about 16 digits.
    const TBefehl b(term, "x", TBefehlsweg::Vereinfachen);
    const TWertProgramm p = WertProgramm(b.Term(), "x");
    TGenauAuswertung g(p, P);
    return g.Werte(x, TParameter{}).w;
}

// An infinite value or NaN never counts as small, so a solution outside the term's domain fails
// the check. 256 bits carry about 77 decimal digits, which leaves a bound of 10^-60 some 17 digits
// of room for rounding.
bool Klein(const TLangzahl& v, int zehnerExponent) {
    return isfinite(v) && fabs(v) < TLangzahl::Dezimal(1, zehnerExponent, P);
}

// One step with exactly this name is enough; its position and the other steps do not matter.
bool HatVerfahren(const TLoesung& l, const std::string& verfahren) {
    return std::any_of(l.Schritte.begin(), l.Schritte.end(),
                       [&](const TLoesungsschritt& s) { return s.Verfahren == verfahren; });
}

// The right side of the line "x₁ = …" of solution i (from 1).
std::string Zeilenwert(const TLoesung& l, std::size_t i) {
    // Lines are matched from their start, so "x₂ = " cannot be found inside another line. A line
    // written with ≈ does not match and yields the empty string. The index table ends at ₆, so i
    // must not exceed 6.
    const std::vector<std::string> zeilen = LoesungsZeilen(l);
    static const char* const index[] = {"", "₁", "₂", "₃", "₄", "₅", "₆"};
    const std::string kopf = std::string("x") + index[i] + " = ";
    for (const std::string& z : zeilen)
        if (z.rfind(kopf, 0) == 0) return z.substr(kopf.size());
    return "";
}

// A row of the table. Loesungen is compared as a whole list, so order, spelling and count all
// matter, while Verfahren and each of Bedingungen only have to occur among what the solver
// reports. The default lets rows without a condition leave the last field out.
struct TFall {
    const char* Term;
    std::vector<std::string> Loesungen; // exact, ascending
    const char* Verfahren;
    std::vector<std::string> Bedingungen = {};
};

// Several rows check that candidates are dropped. In x^4+x^2-2 the substitution u = x^2 gives u =
// 1 and u = -2, and only the first leads back to real x. In (x^2-1)/(x-1) the numerator is zero at
// -1 and 1, but 1 is excluded. Others fix the written form: 3*x^2-2*x-2 has the discriminant 28,
// so (2 ± 2√7)/6 must appear reduced as (1 ± √7)/3.
const TFall Faelle[] = {
    {"x^2-x-1", {"(1-5^(1/2))/2", "(1+5^(1/2))/2"}, "pq-Formel"},
    {"x^2-4*x+4", {"2"}, "pq-Formel"},                    // D = 0
    {"x^2+x+1", {}, "Diskriminante"},                     // D < 0
    {"2*x^2+3*x-2", {"-2", "1/2"}, "Mitternachtsformel"}, // a ≠ 1
    {"3*x^2-2*x-2", {"(1-7^(1/2))/3", "(1+7^(1/2))/3"}, "Mitternachtsformel"},
    {"x^2-8", {"-2*2^(1/2)", "2*2^(1/2)"}, "Wurzelziehen"},   // √8 = 2√2
    {"2*x^2-1", {"-2^(1/2)/2", "2^(1/2)/2"}, "Wurzelziehen"}, // rationalised
    {"x^3-4*x", {"-2", "0", "2"}, "Ausklammern"},
    {"x^4-2*x^3", {"0", "2"}, "Ausklammern"},
    {"x^4-5*x^2+4", {"-2", "-1", "1", "2"}, "Substitution"},
    {"x^4-3*x^2+1",
     {"(-1-5^(1/2))/2", "(1-5^(1/2))/2", "(-1+5^(1/2))/2", "(1+5^(1/2))/2"},
     "Substitution"},
    {"x^4+x^2-2", {"-1", "1"}, "Rücksubstitution"},
    {"x^3-6*x^2+11*x-6", {"1", "2", "3"}, "Polynomdivision"},
    {"x^3-2", {"2^(1/3)"}, "Wurzelziehen"},
    {"x^3+27/8", {"-3/2"}, "Wurzelziehen"},
    {"12*x^6-6", {"-(1/2)^(1/6)", "(1/2)^(1/6)"}, "Wurzelziehen"},
    {"x^4-16", {"-2", "2"}, "Wurzelziehen"},
    {"7*x^6+1", {}, "Wurzelziehen"},
    {"2*x^3-3*x^2-3*x+2", {"-1", "1/2", "2"}, "Polynomdivision"},
    {"x^3-3*x+2", {"-2", "1"}, "Polynomdivision"}, // double root 1
    {"x^3-2*x^2-2*x+4", {"-2^(1/2)", "2^(1/2)", "2"}, "Polynomdivision"},
    {"(x^2-1)/(x-1)", {"-1"}, "Bruch gleich null", {"x ≠ 1"}},
    {"(x^2-9)/(x^2+1)", {"-3", "3"}, "Bruch gleich null"},
    {"1/x+1/(x-2)", {"1"}, "Bruch gleich null", {"x ≠ 2", "x ≠ 0"}},
    {"x*e^x", {"0"}, "Satz vom Nullprodukt"},
    {"(x^2-1)*e^(-x)", {"-1", "1"}, "Satz vom Nullprodukt"},
    {"ln(x)*(x+1)", {"1"}, "Probe"}, // -1 outside the domain
    {"ln(x^2-3)", {"-2", "2"}, "ln(u) = 0 ⇔ u = 1"},
    {"e^(2*x)-3*e^x+2", {"0", "ln(2)"}, "Substitution"},
    {"e^(2*x+1)-3", {"(ln(3)-1)/2"}, "e^u = c ⇔ u = ln(c)"},
    {"e^x+1", {}, "Rücksubstitution"},
    {"e^(x^2)+1", {}, "e^u = c"},
    {"e^x", {}, "Satz vom Nullprodukt"},
    {"ln(2*x)-1", {"e/2"}, "ln(u) = c ⇔ u = e^c"},
    {"1+ln(x)", {"e^(-1)"}, "ln(u) = c ⇔ u = e^c"},
    {"2*x*ln(x)+x", {"e^(-1/2)"}, "Ausklammern"}, // x = 0 outside
    {"e^x+x*e^x", {"-1"}, "Ausklammern"},
    {"2*x*e^(-x)-x^2*e^(-x)", {"0", "2"}, "Ausklammern"},
    {"e^x-e^(-x)", {"0"}, "Rücksubstitution"},
    {"2^x", {}, "Potenz gleich null"},
    {"x^2 = 2*x+3", {"-1", "3"}, "pq-Formel"},
};

class LoesenFaelle : public testing::TestWithParam<TFall> {};

// Compares method, kind and text with the row first, then substitutes each printed solution into
// the equation, so an expected text that is itself wrong would fail too.
TEST_P(LoesenFaelle, FindetDieExaktenLoesungenMitIhremVerfahren) {
    const TFall& f = GetParam();
    const std::optional<TLoesung> l = TextLoesen(f.Term, "x");
    ASSERT_TRUE(l);
    EXPECT_TRUE(HatVerfahren(*l, f.Verfahren)) << f.Term;
    std::vector<std::string> texte;
    for (const TLoesungswert& w : l->Loesungen) {
        EXPECT_EQ(w.Art, TLoesungsart::Exakt) << f.Term;
        texte.push_back(w.Text);
    }
    EXPECT_EQ(texte, f.Loesungen) << f.Term;
    // An empty list has to be stated as a result in the last line, not just left without
    // solutions.
    if (f.Loesungen.empty()) {
        EXPECT_EQ(LoesungsZeilen(*l).back(), "keine reelle Lösung");
    }
    for (const std::string& b : f.Bedingungen)
        EXPECT_NE(std::find(l->Bedingungen.begin(), l->Bedingungen.end(), b), l->Bedingungen.end())
            << f.Term << ": " << b;
    // An equation is turned into left minus right. The parentheses make the minus apply to the
    // whole right side: for x^2 = 2*x+3 at x = 3 they give 9 - 9 = 0, without them 9 - 6 + 3 = 6.
    std::string gleichung = f.Term;
    if (const std::size_t g = gleichung.find('='); g != std::string::npos)
        gleichung = "(" + gleichung.substr(0, g) + ")-(" + gleichung.substr(g + 1) + ")";
    for (std::size_t i = 0; i < l->Loesungen.size(); ++i) {
        // the line's right side reads back to the solution, which solves the equation
        const std::string zeile = Zeilenwert(*l, i + 1);
        EXPECT_EQ(zeile, l->Loesungen[i].Text);
        const TLangzahl x = TextWert(zeile);
        // The bound is only 10^-14 here because Wert is a double; the substitution below uses the
        // value of the text at full precision and can demand 10^-60.
        EXPECT_TRUE(Klein(x - TLangzahl::AusDouble(l->Loesungen[i].Wert, P), -14)) << zeile;
        EXPECT_TRUE(Klein(TermBei(gleichung, x), -60)) << f.Term << " bei " << zeile;
    }
}

// Each row becomes a test of its own, so a failed ASSERT ends that row only.
INSTANTIATE_TEST_SUITE_P(Tabelle, LoesenFaelle, testing::ValuesIn(Faelle));

TEST(Loesen, VielfachheitenDerNullstellen) {
    const std::optional<TLoesung> l = TextLoesen("x^5-3*x^4+3*x^3-x^2", "x"); // x²(x−1)³
    ASSERT_TRUE(l);
    ASSERT_EQ(l->Loesungen.size(), 2u);
    EXPECT_EQ(l->Loesungen[0].Vielfachheit, 2);
    EXPECT_EQ(l->Loesungen[1].Vielfachheit, 3);
    // The discriminant is 0, so 3 is listed once and its multiplicity carries the second root.
    const std::optional<TLoesung> d = TextLoesen("x^2-6*x+9", "x");
    ASSERT_EQ(d->Loesungen.size(), 1u);
    EXPECT_EQ(d->Loesungen[0].Vielfachheit, 2);
}

// The steps' terms and equations are set as formulas in the LaTeX block; words, and
// names Tirak does not know, stay text.
TEST(Loesen, SchritteAlsFormeln) {
    const struct {
        const char* Term;
        const char* Zeile;
    } faelle[] = {
        {"x^3-3*x", "\\text{Ausklammern: $x^{3} - 3 x = x \\left(x^{2} - 3\\right)$}"},
        {"x^3-3*x", "\\text{Satz vom Nullprodukt: $x = 0$ oder $x^{2} - 3 = 0$}"},
        {"x^2-x-1", "mit $p = -1$, $q = -1$:"},
        {"(x^2-1)/(x-1)", "\\text{Bedingung: $x \\neq 1$}"},
        {"sin(x)-1/2", "mit $\\alpha$ $=$ arcsin(c),"},
    };
    for (const auto& f : faelle) {
        const std::optional<TLoesung> l = TextLoesen(f.Term, "x");
        ASSERT_TRUE(l) << f.Term;
        EXPECT_NE(LoesungsLatex(*l).find(f.Zeile), std::string::npos) << f.Term << "\n"
                                                                      << LoesungsLatex(*l);
    }
}

TEST(Loesen, AllgemeingueltigUndWiderspruch) {
    EXPECT_TRUE(TextLoesen("(x+1)^2 = x^2+2*x+1", "x")->AlleZahlen);
    // x cancels and 1 = 0 remains, so nothing is listed and the flag for all numbers must stay
    // false.
    const TLoesung w = *TextLoesen("x+1 = x", "x");
    EXPECT_FALSE(w.AlleZahlen);
    EXPECT_TRUE(w.Loesungen.empty());
}

// Periodic solutions: their text, and the term vanishing at several k.
TEST(Loesen, TrigonometrischeGleichungenPeriodisch) {
    const struct {
        const char* Term;
        std::vector<std::string> Texte;
    } faelle[] = {
        {"sin(x)", {"k*π"}},
        {"cos(x)", {"π/2+k*π"}},
        {"tan(x)", {"k*π"}},
        {"cos(2*x)", {"π/4+k*π/2"}},
        {"sin(x)-1/2", {"π/6+2*k*π", "5*π/6+2*k*π"}},
        {"2*sin(x)+1", {"7*π/6+2*k*π", "11*π/6+2*k*π"}},
        {"cos(x)-1", {"2*k*π"}},
        {"tan(x)-1", {"π/4+k*π"}},
        {"sin(3*x)-3^(1/2)/2", {"π/9+2*k*π/3", "2*π/9+2*k*π/3"}},
        {"sin(x-1)", {"1+k*π"}},
        {"e^x*sin(x)+e^x*cos(x)", {"3*π/4+k*π"}}, // Ausklammern, then tan(x) = -1
        {"sin(2*x)-3^(1/2)*cos(2*x)", {"π/6+k*π/2"}},
    };
    for (const auto& f : faelle) {
        const TLoesung l = *TextLoesen(f.Term, "x");
        std::vector<std::string> texte;
        for (const TLoesungswert& w : l.Loesungen) {
            EXPECT_EQ(w.Art, TLoesungsart::Periodisch) << f.Term;
            texte.push_back(w.Text);
            const TBefehl b(f.Term, "x", TBefehlsweg::Vereinfachen);
            // Wert is the solution for k = 0 and Periode the step. For cos(2*x) these are π/4 and
            // π/2, so the loop tests from -3π/4 to 5π/4; a wrong period shows up at k ≠ 0 even if
            // the base value is right.
            for (int k = -2; k <= 2; ++k)
                EXPECT_NEAR(TermWert(b.Term(), "x", w.Wert + k * w.Periode, {}), 0, 1e-9)
                    << f.Term << " k = " << k;
        }
        EXPECT_EQ(texte, f.Texte) << f.Term;
    }
    // The sine never exceeds 1, so no family may be reported.
    EXPECT_TRUE(TextLoesen("sin(x)-2", "x")->Loesungen.empty());
    // not a value of the table: approximate, still periodic
    const TLoesung n = *TextLoesen("sin(x)-1/3", "x");
    ASSERT_EQ(n.Loesungen.size(), 2u);
    EXPECT_EQ(n.Loesungen[0].Art, TLoesungsart::PeriodischNaeherung);
    // The second family starts at π - arcsin(1/3) = 3.1415926536 - 0.3398369095.
    EXPECT_EQ(LoesungsZeilen(n).back(), "x ≈ 2.8017557441+2*k*π, k ∈ ℤ");
}

TEST(Loesen, PeriodischeLoesungenImIntervall) {
    TLoesenWunsch w;
    w.Intervall = true;
    w.Von = 0;
    // 2π ≈ 6.2832 lies just below 6.3, so the family k*π is written out as three single solutions,
    // with the left end 0 included.
    w.Bis = 6.3;
    const TLoesung l = *TextLoesen("sin(x)", "x", w);
    std::vector<std::string> texte;
    for (const TLoesungswert& s : l.Loesungen)
        texte.push_back(s.Text);
    EXPECT_EQ(texte, (std::vector<std::string>{"0", "π", "2*π"}));
}

// Numeric solutions: as many as the term has, each bracketed by a sign change at the
// last digit shown, at high precision.
TEST(Loesen, NaeherungenLiegenAnEinemVorzeichenwechsel) {
    const struct {
        const char* Term;
        std::size_t Anzahl;
    } faelle[] = {
        {"x-cos(x)", 1}, {"x^5-x-1", 1}, {"e^x-3*x", 2}, {"x^5-5*x+1", 3},
        {"ln(x)+x", 1},  {"1/x", 0},     {"x^2-2^x", 3}, {"x^3-2", 1},
    };
    for (const auto& f : faelle) {
        const TLoesung l = *TextLoesen(f.Term, "x");
        std::size_t n = 0;
        for (const TLoesungswert& w : l.Loesungen) {
            if (w.Art == TLoesungsart::Periodisch) continue;
            // Counted before the kind is checked, so exact solutions contribute to Anzahl although
            // only approximate ones are bracketed.
            ++n;
            if (w.Art != TLoesungsart::Naeherung) continue;
            const TLangzahl x = Dezimalwert(w.Text);
            // Ten decimals, rounded, are off by at most 5·10^-11, so a step of 10^-9 to each side
            // encloses the root. The test relies on simple roots; at a double root the sign would
            // not change.
            const TLangzahl d = TLangzahl::Dezimal(1, -9, P);
            const TLangzahl links = TermBei(f.Term, x - d), rechts = TermBei(f.Term, x + d);
            EXPECT_TRUE((links < 0) != (rechts < 0)) << f.Term << " bei " << w.Text;
        }
        EXPECT_EQ(n, f.Anzahl) << f.Term;
    }
    // three real roots and none rational: no formula of a class
    EXPECT_EQ(TextLoesen("x^3-3*x+1", "x")->Loesungen.at(0).Text, "-1.8793852416");
}

// Polynomials multiplied out from random rational roots, some of them twice, and an
// irreducible quadratic factor: exactly these roots, with their multiplicities.
TEST(Loesen, PolynomeAusZufaelligenRationalenNullstellen) {
    std::mt19937 zufall(32);
    std::uniform_int_distribution<int> zaehler(-12, 12), nenner(1, 4), anzahl(1, 4);
    for (int lauf = 0; lauf < 150; ++lauf) {
        TPolynom p;
        // A constant factor from 1 to 5 varies the leading coefficient without moving a root.
        fmpq_poly_set_si(p.p, std::uniform_int_distribution<int>(1, 5)(zufall));
        std::vector<mpq_class> wurzeln;
        const int n = anzahl(zufall);
        for (int i = 0; i < n; ++i) {
            mpq_class r(zaehler(zufall), nenner(zufall));
            // GMP expects fractions in lowest terms with a positive denominator; 6/4 must become
            // 3/2 before it is compared or used in arithmetic.
            r.canonicalize();
            const int mal = zufall() % 4 == 0 ? 2 : 1;
            for (int m = 0; m < mal; ++m) {
                // The linear factor x - r. The root is noted once per factor, so a value drawn
                // again later also raises its multiplicity.
                TPolynom lin;
                fmpq_poly_set_coeff_si(lin.p, 1, 1);
                const mpq_class neg = -r;
                fmpq_poly_set_coeff_mpq(lin.p, 0, neg.get_mpq_t());
                fmpq_poly_mul(p.p, p.p, lin.p);
                wurzeln.push_back(r);
            }
        }
        // x² + 1 has no real zero, so the expected list stays the same.
        if (lauf % 3 == 0) {
            TPolynom q; // x² + 1
            fmpq_poly_set_coeff_si(q.p, 2, 1);
            fmpq_poly_set_coeff_si(q.p, 0, 1);
            fmpq_poly_mul(p.p, p.p, q.p);
        }
        std::sort(wurzeln.begin(), wurzeln.end());
        // Equal roots are neighbours after sorting and are merged into one entry with a count:
        // 1/2, 1/2, 3 becomes (1/2, 2), (3, 1).
        std::vector<std::pair<mpq_class, int>> erwartet;
        for (const mpq_class& r : wurzeln)
            if (!erwartet.empty() && erwartet.back().first == r)
                ++erwartet.back().second;
            else
                erwartet.push_back({r, 1});
        const std::string text = PolynomText(p, "x");
        const TLoesung l = *TextLoesen(text, "x");
        ASSERT_EQ(l.Loesungen.size(), erwartet.size()) << text;
        for (std::size_t i = 0; i < erwartet.size(); ++i) {
            const TLoesungswert& w = l.Loesungen[i];
            ASSERT_TRUE(w.Zahl) << text;
            EXPECT_EQ(*w.Zahl, TExakt(erwartet[i].first)) << text;
            EXPECT_EQ(w.Vielfachheit, erwartet[i].second) << text;
        }
    }
}

// Random terms: the solver ends with solutions or a command's error, and every exact
// solution it gives, read back, solves the equation.
TEST(Loesen, ZufaelligeTerme) {
    std::mt19937 zufall(3232);
    int exakt = 0;
    for (int i = 0; i < 600; ++i) {
        const std::string text = baum::Zufallsterm(zufall, 4);
        std::optional<TLoesung> l;
        try {
            l = TextLoesen(text, "x");
        } catch (const TBefehlsfehler&) {
            continue;
        }
        if (!l) continue;
        for (const TLoesungswert& w : l->Loesungen) {
            if (w.Art != TLoesungsart::Exakt) continue;
            ++exakt;
            const TLangzahl x = TextWert(w.Text);
            const TLangzahl f = TermBei(text, x);
            EXPECT_TRUE(Klein(f, -40)) << text << " bei " << w.Text;
        }
    }
    // Guards against a run in which hardly a term had an exact solution and the loop therefore
    // checked next to nothing.
    EXPECT_GT(exakt, 20);
}

TEST(Exakt, SchreibtWieEinLehrbuch) {
    EXPECT_EQ(TExakt::Wurzel(8).Text(), "2*2^(1/2)");
    EXPECT_EQ(TExakt::Wurzel(mpq_class(1, 2)).Text(), "2^(1/2)/2");
    EXPECT_EQ(TExakt::Wurzel(mpq_class(9, 4)).Text(), "3/2");
    // Division rationalises the denominator: 1/(1+√2) = (1-√2)/(1-2) = -1+√2.
    EXPECT_EQ((TExakt(1) / (TExakt(1) + TExakt::Wurzel(2))).Text(), "-1+2^(1/2)");
    EXPECT_EQ((TExakt(mpq_class(1, 2)) - TExakt::Wurzel(mpq_class(5, 4))).Latex(),
              "\\frac{1-\\sqrt{5}}{2}");
    EXPECT_EQ((TExakt(1) - TExakt::Wurzel(2)).Vorzeichen(), -1);
    // 3 - √8 ≈ 0.17, positive but close to zero.
    EXPECT_EQ((TExakt(3) - TExakt::Wurzel(8)).Vorzeichen(), 1);
    // beyond 64 bits
    const mpq_class gross("123456789012345678901234567890/7");
    EXPECT_EQ((TExakt(gross) * TExakt(7)).Text(), "123456789012345678901234567890");
}

// f at a solution, exact in ℚ(√5): the y-coordinate of a point of the graph.
TEST(Exakt, WertEinerRationalenFunktionInQWurzel5) {
    const TBefehl b("(x^3-3*x)/(x^2+1)", "x", TBefehlsweg::Vereinfachen);
    const std::optional<TPolynomBruch> f = AlsPolynomBruch(b.Term(), "x");
    ASSERT_TRUE(f);
    // For this x0, x² = x+1 and x³ = 2x+1, so f is (1-x)/(x+2) = (5-3√5)/10 ≈ -0.1708, which is
    // irrational as checked below.
    const TExakt x0 = (TExakt(1) + TExakt::Wurzel(5)) / TExakt(2);
    const std::optional<TExakt> y = ExaktWert(*f, x0);
    ASSERT_TRUE(y);
    EXPECT_FALSE(y->Rational());
    EXPECT_TRUE(
        Klein(TextWert(y->Text()) - TermBei("(x^3-3*x)/(x^2+1)", TextWert(x0.Text())), -70));
    // at a pole nothing
    const TBefehl g("1/(x^2-2)", "x", TBefehlsweg::Vereinfachen);
    EXPECT_FALSE(ExaktWert(*AlsPolynomBruch(g.Term(), "x"), TExakt::Wurzel(2)));
}

// The node limit and work bound apply: a small work bound ends the solver with the
// command's error; a degree beyond the methods goes to the numeric search and ends.
TEST(Loesen, GrenzenGelten) {
    const TBefehl b("x^7-3*x^5+x-1", "x", TBefehlsweg::Vereinfachen);
    {
        // The bound of 200 lives only in this block, and the term was built before it, so just the
        // solver's work meets it.
        const TKnotenGrenze grenze("der Term", KnotenGrenze, TZaehlung::Gehalten, 200);
        EXPECT_THROW(Loesen(b.Term(), "x"), TermZuGross);
    }
    // beyond the polynomials the reader takes apart, and beyond Arb's degree
    for (const int n : {300, 120}) {
        // n is even, so (x-1)^n = 2 has the two real solutions 1 ± 2^(1/n); index 1 is the larger.
        const std::optional<TLoesung> hoch = TextLoesen("(x-1)^" + std::to_string(n) + "-2", "x");
        ASSERT_TRUE(hoch);
        EXPECT_TRUE(hoch->NurImBereich);
        ASSERT_EQ(hoch->Loesungen.size(), 2u);
        EXPECT_NEAR(hoch->Loesungen[1].Wert, 1 + std::pow(2.0, 1.0 / n), 1e-9);
    }
    // within Arb's degree, every real root, also outside the range
    const TLoesung arb = *TextLoesen("x^7-3*x^5+x-1000000", "x");
    EXPECT_FALSE(arb.NurImBereich);
    ASSERT_EQ(arb.Loesungen.size(), 1u);
    // x^7 dominates, so the root lies slightly above 10^(6/7) ≈ 7.2, within the tolerance.
    EXPECT_NEAR(arb.Loesungen[0].Wert, 7.2, 0.1);
}

// Unreadable text and a second equals sign give no result at all, whereas an equation with a
// parameter gives a result that has no solutions but names the reason as a step.
TEST(Loesen, UngueltigerTextUndParameter) {
    EXPECT_FALSE(TextLoesen("x+", "x"));
    EXPECT_FALSE(TextLoesen("x=1=2", "x"));
    const TLoesung p = *TextLoesen("a*x-1", "x");
    EXPECT_TRUE(p.Loesungen.empty());
    EXPECT_TRUE(HatVerfahren(p, "Parameter"));
}

} // namespace
