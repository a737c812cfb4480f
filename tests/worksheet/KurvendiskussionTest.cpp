// The function analysis on a table of textbook functions, one of each class and of each
// case a class meets: every point as the write-up names it, the lines that state the
// domain, the symmetry, the gaps and the asymptotes; every exact coordinate read back
// and checked at high precision; every point equal to the graph window's mark.
#include "Kurvendiskussion.h"

#include "Einlesen.h"
#include "Genauwert.h"
#include "Kurven.h"
#include "Wert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr mpfr_prec_t P = 256;

struct TFall {
    const char* Term;
    std::vector<std::string> Punkte; // PunktText of each, in the write-up's order
    std::vector<std::string> Zeilen; // lines that stand in the write-up, as they stand
};

const TFall Faelle[] = {
    {"x^3-3*x",
     {"Schnittpunkt mit der y-Achse Sy(0 | 0)", "Nullstelle N₁(-3^(1/2) | 0) ≈ (-1.7321 | 0)",
      "Nullstelle N₂(0 | 0)", "Nullstelle N₃(3^(1/2) | 0) ≈ (1.7321 | 0)", "Hochpunkt H(-1 | 2)",
      "Tiefpunkt T(1 | -2)", "Wendepunkt W(0 | 0)"},
     {"D = ℝ", "f(-x) = 3*x-x^3 = -f(x): punktsymmetrisch zum Ursprung",
      "f ''(-1) = -6 < 0: Hochpunkt H(-1 | 2)", "Wendetangente: y = -3*x",
      "f ist streng monoton fallend auf ]-1; 1[", "Asymptoten: keine"}},
    // a Sattelpunkt and no extreme point
    {"x^3",
     {"Schnittpunkt mit der y-Achse Sy(0 | 0)", "Nullstelle N(0 | 0)", "Sattelpunkt S(0 | 0)"},
     {"keine Extrempunkte",
      "f ''(0) = 0, f ' wechselt das Vorzeichen nicht: kein Extrempunkt bei x = 0",
      // the intervals join across the saddle point, where f is defined
      "f ist streng monoton steigend auf ]-∞; ∞["}},
    // a double zero
    {"x^2*(x-3)",
     {"Schnittpunkt mit der y-Achse Sy(0 | 0)", "Nullstelle N₁(0 | 0)", "Nullstelle N₂(3 | 0)",
      "Hochpunkt H(0 | 0)", "Tiefpunkt T(2 | -4)", "Wendepunkt W(1 | -2)"},
     {"Nullstelle N₁(0 | 0) (doppelte Nullstelle: Berührpunkt)", "Wendetangente: y = 1-3*x"}},
    {"x^4-2*x^2",
     {"Schnittpunkt mit der y-Achse Sy(0 | 0)", "Nullstelle N₁(-2^(1/2) | 0) ≈ (-1.4142 | 0)",
      "Nullstelle N₂(0 | 0)", "Nullstelle N₃(2^(1/2) | 0) ≈ (1.4142 | 0)", "Tiefpunkt T₁(-1 | -1)",
      "Hochpunkt H(0 | 0)", "Tiefpunkt T₂(1 | -1)",
      "Wendepunkt W₁(-3^(1/2)/3 | -5/9) ≈ (-0.5774 | -0.5556)",
      "Wendepunkt W₂(3^(1/2)/3 | -5/9) ≈ (0.5774 | -0.5556)"},
     {"f(-x) = x^4-2*x^2 = f(x): achsensymmetrisch zur y-Achse",
      "für x → -∞: f(x) → +∞, für x → +∞: f(x) → +∞ (der Leitterm x^4 bestimmt das Verhalten)"}},
    // no extreme point, an inflection point
    {"x^3+x",
     {"Schnittpunkt mit der y-Achse Sy(0 | 0)", "Nullstelle N(0 | 0)", "Wendepunkt W(0 | 0)"},
     {"keine Extrempunkte", "Wendetangente: y = x"}},
    // a removable gap
    {"(x^2-1)/(x-1)",
     {"Schnittpunkt mit der y-Achse Sy(0 | 1)", "Nullstelle N(-1 | 0)"},
     {"D = ℝ \\ {1}",
      "hebbare Definitionslücke bei x = 1: f(x) → 2 von beiden Seiten, Lücke (1 | 2)",
      "keine Extrempunkte"}},
    // an oblique asymptote and a pole with a change of sign
    {"(x^2+1)/x",
     {"Hochpunkt H(-1 | -2)", "Tiefpunkt T(1 | 2)"},
     {"D = ℝ \\ {0}", "kein Schnittpunkt mit der y-Achse: 0 ∉ D",
      "Polstelle bei x = 0 mit Vorzeichenwechsel: f(x) → -∞ von links, → +∞ von rechts",
      "schiefe Asymptote y = x (Polynomdivision)", "senkrechte Asymptote x = 0",
      "keine Wendepunkte"}},
    {"1/(x^2-4)",
     {"Schnittpunkt mit der y-Achse Sy(0 | -1/4)", "Hochpunkt H(0 | -1/4)"},
     {"D = ℝ \\ {-2; 2}", "f(-x) = 1/(x^2-4) = f(x): achsensymmetrisch zur y-Achse",
      "für x → -∞: f(x) → 0, für x → +∞: f(x) → 0 (Zählergrad 0 < Nennergrad 2)",
      "waagrechte Asymptote y = 0",
      "Polstelle bei x = 2 mit Vorzeichenwechsel: f(x) → -∞ von links, → +∞ von rechts",
      // never joined across a pole
      "f ist streng monoton steigend auf ]-∞; -2[, ]-2; 0[",
      "f ist rechtsgekrümmt (konkav) auf ]-2; 2["}},
    {"1/x^2",
     {},
     {"Polstelle bei x = 0 ohne Vorzeichenwechsel: f(x) → +∞ von links, → +∞ von rechts",
      "keine Extrempunkte"}},
    // e-functions
    {"x*e^(-x)",
     {"Schnittpunkt mit der y-Achse Sy(0 | 0)", "Nullstelle N(0 | 0)",
      "Hochpunkt H(1 | 1/e) ≈ (1 | 0.3679)", "Wendepunkt W(2 | 2/e^2) ≈ (2 | 0.2707)"},
     {"für x → +∞: f(x) → 0 (e^x wächst schneller als jede Potenz; nach den Werten)",
      "waagrechte Asymptote y = 0 für x → +∞"}},
    {"(x^2-1)*e^x",
     {"Schnittpunkt mit der y-Achse Sy(0 | -1)", "Nullstelle N₁(-1 | 0)", "Nullstelle N₂(1 | 0)",
      "Hochpunkt H(-1-2^(1/2) | (2^(3/2)+2)*e^(-2^(1/2)-1)) ≈ (-2.4142 | 0.4318)",
      "Tiefpunkt T(-1+2^(1/2) | (2-2^(3/2))*e^(2^(1/2)-1)) ≈ (0.4142 | -1.2536)",
      "Wendepunkt W₁(-2-3^(1/2) | (4*3^(1/2)+6)*e^(-3^(1/2)-2)) ≈ (-3.7321 | 0.3095)",
      "Wendepunkt W₂(-2+3^(1/2) | (6-4*3^(1/2))*e^(3^(1/2)-2)) ≈ (-0.2679 | -0.71)"},
     {"waagrechte Asymptote y = 0 für x → -∞"}},
    // ln-functions: a domain x > 0, its edge
    {"ln(x)/x",
     {"Nullstelle N(1 | 0)", "Hochpunkt H(e | 1/e) ≈ (2.7183 | 0.3679)",
      "Wendepunkt W(e^(3/2) | 3/(2*e^(3/2))) ≈ (4.4817 | 0.3347)"},
     {"D = {x ∈ ℝ | x > 0}", "Rand des Definitionsbereichs bei x = 0: f(x) → -∞ von rechts",
      "senkrechte Asymptote x = 0"}},
    {"x*ln(x)",
     {"Nullstelle N(1 | 0)", "Tiefpunkt T(e^(-1) | -1/e) ≈ (0.3679 | -0.3679)"},
     {"Rand des Definitionsbereichs bei x = 0: f(x) → 0 von rechts", "keine Wendepunkte"}},
    // trigonometric, on the interval; a zero only numeric
    {"x-cos(x)",
     {"Schnittpunkt mit der y-Achse Sy(0 | -1)", "Nullstelle N(≈ 0.7391 | 0)",
      "Sattelpunkt S₁(-5*π/2 | ≈ -7.854) ≈ (-7.854 | -7.854)",
      "Wendepunkt W₁(-3*π/2 | ≈ -4.7124) ≈ (-4.7124 | -4.7124)",
      "Sattelpunkt S₂(-π/2 | ≈ -1.5708) ≈ (-1.5708 | -1.5708)",
      "Wendepunkt W₂(π/2 | ≈ 1.5708) ≈ (1.5708 | 1.5708)",
      "Sattelpunkt S₃(3*π/2 | ≈ 4.7124) ≈ (4.7124 | 4.7124)",
      "Wendepunkt W₃(5*π/2 | ≈ 7.854) ≈ (7.854 | 7.854)"},
     {"untersucht im Intervall [-10; 10]", "keine Extrempunkte"}},
};

