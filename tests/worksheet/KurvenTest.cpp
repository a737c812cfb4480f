#include "Kurven.h"

#include "Arbeitsblatt.h"
#include "Ausgabe.h"
#include "Einlesen.h"
#include "Formeltext.h"
#include "GraphRechner.h"
#include "Knotenvorrat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr TBereich ErsteAnsicht{-10, 10};

TGraphTerme Terme(const char* text) {
    return GraphTermeBilden(text, "x");
}

TGraphAnfrage AnfrageFuer(const char* text, TParameter parameter = {}) {
    TGraphAnfrage anfrage;
    anfrage.Terme = std::make_shared<TGraphTerme>(Terme(text));
    anfrage.TermText = text;
    anfrage.Variable = "x";
    anfrage.Parameter = std::move(parameter);
    anfrage.Y = {-5, 5};
    return anfrage;
}

// The first view of a term in a plot of 600 by 400 pixels, as the window asks for it.
TGraphErgebnis ErsteAnsichtVon(const char* text, TParameter parameter = {}) {
    TGraphAnfrage anfrage = AnfrageFuer(text, std::move(parameter));
    anfrage.ErsteAnsicht = true;
    return *GraphBerechnen(anfrage);
}

// A number of a line of marks, written with a decimal comma.
double DeutscheZahl(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return std::stod(text);
}

// Whether a drawn curve joins two points on either side of one of the poles.
bool UeberPol(const TKurve& kurve, const std::vector<double>& pole) {
    for (std::size_t i = 1; i < kurve.X.size(); ++i) {
        if (std::isnan(kurve.Y[i - 1]) || std::isnan(kurve.Y[i])) continue;
        for (double pol : pole)
            if (kurve.X[i - 1] < pol && pol < kurve.X[i]) return true;
    }
    return false;
}

// The legend's texts are those "Differenzieren" writes, applied once and once more.
TEST(GraphTerme, AbleitungenWieDifferenzieren) {
    const TGraphTerme terme = Terme("x^3-3*x*a");
    ASSERT_TRUE(terme.Gelesen);
    ASSERT_TRUE(terme.Fehler.empty());
    TArbeitsblatt blatt;
    blatt.FunktionEdit = "x^3-3*x*a";
    blatt.Differenzieren();
    EXPECT_EQ("f '(x)=" + terme.F1, blatt.ProtokollBox.LetzteZeile());
    blatt.FunktionEdit = terme.F1;
    blatt.Differenzieren();
    EXPECT_EQ("f '(x)=" + terme.F2, blatt.ProtokollBox.LetzteZeile());
    EXPECT_EQ(terme.Programm.Symbole, std::vector<std::string>{"a"});
}

// The legend's school forms come from the value's trees, and read as those of the
// terms' texts read again would: a term the layout sets, one it does not (its text
// stands), and f, f ', f '' alike.
TEST(GraphTerme, SchulformenAusDenBaeumen) {
    std::string lang = "x";
    for (int k = 2; k < 1500; ++k)
        lang += "+x^" + std::to_string(k);
    for (const std::string& text :
         {std::string("x^(1/2)"), std::string("(x+1)^3*(x-1)"), std::string("e^(2*x)/x"), lang}) {
        const TBefehl befehl(text, "x", TBefehlsweg::Ableiten, {}, TBefehlswunsch().MitGelesen());
        const TAbbruch weiter = [] { return false; };
        const TGraphTerme terme = GraphTermeBilden(befehl, &weiter);
        ASSERT_TRUE(terme.Gelesen);
        for (auto [term, form] : {std::pair{&terme.F, &terme.SchulF},
                                  {&terme.F1, &terme.SchulF1},
                                  {&terme.F2, &terme.SchulF2}}) {
            std::string fehler;
            EXPECT_EQ(form->Text, SchulformOderText(*term, "x", &fehler)) << *term;
            EXPECT_EQ(form->Fehler, fehler);
            EXPECT_EQ(form->Baum != nullptr, form->Text != *term || term->size() < 100);
        }
    }
}

TEST(GraphTerme, AbgelehnterTextOhneKurven) {
    for (const char* text : {"", "x+", "sin(", "x*/2"}) {
        EXPECT_FALSE(Terme(text).Gelesen) << text;
    }
}

// A term of the input field's full length whose derivative would outgrow the node
// limit: the graph window shows the message instead of curves.
TEST(GraphTerme, KnotengrenzeOhneKurven) {
    std::string text;
    for (int i = 0; i < 5461; ++i)
        text += "sin(";
    text += "x" + std::string(5461, ')');
    const TGraphTerme terme = GraphTermeBilden(text, "x");
    EXPECT_TRUE(terme.Gelesen);
    EXPECT_EQ(terme.Fehler, "Term zu groß: die Ableitung hätte mehr als 8000000 Knoten");
    EXPECT_TRUE(terme.F1.empty());
}

// x^(5e-1) simplifies to x^(-1) (the exponent text rounds to 1 and is taken apart), but
// the values are those of the square root, as typed.
TEST(GraphTerme, WerteVomTermWieGelesen) {
    const TGraphTerme terme = Terme("x^(5e-1)");
    const TWerte w = Werte(terme.Programm, 4, {});
    EXPECT_DOUBLE_EQ(w.f, 2);
    EXPECT_DOUBLE_EQ(w.f1, 0.25);
}

