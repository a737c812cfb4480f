// The "Rechenweg" window offscreen, opened from the main window as the user opens it.
#include "RechenwegForm.h"
#include "AblForm.h"
#include "Formelbild.h"
#include "ModalAbwarten.h"
#include "RechenwegText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The rows as the tree shows them now: opened items with their children, indented two
// spaces per level, collapsed ones marked with "+".
void Sichtbar(const QTreeWidgetItem* item, int tiefe, QStringList& zeilen) {
    const bool zu =
        !item->isExpanded() &&
        (item->childCount() > 0 || item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
    zeilen << QString(2 * tiefe, QLatin1Char(' ')) + (zu ? QStringLiteral("+ ") : QString()) +
                  item->text(0);
    if (item->isExpanded())
        for (int i = 0; i < item->childCount(); ++i)
            Sichtbar(item->child(i), tiefe + 1, zeilen);
}

QStringList Sichtbar(const QTreeWidget* baum) {
    QStringList zeilen;
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
        Sichtbar(baum->topLevelItem(i), 0, zeilen);
    return zeilen;
}

} // namespace

class RechenwegFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TAbleitForm> form;

    void Differenzieren(const char* term, const char* variable = "x") {
        form->FunktionEdit->setText(QString::fromLatin1(term));
        form->VarEdit->setText(QString::fromLatin1(variable));
        QTest::mouseClick(form->AbleitBut, Qt::LeftButton);
    }
    // The derivation is formed on the main window's worker: its window once it is done.
    TRechenwegForm* Fertig() {
        if (!QTest::qWaitFor([this] { return !form->Rechnet(); }, 60000)) return nullptr;
        return form->RechenwegFenster();
    }
    // Ctrl+R in the main window.
    TRechenwegForm* Taste() {
        QApplication::setActiveWindow(form.get());
        QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
        return Fertig();
    }
    TRechenwegForm* Zeigen(const QString& term) {
        form->RechenwegZeigen(term, QStringLiteral("x"));
        return Fertig();
    }

  private slots:
    void init() {
        form = std::make_unique<TAbleitForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    // Ctrl+R shows the last block's derivation in a window of its own that leaves the
    // main window usable; the top step is selected, its parts in the detail pane.
    void tasteZeigtDenLetztenBlock() {
        Differenzieren("cos(x)");
        Differenzieren("x^2*sin(x)");
        TRechenwegForm* fenster = Taste();
        QVERIFY(fenster);
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Rechenweg: f(x) = x^2*sin(x) – Tirak"));
        QVERIFY(fenster->isWindow());
        QVERIFY(!fenster->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(
            Sichtbar(fenster->SchrittBaum),
            (QStringList{"Produktregel: (x^2*sin(x))' = 2*x*sin(x)+x^2*cos(x)",
                         "  Potenzregel: (x^2)' = 2*x", "  Ableitung des Sinus: (sin(x))' = cos(x)",
                         "Schulform: f '(x) = 2*x*sin(x)+x^2*cos(x)"}));
        QCOMPARE(fenster->SchrittBaum->currentItem(), fenster->SchrittBaum->topLevelItem(0));
        QCOMPARE(fenster->Detail->toPlainText(),
                 QStringLiteral("Produktregel\n(u*v)' = u'*v+u*v'\n\nu = x^2   (Faktor)\n"
                                "v = sin(x)   (Faktor)\nu' = 2*x\nv' = cos(x)\n\n"
                                "Eingesetzt: u'*v+u*v' = 2*x*sin(x)+x^2*cos(x)\n"
                                "Produktregel: (x^2*sin(x))' = 2*x*sin(x)+x^2*cos(x)"));
        // Choosing another step shows its details.
        fenster->SchrittBaum->setCurrentItem(fenster->SchrittBaum->topLevelItem(0)->child(0));
        QCOMPARE(fenster->Detail->toPlainText().section(QLatin1Char('\n'), 0, 1),
                 QStringLiteral("Potenzregel\n(x^n)' = n*x^(n-1)"));
        // The main window still takes commands; the open window follows each one.
        Differenzieren("ln(cos(x))");
        QCOMPARE(Fertig(), fenster);
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Rechenweg: f(x) = ln(cos(x)) – Tirak"));
        QCOMPARE(fenster->SchrittBaum->topLevelItem(0)->text(0),
                 QStringLiteral("Kettenregel: (ln(cos(x)))' = -sin(x)/cos(x)"));
        // A rejected term has no derivation: the window closes rather than show another's.
        Differenzieren("x*/2");
        QCOMPARE(Fertig(), fenster);
        QVERIFY(!fenster->isVisible());
        Differenzieren("ln(cos(x))");
        QCOMPARE(Taste(), fenster);
        QCOMPARE(fenster->SchrittBaum->topLevelItem(0)->text(0),
                 QStringLiteral("Kettenregel: (ln(cos(x)))' = -sin(x)/cos(x)"));
        // The school form reads as the protocol's line: that line is not repeated.
        QCOMPARE(fenster->SchrittBaum->topLevelItemCount(), 2);
        QCOMPARE(fenster->SchrittBaum->topLevelItem(1)->text(0),
                 QStringLiteral("Schulform: f '(x) = -sin(x)/cos(x)"));
    }

    // "Kopieren" puts the whole derivation on the clipboard, also the parts not opened.
    void kopieren() {
        TRechenwegForm* fenster = Zeigen(QStringLiteral("sin(ln(x^2))+x^x"));
        QVERIFY(fenster);
        QApplication::clipboard()->clear();
        fenster->TextKopierenAktion->trigger();
        QCOMPARE(
            QApplication::clipboard()->text(),
            QStringLiteral("Summenregel: (sin(ln(x^2))+x^x)' = 2*cos(ln(x^2))/x+x^x*(ln(x)+1)\n"
                           "    u = sin(ln(x^2)), u' = 2*cos(ln(x^2))/x\n"
                           "    v = x^x, v' = x^x*(ln(x)+1)\n"
                           "  Kettenregel: (sin(ln(x^2)))' = 2*cos(ln(x^2))/x\n"
                           "      äußere Funktion: f(u) = sin(u), f '(u) = cos(u)\n"
                           "      innere Funktion: u = ln(x^2), u' = 2/x\n"
                           "    Kettenregel: (ln(x^2))' = 2/x\n"
                           "        äußere Funktion: f(u) = ln(u), f '(u) = 1/u\n"
                           "        innere Funktion: u = x^2, u' = 2*x\n"
                           "      Potenzregel: (x^2)' = 2*x\n"
                           "          n = 2\n"
                           "  Umformung: x^x = e^(x*ln(x))\n"
                           "    Kettenregel: (e^(x*ln(x)))' = e^(x*ln(x))*(ln(x)+1)\n"
                           "        äußere Funktion: f(u) = e^u, f '(u) = e^u\n"
                           "        innere Funktion: u = x*ln(x), u' = ln(x)+1\n"
                           "      Produktregel: (x*ln(x))' = ln(x)+1\n"
                           "          u = x, u' = 1\n"
                           "          v = ln(x), v' = 1/x\n"
                           "          u'*v+u*v' = 1*ln(x)+x*1/x\n"
                           "        Ableitung des Logarithmus: (ln(x))' = 1/x\n"
                           "Schulform: f '(x) = 2*cos(ln(x^2))/x+x^x*(ln(x)+1)\n"
                           "f '(x)=2*cos(ln(x^2))*x^(-1)+x^x*(1+ln(x))\n"));
        // The third level waits closed until it is opened.
        QTreeWidgetItem* kette = fenster->SchrittBaum->topLevelItem(0)->child(0)->child(0);
        QVERIFY(!kette->isExpanded());
        QCOMPARE(kette->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    }

    // The protocol's menu entry shows the derivation of the chosen line's block, from the
    // text as typed, so that it ends in that block's derivative line.
    void ausDemProtokollmenue() {
        Differenzieren("sin(a*x)/t", "t");
        Differenzieren("x^2");
        form->ProtokollBox->setCurrentRow(1);
        QSignalSpy gewuenscht(form.get(), &TAbleitForm::RechenwegGewuenscht);
        QVERIFY(form->RechenwegAktion->isEnabled());
        form->RechenwegAktion->trigger();
        QCOMPARE(gewuenscht.count(), 1);
        QCOMPARE(gewuenscht.front().value(0).toString(), QStringLiteral("sin(a*x)/t"));
        TRechenwegForm* fenster = Fertig();
        QVERIFY(fenster);
        const QTreeWidget* baum = fenster->SchrittBaum;
        QCOMPARE(baum->topLevelItem(0)->text(0),
                 QStringLiteral("Faktorregel: (sin(x*a)/t)' = -sin(x*a)/t^2"));
        QCOMPARE(baum->topLevelItem(baum->topLevelItemCount() - 1)->text(0),
                 form->ProtokollBox->item(2)->text());
        // Ctrl+R in the protocol works on the selected line too.
        form->ProtokollBox->setCurrentRow(form->ProtokollBox->count() - 1);
        form->ProtokollBox->setFocus();
        QApplication::setActiveWindow(form.get());
        QTest::keyClick(form->ProtokollBox, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(gewuenscht.count(), 2);
        QCOMPARE(Fertig(), fenster);
        QCOMPARE(baum->topLevelItem(0)->text(0), QStringLiteral("Potenzregel: (x^2)' = 2*x"));
    }

    // A deep derivation: the items below the first levels are made only when opened,
    // and the cut is told at its end.
    void tieferWegWirdBeimOeffnenGefuellt() {
        QString term = QStringLiteral("x");
        for (int i = 0; i < 400; ++i)
            term = QStringLiteral("sin(") + term + QStringLiteral(")");
        QTreeWidget* baum = Zeigen(term)->SchrittBaum;
        // Rows of hundreds of thousands of characters are shown cut; the copy is whole.
        QCOMPARE(baum->topLevelItem(0)->text(0).size(), 1001);
        QVERIFY(baum->topLevelItem(0)->text(0).endsWith(QChar(0x2026)));
        form->RechenwegFenster()->TextKopierenAktion->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(RechenwegText(*RechenwegBilden(term.toStdString(), "x"))));
        QTreeWidgetItem* item = baum->topLevelItem(0)->child(0)->child(0);
        QCOMPARE(item->childCount(), 0);
        int tiefe = 2;
        while (item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) {
            item->setExpanded(true);
            QVERIFY(item->childCount() > 0);
            item = item->child(item->childCount() - 1);
            ++tiefe;
        }
        QVERIFY(tiefe < 400);
        QCOMPARE(item->text(0), QString::fromUtf8(GekuerztHinweis));
        baum->setCurrentItem(item->parent());
        QVERIFY(form->RechenwegFenster()->Detail->toPlainText().endsWith(
            QString::fromUtf8(GekuerztHinweis)));
    }

    // Without a derivative in the protocol Ctrl+R does nothing; a rejected term is told.
    void ohneBlockUndFehler() {
        QCOMPARE(Taste(), nullptr);
        form->VarEdit->setText(QStringLiteral("x"));
        QTest::keyClicks(form->FunktionEdit, "x+");
        QTest::mouseClick(form->AbleitBut, Qt::LeftButton);
        QCOMPARE(Taste(), nullptr);
        QString meldung;
        ModalAbwarten box([&meldung](QWidget* modal) {
            if (auto* kasten = qobject_cast<QMessageBox*>(modal)) meldung = kasten->text();
        });
        Zeigen(QStringLiteral("x+"));
        QTRY_VERIFY_WITH_TIMEOUT(box.Gesehen(), 30000);
        QCOMPARE(meldung, QStringLiteral("Fehler im Term !"));
        QCOMPARE(form->RechenwegFenster(), nullptr);
    }

    // Every row typeset: a quotient's row is taller than a power's by its stacked parts, and its
    // box has the fraction bar; the detail pane sets the rule, the parts and the step as formulas.
    void zeilenGesetzt() {
        TRechenwegForm* fenster = Zeigen(QStringLiteral("ln(x)/x+x^2"));
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        QTreeWidget* baum = fenster->SchrittBaum;
        QTreeWidgetItem* quotient = baum->topLevelItem(0)->child(0);
        QTreeWidgetItem* potenz = baum->topLevelItem(0)->child(1);
        QCOMPARE(quotient->text(0), QStringLiteral("Quotientenregel: (ln(x)/x)' = (1-ln(x))/x^2"));
        QVERIFY(baum->visualItemRect(quotient).height() >
                baum->visualItemRect(potenz).height() + TRechenwegForm::Groesse / 2);
        auto Striche = [](const TKasten& k, auto&& selbst) -> int {
            int n = k.Art == TKastenArt::Strich;
            for (const TKastenTeil& t : k.Teile)
                n += selbst(t.Kasten, selbst);
            return n;
        };
        const TKasten* satz = fenster->Satz(baum->indexFromItem(quotient));
        QVERIFY(satz);
        // ln(x)/x and the result's fraction over x^2.
        QCOMPARE(Striche(*satz, Striche), 2);
        // The last lines: the school form, then the protocol's line.
        QCOMPARE(baum->topLevelItemCount(), 3);
        QCOMPARE(baum->topLevelItem(1)->text(0),
                 QStringLiteral("Schulform: f '(x) = (1-ln(x))/x^2+2*x"));
        QCOMPARE(Striche(*fenster->Satz(baum->indexFromItem(baum->topLevelItem(1))), Striche), 1);
        QVERIFY(fenster->Satz(baum->indexFromItem(baum->topLevelItem(2))));
        baum->setCurrentItem(quotient);
        const std::vector<TFormelListe::TZeile>& zeilen = fenster->Detail->Zeilen();
        QCOMPARE(zeilen[0].Vorsatz, QStringLiteral("Quotientenregel"));
        // (u/v)' = (u'v - uv')/v²: two bars, the rule's fractions.
        QCOMPARE(Striche(zeilen[1].Formel, Striche), 2);
        QCOMPARE(zeilen[3].Text, QStringLiteral("u = ln(x)   (Zähler)"));
        QCOMPARE(zeilen[3].Nachsatz, QStringLiteral("   (Zähler)"));
        QVERIFY(zeilen[3].Formel.Breite > 0);
        QCOMPARE(zeilen.back().Vorsatz, QStringLiteral("Quotientenregel: "));
        // The pane's width follows its widest line.
        QVERIFY(fenster->Detail->width() >= zeilen.back().Formel.Breite);
    }

    // The detail pane sets every general formula and part: no symbol framed as an unknown
    // name (f(u)), no row left as its text (f '(u)*u'). x^x's top row is its rewrite.
    void allgemeineFormelnGesetzt() {
        TRechenwegForm* fenster = Zeigen(QStringLiteral("x^x"));
        QVERIFY(fenster);
        QTreeWidget* baum = fenster->SchrittBaum;
        QTreeWidgetItem* umformung = baum->topLevelItem(0);
        QCOMPARE(umformung->text(0), QStringLiteral("Umformung: x^x = e^(x*ln(x))"));
        auto Roh = [](const TKasten& k, auto&& selbst) -> bool {
            if (k.Art == TKastenArt::Rahmen ||
                (k.Art == TKastenArt::Text && k.Text.find_first_of("*'^") != std::string::npos))
                return true;
            for (const TKastenTeil& t : k.Teile)
                if (selbst(t.Kasten, selbst)) return true;
            return false;
        };
        QStringList gesetzt;
        for (QTreeWidgetItem* item : {umformung, umformung->child(0)}) {
            baum->setCurrentItem(item);
            for (const TFormelListe::TZeile& z : fenster->Detail->Zeilen()) {
                QVERIFY2(!Roh(z.Formel, Roh), qPrintable(z.Text));
                if (z.Formel.Breite > 0) gesetzt << z.Text;
            }
        }
        QVERIFY(gesetzt.contains(QStringLiteral("(f(u))' = f '(u)*u'")));
        QVERIFY(gesetzt.contains(QStringLiteral("f '(u) = e^u")));
        QVERIFY(gesetzt.contains(QStringLiteral("Umformung: x^x = e^(x*ln(x))")));
    }

    // ln(2*x)'s protocol line 1/(x) reads otherwise than the school form 1/x but is set
    // alike: the window shows the school form alone, the copied text both lines.
    void gleichGesetztEinmal() {
        TRechenwegForm* fenster = Zeigen(QStringLiteral("ln(2*x)"));
        QVERIFY(fenster);
        const QTreeWidget* baum = fenster->SchrittBaum;
        QCOMPARE(baum->topLevelItemCount(), 2);
        QCOMPARE(baum->topLevelItem(1)->text(0), QStringLiteral("Schulform: f '(x) = 1/x"));
        fenster->TextKopierenAktion->trigger();
        QVERIFY(QApplication::clipboard()->text().endsWith(
            QStringLiteral("Schulform: f '(x) = 1/x\nf '(x)=1/(x)\n")));
        fenster->LatexKopierenAktion->trigger();
        QVERIFY(QApplication::clipboard()->text().endsWith(
            QStringLiteral("\\text{Schulform}\n\\end{align*}")));
    }

    // "Kopieren" offers LaTeX too: the derivation as an align* block.
    void alsLatexKopieren() {
        TRechenwegForm* fenster = Zeigen(QStringLiteral("x^2*sin(x)"));
        QVERIFY(fenster->KopierenBut->menu()->actions().contains(fenster->LatexKopierenAktion));
        fenster->LatexKopierenAktion->trigger();
        const QString latex = QApplication::clipboard()->text();
        QVERIFY(
            latex.startsWith(QStringLiteral("\\begin{align*}\n\\left(x^{2} \\sin x\\right)' &= ")));
        QVERIFY(latex.endsWith(
            QStringLiteral("f'(x) &= 2 x \\sin x + x^{2} \\cos x && \\text{Schulform}\n"
                           "\\end{align*}")));
    }
};

QTEST_MAIN(RechenwegFormTest)
#include "RechenwegFormTest.moc"
