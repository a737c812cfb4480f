#include "GraphForm.h"
#include "AblForm.h"
#include "Einlesen.h"
#include "Formelbild.h"
#include "GraphFormeln.h"
#include "Listenzeilen.h"
#include "RechenwegForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

struct TPunkt {
    double x, y;
};

QVector<TPunkt> Punkte(const QCPGraph* kurve) {
    QVector<TPunkt> punkte;
    for (auto it = kurve->data()->constBegin(); it != kurve->data()->constEnd(); ++it)
        punkte.push_back({it->key, it->value});
    return punkte;
}

// The first drawn point at x or to its right.
TPunkt PunktAb(const QCPGraph* kurve, double x) {
    auto it = kurve->data()->findBegin(x, false);
    if (it == kurve->data()->constEnd()) return {NAN, NAN};
    return {it->key, it->value};
}

// Whether the drawn curve near x is that of `f`, to rounding.
bool KurveIst(const QCPGraph* kurve, double x, const std::function<double(double)>& f) {
    const TPunkt p = PunktAb(kurve, x);
    return std::abs(p.x - x) < 0.1 &&
           std::abs(p.y - f(p.x)) <= 1e-12 * std::max(1.0, std::abs(p.y));
}

// Waits for the graph window's computation to finish.
// The legend's rows, by their plain texts; none while it is hidden.
QStringList Legende(const TGraphForm* graph) {
    const TFormelListe* legende = graph->Formeln->Legende;
    QStringList texte;
    if (legende->isVisible())
        for (const TFormelListe::TZeile& zeile : legende->Zeilen())
            texte << zeile.Text;
    return texte;
}

bool Fertig(const TGraphForm* graph) {
    return QTest::qWaitFor([graph] { return !graph->Rechnet(); }, 30000);
}

// Replots after a change of the view and waits for the new curves.
bool NeuGezeichnet(TGraphForm* graph) {
    graph->Plot->replot();
    return Fertig(graph);
}

// Whether the curve is drawn over the whole range and no further, as after sampling it.
bool AbgetastetUeber(const QCPGraph* kurve, const QCPRange& x) {
    const QVector<TPunkt> punkte = Punkte(kurve);
    if (punkte.size() < 50) return false;
    const double rand = x.size() / 100;
    return std::abs(punkte.front().x - x.lower) < rand &&
           std::abs(punkte.back().x - x.upper) < rand;
}

// Whether a drawn curve joins two points on either side of one of the poles.
bool UeberPol(const QCPGraph* kurve, const std::vector<double>& pole) {
    const QVector<TPunkt> punkte = Punkte(kurve);
    for (qsizetype i = 1; i < punkte.size(); ++i) {
        const TPunkt a = punkte[i - 1], b = punkte[i];
        if (std::isnan(a.y) || std::isnan(b.y)) continue;
        for (double pol : pole)
            if (a.x < pol && pol < b.x) return true;
    }
    return false;
}

// Closes the message box that the next action opens and hands over its text.
class MeldungAbwarten {
  public:
    MeldungAbwarten() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (++versuche_ > 3000) timer_.stop(); // 30 s, for a loaded machine
                return;
            }
            timer_.stop();
            text_ = box->text();
            box->close();
        });
        timer_.start();
    }
    QString Text() const { return text_; }

  private:
    QTimer timer_;
    int versuche_ = 0;
    QString text_;
};

} // namespace

class GraphFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TAbleitForm> form;

    TGraphForm* Zeigen(const char* term, const char* variable = "x") {
        form->GraphZeigen(QString::fromLatin1(term), QString::fromLatin1(variable));
        TGraphForm* graph = form->GraphFenster();
        if (graph && !QTest::qWaitForWindowExposed(graph)) return nullptr;
        if (graph && !Fertig(graph)) return nullptr;
        return graph;
    }

  private slots:
    void init() {
        form = std::make_unique<TAbleitForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    // With the graph and the Rechenweg open, "Differenzieren" reads its text once: both
    // windows go on from the command's terms, and show the new term.
    void differenzierenLiestEinmal() {
        QVERIFY(Zeigen("x^2"));
        form->RechenwegZeigen(QStringLiteral("x^2"), QStringLiteral("x"));
        QVERIFY(QTest::qWaitFor([this] { return !form->Rechnet(); }, 60000));
        QVERIFY(form->RechenwegFenster() && form->RechenwegFenster()->isVisible());
        form->FunktionEdit->setText(QStringLiteral("x^3*sin(x)"));
        const std::uint64_t vorher = Lesungen();
        QTest::mouseClick(form->AbleitBut, Qt::LeftButton);
        TGraphForm* graph = form->GraphFenster();
        QVERIFY(Fertig(graph));
        QVERIFY(QTest::qWaitFor([this] { return !form->Rechnet(); }, 60000));
        QCOMPARE(Lesungen() - vorher, std::uint64_t{1});
        QCOMPARE(graph->F2Kurve->name(),
                 QStringLiteral("f ''(x) = 6*x^2*cos(x)-x^3*sin(x)+6*x*sin(x)"));
        QVERIFY(KurveIst(graph->F2Kurve, 1.0, [](double x) {
            return 6 * x * std::sin(x) + 6 * x * x * std::cos(x) - x * x * x * std::sin(x);
        }));
        QVERIFY(form->RechenwegFenster()->SchrittBaum->topLevelItem(0)->text(0).contains(
            QStringLiteral("Produktregel")));
    }

    // The curves' names give the terms in school form, where the protocol keeps the
    // simplifier's: x^(-1+1/2)/(2) is 1/(2*x^(1/2)).
    void legendeInSchulform() {
        form->FunktionEdit->setText(QStringLiteral("x^(1/2)"));
        form->VarEdit->setText(QStringLiteral("x"));
        QTest::mouseClick(form->GraphBut, Qt::LeftButton);
        TGraphForm* graph = form->GraphFenster();
        QVERIFY(graph);
        QVERIFY(Fertig(graph));
        QCOMPARE(graph->F1Kurve->name(), QStringLiteral("f '(x) = 1/(2*x^(1/2))"));
        QCOMPARE(graph->F2Kurve->name(), QStringLiteral("f ''(x) = -1/(4*x^(3/2))"));
    }

    // The button and Ctrl+G plot the input field's term in a window of its own; the main
    // window, its fields and its protocol stay as they were.
    void oeffnetPerKnopfUndTastenkuerzel() {
        QCOMPARE(form->GraphBut->geometry(), QRect(272, 40, 81, 17));
        QCOMPARE(form->GraphBut->text(), QStringLiteral("Graph"));
        QVERIFY(!form->GraphFenster());
        form->FunktionEdit->setText(QStringLiteral("t^2"));
        form->VarEdit->setText(QStringLiteral("t"));
        QTest::mouseClick(form->GraphBut, Qt::LeftButton);
        TGraphForm* graph = form->GraphFenster();
        QVERIFY(graph);
        QVERIFY(Fertig(graph));
        QVERIFY(graph->isVisible());
        QVERIFY(graph->isWindow());
        QCOMPARE(graph->objectName(), QStringLiteral("GraphForm"));
        QCOMPARE(graph->windowTitle(), QStringLiteral("Graph – Tirak"));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(graph->TermEdit->text(), QStringLiteral("t^2"));
        QCOMPARE(graph->VarEdit->text(), QStringLiteral("t"));
        QCOMPARE(graph->FKurve->name(), QStringLiteral("f(t) = t^2"));
        QCOMPARE(graph->F1Kurve->name(), QStringLiteral("f '(t) = 2*t"));
        QCOMPARE(graph->F2Kurve->name(), QStringLiteral("f ''(t) = 2"));
        QCOMPARE(form->ProtokollBox->count(), 0);
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("t^2"));

        graph->hide();
        form->FunktionEdit->setText(QStringLiteral("SIN(T)"));
        QApplication::setActiveWindow(form.get());
        form->FunktionEdit->setFocus();
        QTest::keyClick(form->FunktionEdit, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(form->GraphFenster(), graph);
        QVERIFY(graph->isVisible());
        QCOMPARE(graph->TermEdit->text(), QStringLiteral("sin(t)"));
        QCOMPARE(form->ProtokollBox->count(), 0);
        // The main window stays usable beside it.
        QTest::mouseClick(form->AbleitBut, Qt::LeftButton);
        QCOMPARE(form->ProtokollBox->count(), 3);
    }

    // Closing the main window ends the program's event loop, with the graph window open.
    void schliessenDesHauptfenstersBeendet() {
        TGraphForm* graph = Zeigen("x^2");
        QVERIFY(graph->isVisible());
        QTimer::singleShot(0, form.get(), [this] { form->close(); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
    }

    // After every "Differenzieren" the open window shows that command's term, a rejected
    // one included.
    void folgtDifferenzieren() {
        TGraphForm* graph = Zeigen("x^2");
        form->FunktionEdit->setText(QStringLiteral("x^3-3*x"));
        form->AbleitBut->click();
        QVERIFY(Fertig(graph));
        QCOMPARE(graph->TermEdit->text(), QStringLiteral("x^3-3*x"));
        QVERIFY(!graph->FKurve->data()->isEmpty());
        QVERIFY(graph->MeldungLabel->isHidden());
        QCOMPARE(Zeilen(graph->MarkenListe).size(), 5);
        QCOMPARE(Legende(graph).size(), 2);
        graph->AbleitungEdit->setText(QStringLiteral("3*x^2-3"));
        graph->PruefenBut->click();
        QVERIFY(Fertig(graph));

        // After an error: no curves, no legend, the standard axes, no derivative of the
        // old term.
        form->FunktionEdit->setText(QStringLiteral("x*/2"));
        form->AbleitBut->click();
        QVERIFY(Fertig(graph));
        QCOMPARE(graph->MeldungLabel->text(), QStringLiteral("Fehler im Term !"));
        QVERIFY(!graph->MeldungLabel->isHidden());
        for (QCPGraph* kurve : {graph->FKurve, graph->F1Kurve, graph->F2Kurve, graph->ExtremPunkte,
                                graph->NullPunkte, graph->IhreKurve})
            QVERIFY(kurve->data()->isEmpty());
        QCOMPARE(graph->MarkenListe->count(), 0);
        QVERIFY(Legende(graph).isEmpty());
        QCOMPARE(graph->Plot->xAxis->range(), QCPRange(-10, 10));
        QCOMPARE(graph->Plot->yAxis->range(), QCPRange(-10, 10));
        QCOMPARE(graph->AbleitungEdit->text(), QString());
        QCOMPARE(graph->UrteilLabel->text(), QString());

        form->FunktionEdit->setText(QStringLiteral("cos(x)"));
        form->AbleitBut->click();
        QVERIFY(Fertig(graph));
        QVERIFY(graph->MeldungLabel->isHidden());
        QVERIFY(!graph->FKurve->data()->isEmpty());
    }

    // No drawn segment of tan(x) runs from one side of a pole to the other, in the first
    // view and after zooming in or out; the branches still reach the edges of the view.
    void tanOhneStueckUeberDiePole() {
        TGraphForm* graph = Zeigen("tan(x)");
        QVERIFY(graph);
        const QCPRange y = graph->Plot->yAxis->range();
        QCOMPARE(graph->Plot->xAxis->range(), QCPRange(-10, 10));
        QVERIFY(y.upper < 100 && y.lower > -100);
        std::vector<double> pole;
        for (int k = -40; k <= 39; ++k)
            pole.push_back((k + 0.5) * Pi);
        for (QCPGraph* kurve : {graph->FKurve, graph->F1Kurve, graph->F2Kurve})
            QVERIFY(!UeberPol(kurve, pole));
        int oben = 0, unten = 0;
        for (const TPunkt& p : Punkte(graph->FKurve)) {
            oben += p.y > y.upper;
            unten += p.y < y.lower;
        }
        QVERIFY(oben >= 6);
        QVERIFY(unten >= 6);

        graph->F2Box->setChecked(true);
        for (QCPRange x : {QCPRange(1.5, 1.65), QCPRange(-120, 120)}) {
            graph->Plot->xAxis->setRange(x);
            QVERIFY(NeuGezeichnet(graph));
            for (QCPGraph* kurve : {graph->FKurve, graph->F1Kurve, graph->F2Kurve})
                QVERIFY2(!UeberPol(kurve, pole), qPrintable(kurve->name()));
        }
    }

    // Every parameter gets a slider and a spin box; moving one redraws at once. "pi"
    // starts at π, "e" is Euler's number and gets none.
    void parameterRegler() {
        TGraphForm* graph = Zeigen("a*x^2+e*0+pi*0*b");
        auto* regler = graph->findChild<QSlider*>(QStringLiteral("Regler_a"));
        auto* wert = graph->findChild<QDoubleSpinBox*>(QStringLiteral("Wert_a"));
        QVERIFY(regler && wert);
        QVERIFY(!graph->findChild<QSlider*>(QStringLiteral("Regler_e")));
        QVERIFY(graph->findChild<QSlider*>(QStringLiteral("Regler_b")));
        QCOMPARE(regler->value(), 10);
        QCOMPARE(wert->value(), 1.0);
        QCOMPARE(wert->minimum(), -10.0);
        QCOMPARE(wert->maximum(), 10.0);
        QCOMPARE(wert->singleStep(), 0.1);
        QCOMPARE(graph->findChild<QDoubleSpinBox*>(QStringLiteral("Wert_pi"))->value(), 3.14);
        // Tab goes from the buttons over every slider and spin box to the list of marks.
        QWidgetList kette;
        QWidget* naechstes = graph->SpeichernBut->nextInFocusChain();
        for (; naechstes != graph->MarkenListe && naechstes != graph->SpeichernBut;
             naechstes = naechstes->nextInFocusChain())
            kette << naechstes;
        QCOMPARE(naechstes, graph->MarkenListe);
        QCOMPARE(kette.front(), regler);
        for (QWidget* feld : graph->ParameterBox->findChildren<QAbstractSlider*>())
            QVERIFY(kette.contains(feld));
        for (QWidget* feld : graph->ParameterBox->findChildren<QDoubleSpinBox*>())
            QVERIFY(kette.contains(feld));
        // Marks at one point make one line that names every kind.
        const QString nullpunkt = QStringLiteral("Nullstelle, Schnittpunkt mit der y-Achse und ");
        QCOMPARE(Zeilen(graph->MarkenListe),
                 QStringList{nullpunkt + QStringLiteral("Tiefpunkt (0 | 0)")});
        graph->Plot->xAxis->setRange(-3, 3);
        graph->Plot->yAxis->setRange(-30, 30);
        QVERIFY(NeuGezeichnet(graph));
        QVERIFY(KurveIst(graph->FKurve, 2, [](double x) { return x * x; }));

        regler->setValue(-25);
        QCOMPARE(wert->value(), -2.5);
        QVERIFY(Fertig(graph));
        QVERIFY(KurveIst(graph->FKurve, 2, [](double x) { return -2.5 * x * x; }));
        QCOMPARE(Zeilen(graph->MarkenListe),
                 QStringList{nullpunkt + QStringLiteral("Hochpunkt (0 | 0)")});
        wert->setValue(0.5);
        QCOMPARE(regler->value(), 5);
        QVERIFY(Fertig(graph));
        QVERIFY(KurveIst(graph->FKurve, 2, [](double x) { return 0.5 * x * x; }));

        // pi itself as the term's factor: its value is π, not the 3.14 shown
        graph = Zeigen("pi*x");
        QVERIFY(KurveIst(graph->FKurve, 1, [](double x) { return Pi * x; }));
    }

    // The first view of x^3-3*x holds its marks with its shape in sight; all of them are
    // listed and drawn, the zeros -√3, 0 and √3 among them.
    void markenVonXHoch3Minus3X() {
        TGraphForm* graph = Zeigen("x^3-3*x");
        const QCPRange x = graph->Plot->xAxis->range(), y = graph->Plot->yAxis->range();
        QVERIFY2(x.lower > -4 && x.lower < -2 && x.upper > 2 && x.upper < 4,
                 qPrintable(QString::number(x.lower)));
        // f ' = 3x² - 3 is in sight too: -3 at 0 and 6 at the zeros ±√3.
        QVERIFY2(y.lower > -10 && y.lower < -3 && y.upper > 6 && y.upper < 14,
                 qPrintable(QString::number(y.lower) + " " + QString::number(y.upper)));
        QCOMPARE(Zeilen(graph->MarkenListe),
                 (QStringList{QStringLiteral("Nullstelle (-1,7321 | 0,0000)"),
                              QStringLiteral("Nullstelle, Schnittpunkt mit der y-Achse und "
                                             "Wendepunkt (0,0000 | 0,0000)"),
                              QStringLiteral("Nullstelle (1,7321 | 0,0000)"),
                              QStringLiteral("Hochpunkt (-1,0000 | 2,0000)"),
                              QStringLiteral("Tiefpunkt (1,0000 | -2,0000)")}));
        QCOMPARE(graph->ExtremPunkte->data()->size(), 2);
        QCOMPARE(graph->WendePunkte->data()->size(), 1);
        QCOMPARE(graph->NullPunkte->data()->size(), 3);
        QCOMPARE(graph->AchsenPunkt->data()->size(), 1);
        // One legend, below the plot, where it hides nothing: each row a solid line sample
        // in its curve's colour.
        QVERIFY(!graph->Plot->legend->visible());
        const TFormelListe* legende = graph->Formeln->Legende;
        QVERIFY(legende->isVisible());
        QVERIFY(legende->mapTo(graph, QPoint(0, 0)).y() >=
                graph->Plot->mapTo(graph, QPoint(0, graph->Plot->height())).y());
        QCOMPARE(Legende(graph), QStringList({QStringLiteral("f(x) = x^3-3*x"),
                                              QStringLiteral("f '(x) = 3*x^2-3")}));
        for (const TFormelListe::TZeile& zeile : legende->Zeilen())
            QCOMPARE(zeile.Linie, Qt::SolidLine);
        QCOMPARE(legende->Zeilen()[0].Farbe, graph->FKurve->pen().color());
        QVERIFY(graph->FBox->isChecked());
        QVERIFY(graph->F1Box->isChecked());
        QVERIFY(!graph->F2Box->isChecked());
        QVERIFY(graph->FKurve->visible() && graph->F1Kurve->visible());
        QVERIFY(!graph->F2Kurve->visible());
        graph->F2Box->setChecked(true);
        QVERIFY(graph->F2Kurve->visible());
        QCOMPARE(Legende(graph).size(), 3);
        QVERIFY(Legende(graph)[2].startsWith(QStringLiteral("f ''(x) = ")));
        graph->FBox->setChecked(false);
        QVERIFY(!graph->FKurve->visible() && !graph->ExtremPunkte->visible());
        QVERIFY(!graph->NullPunkte->visible());
        QCOMPARE(Legende(graph).size(), 2);
        QVERIFY(Legende(graph)[0].startsWith(QStringLiteral("f '(x) = ")));
    }

    // The wheel zooms around the pointer, dragging pans, both resample; the button
    // restores the first view.
    void zoomenVerschiebenZuruecksetzen() {
        TGraphForm* graph = Zeigen("sin(x)");
        QCustomPlot* plot = graph->Plot;
        const QPointF zeiger(qRound(plot->xAxis->coordToPixel(5)),
                             qRound(plot->yAxis->coordToPixel(0)));
        const double mitte = plot->xAxis->pixelToCoord(zeiger.x());
        QWheelEvent rad(zeiger, plot->mapToGlobal(zeiger), {}, QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot, &rad);
        const QCPRange gezoomt = plot->xAxis->range();
        QVERIFY(gezoomt.size() < 20);
        QVERIFY(plot->yAxis->range().size() < 2.2);
        // the point under the pointer keeps its place within the range
        QVERIFY(std::abs((mitte - gezoomt.lower) / gezoomt.size() - (mitte + 10) / 20) < 1e-9);
        QVERIFY(NeuGezeichnet(graph));
        QVERIFY(AbgetastetUeber(graph->F1Kurve, gezoomt));
        QCOMPARE((graph->FKurve->data()->constEnd() - 1)->key, gezoomt.upper);

        const QPoint von = zeiger.toPoint(), nach = von + QPoint(100, 0);
        QTest::mousePress(plot, Qt::LeftButton, {}, von);
        QMouseEvent bewegen(QEvent::MouseMove, QPointF(nach), plot->mapToGlobal(QPointF(nach)),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &bewegen);
        QTest::mouseRelease(plot, Qt::LeftButton, {}, nach);
        QVERIFY(NeuGezeichnet(graph));
        const QCPRange verschoben = plot->xAxis->range();
        QVERIFY(verschoben.lower < gezoomt.lower);
        QVERIFY(std::abs(verschoben.size() - gezoomt.size()) < 1e-9);
        // f itself: f ' = cos x may leave the zoomed y range at the edge.
        QVERIFY(AbgetastetUeber(graph->FKurve, verschoben));

        QTest::mouseClick(graph->ZuruecksetzenBut, Qt::LeftButton);
        QVERIFY(Fertig(graph));
        QCOMPARE(plot->xAxis->range(), QCPRange(-10, 10));
        QCOMPARE(graph->FKurve->data()->constBegin()->key, -10.0);

        // With Shift the wheel zooms x alone, with Ctrl y alone.
        for (auto [tasten, xAllein] :
             {std::pair{Qt::ShiftModifier, true}, {Qt::ControlModifier, false}}) {
            const QCPRange x = plot->xAxis->range(), y = plot->yAxis->range();
            QWheelEvent einAchsig(zeiger, plot->mapToGlobal(zeiger), {}, QPoint(0, 120),
                                  Qt::NoButton, tasten, Qt::NoScrollPhase, false);
            QApplication::sendEvent(plot, &einAchsig);
            QCOMPARE(plot->xAxis->range() == x, !xAllein);
            QCOMPARE(plot->yAxis->range() == y, xAllein);
        }

        // Over an axis the wheel zooms that axis alone.
        for (auto [stelle, xAllein] :
             {std::pair{QPointF(plot->xAxis->coordToPixel(plot->xAxis->range().center()),
                                plot->axisRect()->bottom() + 8),
                        true},
              {QPointF(plot->axisRect()->left() - 12,
                       plot->yAxis->coordToPixel(plot->yAxis->range().center())),
               false}}) {
            const QCPRange x = plot->xAxis->range(), y = plot->yAxis->range();
            QWheelEvent ueberAchse(stelle, plot->mapToGlobal(stelle), {}, QPoint(0, 120),
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(plot, &ueberAchse);
            QCOMPARE(plot->xAxis->range() == x, !xAllein);
            QCOMPARE(plot->yAxis->range() == y, xAllein);
        }

        // + and - zoom around the middle, the arrows pan, while the plot has the focus;
        // its frame shows the focus.
        plot->yAxis->setRange(-3, 3);
        const QColor ohneFokus = graph->PlotRahmen->palette().color(QPalette::WindowText);
        plot->setFocus();
        QVERIFY(QTest::qWaitFor([plot] { return plot->hasFocus(); }));
        QVERIFY(graph->PlotRahmen->palette().color(QPalette::WindowText) != ohneFokus);
        const QCPRange vorher = plot->xAxis->range();
        QTest::keyClick(plot, Qt::Key_Plus);
        QVERIFY(std::abs(plot->xAxis->range().size() - 0.8 * vorher.size()) < 1e-9);
        QVERIFY(std::abs(plot->xAxis->range().center() - vorher.center()) < 1e-9);
        QTest::keyClick(plot, Qt::Key_Minus);
        QVERIFY(std::abs(plot->xAxis->range().size() - vorher.size()) < 1e-9);
        QTest::keyClick(plot, Qt::Key_Right);
        QVERIFY(std::abs(plot->xAxis->range().lower - vorher.lower - 0.1 * vorher.size()) < 1e-9);
        const double unten = plot->yAxis->range().lower;
        QTest::keyClick(plot, Qt::Key_Up);
        QVERIFY(plot->yAxis->range().lower > unten);
        QVERIFY(NeuGezeichnet(graph));
        QVERIFY(AbgetastetUeber(graph->F1Kurve, plot->xAxis->range()));
    }

    void ablesungUnterDemZeiger() {
        TGraphForm* graph = Zeigen("x^3-3*x");
        QCustomPlot* plot = graph->Plot;
        const QPoint zeiger(qRound(plot->xAxis->coordToPixel(2)), plot->height() / 2);
        QMouseEvent bewegen(QEvent::MouseMove, QPointF(zeiger), plot->mapToGlobal(QPointF(zeiger)),
                            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &bewegen);
        const QString text = graph->AblesungLabel->text();
        QVERIFY2(text.startsWith(QStringLiteral("x = ")), qPrintable(text));
        const QStringList teile = text.split(QStringLiteral("   "));
        QCOMPARE(teile.size(), 4);
        // The values are those at the x shown, not at the pointer's unrounded x.
        // With the decimal comma of the window's German texts.
        const QLocale deutsch(QLocale::German, QLocale::Germany);
        const double x = deutsch.toDouble(teile[0].mid(4));
        QVERIFY2(std::abs(x - 2) < 0.05, qPrintable(text));
        auto zahl = [&](double wert) { return deutsch.toString(wert, 'g', 6); };
        QCOMPARE(teile[1], QStringLiteral("f(x) = ") + zahl(x * x * x - 3 * x));
        QCOMPARE(teile[2], QStringLiteral("f '(x) = ") + zahl(3 * x * x - 3));
        QCOMPARE(teile[3], QStringLiteral("f ''(x) = ") + zahl(6 * x));
    }

    // An answer with a symbol the term lacks is drawn with the value the verdict names,
    // which the legend tells; the verdict writes its numbers with a decimal comma; the
    // answer field keeps its place when a verdict with hints appears.
    void ihreMitFremdemSymbol() {
        TGraphForm* graph = Zeigen("x^2");
        graph->AbleitungEdit->setText(QStringLiteral("2*a*x"));
        QApplication::processEvents();
        const int feldVorher = graph->AbleitungEdit->mapTo(graph, QPoint(0, 0)).y();
        graph->PruefenBut->click();
        QVERIFY(Fertig(graph));
        const QString urteil = graph->UrteilLabel->text();
        QVERIFY2(urteil.startsWith(QStringLiteral("Falsch: bei x = ")), qPrintable(urteil));
        QVERIFY2(!urteil.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))),
                 qPrintable(urteil));
        QVERIFY(!graph->HinweisLabel->isHidden());
        QVERIFY(!graph->IhreKurve->data()->isEmpty());
        QVERIFY2(Legende(graph).back().contains(QStringLiteral("(gezeichnet mit a = ")),
                 qPrintable(Legende(graph).back()));
        QApplication::processEvents();
        QCOMPARE(graph->AbleitungEdit->mapTo(graph, QPoint(0, 0)).y(), feldVorher);
        // Where the verdict names no value the curve is not drawn, and the legend says why.
        graph->AbleitungEdit->setText(QStringLiteral("2*x+b-b"));
        graph->PruefenBut->click();
        QVERIFY(Fertig(graph));
        QVERIFY(graph->IhreKurve->data()->isEmpty());
        QVERIFY2(Legende(graph).back().contains(QStringLiteral("nicht gezeichnet: „b“")),
                 qPrintable(Legende(graph).back()));
    }

    // While a new term's curves are computed the legend says so above the old rows.
    void legendeWaehrendDerBerechnung() {
        TGraphForm* graph = Zeigen("x^2");
        form->GraphZeigen(QStringLiteral("x^3"), QStringLiteral("x"));
        QVERIFY(graph->Rechnet());
        QCOMPARE(Legende(graph).front(), QStringLiteral("Die Kurven von „x^3“ werden berechnet …"));
        QVERIFY(Fertig(graph));
        QCOMPARE(Legende(graph).front(), QStringLiteral("f(x) = x^3"));
    }

    // A term whose f '' alone outgrows the bounds draws f and f ' and says that f '' is
    // missing, in the message and in the legend's row of f ''.
    void zweiteAbleitungZuGross() {
        QString verschachtelt = QStringLiteral("x");
        for (int i = 0; i < 300; ++i)
            verschachtelt = QStringLiteral("sin(") + verschachtelt + QStringLiteral(")");
        TGraphForm* graph = Zeigen(verschachtelt.toLatin1().constData());
        QVERIFY(!graph->FKurve->data()->isEmpty());
        QVERIFY(!graph->F1Kurve->data()->isEmpty());
        QVERIFY(graph->F2Kurve->data()->isEmpty());
        QVERIFY(graph->MeldungLabel->isVisible());
        QVERIFY2(
            graph->MeldungLabel->text().startsWith(QStringLiteral("f '' wird nicht gezeichnet")),
            qPrintable(graph->MeldungLabel->text()));
        graph->F2Box->setChecked(true);
        QVERIFY2(Legende(graph).back().startsWith(QStringLiteral("f ''(x): nicht gezeichnet")),
                 qPrintable(Legende(graph).back()));
    }

    // The marks list takes a share of a taller window; the check boxes' labels are in
    // the window's text colour, each with its curve's colour as a line sample.
    void markenListeUndSchalter() {
        TGraphForm* graph = Zeigen("sin(x)");
        graph->resize(820, 700);
        QApplication::processEvents();
        const int niedrig = graph->MarkenListe->height();
        graph->resize(820, 1000);
        QApplication::processEvents();
        QVERIFY2(graph->MarkenListe->height() > niedrig + 40,
                 qPrintable(QString::number(niedrig) + " " +
                            QString::number(graph->MarkenListe->height())));
        for (QCheckBox* schalter : {graph->FBox, graph->F1Box, graph->F2Box}) {
            QCOMPARE(schalter->palette().color(QPalette::WindowText),
                     graph->palette().color(QPalette::WindowText));
            QVERIFY(!schalter->icon().isNull());
        }
    }

    // The check's verdict shows above the field, the user's derivative as a dashed curve.
    void ableitungPruefen() {
        TGraphForm* graph = Zeigen("a*x^2");
        QTest::keyClicks(graph->AbleitungEdit, "2*a*x");
        QTest::keyClick(graph->AbleitungEdit, Qt::Key_Return);
        QVERIFY(Fertig(graph));
        QCOMPARE(graph->UrteilLabel->text(), QStringLiteral("Richtig."));
        QCOMPARE(graph->IhreKurve->pen().style(), Qt::DashLine);
        QVERIFY(KurveIst(graph->IhreKurve, 0.5, [](double x) { return 2 * x; }));
        // The user's curve in the legend: last, dashed, as typed.
        QCOMPARE(Legende(graph).size(), 3);
        QCOMPARE(Legende(graph).back(), QStringLiteral("Ihre Ableitung:  f '(x) = 2*a*x"));
        QCOMPARE(graph->Formeln->Legende->Zeilen().back().Linie, Qt::DashLine);
        QCOMPARE(graph->Formeln->Legende->Zeilen().back().Farbe, graph->IhreKurve->pen().color());

        graph->AbleitungEdit->setText(QStringLiteral("2*x"));
        QTest::mouseClick(graph->PruefenBut, Qt::LeftButton);
        QVERIFY(Fertig(graph));
        QVERIFY2(graph->UrteilLabel->text().startsWith(QStringLiteral("Falsch: bei x = ")),
                 qPrintable(graph->UrteilLabel->text()));

        graph->AbleitungEdit->setText(QStringLiteral("2*x^"));
        QTest::mouseClick(graph->PruefenBut, Qt::LeftButton);
        QVERIFY(Fertig(graph));
        QCOMPARE(graph->UrteilLabel->text(), QStringLiteral("Fehler im Term !"));
        QVERIFY(graph->IhreKurve->data()->isEmpty());
        QCOMPARE(Legende(graph).size(), 2);

        // a new term drops the verdict on the old one
        graph->AbleitungEdit->setText(QStringLiteral("2*a*x"));
        graph->PruefenBut->click();
        QVERIFY(Fertig(graph));
        Zeigen("x^2");
        QCOMPARE(graph->UrteilLabel->text(), QString());
        QCOMPARE(graph->AbleitungEdit->text(), QString());
        QVERIFY(graph->IhreKurve->data()->isEmpty());
        QCOMPARE(Legende(graph).size(), 2);

        // "Prüfen" while the new term's curves are still being formed waits for them.
        form->GraphZeigen(QStringLiteral("x^3"), QStringLiteral("x"));
        QVERIFY(graph->Rechnet());
        graph->AbleitungEdit->setText(QStringLiteral("3*x^2"));
        graph->PruefenBut->click();
        QVERIFY(Fertig(graph));
        QCOMPARE(graph->UrteilLabel->text(), QStringLiteral("Richtig."));
        QCOMPARE(Legende(graph).back(), QStringLiteral("Ihre Ableitung:  f '(x) = 3*x^2"));
    }

    // sin(x^2)^3 lists its marks spread over the view and says how many it left out.
    void vieleMarkenVerteilt() {
        TGraphForm* graph = Zeigen("sin(x^2)^3");
        const QStringList zeilen = Zeilen(graph->MarkenListe);
        QVERIFY(zeilen.contains(QStringLiteral("… und 170 weitere Wendepunkte")));
        QVERIFY(graph->WendePunkte->data()->size() == 190);

        // f '' is too long for the legend: cut short at the window's width, whole in the
        // row's tooltip.
        graph->F2Box->setChecked(true);
        QVERIFY(NeuGezeichnet(graph));
        TFormelListe* legende = graph->Formeln->Legende;
        QCOMPARE(legende->Zeilen().size(), 3u);
        QTRY_VERIFY(legende->geometry().right() < graph->width());
        const QPoint unten(legende->width() / 2, legende->height() - legende->height() / 6);
        QHelpEvent frage(QEvent::ToolTip, unten, legende->mapToGlobal(unten));
        QApplication::sendEvent(legende, &frage);
        QCOMPARE(QToolTip::text(), legende->Zeilen()[2].Text);
        QVERIFY(QToolTip::text().startsWith(QStringLiteral("f ''(x) = ")));
    }

    // The variable's name stands in the labels.
    void variableInDenBeschriftungen() {
        TGraphForm* graph = Zeigen("t^2", "t");
        QCOMPARE(graph->TermLabel->text(), QStringLiteral("f (t) ="));
        QCOMPARE(graph->AbleitungLabel->text(), QStringLiteral("Ihre Ableitung f '(t) ="));
        QCOMPARE(graph->Plot->xAxis->label(), QStringLiteral("t"));
    }

    // Esc closes the window whichever field has the focus.
    void escSchliesst() {
        TGraphForm* graph = Zeigen("a*x");
        auto* wert = graph->findChild<QDoubleSpinBox*>(QStringLiteral("Wert_a"));
        QVERIFY(wert);
        for (QWidget* feld : QList<QWidget*>{graph->TermEdit, graph->AbleitungEdit, wert,
                                             graph->Plot, graph->MarkenListe}) {
            graph->show();
            graph->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(graph));
            feld->setFocus();
            QTest::keyClick(feld, Qt::Key_Escape);
            QVERIFY2(!graph->isVisible(), qPrintable(feld->objectName()));
        }
    }

    // The graph works beside the main window: the command returns before the curves are
    // computed, the main window takes a command meanwhile, and the curves follow.
    void blockiertDasHauptfensterNicht() {
        form->GraphZeigen(QStringLiteral("sin(x^3)"), QStringLiteral("x"));
        TGraphForm* graph = form->GraphFenster();
        graph->F2Box->setChecked(true);
        QVERIFY(graph->Rechnet());
        form->FunktionEdit->setText(QStringLiteral("x^2"));
        QTest::mouseClick(form->AbleitBut, Qt::LeftButton);
        QCOMPARE(form->ProtokollBox->count(), 3);
        QVERIFY(graph->Rechnet());
        QVERIFY(Fertig(graph));
        QVERIFY(!graph->FKurve->data()->isEmpty());
        QCOMPARE(graph->TermEdit->text(), QStringLiteral("x^2"));
    }

    // The window opens within the screen, beside the main window where there is room.
    void nebenDemHauptfenster() {
        TGraphForm* graph = Zeigen("x");
        const QRect frei = form->screen()->availableGeometry();
        QVERIFY(frei.contains(graph->frameGeometry().topLeft()));
        const int rechts = frei.right() - form->frameGeometry().right();
        const int links = form->frameGeometry().left() - frei.left();
        if (std::max(rechts, links) >= graph->frameGeometry().width() + 8)
            QVERIFY(!graph->frameGeometry().intersects(form->frameGeometry()));
    }

    // The hints on the texts show under the verdict, one per line, and only with one.
    void hinweiseUnterDemUrteil() {
        TGraphForm* graph = Zeigen("x^2");
        QVERIFY(graph->HinweisLabel->isHidden());
        // The answer is read as pupils write it: 2x is 2*x, e^2x is e^2*x with a hint.
        graph->AbleitungEdit->setText(QStringLiteral("2x"));
        graph->PruefenBut->click();
        QVERIFY(Fertig(graph));
        QCOMPARE(graph->UrteilLabel->text(), QStringLiteral("Richtig."));
        QVERIFY(graph->HinweisLabel->isHidden());
        graph->AbleitungEdit->setText(QStringLiteral("e^2x"));
        graph->PruefenBut->click();
        QVERIFY(Fertig(graph));
        QVERIFY(graph->UrteilLabel->text().startsWith(QStringLiteral("Falsch: ")));
        QVERIFY(!graph->HinweisLabel->isHidden());
        QCOMPARE(graph->HinweisLabel->text(),
                 QStringLiteral("Hinweis: „e^2x“ liest Tirak als e^2*x; für e^(2*x) schreiben "
                                "Sie e^(2*x)."));
        graph->AbleitungEdit->setText(QStringLiteral("2*x;0.5"));
        graph->PruefenBut->click();
        QVERIFY(Fertig(graph));
        QCOMPARE(graph->UrteilLabel->text(), QStringLiteral("Fehler im Term !"));
        QCOMPARE(graph->HinweisLabel->text(),
                 QStringLiteral("Hinweis: Nur ein Semikolon je Zeile"));
        graph->AbleitungEdit->setText(QStringLiteral("2*x"));
        graph->PruefenBut->click();
        QVERIFY(Fertig(graph));
        QCOMPARE(graph->UrteilLabel->text(), QStringLiteral("Richtig."));
        QVERIFY(graph->HinweisLabel->isHidden());
        graph->AbleitungEdit->setText(QStringLiteral("e^2x+a"));
        graph->PruefenBut->click();
        QVERIFY(Fertig(graph));
        QCOMPARE(graph->HinweisLabel->text().count(QLatin1Char('\n')), 1);
        Zeigen("x^3");
        QVERIFY(graph->HinweisLabel->isHidden());
    }

    void bildSpeichern() {
        TGraphForm* graph = Zeigen("x^3-3*x");
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString png = ordner.filePath(QStringLiteral("graph.png"));
        QVERIFY(graph->BildSpeichern(png));
        const QImage bild(png);
        QVERIFY(!bild.isNull());
        // At a printable size, 2000 pixels wide, with the typeset legend below the plot:
        // its line sample of f in f's colour.
        QCOMPARE(bild.width(), 2000);
        QVERIFY(bild.height() > 2 * 680);
        bool legendeBlau = false;
        for (int y = 2 * 680; y < bild.height() && !legendeBlau; ++y)
            for (int x = 0; x < bild.width() / 4 && !legendeBlau; ++x)
                legendeBlau = bild.pixelColor(x, y) == QColor(0x00, 0x72, 0xB2);
        QVERIFY(legendeBlau);
        // the curve of f is in it, in its colour
        bool blau = false;
        for (int y = 0; y < bild.height() && !blau; ++y)
            for (int x = 0; x < bild.width() && !blau; ++x)
                blau = bild.pixelColor(x, y) == QColor(0x00, 0x72, 0xB2);
        QVERIFY(blau);

        const QString pdf = ordner.filePath(QStringLiteral("graph.pdf"));
        QVERIFY(graph->BildSpeichern(pdf));
        QFile datei(pdf);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.read(5), QByteArray("%PDF-"));

        const QString svg = ordner.filePath(QStringLiteral("graph.svg"));
        QVERIFY(graph->BildSpeichern(svg));
        QFile vektor(svg);
        QVERIFY(vektor.open(QIODevice::ReadOnly));
        const QByteArray inhalt = vektor.readAll();
        QVERIFY(inhalt.contains("<svg"));
        QVERIFY(inhalt.contains("viewBox=\"0 0 1000 "));

        const QStringList marken = Zeilen(graph->MarkenListe);
        const QString fehlt = ordner.filePath(QStringLiteral("fehlt/graph.png"));
        MeldungAbwarten meldung;
        QVERIFY(!graph->BildSpeichern(fehlt));
        QVERIFY2(meldung.Text().startsWith(QStringLiteral("Das Bild wurde nicht gespeichert.")),
                 qPrintable(meldung.Text()));
        QVERIFY(meldung.Text().contains(QStringLiteral("gibt es nicht")));
        QVERIFY(!QFile::exists(fehlt));
        const QString fehltSvg = ordner.filePath(QStringLiteral("fehlt/graph.svg"));
        MeldungAbwarten meldungSvg;
        QVERIFY(!graph->BildSpeichern(fehltSvg));
        QVERIFY(meldungSvg.Text().contains(QStringLiteral("gibt es nicht")));
        QCOMPARE(Zeilen(graph->MarkenListe), marken);
        QCOMPARE(graph->TermEdit->text(), QStringLiteral("x^3-3*x"));
    }

    // The typeset reading of what is typed, under each field: 2x is one symbol, upright in a frame,
    // 0.5 reads as 05; the curves' terms beside the plot in their colours, f '' once it
    // is switched on; after "Prüfen" the user's and the right derivative.
    void formeln() {
        TGraphForm* graph = Zeigen("t^2", "t");
        QVERIFY(graph);
        TGraphFormeln* formeln = graph->Formeln;
        graph->TermEdit->setText(QStringLiteral("2x"));
        const TKasten& reihe = formeln->TermVorschau->Kasten();
        QCOMPARE(reihe.Teile.size(), std::size_t(3));
        const TKasten& rahmen = reihe.Teile[1].Kasten;
        QCOMPARE(rahmen.Art, TKastenArt::Rahmen);
        const TKasten& symbol = rahmen.Teile.at(0).Kasten;
        QCOMPARE(symbol.Text, std::string("2x"));
        QCOMPARE(symbol.Schnitt, TSchnitt::Aufrecht);
        graph->TermEdit->setText(QStringLiteral("0.5"));
        QCOMPARE(formeln->TermVorschau->Kasten().Text, std::string("05"));
        graph->TermEdit->setText(QStringLiteral("x+"));
        QVERIFY(formeln->TermVorschau->AlsZeile());
        QVERIFY(formeln->TermVorschau->isVisible());

        QVERIFY(formeln->Legende->isVisible());
        QCOMPARE(formeln->Legende->toPlainText(), QStringLiteral("f(t) = t^2\nf '(t) = 2*t"));
        QCOMPARE(formeln->Legende->Zeilen()[1].Farbe, graph->F1Kurve->pen().color());
        graph->F2Box->setChecked(true);
        QCOMPARE(formeln->Legende->Zeilen().size(), 3u);

        QVERIFY(!formeln->UrteilFormeln->isVisible());
        graph->AbleitungEdit->setText(QStringLiteral("2*t"));
        QCOMPARE(formeln->AbleitungVorschau->Kasten().Breite > 0, true);
        QTest::mouseClick(graph->PruefenBut, Qt::LeftButton);
        QVERIFY(Fertig(graph));
        QVERIFY(formeln->UrteilFormeln->isVisible());
        QCOMPARE(formeln->UrteilFormeln->toPlainText(),
                 QStringLiteral("Ihre Ableitung:  f '(t) = 2*t\nRichtig ist:  f '(t) = 2*t"));

        // The curves' terms in school form: x^(-2) under the fraction bar.
        graph->TermEdit->setText(QStringLiteral("ln(t)/t"));
        QTest::mouseClick(graph->ZeichnenBut, Qt::LeftButton);
        QVERIFY(Fertig(graph));
        QCOMPARE(formeln->Legende->Zeilen()[1].Text, QStringLiteral("f '(t) = (1-ln(t))/t^2"));

        // A term the reader rejects leaves neither curves' terms nor a verdict.
        graph->TermEdit->setText(QStringLiteral("x+"));
        QTest::mouseClick(graph->ZeichnenBut, Qt::LeftButton);
        QVERIFY(Fertig(graph));
        QVERIFY(!formeln->Legende->isVisible());
        QVERIFY(!formeln->UrteilFormeln->isVisible());
    }
};

QTEST_MAIN(GraphFormTest)
#include "GraphFormTest.moc"