TEST(Abtasten, MindestensEineProbeJeSpalteSortiertUndRandgenau) {
    for (const char* text : {"2*x+1", "tan(x)", "ln(x)", "sin(1/x)"}) {
        const TGraphTerme terme = Terme(text);
        const TAbtastung a = Abtasten(terme.Programm, {}, {-3, 7}, {-5, 5}, 300, 200);
        ASSERT_EQ(a.X.size(), a.Werte.size()) << text;
        ASSERT_GE(a.X.size(), 301u) << text;
        EXPECT_LE(a.X.size(), 16u * 300u) << text;
        EXPECT_EQ(a.X.front(), -3) << text;
        EXPECT_EQ(a.X.back(), 7) << text;
        for (std::size_t i = 1; i < a.X.size(); ++i)
            ASSERT_LT(a.X[i - 1], a.X[i]) << text << " bei " << i;
    }
}

// A straight line needs nothing beyond one sample per column; at a pole the samples
// close in on it from both sides, so the curve runs up to the edge of the view.
TEST(Abtasten, VerfeinertNurWoEsBiegt) {
    EXPECT_EQ(Abtasten(Terme("2*x+1").Programm, {}, ErsteAnsicht, {-5, 5}, 400, 300).X.size(),
              401u);
    const TAbtastung a = Abtasten(Terme("tan(x)").Programm, {}, ErsteAnsicht, {-5, 5}, 400, 300);
    const double spalte = ErsteAnsicht.Breite() / 400;
    const auto rechts = std::upper_bound(a.X.begin(), a.X.end(), Pi / 2);
    EXPECT_LT(*rechts - Pi / 2, spalte / 30);
    EXPECT_LT(Pi / 2 - *(rechts - 1), spalte / 30);
}

struct PolFall {
    const char* term;
    std::vector<double> pole;
};

class KurveAnPolen : public testing::TestWithParam<PolFall> {};

// No drawn segment of f, f ' or f '' joins the two sides of a pole, in the first view
// and zoomed in on a pole or out far.
TEST_P(KurveAnPolen, KeinStueckUeberEinenPol) {
    const PolFall& fall = GetParam();
    const TGraphErgebnis erste = ErsteAnsichtVon(fall.term);
    for (const TKurve* kurve : {&erste.F, &erste.F1, &erste.F2})
        EXPECT_FALSE(UeberPol(*kurve, fall.pole)) << fall.term;
    for (TBereich x : {TBereich{fall.pole[0] - 0.01, fall.pole[0] + 0.013}, TBereich{-300, 300}}) {
        TGraphAnfrage anfrage = AnfrageFuer(fall.term);
        anfrage.X = x;
        anfrage.Y = {-3, 7};
        const TGraphErgebnis zoom = *GraphBerechnen(anfrage);
        for (const TKurve* kurve : {&zoom.F, &zoom.F1, &zoom.F2})
            EXPECT_FALSE(UeberPol(*kurve, fall.pole)) << fall.term << " in " << x.von;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pole, KurveAnPolen,
    testing::Values(PolFall{"tan(x)",
                            {0.5 * Pi, -2.5 * Pi, -1.5 * Pi, -0.5 * Pi, 1.5 * Pi, 2.5 * Pi}},
                    PolFall{"1/x", {0}}, PolFall{"1/(x-1)^3+x", {1}}, PolFall{"1/x^2", {0}},
                    PolFall{"ln(x^2)", {0}}, PolFall{"tan(x)^2", {0.5 * Pi}}));

// tan(x)'s branches still run up to the edges of the view beside each pole.
TEST(KurveAnPolen, AesteBisZumRand) {
    const TGraphErgebnis tangens = ErsteAnsichtVon("tan(x)");
    int oben = 0, unten = 0;
    for (double y : tangens.F.Y) {
        oben += y > tangens.Y.bis;
        unten += y < tangens.Y.von;
    }
    EXPECT_GE(oben, 6);
    EXPECT_GE(unten, 6);
}

// The drawn curve is clipped to the view with a small margin, breaks where it leaves
// it and at undefined values, and keeps a piece that crosses the view whole.
TEST(KurveBrechen, GekapptUndGebrochen) {
    const std::vector<double> x{0, 1, 2, 3, 4};
    const std::vector<char> ohne(5, 0);
    // 400 rows for a height of 10: the margin is 0.1.
    const TKurve k =
        KurveBrechen(x, std::vector<double>{5, 30, 5, NAN, 6}, ohne, {0, 4}, {0, 10}, 4000, 400);
    ASSERT_EQ(k.X.size(), k.Y.size());
    const std::vector<double> erwartetX{0, 1 * 5.1 / 25, 1 * 5.1 / 25, 2 - 5.1 / 25, 2, 2, 4};
    ASSERT_EQ(k.X.size(), 7u);
    EXPECT_DOUBLE_EQ(k.Y[1], 10.1);
    EXPECT_TRUE(std::isnan(k.Y[2]));
    EXPECT_DOUBLE_EQ(k.Y[3], 10.1);
    EXPECT_EQ(k.Y[4], 5);
    EXPECT_TRUE(std::isnan(k.Y[5]));
    EXPECT_EQ(k.Y[6], 6);
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u})
        EXPECT_NEAR(k.X[i], erwartetX[i], 1e-12) << i;
    // A piece from below the view to above it stays one piece; a break splits it.
    const std::vector<double> steil{-50, 50};
    const TKurve eins =
        KurveBrechen({x.data(), 2}, steil, {ohne.data(), 2}, {0, 1}, {0, 10}, 100, 400);
    ASSERT_GE(eins.Y.size(), 2u);
    EXPECT_NEAR(eins.Y[0], -0.1, 1e-12);
    EXPECT_NEAR(eins.Y[1], 10.1, 1e-12);
    const std::vector<char> bruch{0, 1};
    const TKurve zwei = KurveBrechen({x.data(), 2}, steil, bruch, {0, 1}, {0, 10}, 100, 400);
    EXPECT_TRUE(
        std::none_of(zwei.Y.begin(), zwei.Y.end(), [](double y) { return y > 0 && y < 10; }));
}

