// The protocol as people use it: its context menu and shortcuts, copying and saving,
// the keyboard, and lines too long to show whole.
#include "AblForm.h"
#include "Einlesen.h"
#include "FormelForm.h"
#include "Formelbild.h"
#include "GraphForm.h"
#include "GraphFormeln.h"
#include "InfoForm.h"
#include "Listenzeilen.h"
#include "ModalAbwarten.h"
#include "RechenwegForm.h"
#include "Uebersetzung.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <cstdint>
#include <memory>

namespace {

// One line of each kind: 0..2 Differenzieren, 3 an error, 4..6 Vereinfachen, 7 a
// separator before the last Differenzieren in t.
const QStringList SitzungsZeilen{"f(x)=sin(x)",
                                 "f '(x)=cos(x)*1",
                                 "f '(x)=cos(x)",
                                 "Fehler im Term !",
                                 "",
                                 "f(x)=(x*x)",
                                 "    =x^2",
                                 "",
                                 "f(t)=t^2",
                                 "f '(t)=t^2*(1/t*2+ln(t)*0)",
                                 "f '(t)=2*t"};

// Line i of the session text, each line ended by a line break.
QString SitzungsText() {
    return SitzungsZeilen.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

class ProtokollTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TAbleitForm> form;
    TInfo* info = nullptr;

    void Befehl(const QString& term, QPushButton* knopf) {
        form->FunktionEdit->setText(term);
        knopf->click();
    }
    void Sitzung() {
        Befehl(QStringLiteral("sin(x)"), form->AbleitBut);
        Befehl(QStringLiteral("x+"), form->AbleitBut);
        Befehl(QStringLiteral("((x*x))"), form->VereinfachenBut);
        form->VarEdit->setText(QStringLiteral("t"));
        Befehl(QStringLiteral("t^2"), form->AbleitBut);
        QCOMPARE(Zeilen(form->ProtokollBox), SitzungsZeilen);
    }
    QPoint Mitte(int zeile) const {
        QListWidget* liste = form->ProtokollBox;
        liste->scrollToItem(liste->item(zeile));
        return liste->visualItemRect(liste->item(zeile)).center();
    }
    // Pressed through the window, where the toolkit turns it into a context menu request.
    void Rechtsklick(const QPoint& stelle) {
        const QPoint imFenster = form->ProtokollBox->viewport()->mapTo(form.get(), stelle);
        QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, imFenster);
        QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, imFenster);
    }
    void Auswaehlen(int zeile) {
        QTest::mouseClick(form->ProtokollBox->viewport(), Qt::LeftButton, {}, Mitte(zeile));
        QCOMPARE(form->ProtokollBox->currentRow(), zeile);
    }
    void Doppelklick(int zeile) {
        QWidget* flaeche = form->ProtokollBox->viewport();
        const QPoint stelle = Mitte(zeile);
        QTest::mouseClick(flaeche, Qt::LeftButton, {}, stelle);
        QTest::mouseDClick(flaeche, Qt::LeftButton, {}, stelle);
    }
    QList<QAction*> Eintraege() const {
        return {form->UebernehmenAktion,
                form->TermKopierenAktion,
                form->SchulformKopierenAktion,
                form->ZeileKopierenAktion,
                form->ProtokollKopierenAktion,
                form->ProtokollSpeichernAktion,
                form->GraphAktion,
                form->RechenwegAktion,
                form->FormelAktion,
                form->LatexKopierenAktion};
    }
    // Saves and returns the message box's text, or a null text when none showed.
    QString SpeichernMitMeldung(const QString& datei, bool& gespeichert) {
        QString meldung;
        ModalAbwarten box([&](QWidget* modal) {
            if (auto* nachricht = qobject_cast<QMessageBox*>(modal)) meldung = nachricht->text();
        });
        gespeichert = form->ProtokollSpeichern(datei);
        return meldung;
    }

  private slots:
    // As at start-up.
    void initTestCase() { QVERIFY(QtTexteAufDeutsch(*QCoreApplication::instance())); }
    void init() {
        form = std::make_unique<TAbleitForm>();
        info = new TInfo(form.get());
        form->InfoZuordnen(info);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QApplication::clipboard()->clear();
    }
    void cleanup() { form.reset(); }

    // The entries in their order, each with its shortcut shown in the menu.
    void menueEintraege() {
        QStringList texte;
        for (QAction* aktion : form->ProtokollMenue->actions())
            if (!aktion->isSeparator()) texte << aktion->text();
        QCOMPARE(texte,
                 (QStringList{"Übernehmen", "Term kopieren", "Schulform kopieren", "Zeile kopieren",
                              "Als LaTeX kopieren", "Protokoll kopieren", "Protokoll speichern…",
                              "Graph zeichnen", "Rechenweg anzeigen", "Kurvendiskussion",
                              "Formel anzeigen", "Schreibweise wie im Heft"}));
        for (QAction* aktion : Eintraege()) {
            QVERIFY2(!aktion->shortcut().isEmpty(), qPrintable(aktion->text()));
            QVERIFY(aktion->isShortcutVisibleInContextMenu());
            // Nothing applies to an empty protocol.
            QVERIFY2(!aktion->isEnabled(), qPrintable(aktion->text()));
        }
        QCOMPARE(form->TermKopierenAktion->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(form->ProtokollSpeichernAktion->shortcut(), QKeySequence(QKeySequence::Save));
    }

    // The menu shows the keys with their German names, and the information text names
    // each entry with the key the menu shows.
    void tastenImMenueUndInDerInformation() {
        const QString hinweis = info->Memo->toPlainText();
        QStringList tasten;
        for (QAction* aktion : Eintraege()) {
            const QString taste = aktion->shortcut().toString(QKeySequence::NativeText);
            tasten << taste;
            QString eintrag = aktion->text();
            eintrag.remove(QChar(0x2026));
            QVERIFY2(hinweis.contains(eintrag + QStringLiteral(" (") + taste + QLatin1Char(')')),
                     qPrintable(eintrag + QLatin1Char(' ') + taste));
        }
        QCOMPARE(tasten, (QStringList{"Strg+Return", "Strg+C", "Strg+Alt+C", "Strg+Umschalt+C",
                                      "Strg+Umschalt+A", "Strg+S", "Strg+G", "Strg+R", "Strg+F",
                                      "Strg+Umschalt+L"}));
    }

    void kontextmenue_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QList<bool>>("an"); // in the order of Eintraege()
        QTest::newRow("Eingabe") << 0 << QList<bool>{true, true, true, true, true,
                                                     true, true, true, true, true};
        QTest::newRow("Rohableitung")
            << 1 << QList<bool>{true, true, true, true, true, true, true, true, true, true};
        QTest::newRow("Fehler") << 3 << QList<bool>{false, false, false, true,  true,
                                                    true,  false, false, false, false};
        QTest::newRow("Trenner") << 4 << QList<bool>{false, false, false, false, true,
                                                     true,  false, false, false, false};
        QTest::newRow("VereinfachenEingabe")
            << 5 << QList<bool>{true, true, true, true, true, true, true, false, true, true};
        QTest::newRow("VereinfachenErgebnis")
            << 6 << QList<bool>{true, true, true, true, true, true, true, false, true, true};
        QTest::newRow("Ableitung")
            << 10 << QList<bool>{true, true, true, true, true, true, true, true, true, true};
    }
    // A right-click selects the line and opens the menu; what does not apply to the
    // line is shown disabled.
    void kontextmenue() {
        QFETCH(int, zeile);
        QFETCH(QList<bool>, an);
        Sitzung();
        Rechtsklick(Mitte(zeile));
        QVERIFY(form->ProtokollMenue->isVisible());
        QCOMPARE(form->ProtokollBox->currentRow(), zeile);
        QVERIFY(form->ProtokollBox->item(zeile)->isSelected());
        const QList<QAction*> eintraege = Eintraege();
        for (int i = 0; i < eintraege.size(); ++i)
            QVERIFY2(eintraege[i]->isEnabled() == an[i], qPrintable(eintraege[i]->text()));
        for (QAction* aktion : eintraege)
            QVERIFY(form->ProtokollMenue->actions().contains(aktion));
        form->ProtokollMenue->close();
    }

    // Below the last line nothing is selected and the entries work on the last line,
    // as the double-click there does.
    void kontextmenueUnterDerLetztenZeile() {
        Sitzung();
        Auswaehlen(4);
        Rechtsklick(QPoint(20, form->ProtokollBox->viewport()->height() - 5));
        QVERIFY(form->ProtokollMenue->isVisible());
        QVERIFY(form->ProtokollBox->selectedItems().isEmpty());
        QVERIFY(form->UebernehmenAktion->isEnabled());
        form->UebernehmenAktion->trigger();
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("2*t"));
        form->ProtokollMenue->close();
    }

    void kontextmenueMitTaste_data() {
        QTest::addColumn<bool>("menuetaste"); // else Shift+F10
        QTest::newRow("Menuetaste") << true;
        QTest::newRow("UmschaltF10") << false;
    }
    // The menu key and Shift+F10 open the menu for the selected line, and the arrow keys
    // and Enter choose an entry there. The desktop's platform turns the menu key into
    // the request sent here; the offscreen one does not.
    void kontextmenueMitTaste() {
        QFETCH(bool, menuetaste);
        Sitzung();
        Auswaehlen(3);
        const auto oeffnen = [&] {
            if (!menuetaste) {
                QTest::keyClick(form->ProtokollBox, Qt::Key_F10, Qt::ShiftModifier);
                return;
            }
            QContextMenuEvent anfrage(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                      form->ProtokollBox->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(form->ProtokollBox, &anfrage);
        };
        oeffnen();
        QCOMPARE(form->ProtokollBox->currentRow(), 3);
        QVERIFY(form->ProtokollMenue->isVisible());
        QVERIFY(!form->TermKopierenAktion->isEnabled());
        QVERIFY(!form->SchulformKopierenAktion->isEnabled());
        QVERIFY(form->ZeileKopierenAktion->isEnabled());
        form->ProtokollMenue->close();
        QTest::keyClick(form->ProtokollBox, Qt::Key_Down);
        QTest::keyClick(form->ProtokollBox, Qt::Key_Down);
        QTest::keyClick(form->ProtokollBox, Qt::Key_Down);
        QCOMPARE(form->ProtokollBox->currentRow(), 6);
        oeffnen();
        QVERIFY(form->ProtokollMenue->isVisible());
        QTest::keyClick(form->ProtokollMenue, Qt::Key_Down);
        QCOMPARE(form->ProtokollMenue->activeAction(), form->UebernehmenAktion);
        QTest::keyClick(form->ProtokollMenue, Qt::Key_Return);
        QVERIFY(!form->ProtokollMenue->isVisible());
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("x^2"));
        QCOMPARE(form->ProtokollBox->count(), SitzungsZeilen.size());
    }

    // The menu's take-over is the double-click's, and Enter then differentiates the
    // line's term.
    void uebernehmenAusDemMenue() {
        Sitzung();
        Rechtsklick(Mitte(1));
        form->UebernehmenAktion->trigger();
        form->ProtokollMenue->close();
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("cos(x)*1"));
        QVERIFY(form->ProtokollBox->selectedItems().isEmpty());
        QCOMPARE(Zeilen(form->ProtokollBox), SitzungsZeilen);
    }

    // Ctrl+Return on the selected line takes it over; a separator offers nothing.
    void uebernehmenMitTaste() {
        Sitzung();
        form->FunktionEdit->setText(QStringLiteral("alt"));
        Auswaehlen(4);
        QTest::keyClick(form->ProtokollBox, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("alt"));
        QCOMPARE(form->ProtokollBox->count(), SitzungsZeilen.size());
        Auswaehlen(6);
        QTest::keyClick(form->ProtokollBox, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("x^2"));
        QCOMPARE(form->ProtokollBox->count(), SitzungsZeilen.size());
    }

    // Double-click a result, press Enter, get its derivative.
    void enterNachDoppelklickDifferenziert() {
        Sitzung();
        form->VarEdit->setText(QStringLiteral("x"));
        Doppelklick(6);
        QCOMPARE(QApplication::focusWidget(), form->ProtokollBox);
        QCOMPARE(form->FunktionEdit->text(), QStringLiteral("x^2"));
        QTest::keyClick(form->ProtokollBox, Qt::Key_Return);
        const QStringList neu = Zeilen(form->ProtokollBox).mid(SitzungsZeilen.size());
        QCOMPARE(neu, (QStringList{"", "f(x)=x^2", "f '(x)=x^2*(1/x*2+ln(x)*0)", "f '(x)=2*x"}));
    }

    void termtexteUeberstehenDieUebernahme_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<int>("zeile"); // the line to take over
        QTest::addColumn<QString>("uebernommen");
        QTest::addColumn<QString>("ableitung");
        // The field forces lower case, so the exponent's "E" comes back as "e".
        QTest::newRow("GrosseZahl") << "123456789000000000000*x^2"
                                    << "x" << 2 << "246913578e12*x"
                                    << "f '(x)=246913578E12";
        QTest::newRow("Exponentenblatt") << "x^(5e-1)"
                                         << "x" << 0 << "x^(5e-1)"
                                         << "f '(x)=x^(-1)";
        QTest::newRow("SymbolVorZahl") << "2e+(-5)"
                                       << "2e" << 0 << "(2e)-5"
                                       << "f '(2e)=1";
        QTest::newRow("SymbolHinterPlus") << "2e+y+(-5)"
                                          << "y" << 0 << "y+(2e)-5"
                                          << "f '(y)=1";
    }
    // A line's term, taken over by double-click and differentiated by Enter, is read as
    // the term the line shows.
    void termtexteUeberstehenDieUebernahme() {
        QFETCH(QString, eingabe);
        QFETCH(QString, variable);
        QFETCH(int, zeile);
        QFETCH(QString, uebernommen);
        QFETCH(QString, ableitung);
        form->VarEdit->setText(variable);
        Befehl(eingabe, form->AbleitBut);
        const int vorher = form->ProtokollBox->count();
        Doppelklick(zeile);
        QCOMPARE(form->FunktionEdit->text(), uebernommen);
        QTest::keyClick(form->ProtokollBox, Qt::Key_Return);
        QCOMPARE(form->ProtokollBox->count(), vorher + 4);
        QCOMPARE(form->ProtokollBox->item(form->ProtokollBox->count() - 1)->text(), ableitung);
    }

    void enterTaste_data() {
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<bool>("variable");
        QTest::addColumn<int>("taste");
        QTest::addColumn<QStringList>("neu");
        const QStringList abgeleitet{"f(x)=x*x", "f '(x)=x^2*(1/x*2+ln(x)*0)", "f '(x)=2*x"};
        const QStringList vereinfacht{"f(x)=x*x", "    =x^2"};
        const int enter = Qt::Key_Return, ziffernblock = Qt::Key_Enter;
        QTest::newRow("Protokoll") << "ProtokollBox" << true << enter << abgeleitet;
        QTest::newRow("ProtokollZiffernblock")
            << "ProtokollBox" << true << ziffernblock << abgeleitet;
        QTest::newRow("ProtokollOhneVariable") << "ProtokollBox" << false << enter << QStringList{};
        QTest::newRow("Differenzierknopf") << "AbleitBut" << true << enter << abgeleitet;
        // A focused button takes Enter for itself.
        QTest::newRow("Vereinfachenknopf") << "VereinfachenBut" << true << enter << vereinfacht;
        QTest::newRow("VereinfachenknopfZiffernblock")
            << "VereinfachenBut" << true << ziffernblock << vereinfacht;
        QTest::newRow("VereinfachenknopfOhneVariable")
            << "VereinfachenBut" << false << enter << vereinfacht;
    }
    void enterTaste() {
        QFETCH(QString, fokus);
        QFETCH(bool, variable);
        QFETCH(int, taste);
        QFETCH(QStringList, neu);
        form->FunktionEdit->setText(QStringLiteral("x*x"));
        if (!variable) form->VarEdit->clear();
        auto* ziel = form->findChild<QWidget*>(fokus);
        ziel->setFocus();
        QCOMPARE(QApplication::focusWidget(), ziel);
        QTest::keyClick(ziel, Qt::Key(taste),
                        taste == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(Zeilen(form->ProtokollBox), neu);
    }

    // The information button takes Enter for itself, and Escape closes the dialog.
    void escapeSchliesstInformation() {
        form->InfoBut->setFocus();
        bool offen = false, danach = true;
        ModalAbwarten dialog([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(info));
            offen = info->isVisible();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            danach = info->isVisible();
        });
        QTest::keyClick(form->InfoBut, Qt::Key_Return);
        QVERIFY(dialog.Gesehen());
        QVERIFY(offen);
        QVERIFY(!danach);
        QCOMPARE(form->ProtokollBox->count(), 0);
    }

    // Term, line and protocol to the clipboard, from the worksheet's lines.
    void kopieren() {
        Sitzung();
        QClipboard* ablage = QApplication::clipboard();
        Auswaehlen(9);
        QTest::keyClick(form->ProtokollBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ablage->text(), QStringLiteral("t^2*(1/t*2+ln(t)*0)"));
        QTest::keyClick(form->ProtokollBox, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ablage->text(), QStringLiteral("f '(t)=t^2*(1/t*2+ln(t)*0)"));
        QTest::keyClick(form->ProtokollBox, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(ablage->text(), QStringLiteral("2*t"), 30000);
        Auswaehlen(6);
        Rechtsklick(Mitte(6));
        form->TermKopierenAktion->trigger();
        form->ProtokollMenue->close();
        QCOMPARE(ablage->text(), QStringLiteral("x^2"));
        QTest::keyClick(form->ProtokollBox, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ablage->text(), SitzungsText());
        // In the input field Ctrl+C stays the field's own.
        form->FunktionEdit->setText(QStringLiteral("cos(x)"));
        form->FunktionEdit->setFocus();
        form->FunktionEdit->selectAll();
        QTest::keyClick(form->FunktionEdit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ablage->text(), QStringLiteral("cos(x)"));
        // A separator has no term: its Ctrl+C leaves the clipboard alone.
        Auswaehlen(4);
        QTest::keyClick(form->ProtokollBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ablage->text(), QStringLiteral("cos(x)"));
    }

    // A variable name holding "=" does not cut the copied term.
    void termKopierenMitGleichheitszeichenInDerVariablen() {
        form->VarEdit->setText(QStringLiteral("a=b"));
        Befehl(QStringLiteral("sin(x)"), form->AbleitBut);
        Auswaehlen(0);
        form->TermKopierenAktion->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("sin(x)"));
    }

    void graphUndRechenweg() {
        Sitzung();
        QSignalSpy graph(form.get(), &TAbleitForm::GraphGewuenscht);
        QSignalSpy rechenweg(form.get(), &TAbleitForm::RechenwegGewuenscht);
        Auswaehlen(9);
        QTest::keyClick(form->ProtokollBox, Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(form->ProtokollBox, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(graph.count(), 1);
        QCOMPARE(graph.at(0), (QVariantList{"t^2", "t"}));
        // The window's own Ctrl+G, for the input field's term, steps aside in the protocol.
        QVERIFY(form->GraphFenster());
        QCOMPARE(form->GraphFenster()->TermEdit->text(), QStringLiteral("t^2"));
        QCOMPARE(rechenweg.count(), 1);
        QCOMPARE(rechenweg.at(0), (QVariantList{"t^2", "t"}));
        Rechtsklick(Mitte(5));
        QVERIFY(!form->RechenwegAktion->isEnabled());
        form->GraphAktion->trigger();
        form->ProtokollMenue->close();
        QTest::keyClick(form->ProtokollBox, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(graph.count(), 2);
        QCOMPARE(graph.at(1), (QVariantList{"x^2", "x"}));
        QCOMPARE(rechenweg.count(), 1);
    }

    // Ctrl+S anywhere in the window asks for the name, "Protokoll.txt" in the documents
    // or home folder at first, adds ".txt" to a name without an ending, and writes
    // UTF-8, one line per protocol line.
    void speichernUeberDenDialog() {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        form->VarEdit->setText(QStringLiteral("ä"));
        Befehl(QStringLiteral("x^2"), form->AbleitBut);
        const QString datei = ordner.filePath(QStringLiteral("Sitzung mit ä.txt"));
        const QString getippt = ordner.filePath(QStringLiteral("Sitzung mit ä"));
        QString vorgabe;
        ModalAbwarten dialog([&](QWidget* modal) {
            auto* auswahl = qobject_cast<QFileDialog*>(modal);
            QVERIFY(auswahl);
            const QFileInfo vorschlag(auswahl->selectedFiles().value(0));
            QVERIFY(vorschlag.dir() != QDir::current());
            vorgabe = vorschlag.fileName();
            // Typed into the name field, as a user does: selectFile() leaves the field
            // alone once it has the focus, which it may or may not have by now.
            auto* feld = auswahl->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(feld);
            feld->setText(getippt);
            static_cast<QDialog*>(auswahl)->accept();
        });
        form->FunktionEdit->setFocus();
        QTest::keyClick(form->FunktionEdit, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(dialog.Gesehen());
        QCOMPARE(vorgabe, QStringLiteral("Protokoll.txt"));
        QFile gespeichert(datei);
        QVERIFY(gespeichert.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(gespeichert.readAll()),
                 Zeilen(form->ProtokollBox).join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QVERIFY(Zeilen(form->ProtokollBox).contains(QStringLiteral("f(ä)=x^2")));
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{"Sitzung mit ä.txt"});
        // The next save proposes the file saved to.
        QString wieder;
        ModalAbwarten nochmal([&](QWidget* modal) {
            auto* auswahl = qobject_cast<QFileDialog*>(modal);
            QVERIFY(auswahl);
            wieder = auswahl->selectedFiles().value(0);
            static_cast<QDialog*>(auswahl)->reject();
        });
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form->FunktionEdit, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(nochmal.Gesehen());
        QCOMPARE(wieder, datei);
    }

    void speichernUeberschreibt() {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("Protokoll.txt"));
        QFile alt(datei);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write(QByteArray(100000, 'a'));
        alt.close();
        Sitzung();
        bool gespeichert = false;
        QVERIFY(SpeichernMitMeldung(datei, gespeichert).isNull());
        QVERIFY(gespeichert);
        QFile neu(datei);
        QVERIFY(neu.open(QIODevice::ReadOnly));
        QCOMPARE(neu.readAll(), SitzungsText().toUtf8());
    }

    void speichernScheitert_data() {
        QTest::addColumn<QString>("name"); // within the temporary folder
        QTest::addColumn<QString>("grund");
        // These fail for root too, unlike a read-only folder.
        QTest::newRow("OrdnerIstEineDatei") << "datei/Protokoll.txt"
                                            << "ist eine Datei";
        QTest::newRow("NameIstEinOrdner") << "ordner"
                                          << "Ordner";
        QTest::newRow("OrdnerFehlt") << "fehlt/Protokoll.txt"
                                     << "gibt es nicht";
    }
    // A failed save says so in German and why; the protocol stays, and nothing is left
    // under the name.
    void speichernScheitert() {
        QFETCH(QString, name);
        QFETCH(QString, grund);
        QTemporaryDir ordner;
        QFile datei(ordner.filePath(QStringLiteral("datei")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("bleibt");
        datei.close();
        QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("ordner")));
        Sitzung();
        bool gespeichert = true;
        const QString meldung = SpeichernMitMeldung(ordner.filePath(name), gespeichert);
        QVERIFY(!gespeichert);
        QVERIFY2(meldung.startsWith(QStringLiteral("Das Protokoll wurde nicht gespeichert.")),
                 qPrintable(meldung));
        QVERIFY2(meldung.contains(grund), qPrintable(meldung));
        QVERIFY(meldung.contains(QStringLiteral("bleibt vollständig erhalten")));
        QCOMPARE(Zeilen(form->ProtokollBox), SitzungsZeilen);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"datei", "ordner"}));
        QVERIFY(QDir(ordner.filePath(QStringLiteral("ordner"))).isEmpty());
        QFile unveraendert(ordner.filePath(QStringLiteral("datei")));
        QVERIFY(unveraendert.open(QIODevice::ReadOnly));
        QCOMPARE(unveraendert.readAll(), QByteArray("bleibt"));
        // The window goes on.
        form->ProtokollBox->setFocus();
        QTest::keyClick(form->ProtokollBox, Qt::Key_Return);
        QCOMPARE(form->ProtokollBox->count(), SitzungsZeilen.size() + 4);
    }

    // The usual failure: a folder without write permission, and a file without it.
    void speichernOhneSchreibberechtigung_data() {
        QTest::addColumn<bool>("ordnerSchuetzen");
        QTest::newRow("Ordner") << true;
        QTest::newRow("Datei") << false;
    }
    void speichernOhneSchreibberechtigung() {
        QFETCH(bool, ordnerSchuetzen);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("Protokoll.txt"));
        QFile alt(datei);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        const QFileDevice::Permissions lesen = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        QVERIFY(ordnerSchuetzen ? QFile::setPermissions(ordner.path(), lesen)
                                : QFile::setPermissions(datei, QFileDevice::ReadOwner));
        const auto zurueck = qScopeGuard([&] {
            QFile::setPermissions(ordner.path(), lesen | QFileDevice::WriteOwner);
            QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        });
        if (QFileInfo(ordnerSchuetzen ? ordner.path() : datei).isWritable())
            QSKIP("This user may write without the permission (root).");
        Sitzung();
        bool gespeichert = true;
        const QString meldung = SpeichernMitMeldung(datei, gespeichert);
        QVERIFY(!gespeichert);
        QVERIFY2(meldung.contains(QStringLiteral("fehlt die Schreibberechtigung")),
                 qPrintable(meldung));
        QCOMPARE(Zeilen(form->ProtokollBox), SitzungsZeilen);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Protokoll.txt"});
        QFile unveraendert(datei);
        QVERIFY(unveraendert.open(QIODevice::ReadOnly));
        QCOMPARE(unveraendert.readAll(), QByteArray("alt"));
    }

    // A line far beyond the display limit is shown shortened with its length; the
    // worksheet keeps it whole for the take-over, copying and saving, and the window
    // stays responsive.
    void langeZeile() {
        QString term;
        for (int i = 1; i <= 40000; ++i)
            term += QStringLiteral("x^%1+").arg(i);
        term += QLatin1Char('x');
        const QString zeile = QStringLiteral("f(x)=") + term;
        const qsizetype laenge = zeile.size();
        QVERIFY(laenge > 200000);
        // Vereinfachen shows the input text as typed.
        Befehl(term, form->VereinfachenBut);
        QListWidget* liste = form->ProtokollBox;
        QCOMPARE(liste->count(), 2);
        QString tausender = QString::number(laenge);
        for (qsizetype stelle = tausender.size() - 3; stelle > 0; stelle -= 3)
            tausender.insert(stelle, QLatin1Char('.'));
        QCOMPARE(liste->item(0)->text(),
                 zeile.left(10000) + QStringLiteral("… (%1 Zeichen)").arg(tausender));
        QVERIFY(liste->item(1)->text().endsWith(QStringLiteral(" Zeichen)")));

        QElapsedTimer uhr;
        uhr.start();
        form->grab();
        for (int i = 0; i < 2; ++i) {
            Auswaehlen(i);
            form->grab();
        }
        Rechtsklick(Mitte(0));
        form->ZeileKopierenAktion->trigger();
        form->ProtokollMenue->close();
        QCOMPARE(QApplication::clipboard()->text(), zeile);
        form->FunktionEdit->clear();
        Doppelklick(0);
        QCOMPARE(form->FunktionEdit->text(), term);
        QTemporaryDir ordner;
        bool gespeichert = false;
        QVERIFY(
            SpeichernMitMeldung(ordner.filePath(QStringLiteral("p.txt")), gespeichert).isNull());
        QVERIFY(gespeichert);
        QFile datei(ordner.filePath(QStringLiteral("p.txt")));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readLine().size(), laenge + 1);
        qInfo("select, paint, copy, take over and save: %lld ms", uhr.elapsed());

        // The window answers: a posted event comes back within a second.
        uhr.restart();
        bool zurueck = false;
        QTimer::singleShot(0, form.get(), [&] { zurueck = true; });
        QVERIFY(QTest::qWaitFor([&] { return zurueck; }, 5000));
        QVERIFY2(uhr.elapsed() < 1000, qPrintable(QString::number(uhr.elapsed())));
    }

    // Resting the mouse on a line shows its term typeset: the raw derivative's fraction
    // makes the tip taller than the line; none over a separator; gone on another line.
    void formelTipp() {
        Sitzung();
        QWidget* flaeche = form->ProtokollBox->viewport();
        auto Ruhen = [&](int zeile) {
            const QPoint stelle = Mitte(zeile);
            QHelpEvent tipp(QEvent::ToolTip, stelle, flaeche->mapToGlobal(stelle));
            QApplication::sendEvent(flaeche, &tipp);
        };
        Ruhen(9);
        QVERIFY(form->FormelTipp->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(form->TippFertig(), 30000);
        const QPixmap bild = form->FormelTipp->pixmap();
        QVERIFY(!bild.isNull());
        QVERIFY(bild.deviceIndependentSize().height() >
                1.5 * form->ProtokollBox->visualItemRect(form->ProtokollBox->item(9)).height());
        const QPoint weiter = Mitte(10);
        QMouseEvent bewegung(QEvent::MouseMove, weiter, flaeche->mapToGlobal(weiter), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(flaeche, &bewegung);
        QVERIFY(!form->FormelTipp->isVisible());
        Ruhen(4);
        QVERIFY(!form->FormelTipp->isVisible());
        Ruhen(3);
        QVERIFY(!form->FormelTipp->isVisible());
        // A term too large to set is told, not drawn.
        QString gross = QStringLiteral("x");
        for (int i = 0; i < 2500; ++i)
            gross += QStringLiteral("+x^2");
        Befehl(gross, form->VereinfachenBut);
        Ruhen(form->ProtokollBox->count() - 2);
        QVERIFY(form->FormelTipp->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(form->TippFertig(), 30000);
        QCOMPARE(form->FormelTipp->text(), QString::fromUtf8(SatzHinweis));
    }

    // The tooltip's job and the Formel window read their line once, and the school form
    // below the last line of a block once more, as "Schulform kopieren" reads it.
    void formelEinmalGelesen() {
        Sitzung();
        QWidget* flaeche = form->ProtokollBox->viewport();
        struct Fall {
            int zeile;
            std::uint64_t lesungen;
        };
        for (const Fall fall : {Fall{9, 1}, Fall{10, 2}, Fall{6, 2}}) {
            std::uint64_t vorher = Lesungen();
            const QPoint stelle = Mitte(fall.zeile);
            QHelpEvent tipp(QEvent::ToolTip, stelle, flaeche->mapToGlobal(stelle));
            QApplication::sendEvent(flaeche, &tipp);
            QTRY_VERIFY_WITH_TIMEOUT(form->TippFertig(), 30000);
            QCOMPARE(Lesungen() - vorher, fall.lesungen);

            Auswaehlen(fall.zeile);
            vorher = Lesungen();
            form->FormelAktion->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(!form->FormelFenster()->Rechnet(), 30000);
            QCOMPARE(Lesungen() - vorher, fall.lesungen);
        }
    }

    // "Formel anzeigen" sets the line large, with its fraction; it copies as LaTeX and
    // as a picture.
    void formelAnzeigen() {
        Sitzung();
        Auswaehlen(9);
        form->FormelAktion->trigger();
        TFormelForm* fenster = form->FormelFenster();
        QVERIFY(fenster && fenster->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!fenster->Rechnet(), 30000);
        const TKasten& kasten = fenster->FormelFeld->Kasten();
        QVERIFY(kasten.Hoehe + kasten.Tiefe > 2 * TFormelForm::Groesse);
        QVERIFY(fenster->FormelFeld->height() >= kasten.Hoehe + kasten.Tiefe);
        QVERIFY(!fenster->HinweisLabel->isVisible());
        QTest::mouseClick(fenster->LatexKopierenBut, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("f'(t) = t^{2} \\left(\\frac{1}{t} \\cdot 2 + \\ln t \\cdot "
                                "0\\right)"));
        QTest::mouseClick(fenster->BildKopierenBut, Qt::LeftButton);
        const QMimeData* daten = QApplication::clipboard()->mimeData();
        QVERIFY(daten->hasFormat(QStringLiteral("image/png")));
        QImage bild;
        QVERIFY(bild.loadFromData(daten->data(QStringLiteral("image/png")), "PNG"));
        QVERIFY(bild.width() > 2 * kasten.Breite);
        // Not blank: the formula is there in black on white.
        QCOMPARE(bild.pixelColor(0, 0), QColor(Qt::white));
        bool schwarz = false;
        for (int x = 0; x < bild.width() && !schwarz; ++x)
            schwarz = bild.pixelColor(x, bild.height() / 2).lightness() < 60;
        QVERIFY(schwarz);
        // The next line in the same window.
        Auswaehlen(6);
        form->FormelAktion->trigger();
        QCOMPARE(form->FormelFenster(), fenster);
        QTRY_VERIFY_WITH_TIMEOUT(!fenster->Rechnet(), 30000);
        QCOMPARE(fenster->Latex(), QStringLiteral("= x^{2}"));
    }

    // The window opens large enough to show a formula wider and higher than its first
    // size whole, without scrolling, and stays on the screen.
    void formelFensterPasst() {
        Befehl(QStringLiteral("(x^2+1)/(x-1)"), form->AbleitBut);
        Auswaehlen(form->ProtokollBox->count() - 1);
        form->FormelAktion->trigger();
        TFormelForm* fenster = form->FormelFenster();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        QTRY_VERIFY_WITH_TIMEOUT(!fenster->Rechnet(), 30000);
        const QSize formel = fenster->FormelFeld->sizeHint();
        QVERIFY(formel.width() > 560);
        QVERIFY(formel.height() > 140);
        QVERIFY(fenster->Flaeche->viewport()->width() >= formel.width());
        QVERIFY(fenster->Flaeche->viewport()->height() >= formel.height());
        const QRect frei = fenster->screen()->availableGeometry();
        QVERIFY(fenster->width() <= frei.width() && fenster->height() <= frei.height());
    }

    // Terms whose school form or derivation runs into the engine's bounds: every entry
    // on the last line ends with its result or with the engine's message in German, and
    // the window is never ended.
    void grosseTerme_data() {
        QTest::addColumn<QString>("term");
        QString turm = QStringLiteral("x");
        for (int i = 0; i < 19; ++i)
            turm = QStringLiteral("(") + turm + QStringLiteral(")^x");
        QString bruch = QStringLiteral("x+x");
        for (int i = 0; i < 19; ++i)
            bruch = QStringLiteral("x+1/(") + bruch + QStringLiteral(")");
        bruch = QStringLiteral("1/(") + bruch + QStringLiteral(")");
        QString horner = QStringLiteral("x+1");
        for (int n = 2; horner.size() < 250; ++n)
            horner = QStringLiteral("(%1)*x+%2").arg(horner).arg(n);
        QTest::newRow("Turm") << turm;
        QTest::newRow("Kettenbruch") << bruch;
        QTest::newRow("Horner") << horner;
    }
    void grosseTerme() {
        QFETCH(QString, term);
        Befehl(term, form->AbleitBut);
        const int letzte = form->ProtokollBox->count() - 1;
        QVERIFY(form->ProtokollBox->item(letzte)->text().startsWith(QStringLiteral("f '(x)=")));
        constexpr int Warten = 120000;
        // A message box before may have taken the activation.
        auto Taste = [&](Qt::Key taste, Qt::KeyboardModifiers mit) {
            QApplication::setActiveWindow(form.get());
            Auswaehlen(letzte);
            form->ProtokollBox->setFocus();
            QTest::keyClick(form->ProtokollBox, taste, mit);
        };
        // A message of the engine is German and names what grew.
        auto Deutsch = [](const QString& text) {
            return text.startsWith(QStringLiteral("Term zu groß")) ||
                   text.startsWith(QStringLiteral("Die Formel ist zu groß")) ||
                   text.startsWith(QStringLiteral("Überlauf")) ||
                   text == QString::fromUtf8(SatzHinweis);
        };

        QWidget* flaeche = form->ProtokollBox->viewport();
        const QPoint stelle = Mitte(letzte);
        QHelpEvent tipp(QEvent::ToolTip, stelle, flaeche->mapToGlobal(stelle));
        QApplication::sendEvent(flaeche, &tipp);
        QVERIFY(form->FormelTipp->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(form->TippFertig(), Warten);
        QVERIFY(!form->FormelTipp->pixmap().isNull() || Deutsch(form->FormelTipp->text()));

        // The entries that tell an error in a message box: the box's text, else the
        // clipboard's.
        auto Ergebnis = [&](Qt::Key taste, Qt::KeyboardModifiers mit) {
            QApplication::clipboard()->clear();
            QString meldung;
            ModalAbwarten box([&meldung](QWidget* modal) {
                if (auto* kasten = qobject_cast<QMessageBox*>(modal)) meldung = kasten->text();
            });
            Taste(taste, mit);
            const bool fertig = QTest::qWaitFor([&] { return !form->Rechnet(); }, Warten);
            return std::pair{fertig, box.Gesehen() ? meldung : QApplication::clipboard()->text()};
        };
        const auto [kopiert, schulform] =
            Ergebnis(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(kopiert);
        QVERIFY2(Deutsch(schulform) ||
                     (!schulform.isEmpty() && !schulform.contains(QLatin1Char(' '))),
                 qPrintable(schulform.left(200)));
        const auto [gezeigt, rechenweg] = Ergebnis(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(gezeigt);
        if (rechenweg.isEmpty()) {
            QVERIFY(form->RechenwegFenster() && form->RechenwegFenster()->isVisible());
            QVERIFY(form->RechenwegFenster()->SchrittBaum->topLevelItemCount() >= 2);
        } else {
            QVERIFY2(Deutsch(rechenweg), qPrintable(rechenweg.left(200)));
        }

        Taste(Qt::Key_F, Qt::ControlModifier);
        TFormelForm* formel = form->FormelFenster();
        QVERIFY(formel && formel->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!formel->Rechnet(), Warten);
        QVERIFY(formel->FormelFeld->Kasten().Breite > 0);

        Taste(Qt::Key_G, Qt::ControlModifier);
        TGraphForm* graph = form->GraphFenster();
        QVERIFY(graph && graph->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!graph->Rechnet(), Warten);
        QVERIFY(graph->Formeln->Legende->isVisible() || Deutsch(graph->MeldungLabel->text()));
        QVERIFY(graph->frameGeometry().height() <= graph->screen()->availableGeometry().height());
    }

    // "Als LaTeX kopieren": the line as LaTeX; not for an error line.
    void alsLatexKopieren() {
        Sitzung();
        Auswaehlen(2);
        form->LatexKopierenAktion->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(),
                                  QStringLiteral("f'(x) = \\cos x"), 30000);
        Auswaehlen(3);
        QVERIFY(!form->LatexKopierenAktion->isEnabled());
    }
};

QTEST_MAIN(ProtokollTest)
#include "ProtokollTest.moc"
