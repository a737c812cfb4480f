// The pupil's extreme points: the list read as a class writes it, the verdict against the
// analysis' points, and the topic's exercises, whose points the analysis finds exactly.
#include "Punktliste.h"
#include "AufgabenKurven.h"
#include "Ueben.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// One row of the reading test. A row that should fail carries its message in Fehler and leaves
// Punkte and Arten empty, because a single bad point discards the whole list: "H(1 | 2), T(3)"
// must not return the readable H.
struct TLeseFall {
    const char* Text;
    std::vector<std::pair<double, double>> Punkte; // x and y of each, in turn
    // Indexed once per entry of Punkte, so it needs at least as many letters as there are points.
    // The comparison treats a letter other than 'H' as a low point.
    const char* Arten;                             // "HT", one letter a point
    const char* Fehler;                            // empty when read
};

// The comma is both decimal sign and separator, so "HP(0,5 | 1/2), TP(…)" has to be told apart by
// the brackets. A semicolon, "und" or nothing at all may also stand between points, and the number
// in a message counts points from 1.
const TLeseFall LeseFaelle[] = {
    {"H(-1|2), T(1|-2)", {{-1, 2}, {1, -2}}, "HT", ""},
    {"H(-1 | 2); T(1 | -2)", {{-1, 2}, {1, -2}}, "HT", ""},
    {"h(-1 | 2) und t(1 | -2)", {{-1, 2}, {1, -2}}, "HT", ""},
    {"HP(0,5 | 1/2), TP(√3 | 3^(1/2))", {{0.5, 0.5}, {std::sqrt(3.0), std::sqrt(3.0)}}, "HT", ""},
    {"H₁(-2|e^(-1)), H_2(2;1/e), T(0|0)",
     {{-2, std::exp(-1.0)}, {2, std::exp(-1.0)}, {0, 0}},
     "HHT",
     ""},
    {"Tiefpunkt(2 | -4)", {{2, -4}}, "T", ""},
    {"T(−√2 | −0,5)", {{-std::sqrt(2.0), -0.5}}, "T", ""},
    {"keine", {}, "", ""},
    {"kein Extrempunkt", {}, "", ""},
    {"H(1 | 2), T(3)",
     {},
     "",
     "Punkt 2: trennen Sie die x- und die y-Koordinate mit „|“, etwa T(1 | 2)"},
    {"H(1 | 2), T(3 | )", {}, "", "Punkt 2: die y-Koordinate fehlt"},
    {"H( | 2)", {}, "", "Punkt 1: die x-Koordinate fehlt"},
    {"(1 | 2)", {}, "", "Punkt 1: die Art fehlt: H für einen Hochpunkt, T für einen Tiefpunkt"},
    {"Q(1 | 2)", {}, "", "Punkt 1: „Q“ ist keine Art eines Extrempunkts: H oder T"},
    {"W(0 | 0)",
     {},
     "",
     "Punkt 1: „W“ ist kein Extrempunkt; gefragt sind Hoch- und Tiefpunkte (H, T)"},
    {"H 1 | 2", {}, "", "Punkt 1: nach „H“ fehlt die Klammer „(“"},
    {"H(1 | 2", {}, "", "Punkt 1: die Klammer „)“ fehlt"},
    {"H(1 | 2 | 3)", {}, "", "Punkt 1: mehr als zwei Koordinaten"},
    {"T(a | 2)", {}, "", "Punkt 1: die x-Koordinate „a“ ist keine Zahl"},
    {"T(1 | x)", {}, "", "Punkt 1: die y-Koordinate „x“ ist keine Zahl"},
    {"T(1 | 1/0)", {}, "", "Punkt 1: die y-Koordinate „1/0“ ist nicht definiert"},
    {"T(1 | 2) H(3 | 4)", {{1, 2}, {3, 4}}, "TH", ""},
};

TEST(PunkteLesen, Faelle) {
    for (const TLeseFall& fall : LeseFaelle) {
        // All rows share one loop, so the trace is what names the failing text.
        SCOPED_TRACE(fall.Text);
        const TPunktliste l = PunkteLesen(fall.Text);
        EXPECT_EQ(l.Fehler, fall.Fehler);
        // The loop below indexes both lists together, so a differing size must stop here; this
        // also ends the test for the rows that follow.
        ASSERT_EQ(l.Punkte.size(), fall.Punkte.size());
        for (std::size_t i = 0; i < l.Punkte.size(); ++i) {
            // Roots and powers are computed in floating point and may differ in the last digits,
            // hence a tolerance instead of equality.
            EXPECT_NEAR(l.Punkte[i].X, fall.Punkte[i].first, 1e-12);
            EXPECT_NEAR(l.Punkte[i].Y, fall.Punkte[i].second, 1e-12);
            EXPECT_EQ(l.Punkte[i].Art,
                      fall.Arten[i] == 'H' ? TPunktArt::Hochpunkt : TPunktArt::Tiefpunkt);
        }
    }
}