// Within one pixel column a run keeps its first, lowest, highest and last point, so a
// fast oscillation costs the painter four points per column, not thousands.
TEST(KurveBrechen, JeSpalteVierPunkte) {
    std::vector<double> x, y;
    for (int i = 0; i <= 1000; ++i) {
        x.push_back(i / 1000.0);
        y.push_back(i % 2 ? 1 + i / 1000.0 : -1);
    }
    const TKurve k = KurveBrechen(x, y, std::vector<char>(x.size(), 0), {0, 1}, {-3, 3}, 10, 100);
    EXPECT_LE(k.X.size(), 4u * 11u);
    EXPECT_EQ(*std::max_element(k.Y.begin(), k.Y.end()), 1.999);
    EXPECT_EQ(*std::min_element(k.Y.begin(), k.Y.end()), -1);
    EXPECT_TRUE(k.Dicht);
    EXPECT_FALSE(
        KurveBrechen(x, x, std::vector<char>(x.size(), 0), {0, 1}, {-3, 3}, 10, 100).Dicht);
}

struct AnsichtFall {
    const char* term;
    TBereich innen;  // what the x range must hold
    TBereich aussen; // what it must lie within
};

class ErsteSicht : public testing::TestWithParam<AnsichtFall> {};

// The first view holds the term's marks, spans them with a margin and shows the
// curve's shape there: its y range is a small multiple of the marks' spread.
TEST_P(ErsteSicht, ZeigtDieMarken) {
    const AnsichtFall& fall = GetParam();
    const TGraphErgebnis ansicht = ErsteAnsichtVon(fall.term);
    EXPECT_LE(ansicht.X.von, fall.innen.von) << fall.term;
    EXPECT_GE(ansicht.X.bis, fall.innen.bis) << fall.term;
    EXPECT_GE(ansicht.X.von, fall.aussen.von) << fall.term;
    EXPECT_LE(ansicht.X.bis, fall.aussen.bis) << fall.term;
    ASSERT_FALSE(ansicht.Marken.empty()) << fall.term;
    double tief = INFINITY, hoch = -INFINITY;
    const TWertProgramm& programm = Terme(fall.term).Programm;
    for (const TMarke& marke : ansicht.Marken) {
        // f and f ' at every mark, as both are ticked.
        for (const double y : {marke.y, Werte(programm, marke.x, {}).f1}) {
            EXPECT_GT(y, ansicht.Y.von) << fall.term << " bei " << marke.x;
            EXPECT_LT(y, ansicht.Y.bis) << fall.term << " bei " << marke.x;
            tief = std::min(tief, y);
            hoch = std::max(hoch, y);
        }
    }
    EXPECT_LE(ansicht.Y.Breite(), 5 * std::max(hoch - tief, 0.5)) << fall.term;
}

INSTANTIATE_TEST_SUITE_P(Terme, ErsteSicht,
                         testing::Values(AnsichtFall{"x^3-3*x", {-2, 2}, {-4, 4}},
                                         AnsichtFall{"x^4-2*x^2", {-1.5, 1.5}, {-4, 4}},
                                         AnsichtFall{"x^x", {0, 1}, {-3, 3}},
                                         AnsichtFall{"x*ln(x)", {0, 1.2}, {-3, 3}},
                                         AnsichtFall{"(x-20)^2-1", {19, 21}, {15, 25}}));

// ln(x) opens with its steep fall towards 0 in sight; terms whose marks spread too far
// or which have none open at -10..10, their poles clipped.
TEST(ErsteSicht, SteilerAbfallUndStandard) {
    const TGraphErgebnis ln = ErsteAnsichtVon("ln(x)");
    EXPECT_LT(ln.X.von, 0.01);
    EXPECT_GT(ln.X.bis, 1.5);
    EXPECT_LT(ln.Y.von, -2);
    EXPECT_GT(ln.Y.von, -10);
    for (const char* text : {"sin(x)", "1/x", "tan(x)", "sin(x^2)^3"}) {
        TGraphAnfrage anfrage = AnfrageFuer(text);
        anfrage.ErsteAnsicht = true;
        anfrage.Kurven = {true, false, false};
        const TGraphErgebnis ansicht = *GraphBerechnen(anfrage);
        EXPECT_EQ(ansicht.X, (TBereich{-10, 10})) << text;
        EXPECT_LT(ansicht.Y.Breite(), 20) << text;
    }
}

