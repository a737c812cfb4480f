// The formulas' painting with the mathematics face: its MATH table as HarfBuzz reads
// it, grown parentheses drawn from its glyphs, rules on the pixel grid.
#include "Formelbild.h"
#include "Formeltext.h"
#include "LatinModern.h"

#include <QtTest>

#include <cmath>

namespace {

// The rows of a column of the picture: how many fully covered, how many partly.
struct TZeilen {
    int voll = 0, teils = 0;
};

TZeilen Spalte(const QImage& bild, int x) {
    TZeilen z;
    for (int y = 0; y < bild.height(); ++y) {
        const int a = qAlpha(bild.pixel(x, y));
        if (a >= 250)
            ++z.voll;
        else if (a > 5)
            ++z.teils;
    }
    return z;
}

bool HatTinte(const QImage& bild, const QRectF& r, double verhaeltnis) {
    const QRect p = QRectF(r.topLeft() * verhaeltnis, r.size() * verhaeltnis).toAlignedRect();
    for (int y = std::max(0, p.top()); y <= std::min(bild.height() - 1, p.bottom()); ++y)
        for (int x = std::max(0, p.left()); x <= std::min(bild.width() - 1, p.right()); ++x)
            if (qAlpha(bild.pixel(x, y)) > 128) return true;
    return false;
}

} // namespace

class FormelbildTest : public QObject {
    Q_OBJECT

  private slots:
    // What the front end reads from latinmodern-math.otf is the table the layout's
    // tests are written against.
    void MathTabelleDerSchrift() {
        const TFormelSchrift& schrift = FormelSchrift();
        if (schrift.Aufrecht() != QStringLiteral("Latin Modern Math"))
            QSKIP("Latin Modern Math (fonts-lmodern) is not installed");
        QVERIFY(schrift.HatMathTabelle());
        const TLatinModern lm;
        const TMathKonstanten &a = schrift.Konstanten(), &b = lm.Konstanten();
        const double gelesen[] = {a.SkriptProzent,        a.SkriptSkriptProzent,
                                  a.TeilformelMinHoehe,   a.Achse,
                                  a.HochVerschiebung,     a.HochGedrueckt,
                                  a.HochUntenMin,         a.HochAbfallMax,
                                  a.NachSkript,           a.ZaehlerHoch,
                                  a.ZaehlerHochDisplay,   a.NennerTief,
                                  a.NennerTiefDisplay,    a.ZaehlerLuecke,
                                  a.ZaehlerLueckeDisplay, a.NennerLuecke,
                                  a.NennerLueckeDisplay,  a.Bruchstrich,
                                  a.WurzelLuecke,         a.WurzelLueckeDisplay,
                                  a.Wurzelstrich,         a.WurzelUeber,
                                  a.Ueberlappung};
        const double notiert[] = {b.SkriptProzent,        b.SkriptSkriptProzent,
                                  b.TeilformelMinHoehe,   b.Achse,
                                  b.HochVerschiebung,     b.HochGedrueckt,
                                  b.HochUntenMin,         b.HochAbfallMax,
                                  b.NachSkript,           b.ZaehlerHoch,
                                  b.ZaehlerHochDisplay,   b.NennerTief,
                                  b.NennerTiefDisplay,    b.ZaehlerLuecke,
                                  b.ZaehlerLueckeDisplay, b.NennerLuecke,
                                  b.NennerLueckeDisplay,  b.Bruchstrich,
                                  b.WurzelLuecke,         b.WurzelLueckeDisplay,
                                  b.Wurzelstrich,         b.WurzelUeber,
                                  b.Ueberlappung};
        for (std::size_t i = 0; i < std::size(gelesen); ++i)
            QVERIFY2(std::abs(gelesen[i] - notiert[i]) < 1e-9, qPrintable(QString::number(i)));
        for (char c : {'(', ')'}) {
            const TDehnbar &x = *schrift.Dehnbar(c), &y = *lm.Dehnbar(c);
            QCOMPARE(x.Varianten.size(), y.Varianten.size());
            for (std::size_t i = 0; i < x.Varianten.size(); ++i) {
                QCOMPARE(x.Varianten[i].Nummer, y.Varianten[i].Nummer);
                QVERIFY(std::abs(x.Varianten[i].Hoehe - y.Varianten[i].Hoehe) < 1e-9);
                QVERIFY(std::abs(x.Varianten[i].Tiefe - y.Varianten[i].Tiefe) < 1e-9);
                QVERIFY(std::abs(x.Varianten[i].Breite - y.Varianten[i].Breite) < 1e-9);
            }
            QCOMPARE(x.Stuecke.size(), y.Stuecke.size());
            for (std::size_t i = 0; i < x.Stuecke.size(); ++i) {
                QCOMPARE(x.Stuecke[i].Nummer, y.Stuecke[i].Nummer);
                QCOMPARE(x.Stuecke[i].Verlaengerung, y.Stuecke[i].Verlaengerung);
                QVERIFY(std::abs(x.Stuecke[i].Voll - y.Stuecke[i].Voll) < 1e-9);
                QVERIFY(std::abs(x.Stuecke[i].Anfang - y.Stuecke[i].Anfang) < 1e-9);
                QVERIFY(std::abs(x.Stuecke[i].Ende - y.Stuecke[i].Ende) < 1e-9);
            }
        }
    }