std::vector<std::string> Alle(const TKurvendiskussion& k) {
    std::vector<std::string> zeilen;
    for (std::string z : KurvendiskussionZeilen(k)) {
        z.erase(0, z.find_first_not_of(' '));
        zeilen.push_back(z);
    }
    return zeilen;
}

// Points by kind in the order of the write-up's steps: y axis, zeros, extremes, then
// inflection and saddle points, each by x.
std::vector<std::string> Punkte(const TKurvendiskussion& k) {
    std::vector<std::string> aus;
    for (const TKurvenpunkt& p : k.Punkte)
        aus.push_back(PunktText(p));
    return aus;
}

TEST(Kurvendiskussion, LehrbuchFunktionen) {
    for (const TFall& fall : Faelle) {
        SCOPED_TRACE(fall.Term);
        const std::optional<TKurvendiskussion> k = Kurvendiskussion(fall.Term, "x");
        ASSERT_TRUE(k);
        if (!fall.Punkte.empty() || std::string(fall.Term) == "1/x^2") {
            std::vector<std::string> punkte = Punkte(*k);
            // the y axis and zeros come first; a case may leave them out where it has none
            EXPECT_EQ(punkte, fall.Punkte);
        }
        const std::vector<std::string> zeilen = Alle(*k);
        for (const std::string& z : fall.Zeilen) {
            const bool da = std::any_of(zeilen.begin(), zeilen.end(), [&](const std::string& s) {
                return s == z ||
                       (s.size() > z.size() && s.compare(s.size() - z.size(), z.size(), z) == 0);
            });
            EXPECT_TRUE(da) << z;
        }
        EXPECT_EQ(k->Numerisch, std::string(fall.Term).find_first_of("el") != std::string::npos ||
                                    std::string(fall.Term).find("cos") != std::string::npos)
            << "the note on approximate values stands exactly where one is approximate";
    }
}