// A constant curve gets a range around its value, no value at all the standard one.
TEST(YBereich, GrenzFaelle) {
    const TBereich konstant = YBereichWaehlen(std::vector<double>{3, 3, 3}, {});
    EXPECT_LT(konstant.von, 3);
    EXPECT_GT(konstant.bis, 3);
    EXPECT_EQ(YBereichWaehlen(std::vector<double>{NAN, NAN}, {}), (TBereich{-10, 10}));
    const TBereich nurMarke = YBereichWaehlen(std::vector<double>{NAN}, std::vector<double>{2});
    EXPECT_LT(nurMarke.von, 2);
    EXPECT_GT(nurMarke.bis, 2);
}

struct MarkenFall {
    const char* term;
    TParameter parameter;
    std::vector<std::string> marken;
};

class Marken : public testing::TestWithParam<MarkenFall> {};

TEST_P(Marken, InDerErstenAnsicht) {
    const MarkenFall& fall = GetParam();
    EXPECT_EQ(ErsteAnsichtVon(fall.term, fall.parameter).MarkenZeilen, fall.marken) << fall.term;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Marken,
    testing::Values(
        MarkenFall{"x^3-3*x",
                   {},
                   {"Nullstelle (-1,7321 | 0,0000)",
                    "Nullstelle, Schnittpunkt mit der y-Achse und Wendepunkt (0,0000 | "
                    "0,0000)",
                    "Nullstelle (1,7321 | 0,0000)", "Hochpunkt (-1,0000 | 2,0000)",
                    "Tiefpunkt (1,0000 | -2,0000)"}},
        // f ' touches 0 without changing sign: no extreme, but an inflection point; f
        // touches 0 at its minimum: a zero
        MarkenFall{"x^3", {}, {"Nullstelle, Schnittpunkt mit der y-Achse und Wendepunkt (0 | 0)"}},
        MarkenFall{"x^4", {}, {"Nullstelle, Schnittpunkt mit der y-Achse und Tiefpunkt (0 | 0)"}},
        MarkenFall{"a*x^2+1",
                   {{"a", -2}},
                   {"Nullstelle (-0,7071 | 0,0000)", "Nullstelle (0,7071 | 0,0000)",
                    "Schnittpunkt mit der y-Achse und Hochpunkt (0,0000 | 1,0000)"}},
        MarkenFall{"a*x^2+1", {{"a", 0.5}}, {"Schnittpunkt mit der y-Achse und Tiefpunkt (0 | 1)"}},
        // sign changes across poles are no marks, and 1/x^2 has no value at 0
        MarkenFall{"1/x^2", {}, {}}, MarkenFall{"1/x", {}, {}},
        // defined for x > 0 only: the extreme is found next to the undefined half
        MarkenFall{
            "x*ln(x)", {}, {"Nullstelle (1,0000 | 0,0000)", "Tiefpunkt (0,3679 | -0,3679)"}}));

// sin(x^2)^3 has 32 maxima, 33 minima and 190 inflection points in -10..10: each list
// spreads over the whole view and says how many it leaves out; crowding at the view's
// edges, their count is no "unendlich viele".
TEST(Marken, VerteiltMitWeiteren) {
    const TGraphErgebnis ansicht = ErsteAnsichtVon("sin(x^2)^3");
    const std::vector<std::string>& zeilen = ansicht.MarkenZeilen;
    for (const char* note : {"… und 12 weitere Hochpunkte", "… und 13 weitere Tiefpunkte",
                             "… und 170 weitere Wendepunkte"})
        EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), note), zeilen.end()) << note;
    std::vector<double> wende;
    for (const std::string& zeile : zeilen)
        if (zeile.find("Wendepunkt (") != std::string::npos)
            wende.push_back(DeutscheZahl(zeile.substr(zeile.find('(') + 1)));
    // Those at a zero stand on the zero's line.
    ASSERT_EQ(wende.size(), 20u);
    std::sort(wende.begin(), wende.end());
    EXPECT_LT(wende.front(), -9.5);
    EXPECT_GT(wende.back(), 9.5);
    EXPECT_GT(wende[10], -2);
    EXPECT_LT(wende[9], 2);
}

// One precision for the whole list, enough to tell neighbouring marks apart; none
// when every number is whole; "weiterer" for one left out.
TEST(Marken, EineGenauigkeitJeListe) {
    const std::vector<TMarke> marken{{TMarkenArt::Tiefpunkt, -8.3176, 1},
                                     {TMarkenArt::Tiefpunkt, -5.087, 2}};
    EXPECT_EQ(
        MarkenZeilen(marken, {-10, 10}, {-5, 5}),
        (std::vector<std::string>{"Tiefpunkt (-8,3176 | 1,0000)", "Tiefpunkt (-5,0870 | 2,0000)"}));
    const std::vector<TMarke> eng{{TMarkenArt::Hochpunkt, 1.000012, 0},
                                  {TMarkenArt::Hochpunkt, 1.000034, 0},
                                  {TMarkenArt::Hochpunkt, 3, 0}};
    EXPECT_EQ(
        MarkenZeilen(eng, {-10, 10}, {-5, 5}),
        (std::vector<std::string>{"Hochpunkt (1,00001 | 0,00000)", "Hochpunkt (1,00003 | 0,00000)",
                                  "Hochpunkt (3,00000 | 0,00000)"}));
    EXPECT_EQ(
        MarkenZeilen(eng, {-10, 10}, {-5, 5}, 2),
        (std::vector<std::string>{"Hochpunkt (1,0000 | 0,0000)", "Hochpunkt (3,0000 | 0,0000)",
                                  "… und 1 weiterer Hochpunkt"}));
    EXPECT_EQ(MarkenZeilen({{TMarkenArt::Nullstelle, 2, 0}, {TMarkenArt::Nullstelle, 20, 0}},
                           {0, 10}, {0, 1}),
              std::vector<std::string>{"Nullstelle (2 | 0)"});
}

