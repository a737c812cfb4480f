// The "Kurvendiskussion" window offscreen, opened as the user opens it: Ctrl+K in the
// main window, the protocol's menu, the graph window's button.
#include "KurvendiskussionForm.h"
#include "AblForm.h"
#include "Formelbild.h"
#include "GraphForm.h"
#include "Speichern.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {

// Closes the next message box and keeps its text.
class MeldungAbwarten {
  public:
    // The timer is the only way in while a modal box holds up its caller: the box's own event loop
    // still fires timers. So the object has to exist before the call that opens the box.
    MeldungAbwarten() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With no box open yet, the timer keeps running and looks again 10 ms later, for as
            // long as the object lives.
            if (!box) return;
            // Stopped before the box closes, so a second box is neither closed nor able to
            // overwrite the text.
            timer_.stop();
            text_ = box->text();
            box->close();
        });
        timer_.start();
    }
    // Null until a box was closed, so a check for the text's beginning also fails when no box
    // came.
    QString Text() const { return text_; }

  private:
    QTimer timer_;
    QString text_;
};

// Takes the place of ::write and fails the way it does: -1 as the result, the reason in errno.
ssize_t VollesLaufwerk(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

// The plot's text items in the order they were added; for other kinds of item the cast gives null
// and they are skipped.
QStringList Schilder(const QCustomPlot* plot) {
    QStringList texte;
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto* schild = qobject_cast<QCPItemText*>(plot->item(i))) texte << schild->text();
    return texte;
}

} // namespace

class KurvendiskussionFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TAbleitForm> form;

    // Runs the event loop until the calculation ends, at most 60 s. Null means no window or no end
    // in time, so callers check the result before using it.
    TKurvendiskussionForm* Fertig() {
        TKurvendiskussionForm* k = form->KurvenFenster();
        if (!k || !QTest::qWaitFor([k] { return !k->Rechnet(); }, 60000)) return nullptr;
        return k;
    }

  private slots:
    // Each test gets a main window of its own, so no protocol line or open window carries over
    // from the test before.
    void init() {
        form = std::make_unique<TAbleitForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    // Ctrl+K in the input field: the window shows that it works, then the write-up line
    // for line, its terms typeset, and the graph with every point labelled exactly,
    // points at one place under one label.
    void taste() {
        QApplication::setActiveWindow(form.get());
        form->FunktionEdit->setFocus();
        QTest::keyClicks(form->FunktionEdit, QStringLiteral("x^3-3*x"));
        QTest::keyClick(form->FunktionEdit, Qt::Key_K, Qt::ControlModifier);
        TKurvendiskussionForm* k = form->KurvenFenster();
        QVERIFY(k);
        // The working state has to be checked before Fertig(), which returns only once Rechnet()
        // is false.
        QVERIFY(k->Rechnet());
        QVERIFY(k->ArbeitLabel->isVisibleTo(k));
        QVERIFY(k->ArbeitLabel->text().contains(QStringLiteral("wird berechnet")));
        QVERIFY(!k->KopierenBut->isEnabled());
        QVERIFY(Fertig());
        QVERIFY(k->isVisible());
        QVERIFY(k->ArbeitLabel->isHidden());
        QVERIFY(k->KopierenBut->isEnabled());
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("x^3-3*x")); // the field keeps it
        QStringList erwartet;
        // The expected text comes from the same analysis, so this compares what the window shows
        // with the text lines, not the mathematics.
        for (const std::string& z : KurvendiskussionZeilen(*k->Analyse()))
            erwartet << QString::fromStdString(z);
        QCOMPARE(k->Text->toPlainText(), erwartet.join(QLatin1Char('\n')));
        // √3 is a root sign in the typeset line, not 3^(1/2)
        bool gesetzt = false;
        // If no line holds the text, gesetzt stays false, so a missing line fails here as well.
        for (const TFormelListe::TZeile& z : k->Text->Zeilen())
            if (z.Text.contains(QStringLiteral("Nullstelle N₁(-3^(1/2) | 0)")))
                gesetzt = z.Formel.Teile.size() >= 3;
        QVERIFY(gesetzt);
        const QStringList schilder = Schilder(k->Plot);
        QVERIFY2(schilder.contains(QStringLiteral("H(-1 | 2)")), qPrintable(schilder.join('/')));
        QVERIFY(schilder.contains(QStringLiteral("T(1 | -2)")));
        QVERIFY(schilder.contains(QStringLiteral("N₁(-√3 | 0)")));
        QVERIFY(schilder.contains(QStringLiteral("Sy, N₂, W(0 | 0)")));
        // Zeros at -√3, 0 and √3, extrema at -1 and 1, the inflection point and the y-intercept at
        // 0: seven points at five places, hence five labels.
        QCOMPARE(schilder.size(), 5);
        QCOMPARE(k->Plot->graph(1)->dataCount(), 5);
    }

    // The protocol's entry for a line, with its own Ctrl+K; the graph window's button.
    void menueUndGraph() {
        form->FunktionEdit->setText(QStringLiteral("x^2*(x-3)"));
        QTest::mouseClick(form->AbleitBut, Qt::LeftButton);
        form->ProtokollBox->setCurrentRow(0);
        QVERIFY(form->KurvendiskussionAktion->isEnabled());
        QCOMPARE(form->KurvendiskussionAktion->text(), QStringLiteral("Kurvendiskussion"));
        QCOMPARE(form->KurvendiskussionAktion->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        form->KurvendiskussionAktion->trigger();
        TKurvendiskussionForm* k = Fertig();
        QVERIFY(k);
        // f'(x) = 3x^2-6x is zero at 0, and f''(0) = -6 is negative, so the origin is a maximum.
        QVERIFY(k->Text->toPlainText().contains(QStringLiteral("Hochpunkt H(0 | 0)")));

        form->GraphZeigen(QStringLiteral("x^3"), QStringLiteral("x"));
        TGraphForm* graph = form->GraphFenster();
        QVERIFY(graph);
        QTest::mouseClick(graph->KurvenBut, Qt::LeftButton);
        QVERIFY(Fertig());
        // Read through the earlier k: the second analysis has to appear in the same window. 3x^2
        // is zero at 0 without changing sign, hence a saddle point.
        QVERIFY(k->Text->toPlainText().contains(QStringLiteral("Sattelpunkt S(0 | 0)")));
        QVERIFY(k->windowTitle().contains(QStringLiteral("f(x) = x^3")));
    }

    void kopierenUndSpeichern() {
        form->KurvendiskussionZeigen(QStringLiteral("x*e^(-x)"), QStringLiteral("x"));
        TKurvendiskussionForm* k = Fertig();
        QVERIFY(k);
        k->TextKopierenAktion->trigger();
        // f'(x) = (1-x)*e^(-x) is zero at 1, where f is 1/e ≈ 0.3679. The line break in the search
        // text makes sure the line ends there.
        QVERIFY(QApplication::clipboard()->text().contains(
            QStringLiteral("Hochpunkt H(1 | 1/e) ≈ (1 | 0.3679)\n")));
        k->LatexKopierenAktion->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(KurvendiskussionLatex(*k->Analyse())));

        QTemporaryDir ordner;
        const QString pdf = ordner.filePath(QStringLiteral("kurve.pdf"));
        QVERIFY(k->PdfSpeichern(pdf));
        QFile datei(pdf);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray vorher = datei.readAll();
        datei.close();
        QVERIFY(vorher.startsWith("%PDF-"));
        QVERIFY(vorher.size() > 5000);
        // a failed save names its reason and leaves the earlier file as it was
        SchreibAufrufe() = {VollesLaufwerk, ::fsync};
        {
            MeldungAbwarten meldung;
            // Another function than the one saved before, so a file overwritten despite the error
            // would differ from the bytes in vorher.
            form->KurvendiskussionZeigen(QStringLiteral("x^3"), QStringLiteral("x"));
            QVERIFY(Fertig());
            QVERIFY(!k->PdfSpeichern(pdf));
            QVERIFY2(meldung.Text().startsWith(
                         QStringLiteral("Die Kurvendiskussion wurde nicht gespeichert.")),
                     qPrintable(meldung.Text()));
        }
        // The replaced calls stay in force beyond the block above, so the real ones are put back
        // for whatever saves next.
        SchreibAufrufe() = {::write, ::fsync};
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), vorher);
    }

    // A removable gap is a hole in the graph, labelled with its exact place.
    void luecke() {
        form->KurvendiskussionZeigen(QStringLiteral("(x^2-1)/(x-1)"), QStringLiteral("x"));
        TKurvendiskussionForm* k = Fertig();
        QVERIFY(k);
        const QStringList schilder = Schilder(k->Plot);
        QVERIFY2(schilder.contains(QStringLiteral("Lücke (1 | 2)")),
                 qPrintable(schilder.join('/')));
        // For x ≠ 1 the term equals x+1, which tends to 2 at x = 1: one gap, so one point in this
        // graph.
        QCOMPARE(k->Plot->graph(2)->dataCount(), 1);
    }

    // A text the reader rejects: the window says so and offers nothing to copy.
    void abgewiesen() {
        form->KurvendiskussionZeigen(QStringLiteral("x+*"), QStringLiteral("x"));
        TKurvendiskussionForm* k = Fertig();
        QVERIFY(k);
        // The label that is hidden after a successful analysis carries the error here.
        QCOMPARE(k->ArbeitLabel->text(), QStringLiteral("Der Term kann nicht gelesen werden."));
        QVERIFY(!k->KopierenBut->isEnabled());
        QVERIFY(!k->PdfBut->isEnabled());
        QVERIFY(k->Text->Zeilen().empty());
    }
};

QTEST_MAIN(KurvendiskussionFormTest)
#include "KurvendiskussionFormTest.moc"