// The points the analysis finds in a term.
std::vector<TKurvenpunkt> Extrempunkte(const std::string& term) {
    std::vector<TKurvenpunkt> e;
    const std::optional<TKurvendiskussion> k = Kurvendiskussion(term, "x");
    // A term without an analysis yields an empty list, just as a curve without extreme points
    // does, so callers cannot tell the two apart.
    if (!k) return e;
    // The analysis' order is kept while other kinds of point are dropped; the exercise test
    // compares its points index by index and relies on that.
    for (const TKurvenpunkt& p : k->Punkte)
        if (p.Art == TPunktArt::Hochpunkt || p.Art == TPunktArt::Tiefpunkt) e.push_back(p);
    return e;
}

// One row of the verdict test: Antwort is judged against the points found in Term. Text is
// compared in full, so rewording a message means changing the rows here too.
struct TUrteilFall {
    const char* Term;
    const char* Antwort;
    TUrteilArt Art;
    const char* Text;
};

// For x^3-3*x the derivative 3*x^2-3 is zero at -1 and 1, giving H(-1 | 2) and T(1 | -2). T(3 |
// 18) lies on the curve, as 27-9 = 18, but is still no extreme point. An unreadable answer is
// Fehlerhaft, not Falsch, and shows the reader's message alone. For x*e^(-x) the exact height is
// 1/e = 0.36788, so 0,368 counts as wrong.
const TUrteilFall UrteilFaelle[] = {
    {"x^3-3*x", "H(-1 | 2), T(1 | -2)", TUrteilArt::Richtig, "Richtig."},
    {"x^3-3*x", "T(1|-2); H(-1|2)", TUrteilArt::Richtig, "Richtig."},
    {"x^3-3*x", "H(-1 | 2)", TUrteilArt::Falsch, "Falsch: es fehlt ein Tiefpunkt."},
    {"x^3-3*x", "H(-1 | 2), T(1 | -2), T(3 | 18)", TUrteilArt::Falsch,
     "Falsch: T(3 | 18) ist kein Extrempunkt: bei x = 3 liegt keiner."},
    {"x^3-3*x", "T(-1 | 2), T(1 | -2)", TUrteilArt::Falsch,
     "Falsch: T(-1 | 2): bei x = -1 liegt ein Hochpunkt, kein Tiefpunkt."},
    {"x^3-3*x", "H(-1 | 3), T(1 | -2)", TUrteilArt::Falsch,
     "Falsch: H(-1 | 3): die y-Koordinate stimmt nicht."},
    {"x^3-3*x", "H(-1 | 2), H(-1 | 2)", TUrteilArt::Falsch,
     "Falsch: der Extrempunkt bei x = -1 steht zweimal; es fehlt ein Tiefpunkt."},
    {"x^3-3*x", "keine", TUrteilArt::Falsch, "Falsch: es fehlen ein Hochpunkt und ein Tiefpunkt."},
    {"x^3-3*x", "H(-1 | 2, T(1 | -2)", TUrteilArt::Fehlerhaft, "Punkt 1: die Klammer „)“ fehlt"},
    {"x^3+x", "keine Extrempunkte", TUrteilArt::Richtig, "Richtig."},
    {"x^3+x", "T(0 | 0)", TUrteilArt::Falsch,
     "Falsch: T(0 | 0) ist kein Extrempunkt: bei x = 0 liegt keiner."},
    // Equal values written otherwise.
    {"4*x^3-6*x^2", "H(0 | 0), T(1 | -2)", TUrteilArt::Richtig, "Richtig."},
    {"x^2-x", "T(0,5 | -1/4)", TUrteilArt::Richtig, "Richtig."},
    {"x^2-x", "T(1/2 | -0,25)", TUrteilArt::Richtig, "Richtig."},
    {"x^4-6*x^2", "T(-√3 | -9), H(0 | 0), T(3^(1/2) | -9)", TUrteilArt::Richtig, "Richtig."},
    {"x*e^(-x)", "H(1 | e^(-1))", TUrteilArt::Richtig, "Richtig."},
    {"x*e^(-x)", "H(1 | 1/e)", TUrteilArt::Richtig, "Richtig."},
    {"x*e^(-x)", "H(1 | 0,368)", TUrteilArt::Falsch,
     "Falsch: H(1 | 0,368): die y-Koordinate stimmt nicht."},
};

TEST(ExtrempunktePruefen, Urteile) {
    for (const TUrteilFall& fall : UrteilFaelle) {
        SCOPED_TRACE(std::string(fall.Term) + ": " + fall.Antwort);
        const TUrteil u = ExtrempunktePruefen(fall.Antwort, Extrempunkte(fall.Term));
        EXPECT_EQ(u.Art, fall.Art);
        EXPECT_EQ(u.Text, fall.Text);
    }
}

// 0,368 is 1/e rounded to three places, which stays wrong but earns a hint asking for the exact
// value. 5 is nowhere near, so there the hint would mislead and must be absent.
TEST(ExtrempunktePruefen, GerundetBringtHinweis) {
    const TUrteil u = ExtrempunktePruefen("H(1 | 0,368)", Extrempunkte("x*e^(-x)"));
    // Guards the access to Hinweise[0] below.
    ASSERT_EQ(u.Hinweise.size(), 1u);
    EXPECT_NE(u.Hinweise[0].find("exakt"), std::string::npos);
    EXPECT_TRUE(ExtrempunktePruefen("H(1 | 5)", Extrempunkte("x*e^(-x)")).Hinweise.empty());
}