struct ZahlFall {
    double wert;
    int nachkomma;
    const char* text;
};

TEST(ZahlText, KommaUndWenigeStellenInJederSprache) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const ZahlFall faelle[] = {
        {2.0000000001, 4, "2"},
        {-0.99999999, 4, "-1"},
        {1.5, 4, "1,5"},
        {-0.00001, 4, "0"},
        {-0.0, 0, "0"},
        {1234.56789, 2, "1234,57"},
        {3.25, 0, "3"},
        {1e15, 4, "1·10¹⁵"},
        {-1.23456789e15, 4, "-1,23457·10¹⁵"},
        {NAN, 4, "nicht definiert"},
        {INFINITY, 4, "nicht definiert"},
    };
    for (const ZahlFall& fall : faelle)
        EXPECT_EQ(ZahlText(fall.wert, fall.nachkomma), fall.text) << fall.wert;
    EXPECT_EQ(ZahlTextSignifikant(0.375, 6), "0,375");
    EXPECT_EQ(ZahlTextSignifikant(1e-5, 6), "1·10⁻⁵");
    EXPECT_EQ(ZahlTextSignifikant(-1234567, 6), "-1,23457·10⁶");
    EXPECT_EQ(ZahlTextSignifikant(-0.0, 6), "0");
    std::setlocale(LC_ALL, "C");
}

TEST(ZahlText, NachkommastellenNachDerAnsicht) {
    EXPECT_EQ(Nachkommastellen(20.0 / 600), 2);
    EXPECT_EQ(Nachkommastellen(0.001), 3);
    EXPECT_EQ(Nachkommastellen(5, 1), 1);
    EXPECT_EQ(Nachkommastellen(0), 0);
    EXPECT_EQ(ZahlTextFest(-0.00001, 4), "0,0000");
    EXPECT_EQ(ZahlTextFest(2.5, 3), "2,500");
}

// The readout's x is the pointer's rounded to the pixel, and the values are taken there.
TEST(Ablesung, StelleAufDenPixelGerundet) {
    EXPECT_DOUBLE_EQ(AblesungsStelle(0.0137, 20.0 / 600), 0.01);
    EXPECT_DOUBLE_EQ(AblesungsStelle(-1.23456, 0.001), -1.235);
}

TEST(Ablesung, ZeileMitAllenDreiWerten) {
    EXPECT_EQ(AblesungText(1.5, {0.375, 3.25, NAN}, 0.03, "t"),
              "t = 1,5   f(t) = 0,375   f '(t) = 3,25   f ''(t) = nicht definiert");
}

} // namespace

