#include "Kurven.h"

#include "Arbeitsblatt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr TBereich ErsteAnsicht{-10, 10};

TGraphTerme Terme(const char* text) {
    return GraphTermeBilden(text, "x");
}

// The samples and the y range of a first view of 600 by 400 pixels.
struct TErsteAnsicht {
    TGraphTerme terme;
    TParameter parameter;
    TBereich y{};
    TAbtastung abtastung;

    explicit TErsteAnsicht(const char* text, TParameter werte = {})
        : terme(Terme(text)), parameter(std::move(werte)) {
        y = ErsterYBereich(terme.Programm, parameter, ErsteAnsicht, 600);
        abtastung = Abtasten(terme.Programm, parameter, ErsteAnsicht, y, 600, 400);
    }

    std::vector<std::string> Marken() const {
        std::vector<std::string> texte;
        for (const TMarke& marke : MarkenSuchen(terme.Programm, parameter, abtastung))
            texte.push_back(MarkenText(marke, ErsteAnsicht, y));
        return texte;
    }
};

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
    EXPECT_EQ(terme.Fehler, "Term zu groß: die Ableitung hätte mehr als 16000000 Knoten");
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

// No visible segment joins two samples on either side of a pole. (One with both ends
// beyond the same edge, as 1 + tan(x)^2 has over its poles, is never seen.)
TEST_P(KurveAnPolen, KeinStueckUeberEinenPol) {
    const TErsteAnsicht ansicht(GetParam().term);
    const TBereich y = ansicht.y;
    auto unsichtbar = [&](double a, double b) {
        return (a > y.bis && b > y.bis) || (a < y.von && b < y.von);
    };
    for (auto komponente : {&TWerte::f, &TWerte::f1, &TWerte::f2}) {
        const TKurve kurve =
            KurveBrechen(ansicht.abtastung.X, Reihe(ansicht.abtastung, komponente), y);
        ASSERT_EQ(kurve.X.size(), kurve.Y.size());
        for (std::size_t i = 1; i < kurve.X.size(); ++i) {
            if (std::isnan(kurve.Y[i - 1]) || std::isnan(kurve.Y[i])) continue;
            if (unsichtbar(kurve.Y[i - 1], kurve.Y[i])) continue;
            for (double pol : GetParam().pole)
                ASSERT_FALSE(kurve.X[i - 1] < pol && pol < kurve.X[i])
                    << GetParam().term << ": " << kurve.X[i - 1] << " .. " << kurve.X[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pole, KurveAnPolen,
    testing::Values(PolFall{"tan(x)",
                            {-2.5 * Pi, -1.5 * Pi, -0.5 * Pi, 0.5 * Pi, 1.5 * Pi, 2.5 * Pi}},
                    PolFall{"1/x", {0}}, PolFall{"1/(x-1)^3+x", {1}}, PolFall{"ln(x^2)", {0}}));

// A steep but continuous curve crossing the whole view between two samples keeps its
// line when it has no change of sign; values far outside are clamped.
TEST(KurveBrechen, NurMitVorzeichenwechselUndGeklemmt) {
    const std::vector<double> x{0, 1, 2, 3};
    const TKurve ohneWechsel = KurveBrechen(x, std::vector<double>{20, 1, 12, 1e300}, {5, 10});
    EXPECT_EQ(ohneWechsel.X, x);
    EXPECT_EQ(ohneWechsel.Y, (std::vector<double>{20, 1, 12, 60}));
    const TKurve mitWechsel = KurveBrechen(x, std::vector<double>{1, 20, -20, 2}, {-10, 10});
    ASSERT_EQ(mitWechsel.X.size(), 5u);
    EXPECT_EQ(mitWechsel.X[2], 1.5);
    EXPECT_TRUE(std::isnan(mitWechsel.Y[2]));
    const TKurve luecke = KurveBrechen(x, std::vector<double>{1, NAN, 2, 3}, {-10, 10});
    EXPECT_EQ(luecke.X.size(), 4u);
    EXPECT_TRUE(std::isnan(luecke.Y[1]));
}

TEST(YBereich, RobustGegenPoleUndAusreisser) {
    const TErsteAnsicht tangens("tan(x)");
    EXPECT_LT(tangens.y.von, -1);
    EXPECT_GT(tangens.y.bis, 2); // f ' = 1 + tan(x)^2 is there too
    EXPECT_GT(tangens.y.von, -50);
    EXPECT_LT(tangens.y.bis, 100);
    // A polynomial keeps all its values, with a margin.
    const TErsteAnsicht polynom("x^3-3*x");
    EXPECT_LT(polynom.y.von, -970);
    EXPECT_GT(polynom.y.bis, 970);
    EXPECT_LT(polynom.y.bis, 1100);
}

TEST(YBereich, GrenzFaelle) {
    const TBereich konstant = YBereichWaehlen(std::vector<double>{3, 3, 3});
    EXPECT_LT(konstant.von, 3);
    EXPECT_GT(konstant.bis, 3);
    const TBereich leer = YBereichWaehlen(std::vector<double>{NAN, NAN});
    EXPECT_EQ(leer.von, -10);
    EXPECT_EQ(leer.bis, 10);
}

struct MarkenFall {
    const char* term;
    TParameter parameter;
    std::vector<std::string> marken;
};

class Marken : public testing::TestWithParam<MarkenFall> {};

TEST_P(Marken, InDerErstenAnsicht) {
    const MarkenFall& fall = GetParam();
    EXPECT_EQ(TErsteAnsicht(fall.term, fall.parameter).Marken(), fall.marken) << fall.term;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Marken,
    testing::Values(
        MarkenFall{
            "x^3-3*x", {}, {"Hochpunkt (-1 | 2)", "Tiefpunkt (1 | -2)", "Wendepunkt (0 | 0)"}},
        // f ' touches 0 without changing sign: no extreme, but an inflection point
        MarkenFall{"x^3", {}, {"Wendepunkt (0 | 0)"}}, MarkenFall{"x^4", {}, {"Tiefpunkt (0 | 0)"}},
        MarkenFall{"a*x^2+1", {{"a", -2}}, {"Hochpunkt (0 | 1)"}},
        MarkenFall{"a*x^2+1", {{"a", 0.5}}, {"Tiefpunkt (0 | 1)"}},
        // sign changes across poles are no marks
        MarkenFall{"1/x^2", {}, {}}, MarkenFall{"1/x", {}, {}},
        MarkenFall{"tan(x)",
                   {},
                   {"Wendepunkt (-9.4248 | 0)", "Wendepunkt (-6.2832 | 0)",
                    "Wendepunkt (-3.1416 | 0)", "Wendepunkt (0 | 0)", "Wendepunkt (3.1416 | 0)",
                    "Wendepunkt (6.2832 | 0)", "Wendepunkt (9.4248 | 0)"}},
        // defined for x > 0 only: the extreme is found next to the undefined half
        MarkenFall{"x*ln(x)", {}, {"Tiefpunkt (0.3679 | -0.3679)"}}));

TEST(Marken, HoechstensZwanzigJeArt) {
    const TGraphTerme terme = Terme("sin(10*x)");
    const TAbtastung a = Abtasten(terme.Programm, {}, ErsteAnsicht, {-1, 1}, 2000, 400);
    const std::vector<TMarke> marken = MarkenSuchen(terme.Programm, {}, a);
    std::size_t anzahl[3] = {};
    for (const TMarke& marke : marken)
        ++anzahl[static_cast<int>(marke.Art)];
    EXPECT_EQ(anzahl[0], 20u);
    EXPECT_EQ(anzahl[1], 20u);
    EXPECT_EQ(anzahl[2], 20u);
    // each kind from the left, and Hochpunkte ahead of Tiefpunkte ahead of Wendepunkte
    EXPECT_EQ(marken.front().Art, TMarkenArt::Hochpunkt);
    EXPECT_EQ(marken.back().Art, TMarkenArt::Wendepunkt);
    for (std::size_t i = 1; i < marken.size(); ++i) {
        if (marken[i].Art == marken[i - 1].Art) {
            EXPECT_LT(marken[i - 1].x, marken[i].x);
        }
    }
}

struct ZahlFall {
    double wert;
    int nachkomma;
    const char* text;
};

TEST(ZahlText, PunktUndWenigeStellenInJederSprache) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const ZahlFall faelle[] = {
        {2.0000000001, 4, "2"},
        {-0.99999999, 4, "-1"},
        {1.5, 4, "1.5"},
        {-0.00001, 4, "0"},
        {-0.0, 0, "0"},
        {1234.56789, 2, "1234.57"},
        {3.25, 0, "3"},
        {1e15, 4, "1E15"},
        {-1.23456789e15, 4, "-1.23457E15"},
        {NAN, 4, "nicht definiert"},
        {INFINITY, 4, "nicht definiert"},
    };
    for (const ZahlFall& fall : faelle)
        EXPECT_EQ(ZahlText(fall.wert, fall.nachkomma), fall.text) << fall.wert;
    EXPECT_EQ(ZahlTextSignifikant(0.375, 6), "0.375");
    EXPECT_EQ(ZahlTextSignifikant(1e-5, 6), "1E-5");
    EXPECT_EQ(ZahlTextSignifikant(-1234567, 6), "-1.23457E6");
    EXPECT_EQ(ZahlTextSignifikant(-0.0, 6), "0");
    std::setlocale(LC_ALL, "C");
}

TEST(ZahlText, NachkommastellenNachDerAnsicht) {
    EXPECT_EQ(Nachkommastellen(20.0 / 600), 2);
    EXPECT_EQ(Nachkommastellen(0.001), 3);
    EXPECT_EQ(Nachkommastellen(5, 1), 1);
    EXPECT_EQ(Nachkommastellen(0), 0);
    EXPECT_EQ(MarkenText({TMarkenArt::Hochpunkt, 1.00001234, 2}, {0.99999, 1.00002}, {0, 4}),
              "Hochpunkt (1.00001234 | 2)");
}

TEST(Ablesung, ZeileMitAllenDreiWerten) {
    EXPECT_EQ(AblesungText(1.5, {0.375, 3.25, NAN}, 0.03, "t"),
              "t = 1.5   f(t) = 0.375   f '(t) = 3.25   f ''(t) = nicht definiert");
}

} // namespace

namespace {

TGraphAnfrage AnfrageFuer(const char* text, TParameter parameter = {}) {
    TGraphAnfrage anfrage;
    anfrage.Terme = std::make_shared<TGraphTerme>(Terme(text));
    anfrage.TermText = text;
    anfrage.Variable = "x";
    anfrage.Parameter = std::move(parameter);
    anfrage.Y = {-5, 5};
    return anfrage;
}

// One request gives the three curves, the marks with their lines and the verdict on
// the user's derivative with its curve.
TEST(GraphBerechnen, KurvenMarkenUndUrteil) {
    TGraphAnfrage anfrage = AnfrageFuer("a*x^2", {{"a", 2}});
    anfrage.Ableitung = "2*x*a";
    const TGraphErgebnis ergebnis = GraphBerechnen(anfrage);
    ASSERT_FALSE(ergebnis.F.X.empty());
    EXPECT_EQ(ergebnis.F.X.front(), -10);
    EXPECT_EQ(ergebnis.F.X.back(), 10);
    ASSERT_TRUE(ergebnis.Urteil);
    EXPECT_EQ(ergebnis.Urteil->Art, TUrteilArt::Gleichwertig);
    EXPECT_TRUE(ergebnis.IhreGelesen);
    EXPECT_EQ(ergebnis.Ihre.X.size(), ergebnis.F1.X.size());
    EXPECT_EQ(ergebnis.MarkenZeilen, std::vector<std::string>{"Tiefpunkt (0 | 0)"});

    anfrage.Ableitung = "2*x^";
    const TGraphErgebnis fehler = GraphBerechnen(anfrage);
    ASSERT_TRUE(fehler.Urteil);
    EXPECT_EQ(fehler.Urteil->Text, "Fehler im Term !");
    EXPECT_FALSE(fehler.IhreGelesen);
    EXPECT_TRUE(fehler.Ihre.X.empty());

    EXPECT_TRUE(GraphBerechnen(TGraphAnfrage{}).F.X.empty());
}

} // namespace