// Every exercise's points are the analysis' exact extreme points, which the sheet's
// solution names and which, written back as the pupil would, are judged right.
TEST(KurvenAufgaben, ExakteExtrempunkteUndFest) {
    for (int stufe = 1; stufe <= HoechsteStufe; ++stufe) {
        SCOPED_TRACE(stufe);
        // The last argument selects the set: 7 must give the same terms again further down, and 8
        // must give others.
        const std::vector<TAufgabe> satz = AufgabenBilden(TThema::Kurvendiskussion, stufe, 50, 7);
        ASSERT_EQ(satz.size(), 50u) << "a sheet of fifty";
        std::size_t mitPunkten = 0;
        for (const TAufgabe& a : satz) {
            SCOPED_TRACE(a.Term);
            EXPECT_EQ(a.Thema, TThema::Kurvendiskussion);
            const std::vector<TKurvenpunkt> e = Extrempunkte(a.Term);
            // Both lists are indexed together below, so they must agree in length first.
            ASSERT_EQ(e.size(), a.Extrempunkte.size());
            for (std::size_t i = 0; i < e.size(); ++i) {
                // The texts are compared after this, which is meaningful because both coordinates
                // are known exactly and not as rounded decimals.
                EXPECT_TRUE(e[i].X.Exakt && e[i].Y.Exakt);
                EXPECT_EQ(e[i].X.Text, a.Extrempunkte[i].X.Text);
                EXPECT_EQ(e[i].Y.Text, a.Extrempunkte[i].Y.Text);
            }
            // Adds 1 for an exercise that has extreme points and 0 for one that has none.
            mitPunkten += !e.empty();
            const std::string loesung = ExtrempunkteText(a.Extrempunkte);
            // An exercise without points is answered with the word "keine", as a pupil would write
            // it, instead of the solution text.
            EXPECT_EQ(ExtrempunktePruefen(e.empty() ? "keine" : loesung, e).Art,
                      TUrteilArt::Richtig)
                << loesung;
        }
        // Of fifty exercises at most seven may lack extreme points, at each level.
        EXPECT_GE(mitPunkten, 43u) << "a set without extreme points now and then only";
        const std::vector<TAufgabe> wieder = AufgabenBilden(TThema::Kurvendiskussion, stufe, 50, 7);
        for (std::size_t i = 0; i < satz.size(); ++i)
            EXPECT_EQ(wieder[i].Term, satz[i].Term);
        // Two terms are joined so that a chance match in just one of them does not fail the test.
        EXPECT_NE(AufgabenBilden(TThema::Kurvendiskussion, stufe, 20, 8)[0].Term +
                      AufgabenBilden(TThema::Kurvendiskussion, stufe, 20, 8)[1].Term,
                  satz[0].Term + satz[1].Term);
    }
}

// The solutions start their own numbering at 1, so the search string includes the heading
// "Lösungen" to avoid matching the list of exercises.
TEST(KurvenAufgaben, BlattNenntDieExtrempunkte) {
    const std::vector<TAufgabe> satz = AufgabenBilden(TThema::Kurvendiskussion, 1, 3, 1);
    const std::string text = AufgabenblattText(satz, true);
    EXPECT_NE(text.find("1. f(x) = " + satz[0].Term), std::string::npos);
    EXPECT_NE(text.find("Lösungen\n1. " + ExtrempunkteText(satz[0].Extrempunkte)),
              std::string::npos);
    const std::string latex = AufgabenblattLatex(satz, TThema::Kurvendiskussion, 1, true);
    EXPECT_NE(latex.find("Bestimmen Sie jeweils die Extrempunkte."), std::string::npos);
    // In LaTeX the bar between the coordinates is set as \mid, so finding it shows that points
    // were written.
    EXPECT_NE(latex.find("\\mid"), std::string::npos);
}

TEST(KurvenAufgaben, UebungOhneAbleitungstipp) {
    const TAufgabe a = AufgabenBilden(TThema::Kurvendiskussion, 1, 1, 3).front();
    TUebung u;
    u.NeueAufgabe();
    // The verdict is passed in ready-made, so the answers here need not fit the exercise; only the
    // reaction to the verdict is tested.
    const TUebung::TFolge falsch = u.Geprueft(TUrteilArt::Falsch, "H(0 | 0)", a);
    EXPECT_EQ(falsch.Tipp, KurvenTipp);
    EXPECT_FALSE(falsch.TippFormel);
    const TUebung::TFolge richtig =
        u.Geprueft(TUrteilArt::Richtig, "H(0 | 0), T(100 | 100), T(200 | 200)", a);
    EXPECT_FALSE(richtig.Schulform) << "no shorter school form of points";
    // One wrong answer and then one right one on the same exercise count as two attempts, one of
    // them right, with a run of one.
    EXPECT_EQ(u.Stand(), "Richtig: 1 von 2 · in Folge: 1");
}

} // namespace