namespace {

// One request gives the three curves, the marks with their lines and the verdict on
// the user's derivative with its curve.
TEST(GraphBerechnen, KurvenMarkenUndUrteil) {
    TGraphAnfrage anfrage = AnfrageFuer("a*x^2", {{"a", 2}});
    anfrage.Ableitung = "2*x*a";
    const TGraphErgebnis ergebnis = *GraphBerechnen(anfrage);
    ASSERT_FALSE(ergebnis.F.X.empty());
    // f '' = 4 lies in the view from edge to edge; f leaves it at the top.
    EXPECT_EQ(ergebnis.F2.X.front(), -10);
    EXPECT_EQ(ergebnis.F2.X.back(), 10);
    EXPECT_NEAR(ergebnis.F.Y.front(), 5.1, 1e-9);
    ASSERT_TRUE(ergebnis.Urteil);
    EXPECT_EQ(ergebnis.Urteil->Art, TUrteilArt::Richtig);
    EXPECT_TRUE(ergebnis.IhreGelesen);
    EXPECT_EQ(ergebnis.Ihre.X.size(), ergebnis.F1.X.size());
    EXPECT_EQ(ergebnis.MarkenZeilen,
              (std::vector<std::string>{
                  "Nullstelle, Schnittpunkt mit der y-Achse und Tiefpunkt (0 | 0)"}));

    anfrage.Ableitung = "2*x^";
    const TGraphErgebnis fehler = *GraphBerechnen(anfrage);
    ASSERT_TRUE(fehler.Urteil);
    EXPECT_EQ(fehler.Urteil->Text, "Fehler im Term !");
    EXPECT_FALSE(fehler.IhreGelesen);
    EXPECT_TRUE(fehler.Ihre.X.empty());

    EXPECT_TRUE(GraphBerechnen(TGraphAnfrage{})->F.X.empty());
    // A text the reader rejects has no program to evaluate.
    TGraphAnfrage abgelehnt;
    abgelehnt.Terme = std::make_shared<TGraphTerme>(GraphTermeBilden("2*x^", "x"));
    EXPECT_TRUE(GraphBerechnen(abgelehnt)->F.X.empty());
    // Views zoomed out or in as far as a plot goes still give curves.
    for (TBereich x : {TBereich{-1e300, 1e300}, TBereich{1, 1 + 1e-12}}) {
        TGraphAnfrage weit = AnfrageFuer("tan(x)*x");
        weit.X = x;
        weit.Y = {-1e300, 1e300};
        const TGraphErgebnis e = *GraphBerechnen(weit);
        EXPECT_FALSE(e.F.X.empty()) << x.von;
    }
    // Aborted: no answer, whatever was done.
    EXPECT_FALSE(GraphBerechnen(anfrage, [] { return true; }));
}

// A new view of the same check shows the verdict judged before; a new answer, new
// parameters or a new check range are judged again.
TEST(GraphBerechnen, UrteilEinmalJeFrage) {
    TGraphAnfrage anfrage = AnfrageFuer("a*x^2", {{"a", 2}});
    anfrage.Urteile = std::make_shared<TUrteilSpeicher>();
    anfrage.Ableitung = "2*x";
    const TUrteil erstes = *GraphBerechnen(anfrage)->Urteil;
    EXPECT_EQ(erstes.Art, TUrteilArt::Falsch);
    for (TBereich x : {TBereich{-1, 1}, TBereich{3, 300}}) {
        anfrage.X = x;
        anfrage.Y = {x.von * 2, x.bis * 3};
        anfrage.Spalten = 321;
        EXPECT_EQ(GraphBerechnen(anfrage)->Urteil->Text, erstes.Text);
    }
    EXPECT_EQ(anfrage.Urteile->Geurteilt(), 1);
    const auto neu = [&](auto aendern, TUrteilArt art) {
        TGraphAnfrage andere = anfrage;
        aendern(andere);
        EXPECT_EQ(GraphBerechnen(andere)->Urteil->Art, art);
    };
    neu([](TGraphAnfrage& a) { a.Ableitung = "2*a*x"; }, TUrteilArt::Richtig);
    neu([](TGraphAnfrage& a) { a.Parameter["a"] = 1; }, TUrteilArt::Falsch);
    neu([](TGraphAnfrage& a) { a.PruefBereich = {0, 1}; }, TUrteilArt::Falsch);
    EXPECT_EQ(anfrage.Urteile->Geurteilt(), 4);
}

// The check reads the term and the answer once each and hands the answer as it read it
// to the curve; a view judged before reads nothing. An answer beyond what the check
// reads is still drawn where the command's bound allows, read on its own.
TEST(GraphBerechnen, JederTextEinmalGelesen) {
    TGraphAnfrage anfrage = AnfrageFuer("a*x^2", {{"a", 2}});
    anfrage.Urteile = std::make_shared<TUrteilSpeicher>();
    anfrage.Ableitung = "2*a*x+1";
    std::uint64_t vorher = Lesungen();
    const TGraphErgebnis erstes = *GraphBerechnen(anfrage);
    EXPECT_EQ(Lesungen() - vorher, 2u);
    EXPECT_EQ(erstes.Urteil->Art, TUrteilArt::Falsch);
    ASSERT_TRUE(erstes.IhreGelesen);
    anfrage.X = {-1, 1};
    vorher = Lesungen();
    const TGraphErgebnis zweites = *GraphBerechnen(anfrage);
    EXPECT_EQ(Lesungen() - vorher, 0u);
    ASSERT_TRUE(zweites.IhreGelesen);
    ASSERT_FALSE(zweites.Ihre.X.empty());
    EXPECT_NEAR(zweites.Ihre.Y[zweites.Ihre.X.size() / 2],
                4 * zweites.Ihre.X[zweites.Ihre.X.size() / 2] + 1, 1e-9);

    std::string summe = "x";
    for (int i = 0; i < 150000; ++i)
        summe += "+x";
    anfrage.Ableitung = summe;
    const TGraphErgebnis gross = *GraphBerechnen(anfrage);
    EXPECT_EQ(gross.Urteil->Text, "Nicht entscheidbar: Term zu groß");
    EXPECT_TRUE(gross.IhreGelesen);
}

// The worker answers the newest request; one superseded while it runs gives no answer
// after it, and the worker ends with work still running.
TEST(GraphRechner, NeuesteAnfrageGewinnt) {
    std::mutex schloss;
    std::condition_variable wecker;
    std::vector<std::pair<std::uint64_t, std::size_t>> antworten;
    {
        TGraphRechner rechner([&](std::uint64_t nummer, TGraphErgebnis ergebnis) {
            const std::lock_guard sperre(schloss);
            antworten.push_back({nummer, ergebnis.MarkenZeilen.size()});
            wecker.notify_all();
        });
        TGraphAnfrage langsam = AnfrageFuer("sin(x^3)");
        langsam.ErsteAnsicht = true;
        rechner.Rechnen(langsam);
        const std::uint64_t letzte = rechner.Rechnen(AnfrageFuer("x^2"));
        std::unique_lock sperre(schloss);
        ASSERT_TRUE(wecker.wait_for(sperre, std::chrono::seconds(30), [&] {
            return !antworten.empty() && antworten.back().first == letzte;
        }));
        EXPECT_EQ(antworten.back().second, 1u);
        EXPECT_LE(antworten.size(), 2u);
        sperre.unlock();
        rechner.Rechnen(langsam); // still running when the worker goes
    }
}

// The worker forms a term's curves too, a rejected text and an engine error included.
TEST(GraphRechner, BildetTerme) {
    std::mutex schloss;
    std::condition_variable wecker;
    std::vector<std::shared_ptr<const TGraphTerme>> terme;
    TGraphRechner rechner({}, [&](std::uint64_t, std::shared_ptr<const TGraphTerme> t) {
        const std::lock_guard sperre(schloss);
        terme.push_back(std::move(t));
        wecker.notify_all();
    });
    std::size_t anzahl = 0;
    // The digits outgrow the folding's number range: the engine's overflow error.
    for (const std::string& text :
         {std::string("x^3"), std::string("x*/2"), std::string(5000, '9') + "*x"}) {
        rechner.Bilden(text, "x");
        ++anzahl;
        std::unique_lock sperre(schloss);
        ASSERT_TRUE(wecker.wait_for(sperre, std::chrono::seconds(30),
                                    [&] { return terme.size() == anzahl; }));
    }
    // A value made here crosses to the worker, which goes on from its trees.
    rechner.Bilden(std::make_shared<const TBefehl>("x^4", "x", TBefehlsweg::Ableiten,
                                                   TBefehlsblick{}, TBefehlswunsch().MitGelesen()));
    {
        std::unique_lock sperre(schloss);
        ASSERT_TRUE(wecker.wait_for(sperre, std::chrono::seconds(30),
                                    [&] { return terme.size() == anzahl + 1; }));
    }
    EXPECT_EQ(terme[3]->F2, "12*x^2");
    EXPECT_EQ(terme[3]->SchulF2.Text, "12*x^2");
    terme.pop_back();
    ASSERT_EQ(terme.size(), 3u);
    EXPECT_EQ(terme[0]->F2, "6*x");
    EXPECT_FALSE(terme[1]->Gelesen);
    EXPECT_TRUE(terme[2]->Gelesen);
    EXPECT_FALSE(terme[2]->Fehler.empty());
    // The trees crossed from the worker in their command's own store: read and released
    // on this thread, they leave its pool as it was (the release build's pools would
    // have been mixed, and its checks stop the program then).
    const std::size_t vorher = knotenvorrat::Lebend();
    ASSERT_TRUE(terme[0]->Befehl);
    EXPECT_EQ(TermAlsText(terme[0]->Befehl->Ableitung(1)), "6*x");
    terme.clear();
    EXPECT_EQ(knotenvorrat::Lebend(), vorher);
}

} // namespace