// The value of a constant text read back by Tirak's reader, at P bits.
TLangzahl TextWert(std::string text) {
    TermZeiger t = TermEinlesen(text);
    EXPECT_TRUE(t) << text;
    if (!t) return TLangzahl();
    const TWertProgramm p = WertProgramm(t.get(), "x");
    TGenauAuswertung g(p, P);
    return g.Werte(TLangzahl(0), TParameter{}).w;
}

bool Klein(const TLangzahl& v) {
    return isfinite(v) && fabs(v) < TLangzahl::Dezimal(1, -60, P);
}

// Every exact coordinate, read back: y is f(x) at 256 bits, and at x the condition of
// its kind holds (f, f ' or f '' is 0) to 60 digits.
TEST(Kurvendiskussion, ExakteKoordinatenStimmen) {
    int geprueft = 0;
    for (const TFall& fall : Faelle) {
        SCOPED_TRACE(fall.Term);
        const std::optional<TKurvendiskussion> k = Kurvendiskussion(fall.Term, "x");
        ASSERT_TRUE(k);
        std::string text = fall.Term;
        TermZeiger f = TermEinlesen(text);
        const TWertProgramm programm = WertProgramm(f.get(), "x");
        TGenauAuswertung g(programm, P);
        for (const TKurvenpunkt& p : k->Punkte) {
            if (!p.X.Exakt || p.X.Text.find("π") != std::string::npos) continue;
            SCOPED_TRACE(PunktText(p));
            const auto w = g.Werte(TextWert(p.X.Text), TParameter{});
            if (p.Y.Exakt) {
                EXPECT_TRUE(Klein(w.w - TextWert(p.Y.Text)));
            }
            switch (p.Art) {
            case TPunktArt::Nullstelle: EXPECT_TRUE(Klein(w.w)); break;
            case TPunktArt::Hochpunkt:
            case TPunktArt::Tiefpunkt: EXPECT_TRUE(Klein(w.d1)); break;
            case TPunktArt::Sattelpunkt: EXPECT_TRUE(Klein(w.d1)); [[fallthrough]];
            case TPunktArt::Wendepunkt: EXPECT_TRUE(Klein(w.d2)); break;
            case TPunktArt::YAchse: break;
            }
            ++geprueft;
        }
    }
    EXPECT_GT(geprueft, 40);
}

