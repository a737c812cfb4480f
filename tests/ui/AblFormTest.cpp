#include "AblForm.h"
#include "GraphForm.h"
#include "InfoForm.h"
#include "Listenzeilen.h"
#include "ModalAbwarten.h"
#include "RechenwegForm.h"
#include "UebenForm.h"
#include "Zeilenanzeige.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <memory>

class AblFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TAbleitForm> form;
    // Owned by form, its QObject parent; valid only from init to cleanup.
    TInfo* info = nullptr;

    // Sends a single click and then the double click, so that a row under the pointer has had its
    // ordinary click before the double click arrives. The list's viewport takes the mouse events,
    // and stelle is in its coordinates, as visualItemRect gives them.
    void Doppelklick(const QPoint& stelle) {
        QWidget* flaeche = form->ProtokollBox->viewport();
        QTest::mouseClick(flaeche, Qt::LeftButton, {}, stelle);
        QTest::mouseDClick(flaeche, Qt::LeftButton, {}, stelle);
    }

  private slots:
    void init() {
        form = std::make_unique<TAbleitForm>();
        info = new TInfo(form.get());
        form->InfoZuordnen(info);
        form->show();
        // The focus and geometry checks need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void startzustand() {
        QCOMPARE(form->objectName(), QStringLiteral("AbleitForm"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Symbolisches Differenzieren mit Tirak"));
        // The designed 604 x 546 and the hint line below.
        QCOMPARE(form->size(), QSize(604, 546 + 17));
        for (const char* name :
             {"GroupBox1", "FunktionBox", "AbleitBut", "FunktionEdit", "Label2", "VarEdit",
              "VereinfachenBut", "InfoBut", "GraphBut", "UebenBut", "ProtokollBox", "HinweisZeile"})
            QVERIFY2(form->findChild<QWidget*>(QLatin1String(name)), name);
        QCOMPARE(form->ProtokollBox->count(), 0);
        QCOMPARE(form->FunktionEdit->text(), QString());
        QCOMPARE(form->VarEdit->text(), QStringLiteral("x"));
        QVERIFY(form->AbleitBut->isEnabled());
        QCOMPARE(form->FunktionEdit->geometry(), QRect(8, 16, 604 - 16, 17));
        // Child geometry counts from the parent: the list starts 15 below the group box's top and
        // leaves 2 at the other sides, so it is 604 - 4 = 600 wide and 457 - 15 - 2 = 440 high.
        QCOMPARE(form->ProtokollBox->geometry(), QRect(2, 15, 600, 440));
        QCOMPARE(form->GroupBox1->geometry(), QRect(0, 89, 604, 457));
        QCOMPARE(form->UebenBut->geometry(), QRect(96, 64, 81, 17));
        QCOMPARE(form->HinweisZeile->geometry(), QRect(0, 546, 604, 17));
        QCOMPARE(form->HinweisZeile->text(), QString());
        QCOMPARE(QApplication::focusWidget(), form->FunktionEdit);
        // The order starts behind the input field, which has the focus, and ends at it again:
        // eight Tabs go once round. Each key goes to the widget that has the focus at that moment,
        // so a wrong step fails at once.
        const QList<QWidget*> reihenfolge{form->AbleitBut,    form->VereinfachenBut, form->InfoBut,
                                          form->GraphBut,     form->VarEdit,         form->UebenBut,
                                          form->ProtokollBox, form->FunktionEdit};
        for (QWidget* naechstes : reihenfolge) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), naechstes);
        }
    }

    // Typed, pasted, dropped and set text all become lower case.
    void kleinschreibung() {
        QLineEdit* feld = form->FunktionEdit;
        QTest::keyClicks(feld, "SIN(X)");
        QCOMPARE(feld->text(), QStringLiteral("sin(x)"));
        feld->clear();
        QApplication::clipboard()->setText(QStringLiteral("COS(X)"));
        feld->paste();
        QCOMPARE(feld->text(), QStringLiteral("cos(x)"));
        feld->clear();
        QMimeData daten;
        daten.setText(QStringLiteral("LN(X)"));
        // The drop is played through its events, enter first as in a real drag. Both events only
        // point to daten, which has to outlive them.
        QDragEnterEvent ziehen(QPoint(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(feld, &ziehen);
        QDropEvent fallen(QPointF(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(feld, &fallen);
        QCOMPARE(feld->text(), QStringLiteral("ln(x)"));
        // The umlaut shows that lower case reaches beyond ASCII, and in the variable field as
        // well.
        form->VarEdit->setText(QStringLiteral("ÄT"));
        QCOMPARE(form->VarEdit->text(), QStringLiteral("ät"));
    }

    void knoepfe() {
        QTest::keyClicks(form->FunktionEdit, "sin(x)");
        QTest::mouseClick(form->AbleitBut, Qt::LeftButton);
        // One run writes the input, the raw derivative and the simplified one; the factor 1 is the
        // derivative of the inner x.
        QCOMPARE(Zeilen(form->ProtokollBox),
                 (QStringList{"f(x)=sin(x)", "f '(x)=cos(x)*1", "f '(x)=cos(x)"}));
        form->FunktionEdit->setText(QStringLiteral("((x))"));
        QTest::mouseClick(form->VereinfachenBut, Qt::LeftButton);
        // mid(3) skips the first run's lines. The next run begins with an empty line as separator;
        // its written input has one pair of brackets fewer than typed, and the simplified term
        // goes back into the field.
        QCOMPARE(Zeilen(form->ProtokollBox).mid(3), (QStringList{"", "f(x)=(x)", "    =x"}));
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("x"));
    }

    void enterTaste_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<int>("taste");
        // Lines expected after the key: 3 for one run, 0 when the button is disabled. A second
        // press would show as 7, since it adds a separator and three more lines.
        QTest::addColumn<int>("zeilen");
        QTest::newRow("Eingabefeld") << "FunktionEdit"
                                     << "x" << int(Qt::Key_Return) << 3;
        QTest::newRow("Ziffernblock") << "FunktionEdit"
                                      << "x" << int(Qt::Key_Enter) << 3;
        QTest::newRow("Variablenfeld") << "VarEdit"
                                       << "x" << int(Qt::Key_Return) << 3;
        QTest::newRow("EingabefeldOhneVariable") << "FunktionEdit"
                                                 << "" << int(Qt::Key_Return) << 0;
        QTest::newRow("VariablenfeldLeer") << "VarEdit"
                                           << "" << int(Qt::Key_Return) << 0;
    }
    // Enter presses the differentiate button once, and not while it is disabled.
    void enterTaste() {
        QFETCH(QString, feld);
        QFETCH(QString, variable);
        QFETCH(int, taste);
        QFETCH(int, zeilen);
        form->FunktionEdit->setText(QStringLiteral("x"));
        form->VarEdit->setText(variable);
        QCOMPARE(form->AbleitBut->isEnabled(), !variable.isEmpty());
        // The rows name the field as text because the table is filled before init creates the
        // window.
        auto* ziel = form->findChild<QLineEdit*>(feld);
        ziel->setFocus();
        QTest::keyClick(ziel, Qt::Key(taste));
        QCOMPARE(form->ProtokollBox->count(), zeilen);
    }

    void variableLeeren() {
        QLineEdit* feld = form->VarEdit;
        feld->setFocus();
        // End puts the cursor behind the x, so that Backspace removes it and leaves the field
        // empty.
        QTest::keyClick(feld, Qt::Key_End);
        QTest::keyClick(feld, Qt::Key_Backspace);
        QVERIFY(!form->AbleitBut->isEnabled());
        QTest::mouseClick(form->AbleitBut, Qt::LeftButton);
        QCOMPARE(form->ProtokollBox->count(), 0);
        QTest::keyClicks(feld, "T");
        QVERIFY(form->AbleitBut->isEnabled());
        // The input field is still empty: the command now runs and reports the error as a line of
        // the protocol.
        QTest::mouseClick(form->AbleitBut, Qt::LeftButton);
        QCOMPARE(form->ProtokollBox->item(0)->text(), QStringLiteral("Fehler im Term !"));
    }

    void doppelklickUebernimmt() {
        form->FunktionEdit->setText(QStringLiteral("sin(x)"));
        form->AbleitBut->click();
        QListWidget* liste = form->ProtokollBox;
        // Item 1 is the raw derivative, f '(x)=cos(x)*1; the part behind the equals sign is taken
        // over.
        Doppelklick(liste->visualItemRect(liste->item(1)).center());
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("cos(x)*1"));
        QVERIFY(liste->selectedItems().isEmpty());
        // Below the last line nothing is selected: the last line is taken.
        form->FunktionEdit->clear();
        Doppelklick(QPoint(20, liste->viewport()->height() - 5));
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("cos(x)"));
        QVERIFY(liste->selectedItems().isEmpty());
    }

    // A line longer than a line edit's default limit comes over whole.
    void langeZeileUebernehmen() {
        // 20000 times two characters and one more make 40001, past QLineEdit's default limit of
        // 32767.
        const QString term = QStringLiteral("x+").repeated(20000) + QStringLiteral("x");
        form->FunktionEdit->setText(term);
        QCOMPARE(form->FunktionEdit->text().size(), term.size());
        form->VereinfachenBut->click();
        // Emptied so that the text compared below can only come from the take-over.
        form->FunktionEdit->clear();
        form->UebernehmenClick();
        // The simplified line starts with four spaces and an equals sign, five characters in all,
        // which mid(5) removes.
        QCOMPARE(form->FunktionEdit->text(), form->ProtokollBox->item(1)->text().mid(5));
        QVERIFY(form->FunktionEdit->text().size() > 0);
    }

    // "Schreibweise wie im Heft" reads the term field as pupils write it: the protocol
    // shows what was read in Tirak's notation, the hint line says that the switch is on
    // and names a text read one stated way, and a new window starts with it on.
    void schreibweiseWieImHeft() {
        QVERIFY(!form->HeftAktion->isChecked());
        form->HeftAktion->trigger();
        const auto aus = qScopeGuard([this] {
            if (form->HeftAktion->isChecked()) form->HeftAktion->trigger();
        });
        form->FunktionEdit->setText(QStringLiteral("3x^2"));
        form->AbleitBut->click();
        QCOMPARE(form->ProtokollBox->item(0)->text(), QStringLiteral("f(x)=3*x^2"));
        QCOMPARE(form->ProtokollBox->item(2)->text(), QStringLiteral("f '(x)=6*x"));
        QCOMPARE(form->HinweisZeile->text(),
                 QStringLiteral("Schreibweise wie im Heft (Strg+Umschalt+H)"));
        form->FunktionEdit->setText(QStringLiteral("e^2x"));
        form->AbleitBut->click();
        QVERIFY(
            form->HinweisZeile->toolTip().contains(QStringLiteral("für e^(2*x) schreiben Sie")));
        QVERIFY(TAbleitForm().HeftAktion->isChecked());
        // Off again, the field is read Tirak's way.
        form->HeftAktion->trigger();
        form->FunktionEdit->setText(QStringLiteral("3x^2"));
        form->AbleitBut->click();
        QCOMPARE(form->ProtokollBox->item(form->ProtokollBox->count() - 1)->text(),
                 QStringLiteral("f '(x)=0"));
    }

    // Both commands tell in the hint line what the input was read as; a command whose
    // input reads as it looks empties it, and the protocol is as without hints.
    void hinweisZeile() {
        form->FunktionEdit->setText(QStringLiteral("x^2+3x"));
        form->AbleitBut->click();
        const QString dreiX = QStringLiteral(
            "Hinweis: „3x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 3*x.");
        // The switch that reads 3x as 3*x is offered behind the hint.
        const QString angebot = QStringLiteral(
            "Hinweis: Mit „Schreibweise wie im Heft“ (Strg+Umschalt+H) liest Tirak 2x als 2*x, "
            "0,5 als 1/2 und sqrt(x) als x^(1/2).");
        QVERIFY(form->HinweisZeile->text().startsWith(dreiX));
        QCOMPARE(form->HinweisZeile->toolTip(), dreiX + QLatin1Char('\n') + angebot);
        QCOMPARE(form->ProtokollBox->item(2)->text(), QStringLiteral("f '(x)=2*x"));
        form->FunktionEdit->setText(QStringLiteral("x^2"));
        form->AbleitBut->click();
        QCOMPARE(form->HinweisZeile->text(), QString());
        // A rejected text says why.
        form->FunktionEdit->setText(QStringLiteral("x^-1"));
        form->AbleitBut->click();
        QCOMPARE(form->ProtokollBox->item(form->ProtokollBox->count() - 1)->text(),
                 QStringLiteral("Fehler im Term !"));
        QCOMPARE(form->HinweisZeile->text(),
                 QStringLiteral("Hinweis: Ein Exponent mit Vorzeichen braucht Klammern: x^(-1) "
                                "statt x^-1."));
        form->FunktionEdit->setText(QStringLiteral("x^2"));
        form->AbleitBut->click();
        QCOMPARE(form->HinweisZeile->text(), QString());
        form->FunktionEdit->setText(QStringLiteral("sqrt(x)+x²"));
        form->VereinfachenBut->click();
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("x+sqrt(x)"));
        const QString ganz =
            QStringLiteral("Hinweis: „x²“ wird als x gelesen; schreiben Sie x^2. Hinweis: "
                           "„sqrt(x)“ wird als ein Symbol gelesen; Wurzeln schreiben Sie "
                           "als x^(1/2). ") +
            angebot;
        QCOMPARE(form->HinweisZeile->toolTip().count(QLatin1Char('\n')), 2);
        QVERIFY(form->HinweisZeile->toolTip().contains(QStringLiteral("x^(1/2).")));
        // Too long for the window's width: cut with "…", whole once the window is wide
        // enough; the tip keeps every hint.
        form->resize(400, form->height());
        QVERIFY(form->HinweisZeile->text().endsWith(QChar(0x2026)));
        QVERIFY(ganz.startsWith(form->HinweisZeile->text().chopped(1)));
        form->resize(1800, form->height());
        QCOMPARE(form->HinweisZeile->text(), ganz);
        form->resize(604, form->height());
        // The take-over runs no command and leaves the line as it was.
        form->UebernehmenClick();
        QVERIFY(!form->HinweisZeile->text().isEmpty());
    }

    void groesse() {
        // The smallest size is 400 wide and 160 + 17 high; each of the two resizes goes below it
        // in one direction and keeps the other.
        form->resize(300, 500);
        QCOMPARE(form->size(), QSize(400, 500));
        form->resize(500, 100);
        QCOMPARE(form->size(), QSize(500, 160 + 17));
        QCOMPARE(form->GroupBox1->height(), 160 - 89);
        QCOMPARE(form->HinweisZeile->geometry(), QRect(0, 160, 500, 17));
        // Taken at width 500, so that the 37 more of the next resize must all go to the input
        // field while the button and the variable field stay.
        const QRect knopf = form->AbleitBut->geometry();
        const QRect variable = form->VarEdit->geometry();
        const int breite = form->FunktionEdit->width();
        form->resize(537, 300);
        QCOMPARE(form->FunktionEdit->width(), breite + 37);
        QCOMPARE(form->FunktionEdit->width(), form->FunktionBox->width() - 16);
        QCOMPARE(form->AbleitBut->geometry(), knopf);
        QCOMPARE(form->VarEdit->geometry(), variable);
        // Below the list: the group box's frame, then the hint line.
        QCOMPARE(form->ProtokollBox->geometry(), QRect(2, 15, 533, 300 - 89 - 17 - 17));
    }

    // Every key of the window works while a field has the focus, and the field keeps its
    // text: the line edit's own Ctrl+U would empty it and hide the window's Ctrl+U.
    void fensterTastenInDenFeldern() {
        form->FunktionEdit->setText(QStringLiteral("x^2"));
        form->AbleitBut->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form->Rechnet(), 30000);
        const auto Sichtbar = [](const QWidget* fenster) {
            return fenster && fenster->isVisible();
        };
        const bool heftVorher = form->HeftAktion->isChecked();
        struct TFall {
            QKeyCombination Taste;
            std::function<bool()> Gewirkt;
            std::function<void()> Zurueck;
        };
        const TFall faelle[] = {
            {Qt::CTRL | Qt::Key_U, [&] { return Sichtbar(form->UebenFenster()); },
             [&] { form->UebenFenster()->hide(); }},
            {Qt::CTRL | Qt::Key_G,
             [&] {
                 // Opened with the focus in its answer field.
                 return Sichtbar(form->GraphFenster()) &&
                        form->GraphFenster()->focusWidget() == form->GraphFenster()->AbleitungEdit;
             },
             [&] { form->GraphFenster()->hide(); }},
            {Qt::CTRL | Qt::Key_R, [&] { return Sichtbar(form->RechenwegFenster()); },
             [&] { form->RechenwegFenster()->hide(); }},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_H,
             [&] { return form->HeftAktion->isChecked() != heftVorher; },
             [&] { form->HeftAktion->trigger(); }},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_A,
             [&] { return QApplication::clipboard()->text().startsWith(QStringLiteral("f(x)")); },
             [&] { QApplication::clipboard()->clear(); }},
        };
        QApplication::clipboard()->clear();
        for (QLineEdit* feld : {form->FunktionEdit, form->VarEdit})
            for (const TFall& fall : faelle) {
                const QString name =
                    feld->objectName() + QLatin1Char(' ') + QKeySequence(fall.Taste).toString();
                // The window opened last may take the activation only now.
                QTest::qWait(20);
                QApplication::setActiveWindow(form.get());
                feld->setFocus();
                const QString vorher = feld->text();
                QTest::keyClick(feld, fall.Taste.key(), fall.Taste.keyboardModifiers());
                QTRY_VERIFY2_WITH_TIMEOUT(fall.Gewirkt(), qPrintable(name), 30000);
                QVERIFY2(feld->text() == vorher, qPrintable(name));
                fall.Zurueck();
            }
        // Which keys a line edit claims depends on the platform (offscreen it leaves
        // Ctrl+U alone): a window key that it claims everywhere, Ctrl+A, wins too.
        auto* probe = new QShortcut(QKeySequence::SelectAll, form.get());
        int gedrueckt = 0;
        connect(probe, &QShortcut::activated, [&] { ++gedrueckt; });
        QApplication::setActiveWindow(form.get());
        form->FunktionEdit->setFocus();
        QTest::keyClick(form->FunktionEdit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(gedrueckt, 1);
        delete probe;
        // Without a window key on it, the field's own key is the field's.
        QTest::keyClick(form->FunktionEdit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(form->FunktionEdit->selectedText(), form->FunktionEdit->text());
    }

    void informationModal() {
        QCOMPARE(info->objectName(), QStringLiteral("Info"));
        QCOMPARE(info->windowTitle(), QStringLiteral("Infos zu Tirak"));
        for (const char* name : {"Name", "Label1", "Label2", "Label3", "Memo"})
            QVERIFY2(info->findChild<QWidget*>(QLatin1String(name)), name);
        QVERIFY(!info->isVisible());
        QVERIFY(info->Memo->isReadOnly());
        // The build's version and the licence, no placeholders, labels off the edges, and
        // no caret in the text that cannot be changed.
        QCOMPARE(info->Label2->text(), QStringLiteral("Version ") + QStringLiteral(TIRAK_VERSION));
        QVERIFY(QStringLiteral(TIRAK_VERSION).contains(QLatin1Char('.')));
        QCOMPARE(info->Label3->text(), QStringLiteral("Lizenz: GPL 3 oder später"));
        for (QLabel* etikett : {info->Label1, info->Label2, info->Label3}) {
            QVERIFY(!etikett->text().contains(QStringLiteral("siehe")));
            QVERIFY(etikett->x() >= 8);
            QVERIFY(etikett->geometry().right() <= info->width() - 8);
        }
        QVERIFY(!(info->Memo->textInteractionFlags() & Qt::TextSelectableByKeyboard));
        QVERIFY(info->Memo->toPlainText().contains(
            QStringLiteral("GNU General Public License, wie von der Free Software Foundation "
                           "veröffentlicht, weitergeben und verändern, entweder gemäß Version 3 "
                           "der Lizenz oder (nach Ihrer Wahl) jeder späteren Version.")));
        // No request for reports without an address to send them to, and German quotes.
        QVERIFY(!info->Memo->toPlainText().contains(QStringLiteral("melden")));
        QVERIFY(!info->Memo->toPlainText().contains(QLatin1Char('"')));
        ModalAbwarten erstes([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(info));
            QVERIFY(!form->isEnabled() || QApplication::activeModalWidget() == info);
            // Centred over the main window, with a close button of its own below the text.
            const QPoint mitte = info->frameGeometry().center() - form->frameGeometry().center();
            QVERIFY2(std::abs(mitte.x()) <= 2 && std::abs(mitte.y()) <= 2,
                     qPrintable(QString::number(mitte.x()) + ',' + QString::number(mitte.y())));
            QCOMPARE(info->size(), QSize(353, 297 + 35));
            QCOMPARE(info->SchliessenBut->text(), QStringLiteral("Schließen"));
            QVERIFY(info->SchliessenBut->geometry().top() >= info->Memo->geometry().bottom());
            QVERIFY(info->rect().contains(info->SchliessenBut->geometry()));
            QCOMPARE(info->minimumSize(), info->maximumSize());
            const Qt::WindowFlags flags = info->windowFlags();
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            info->move(250, 200);
        });
        QTest::mouseClick(form->InfoBut, Qt::LeftButton);
        QVERIFY(erstes.Gesehen());
        QVERIFY(!info->isVisible());
        // The same dialog opens again where it was left.
        QPoint wieder;
        ModalAbwarten zweites([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(info));
            wieder = info->pos();
        });
        form->InfoBut->click();
        QVERIFY(zweites.Gesehen());
        QCOMPARE(wieder, QPoint(250, 200));
        // The button closes it.
        bool zu = false;
        ModalAbwarten drittes([&](QWidget*) {
            QTest::mouseClick(info->SchliessenBut, Qt::LeftButton);
            zu = !info->isVisible();
        });
        form->InfoBut->click();
        QVERIFY(drittes.Gesehen());
        QVERIFY(zu);
    }

    // An engine error ends in a message box; the lines so far stay and the window goes
    // on. The node limit is reached by a term of the input field's full length.
    void fehlermeldung_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("meldung");
        // Both numbers are read and written, as the expected line shows; the overflow comes
        // afterwards, from calculating with them, where the product would be 1e8000.
        QTest::newRow("Ueberlauf")
            << QStringLiteral("1e4000*1e4000") << QStringLiteral("f(x)=1e4000*1e4000")
            << QStringLiteral("Überlauf bei Fließkommaoperation");
        // Differentiating a nested power repeats its exponent at each level, so the node count
        // grows with about the square of the depth, and 8190 levels go past the limit of 8000000.
        // The protocol writes the innermost x^(x) as x^x.
        const QString ebenen = QStringLiteral("x^(").repeated(8190);
        QTest::newRow("Knotengrenze")
            << ebenen + QStringLiteral("x^(x)") + QString(8191, u')')
            << QStringLiteral("f(x)=") + ebenen + QStringLiteral("x^x") + QString(8190, u')')
            << QStringLiteral("Term zu groß: die Ableitung hätte mehr als 8000000 Knoten");
    }

    void fehlermeldung() {
        QFETCH(QString, eingabe);
        QFETCH(QString, zeile);
        QFETCH(QString, meldung);
        form->FunktionEdit->setText(eingabe);
        // Makes sure that the field took the long text whole before the command reads it.
        QCOMPARE(form->FunktionEdit->text(), eingabe);
        QString gezeigt;
        // gezeigt stays empty for another kind of dialog, and the comparison with meldung then
        // fails.
        ModalAbwarten box([&](QWidget* modal) {
            if (auto* nachricht = qobject_cast<QMessageBox*>(modal)) gezeigt = nachricht->text();
        });
        form->AbleitBut->click();
        QVERIFY(box.Gesehen());
        QCOMPARE(gezeigt, meldung);
        // The input line as the list shows it: a long one shortened, with its length.
        const std::string ganz = zeile.toStdString();
        const TZeilenanzeige anzeige = Zeilenanzeige(ganz);
        // Exactly one line: neither error leaves a derivative in the protocol.
        QCOMPARE(Zeilen(form->ProtokollBox),
                 QStringList{QString::fromStdString(std::string(anzeige.Kopf) + anzeige.Notiz)});
        QCOMPARE(form->FunktionEdit->text(), eingabe);
        form->FunktionEdit->setText(QStringLiteral("x"));
        form->AbleitBut->click();
        // The failed run's one line, the separator and the three lines of the new run make 5, so
        // the last is item 4.
        QCOMPARE(form->ProtokollBox->count(), 5);
        QCOMPARE(form->ProtokollBox->item(4)->text(), QStringLiteral("f '(x)=1"));
    }
};

// Makes the QApplication and runs the slots above. As the Q_OBJECT class stands in a .cpp file,
// its meta-object code has to be included below, after the class.
QTEST_MAIN(AblFormTest)
#include "AblFormTest.moc"