namespace {

// The first view holds every curve ticked around the marks, the x axis where the curves
// come near it, and starts where the term is defined.
TEST(ErsteSicht, AlleKurvenUndDieAchse) {
    const TGraphErgebnis quadrat = ErsteAnsichtVon("x^2");
    // f '(x) = 2x on both sides of 0.
    EXPECT_LT(quadrat.Y.von, -2);
    EXPECT_GT(quadrat.Y.bis, 2);
    const TGraphErgebnis glocke = ErsteAnsichtVon("e^(-x^2)");
    // The negative hump of f ', -0.858 at 0.707, and the x axis.
    EXPECT_LT(glocke.Y.von, -0.86);
    EXPECT_GT(glocke.Y.bis, 1);
    TGraphAnfrage nurF = AnfrageFuer("e^(-x^2)");
    nurF.ErsteAnsicht = true;
    nurF.Kurven = {true, false, false};
    const TGraphErgebnis glockeAllein = *GraphBerechnen(nurF);
    EXPECT_LT(glockeAllein.Y.von, 0);
    EXPECT_GT(glockeAllein.Y.von, -0.2);
    // f '' = 2 of x^2 when ticked.
    TGraphAnfrage mitF2 = AnfrageFuer("x^2-4");
    mitF2.ErsteAnsicht = true;
    mitF2.Kurven = {true, false, true};
    EXPECT_GT(GraphBerechnen(mitF2)->Y.bis, 2);
    // tan(x): f ' = 1/cos²(x) has its least value 1 in sight, its poles clipped.
    const TGraphErgebnis tangens = ErsteAnsichtVon("tan(x)");
    EXPECT_GT(tangens.Y.bis, 1.5);
    EXPECT_LT(tangens.Y.Breite(), 20);
    for (const char* text : {"x^x", "ln(x)", "x*ln(x)"}) {
        const TGraphErgebnis ansicht = ErsteAnsichtVon(text);
        EXPECT_LT(ansicht.X.von, 0) << text;
        EXPECT_GT(ansicht.X.von, -0.1) << text;
    }
    // Defined on both sides: no cut.
    EXPECT_LT(ErsteAnsichtVon("x^3-3*x").X.von, -2);
}

// x^x is not defined at 0: no crossing of the y axis there; x^2+1 has one.
TEST(Marken, NurWoFDefiniertIst) {
    for (const TMarke& marke : ErsteAnsichtVon("x^x").Marken)
        EXPECT_NE(marke.Art, TMarkenArt::YAchse) << marke.x;
    const std::vector<TMarke> quadrat = ErsteAnsichtVon("x^2+1").Marken;
    EXPECT_TRUE(std::any_of(quadrat.begin(), quadrat.end(),
                            [](const TMarke& m) { return m.Art == TMarkenArt::YAchse; }));
}

// A sign that rounding gives a value the balls show to be 0 marks nothing: the straight
// line (x^2-1)/(x-1) with its gap has no Wendepunkt, sin²+cos² no zero of its f '; a
// true change of sign however flat stays a mark.
TEST(Marken, KeineAusRundungsrauschen) {
    auto hat = [](const char* text, TMarkenArt art) {
        const std::vector<TMarke> marken = ErsteAnsichtVon(text).Marken;
        return std::count_if(marken.begin(), marken.end(),
                             [&](const TMarke& m) { return m.Art == art; });
    };
    EXPECT_EQ(hat("(x^2-1)/(x-1)", TMarkenArt::Wendepunkt), 0);
    EXPECT_EQ(hat("(x^2-1)/(x-1)", TMarkenArt::Hochpunkt), 0);
    EXPECT_EQ(hat("(x^2-1)/(x-1)", TMarkenArt::Tiefpunkt), 0);
    EXPECT_EQ(hat("x^9", TMarkenArt::Wendepunkt), 1);
    EXPECT_EQ(hat("x^3-3*x", TMarkenArt::Wendepunkt), 1);
    EXPECT_EQ(hat("x^3-3*x", TMarkenArt::Hochpunkt), 1);
}

// sin(1/x) has infinitely many zeros around 0, in every view that holds 0; sin(x) over a
// wide view has many, evenly spread, which are counted.
TEST(Marken, UnendlichVieleBeiHaeufung) {
    TGraphAnfrage anfrage = AnfrageFuer("sin(1/x)");
    anfrage.X = {-1, 1};
    const std::vector<std::string> zeilen = GraphBerechnen(anfrage)->MarkenZeilen;
    EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), "… und unendlich viele weitere Nullstellen"),
              zeilen.end());
    anfrage = AnfrageFuer("sin(x)");
    anfrage.X = {-200, 200};
    const std::vector<std::string> sinus = GraphBerechnen(anfrage)->MarkenZeilen;
    EXPECT_NE(std::find(sinus.begin(), sinus.end(), "… und 107 weitere Nullstellen"), sinus.end());
}