// Each point lies where the graph window marks it, of the same kind (a saddle point is
// the graph's Wendepunkt), and each of the graph's marks is a point of the analysis.
TEST(Kurvendiskussion, PunkteSindDieMarkenDesGraphen) {
    constexpr TBereich X{-9.5, 9.5};
    for (const TFall& fall : Faelle) {
        SCOPED_TRACE(fall.Term);
        const std::optional<TKurvendiskussion> k = Kurvendiskussion(fall.Term, "x");
        ASSERT_TRUE(k);
        const TGraphTerme terme = GraphTermeBilden(fall.Term, "x");
        const TAbtastung a = Abtasten(terme.Programm, {}, X, {-10, 10}, 800, 400);
        std::vector<TMarke> marken;
        // Where f '' is 0 throughout, as for the line x+1 with its gap, the graph marks the
        // sign changes of rounding noise; those are no points.
        auto rauschen = [&](const TMarke& m) {
            return m.Art == TMarkenArt::Wendepunkt &&
                   std::abs(Werte(terme.Programm, m.x - 0.1, {}).f2) < 1e-9 &&
                   std::abs(Werte(terme.Programm, m.x + 0.1, {}).f2) < 1e-9;
        };
        for (const TMarke& m : MarkenSuchen(terme.Programm, {}, a))
            if (m.Art != TMarkenArt::YAchse && !rauschen(m)) marken.push_back(m);
        std::size_t gefunden = 0;
        for (const TKurvenpunkt& p : k->Punkte) {
            if (p.Art == TPunktArt::YAchse || p.X.Wert < X.von || p.X.Wert > X.bis) continue;
            const TMarkenArt art = p.Art == TPunktArt::Nullstelle  ? TMarkenArt::Nullstelle
                                   : p.Art == TPunktArt::Hochpunkt ? TMarkenArt::Hochpunkt
                                   : p.Art == TPunktArt::Tiefpunkt ? TMarkenArt::Tiefpunkt
                                                                   : TMarkenArt::Wendepunkt;
            const bool da = std::any_of(marken.begin(), marken.end(), [&](const TMarke& m) {
                return m.Art == art && std::abs(m.x - p.X.Wert) < 1e-7 &&
                       std::abs(m.y - p.Y.Wert) < 1e-7;
            });
            EXPECT_TRUE(da) << PunktText(p);
            gefunden += da;
        }
        EXPECT_EQ(gefunden, marken.size()) << "the graph marks a point the analysis lacks";
    }
}