    // A text's box is as tall as its ink: x no taller than the x-height, digits and x
    // not below the baseline, a parenthesis reaching below it.
    void TextNachDerTinte() {
        const TFormelSchrift& s = FormelSchrift();
        const auto x = s.Ausdehnung("x", TSchnitt::Kursiv, 100);
        const auto zwei = s.Ausdehnung("2", TSchnitt::Aufrecht, 100);
        const auto klammer = s.Ausdehnung("(", TSchnitt::Aufrecht, 100);
        QVERIFY(x.Hoehe > 30 && x.Hoehe < 0.8 * s.Oberlaenge(100));
        QVERIFY(x.Tiefe < 2 && zwei.Tiefe < 2);
        QVERIFY(klammer.Tiefe > 15 && klammer.Hoehe > zwei.Hoehe);
        const auto xy = s.Ausdehnung("x2(", TSchnitt::Aufrecht, 100);
        QCOMPARE(xy.Hoehe,
                 std::max(klammer.Hoehe, s.Ausdehnung("x", TSchnitt::Aufrecht, 100).Hoehe));
    }

    // The formulas of the comparison beside KaTeX 0.16.22's display rendering of the
    // same LaTeX (tirak-cli --latex) at 24 px, the height of its .katex-html box in
    // Chromium: Tirak's as tall within a few pixels, nested fractions as small.
    void HoehenWieKatex() {
        if (FormelSchrift().Aufrecht() != QStringLiteral("Latin Modern Math"))
            QSKIP("Latin Modern Math (fonts-lmodern) is not installed");
        struct Fall {
            const char* term;
            double katex;
        };
        for (const Fall& f : {Fall{"(x-1)^2", 31.7},
                              {"(sin(x^2))^2", 34.4},
                              {"(1+x^2)^(-1+1/2)", 37.8},
                              {"(x/(x^2+1))^3", 62.5},
                              {"(1/(1+1/x))/(x+1/(x-1))", 72.4},
                              {"((1/x)*x-ln(x))/x^2", 54.4},
                              {"((x^2+1)/(x-1))*((2*x)/(x^2+1)-1/(x-1))", 58.6}}) {
            const TKasten k = FormelAusText(f.term, FormelSchrift(), 24).Kasten;
            const double hoehe = k.Hoehe + k.Tiefe;
            QVERIFY2(hoehe > f.katex - 8 && hoehe < f.katex + 3,
                     qPrintable(QStringLiteral("%1: %2").arg(f.term).arg(hoehe)));
        }
    }

    // A bar between pixel rows is moved onto them: fully covered rows, none grey, at
    // least one device pixel thick, at 1× and 2×.
    void StrichAufDemRaster() {
        for (double verhaeltnis : {1.0, 2.0}) {
            TKasten balken;
            balken.Art = TKastenArt::Strich;
            balken.Breite = 20;
            balken.Hoehe = 5.3;
            balken.Tiefe = -4.7; // 0.6 thick, from 5.3 to 4.7 above the baseline
            TKasten k;
            k.Breite = 20;
            k.Hoehe = 10;
            k.Tiefe = 2;
            k.Teile.push_back({0, 0, balken});
            const QImage bild = FormelBild(k, 2, Qt::black, Qt::transparent, verhaeltnis);
            const TZeilen z = Spalte(bild, static_cast<int>(12 * verhaeltnis));
            QCOMPARE(z.teils, 0);
            QCOMPARE(z.voll, 1);
        }
    }

    // Grown parentheses, a size variant and an assembly of pieces, are painted.
    void KlammernAusGlyphen() {
        const TFormelSchrift& schrift = FormelSchrift();
        if (!schrift.HatMathTabelle()) QSKIP("no mathematics face with a MATH table");
        for (double halb : {1.2, 5.0}) {
            TKasten inhalt;
            inhalt.Breite = 20;
            inhalt.Hoehe = 16 * (0.25 + halb);
            inhalt.Tiefe = 16 * (halb - 0.25);
            const TKasten k = InKlammern(inhalt, schrift, 16);
            const TKasten& auf = k.Teile.at(0).Kasten;
            QVERIFY(!auf.Teile.empty());
            QCOMPARE(auf.Teile.size() > 1, halb > 3);
            for (double verhaeltnis : {1.0, 2.0}) {
                const QImage bild = FormelBild(k, 0, Qt::black, Qt::transparent, verhaeltnis);
                const double breite = auf.Breite, hoehe = auf.Hoehe + auf.Tiefe;
                // Ink near the top, the middle and the bottom of the parenthesis.
                for (double y : {0.1, 0.5, 0.9})
                    QVERIFY(HatTinte(bild, QRectF(0, y * hoehe - 2, breite, 4), verhaeltnis));
            }
        }
    }
};

QTEST_MAIN(FormelbildTest)
#include "FormelbildTest.moc"