// A term whose f '' outgrows the bounds draws f and f ' and says that f '' is missing.
TEST(GraphTerme, OhneZweiteAbleitungWoNurSieZuGrossIst) {
    std::string verschachtelt = "x";
    for (int i = 0; i < 300; ++i)
        verschachtelt = "sin(" + verschachtelt + ")";
    TGraphAnfrage anfrage = AnfrageFuer(verschachtelt.c_str());
    const TGraphTerme& terme = *anfrage.Terme;
    EXPECT_TRUE(terme.Fehler.empty()) << terme.Fehler;
    EXPECT_NE(terme.F2Fehler.find("Term zu groß"), std::string::npos) << terme.F2Fehler;
    EXPECT_FALSE(terme.F1.empty());
    EXPECT_TRUE(terme.F2.empty());
    const TGraphErgebnis ergebnis = *GraphBerechnen(anfrage);
    EXPECT_FALSE(ergebnis.F.X.empty());
    EXPECT_FALSE(ergebnis.F1.X.empty());
    EXPECT_TRUE(ergebnis.F2.X.empty());
}

// The user's derivative with a symbol the term lacks is drawn with the value the verdict
// names; where the verdict names none, it is not drawn and the result says why.
TEST(GraphBerechnen, IhreMitFremdemSymbol) {
    TGraphAnfrage anfrage = AnfrageFuer("x^2");
    anfrage.Ableitung = "2*a*x";
    const TGraphErgebnis falsch = *GraphBerechnen(anfrage);
    ASSERT_TRUE(falsch.Urteil);
    ASSERT_EQ(falsch.IhreWerte.size(), 1u);
    const double a = falsch.IhreWerte.at("a");
    EXPECT_NE(falsch.Urteil->Text.find("a = " + ZahlKurz(a)), std::string::npos)
        << falsch.Urteil->Text;
    ASSERT_TRUE(falsch.IhreGelesen);
    ASSERT_FALSE(falsch.Ihre.X.empty());
    for (std::size_t i = 0; i < falsch.Ihre.X.size(); ++i)
        if (!std::isnan(falsch.Ihre.Y[i])) {
            EXPECT_NEAR(falsch.Ihre.Y[i], 2 * a * falsch.Ihre.X[i], 1e-9);
        }
    anfrage.Ableitung = "2*x+b-b";
    const TGraphErgebnis ohne = *GraphBerechnen(anfrage);
    EXPECT_FALSE(ohne.IhreGelesen);
    EXPECT_NE(ohne.IhreNichtGezeichnet.find("„b“"), std::string::npos) << ohne.Urteil->Text;
}

// The check's sentences as the windows show them: numbers with a decimal comma and
// powers of ten; names with digits and the sentence's own full stop stay.
TEST(ZahlText, SatzAufDeutsch) {
    const std::pair<const char*, const char*> faelle[] = {
        {"Falsch: bei x = 0.5 und a = 3 ergibt Ihre Ableitung 1.5e-06, richtig ist 1.",
         "Falsch: bei x = 0,5 und a = 3 ergibt Ihre Ableitung 1,5·10⁻⁶, richtig ist 1."},
        {"bei x2 = -2.25e+20", "bei x2 = -2,25·10²⁰"},
        {"1e5 und 7E-12", "1·10⁵ und 7·10⁻¹²"},
        {"Richtig.", "Richtig."},
        {"x1.5 e2x", "x1.5 e2x"},
    };
    for (const auto& [satz, deutsch] : faelle)
        EXPECT_EQ(ZahlenDeutsch(satz), deutsch) << satz;
}

} // namespace