// The digits are written with a point whatever the locale: the window's program runs in
// the user's, and a German one would write 0,3679.
TEST(Kurvendiskussion, ZiffernInJedemGebietsschema) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "kein deutsches Gebietsschema";
    const std::optional<TKurvendiskussion> k = Kurvendiskussion("x*e^(-x)", "x");
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(k);
    EXPECT_EQ(PunktText(k->Punkte.back()), "Wendepunkt W(2 | 2/e^2) ≈ (2 | 0.2707)");
}

// Symmetry shown exactly: for fractions of polynomials f(-x) ∓ f(x) is 0, for the others
// the parity rules decide (the simplifier keeps sin(-x)); where neither does, the values
// that break it are named.
TEST(Kurvendiskussion, Symmetrie) {
    const std::pair<const char*, const char*> faelle[] = {
        {"x^3-3*x", "f(-x) = 3*x-x^3 = -f(x): punktsymmetrisch zum Ursprung"},
        {"sin(x)", "f(-x) = sin(-x) = -f(x): punktsymmetrisch zum Ursprung (sin und tan"},
        {"x*sin(x)", "f(-x) = -x*sin(-x) = f(x): achsensymmetrisch zur y-Achse (sin und tan"},
        {"e^(-x^2)", "f(-x) = e^(-x^2) = f(x): achsensymmetrisch zur y-Achse (sin und tan"},
        {"x+sin(x)+1", "keine Symmetrie zur y-Achse oder zum Ursprung: f(-0.5) ≈ 0.0206, f(0.5) ≈ "
                       "1.9794"},
        {"ln(x)", "keine Symmetrie zur y-Achse oder zum Ursprung: f(-0.5) nicht definiert"},
    };
    for (const auto& fall : faelle) {
        const std::optional<TKurvendiskussion> k = Kurvendiskussion(fall.first, "x");
        ASSERT_TRUE(k);
        const TKurvenAbschnitt& a = k->Abschnitte.at(1);
        ASSERT_EQ(a.Titel, "2. Symmetrie");
        const std::string zeile = a.Zeilen.back().Text;
        EXPECT_EQ(zeile.substr(0, std::string(fall.second).size()), fall.second) << zeile;
    }
}

TEST(Kurvendiskussion, AbgewiesenerText) {
    EXPECT_FALSE(Kurvendiskussion("x+*2", "x"));
}

// The sign table: a column for each interval and each point between, the signs of f '
// and f '' with the behaviour of f; a gap stands as a column of its own.
TEST(Kurvendiskussion, Vorzeichentabelle) {
    const std::optional<TKurvendiskussion> k = Kurvendiskussion("(x^2+1)/x", "x");
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->Luecken.empty()); // a pole is no hole
    const std::optional<TKurvendiskussion> gekuerzt = Kurvendiskussion("(x^2-1)/(x-1)", "x");
    ASSERT_TRUE(gekuerzt);
    ASSERT_EQ(gekuerzt->Luecken.size(), 2u);
    EXPECT_EQ(gekuerzt->Luecken[0].Text + " | " + gekuerzt->Luecken[1].Text, "1 | 2");
    const TVorzeichenTabelle& t = k->Tabelle;
    EXPECT_EQ(t.Spalten, (std::vector<std::string>{"]-∞; -1[", "-1", "]-1; 0[", "0", "]0; 1[", "1",
                                                   "]1; ∞["}));
    EXPECT_EQ(t.F1, (std::vector<std::string>{"+", "0", "-", "", "-", "0", "+"}));
    EXPECT_EQ(t.Monotonie,
              (std::vector<std::string>{"steigt", "H", "fällt", "n. d.", "fällt", "T", "steigt"}));
    EXPECT_EQ(t.F2, (std::vector<std::string>{"-", "-", "-", "", "+", "+", "+"}));
    EXPECT_EQ(t.Kruemmung,
              (std::vector<std::string>{"rechts", "", "rechts", "n. d.", "links", "", "links"}));
}

} // namespace
