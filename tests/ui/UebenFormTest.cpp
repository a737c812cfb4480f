// The practice window offscreen: opened from the main window, an exercise answered
// right, wrong with the tip, the solution after two wrong answers, the score and the
// offer of the next level, the keyboard, the sets and the exercise sheet as PDF from
// their workers.
#include "UebenForm.h"
#include "AblForm.h"
#include "AufgabenKurven.h"
#include "BlattAbwarten.h"
#include "Formelbild.h"
#include "ModalAbwarten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// The exercises carry their texts as std::string in UTF-8; fromStdString decodes them as UTF-8, so
// they can be compared with or typed into Qt widgets.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The share of a page's pixels that are not white.
double Bedeckt(const QImage& bild) {
    // Only grey values below 200 of 255 count, so faint antialiased edges are left out. The image
    // must not be empty, or the share becomes 0/0; the caller checks isNull first.
    qint64 dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 200;
    return double(dunkel) / (double(bild.width()) * bild.height());
}

// The texts of a PDF's pages as pdftotext reads them.
QStringList PdfSeiten(const QString& datei) {
    QStringList seiten;
    for (int s = 1;; ++s) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(s), QStringLiteral("-l"),
                    QString::number(s), datei, QStringLiteral("-")});
        text.waitForFinished();
        if (text.exitCode() != 0) break;
        seiten << QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }
    return seiten;
}

bool PdfLesbar() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

const QByteArray FruehererInhalt = QByteArray("Das Blatt von gestern.\n").repeated(50);

QByteArray Inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Frueher(const QString& datei) {
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(FruehererInhalt), FruehererInhalt.size());
}

QStringList Eintraege(const QString& ordner) {
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// The longest sheet to make: 50 exercises at level 3 of the quotient rule.
void LaengstesBlatt(TUebenForm& ueben) {
    ueben.ThemaBox->setCurrentIndex(ueben.ThemaBox->findData(static_cast<int>(TThema::Quotient)));
    ueben.StufeBox->setCurrentIndex(ueben.StufeBox->findData(3));
}

} // namespace

class UebenFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TAbleitForm> haupt;
    // Made anew by init for each test. The main window beside it stays null except in
    // VomHauptfensterGeoeffnet, which opens a second practice window through it.
    std::unique_ptr<TUebenForm> form;

    void Thema(TThema thema) {
        form->ThemaBox->setCurrentIndex(form->ThemaBox->findData(static_cast<int>(thema)));
    }
    // The set asked for last, from the worker.
    bool SatzDa() const {
        return QTest::qWaitFor([this] { return !form->SatzKommt(); }, 30000);
    }
    void Antworten(const std::string& text) {
        form->AntwortEdit->setFocus();
        form->AntwortEdit->setText(Q(text));
        QTest::keyClick(form->AntwortEdit, Qt::Key_Return);
        // The check runs on the window's worker.
        QTRY_VERIFY_WITH_TIMEOUT(!form->Rechnet(), 30000);
    }

  private slots:
    void init() {
        form = std::make_unique<TUebenForm>(nullptr, 42);
        Thema(TThema::Produkt);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(SatzDa());
    }
    void cleanup() {
        form.reset();
        haupt.reset();
    }

    void VomHauptfensterGeoeffnet() {
        haupt = std::make_unique<TAbleitForm>();
        haupt->show();
        // Copies of the rectangles taken before the practice window opens, so that the end of the
        // test can tell whether opening it moved AbleitBut.
        const QRect designt[] = {haupt->AbleitBut->geometry(), haupt->VereinfachenBut->geometry(),
                                 haupt->InfoBut->geometry(), haupt->VarEdit->geometry(),
                                 haupt->FunktionEdit->geometry()};
        QCOMPARE(designt[0], QRect(8, 40, 81, 17));
        for (const QRect& r : designt)
            QVERIFY(!r.intersects(haupt->UebenBut->geometry()));
        // A window shortcut fires only in the active window, so the main window is activated
        // before Ctrl+U is sent.
        QApplication::setActiveWindow(haupt.get());
        QTest::keyClick(haupt.get(), Qt::Key_U, Qt::ControlModifier);
        TUebenForm* ueben = haupt->UebenFenster();
        QVERIFY(ueben);
        QVERIFY(ueben->isVisible());
        QCOMPARE(ueben->windowTitle(), QStringLiteral("Üben – Tirak"));
        QVERIFY(!ueben->isModal());
        // Asking a second time must bring back the same window, not create another.
        QTest::mouseClick(haupt->UebenBut, Qt::LeftButton);
        QCOMPARE(haupt->UebenFenster(), ueben);
        QCOMPARE(haupt->AbleitBut->geometry(), QRect(8, 40, 81, 17));
    }

    void AufgabeGezeigt() {
        QCOMPARE(form->ThemaBox->count(), 9);
        QCOMPARE(form->ThemaBox->currentText(), QStringLiteral("Produktregel"));
        QCOMPARE(form->AufgabeLabel->text(), QStringLiteral("Bilden Sie die Ableitung von"));
        QCOMPARE(form->Aufgabe().Thema, TThema::Produkt);
        QCOMPARE(form->AufgabeFeld->accessibleName(), Q("f(x) = " + form->Aufgabe().Term));
        QVERIFY(form->AufgabeFeld->Kasten().Breite > 50);
        QVERIFY(form->AntwortEdit->hasFocus());
        // The preview shows what the reader makes of the answer as it is typed.
        QTest::keyClicks(form->AntwortEdit, "2x");
        const double zwei = form->VorschauFeld->Kasten().Breite;
        QVERIFY(zwei > 0);
        QTest::keyClicks(form->AntwortEdit, "*x");
        QVERIFY(form->VorschauFeld->Kasten().Breite > zwei);
        // Another topic, another exercise.
        Thema(TThema::Kette);
        QVERIFY(SatzDa());
        QCOMPARE(form->Aufgabe().Thema, TThema::Kette);
        QVERIFY(form->AntwortEdit->text().isEmpty());
    }

    // The answer is read as pupils write it: 3x^2 for x^3 is right, as is the solution
    // written without its signs of multiplication.
    void AntwortWieImHeft() {
        const TAufgabe a = form->Aufgabe();
        std::string heft;
        for (std::size_t i = 0; i < a.Ableitung.size(); ++i) {
            const char weiter = i + 1 < a.Ableitung.size() ? a.Ableitung[i + 1] : ' ';
            if (a.Ableitung[i] == '*' &&
                (std::isalpha(static_cast<unsigned char>(weiter)) || weiter == '('))
                continue;
            heft += a.Ableitung[i];
        }
        Antworten(heft);
        QVERIFY2(form->UrteilLabel->text().startsWith(QStringLiteral("Richtig")),
                 qPrintable(Q(heft) + " " + form->UrteilLabel->text()));
    }

    void RichtigeAntwort() {
        // A copy, because Return on NaechsteBut replaces the exercise and the old term is still
        // needed for the comparison.
        const TAufgabe a = form->Aufgabe();
        Antworten(a.Ableitung);
        QVERIFY2(form->UrteilLabel->text().startsWith(QStringLiteral("Richtig")),
                 qPrintable(form->UrteilLabel->text()));
        QCOMPARE(form->StandLabel->text(), QStringLiteral("Richtig: 1 von 1 · in Folge: 1"));
        // A solved exercise is locked, so it cannot be scored twice.
        QVERIFY(!form->AntwortEdit->isEnabled());
        QVERIFY(form->TippLabel->text().isEmpty());
        // Enter goes on to the next exercise.
        QVERIFY(form->NaechsteBut->hasFocus());
        QTest::keyClick(form->NaechsteBut, Qt::Key_Return);
        QVERIFY(form->Aufgabe().Term != a.Term);
        QVERIFY(form->AntwortEdit->isEnabled());
        QVERIFY(form->UrteilLabel->text().isEmpty());

        // Right in a longer form: the school form is shown.
        Antworten("(" + form->Aufgabe().Ableitung + ")*1");
        // The factor 1 changes the text but not the value, so the answer still counts as right and
        // only the shorter form is offered.
        QVERIFY2(form->UrteilLabel->text().startsWith(QStringLiteral("Richtig")),
                 qPrintable(form->AntwortEdit->text() + " " + form->UrteilLabel->text()));
        QCOMPARE(form->TippLabel->text(), QStringLiteral("Kürzer in Schulform:"));
        QVERIFY(form->SchulformFeld->Kasten().Breite > 0);
        QCOMPARE(form->Richtig(), 2);
    }

    void FalscheAntwortMitTippDannLoesung() {
        const TAufgabe a = form->Aufgabe();
        Antworten(a.Ableitung + "+1");
        QVERIFY2(form->UrteilLabel->text().startsWith(QStringLiteral("Falsch: bei x = ")),
                 qPrintable(form->UrteilLabel->text()));
        // The tip typeset, its text for the screen reader.
        QVERIFY(form->TippLabel->text().isEmpty());
        QVERIFY(form->TippFeld->Kasten().Breite > 100);
        QCOMPARE(form->TippFeld->accessibleName(),
                 QStringLiteral("Tipp: Produktregel: (u·v)' = u'·v + u·v'"));
        QVERIFY(form->LoesungsFormeln().empty());
        QVERIFY(form->AntwortEdit->isEnabled());
        QCOMPARE(form->StandLabel->text(), QStringLiteral("Richtig: 0 von 1 · in Folge: 0"));

        // The second wrong answer, read one stated way, brings the hint, and the Rechenweg,
        // typeset, and ends the exercise.
        Antworten(a.Ableitung + "+e^2x");
        QVERIFY2(form->UrteilLabel->text().contains(
                     QStringLiteral("\nHinweis: „e^2x“ liest Tirak als e^2*x")),
                 qPrintable(form->UrteilLabel->text()));
        QVERIFY2(form->UrteilLabel->text().startsWith(QStringLiteral("Falsch")),
                 qPrintable(form->AntwortEdit->text() + " " + form->UrteilLabel->text()));
        QVERIFY(form->LoesungsFormeln().size() >= 2);
        for (const TFormelFeld* zeile : form->LoesungsFormeln())
            QVERIFY(zeile->Kasten().Breite > 0);
        QVERIFY(form->LoesungsBereich->isVisible());
        QVERIFY(!form->AntwortEdit->isEnabled());
        QCOMPARE(form->Versucht(), 2);
        QCOMPARE(form->Richtig(), 0);
        // The solution takes the height between the tip and the buttons, and what the
        // window grows by; no empty middle beside it.
        const auto Luecke = [&] {
            return form->StandLabel->geometry().top() - form->LoesungsBereich->geometry().bottom();
        };
        QVERIFY2(Luecke() < 3 * form->StandLabel->height(), qPrintable(QString::number(Luecke())));
        const int hoehe = form->LoesungsBereich->height();
        form->resize(form->width(), form->height() + 300);
        QTRY_COMPARE(form->LoesungsBereich->height(), hoehe + 300);
        QVERIFY(form->TippFeld->geometry().bottom() < form->LoesungsBereich->geometry().top());

        // The next exercise starts clean; "Lösung zeigen" ends it at once and shows its
        // Rechenweg once the worker has formed it.
        QTest::mouseClick(form->NaechsteBut, Qt::LeftButton);
        QVERIFY(form->LoesungsFormeln().empty());
        QVERIFY(!form->LoesungsBereich->isVisible());
        QTest::mouseClick(form->LoesungBut, Qt::LeftButton);
        QVERIFY(!form->AntwortEdit->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!form->Rechnet(), 30000);
        QVERIFY(!form->LoesungsFormeln().empty());
        QCOMPARE(form->Versucht(), 2);
    }

    // The topic of extreme points: the question, the pupil's points judged, a wrong list
    // with its tip, the solution with the analysis' steps, and the sheet's solutions.
    void KurvendiskussionGeuebt() {
        Thema(TThema::Kurvendiskussion);
        QVERIFY(SatzDa());
        QCOMPARE(form->ThemaBox->currentText(), QStringLiteral("Kurvendiskussion"));
        QCOMPARE(form->AufgabeLabel->text(), QStringLiteral("Bestimmen Sie die Extrempunkte von"));
        const TAufgabe a = form->Aufgabe();
        QCOMPARE(a.Thema, TThema::Kurvendiskussion);
        Antworten(a.Extrempunkte.empty() ? "keine" : ExtrempunkteText(a.Extrempunkte));
        QCOMPARE(form->UrteilLabel->text(), QStringLiteral("Richtig."));
        QCOMPARE(form->StandLabel->text(), QStringLiteral("Richtig: 1 von 1 · in Folge: 1"));

        QTest::mouseClick(form->NaechsteBut, Qt::LeftButton);
        // The preview sets the points, each coordinate as read: a root, a fraction.
        form->AntwortEdit->setText(QStringLiteral("H(√3 | 1/2)"));
        QVERIFY(form->VorschauFeld->Kasten().Breite > 0);
        QVERIFY(form->VorschauFeld->Kasten().Hoehe > form->AntwortEdit->fontMetrics().height());
        Antworten("H(100 | 1)");
        QVERIFY2(form->UrteilLabel->text().startsWith(
                     QStringLiteral("Falsch: H(100 | 1) ist kein Extrempunkt")),
                 qPrintable(form->UrteilLabel->text()));
        QCOMPARE(form->TippLabel->text(), Q(KurvenTipp));
        QVERIFY(form->TippFeld->isHidden());
        Antworten("H(1 | 2");
        QCOMPARE(form->UrteilLabel->text(), QStringLiteral("Punkt 1: die Klammer „)“ fehlt"));
        // An unreadable list is no try.
        QCOMPARE(form->Versucht(), 2);

        QTest::mouseClick(form->LoesungBut, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form->Rechnet(), 30000);
        const std::vector<TFormelFeld*> zeilen = form->LoesungsFormeln();
        QVERIFY(zeilen.size() >= 5);
        for (const TFormelFeld* zeile : zeilen)
            QVERIFY(zeile->Kasten().Breite > 0);
        QVERIFY(form->LoesungsBereich->isVisible());
        QVERIFY(!form->AntwortEdit->isEnabled());

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext fehlt (poppler-utils)");
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("kurven.pdf"));
        form->ArbeitsblattSpeichern(datei, 6, true);
        QVERIFY(BlattAbwarten(*form));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
        text.waitForFinished();
        const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(inhalt.contains(QStringLiteral("Bestimmen Sie jeweils die Extrempunkte.")),
                 qPrintable(inhalt));
        QVERIFY(inhalt.contains(QStringLiteral("Lösungen: Kurvendiskussion, Stufe 1")));

        // Back at a derivative's topic, the field forces lower case again.
        Thema(TThema::Produkt);
        QVERIFY(SatzDa());
        QCOMPARE(form->AntwortLabel->text(), QStringLiteral("&f '(x) ="));
        QTest::keyClicks(form->AntwortEdit, "SIN(X)");
        QCOMPARE(form->AntwortEdit->text(), QStringLiteral("sin(x)"));
    }

    void KeinVersuchOhneGueltigeAntwort() {
        // Neither an empty field nor an unfinished term is judged, so the score stays at 0 and the
        // field stays open.
        Antworten("");
        Antworten("x+");
        QCOMPARE(form->Versucht(), 0);
        QVERIFY(form->AntwortEdit->isEnabled());
    }

    void NaechsteStufeNachDreiRichtigen() {
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!form->StufeBut->isVisible());
            Antworten(form->Aufgabe().Ableitung);
            if (i < 2) QTest::mouseClick(form->NaechsteBut, Qt::LeftButton);
        }
        QCOMPARE(form->InFolge(), 3);
        QVERIFY(form->StufeBut->isVisible());
        QCOMPARE(form->StufeBut->text(), QStringLiteral("Weiter mit &Stufe 2"));
        QTest::mouseClick(form->StufeBut, Qt::LeftButton);
        QVERIFY(SatzDa());
        QCOMPARE(form->StufeBox->currentText(), QStringLiteral("2"));
        QCOMPARE(form->Aufgabe().Stufe, 2);
        QCOMPARE(form->Richtig(), 3); // the score stays
        QVERIFY(!form->StufeBut->isVisible());
    }

    void TastaturAllein() {
        // The expected Tab order. StufeBut is missing because it is hidden until three right
        // answers in a row, and Tab skips hidden widgets.
        const QWidget* folge[] = {form->ThemaBox,   form->StufeBox,     form->AntwortEdit,
                                  form->PruefenBut, form->LoesungBut,   form->NaechsteBut,
                                  form->PdfBut,     form->SchliessenBut};
        // The window opens with the focus in the answer field, so the round has to be started at
        // the first widget by hand.
        form->ThemaBox->setFocus();
        for (const QWidget* w : folge) {
            QCOMPARE(QApplication::focusWidget(), w);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    // Every opening puts the focus in the answer field, whatever button was used last;
    // while the exercise is over, on "Nächste Aufgabe". Enter in the field checks and
    // presses nothing else.
    void OeffnenMitFokusImAntwortfeld() {
        haupt = std::make_unique<TAbleitForm>();
        haupt->show();
        haupt->UebenZeigen();
        TUebenForm* ueben = haupt->UebenFenster();
        QVERIFY(QTest::qWaitForWindowActive(ueben));
        QVERIFY(ueben->AntwortEdit->hasFocus());
        QTRY_VERIFY_WITH_TIMEOUT(!ueben->SatzKommt(), 30000);
        ueben->LoesungBut->setFocus();
        ueben->close();
        haupt->UebenZeigen();
        QVERIFY(QTest::qWaitForWindowActive(ueben));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ueben->AntwortEdit));
        // An empty answer: Enter checks it, and "Lösung zeigen", had it the default, would
        // have ended the exercise.
        QTest::keyClick(ueben->AntwortEdit, Qt::Key_Return);
        QVERIFY(ueben->AntwortEdit->isEnabled());
        QVERIFY(!ueben->LoesungsBereich->isVisible());
        QCOMPARE(ueben->UrteilLabel->text(),
                 QStringLiteral("Geben Sie zuerst Ihre Ableitung ein."));
        // A key of the window's own works from the answer field, which keeps its text.
        QTest::keyClicks(ueben->AntwortEdit, "2x");
        QTest::keyClick(ueben->AntwortEdit, Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(ueben->LoesungsBereich->isVisible(), 30000);
        QCOMPARE(ueben->AntwortEdit->text(), QStringLiteral("2x"));
        ueben->close();
        haupt->UebenZeigen();
        QVERIFY(QTest::qWaitForWindowActive(ueben));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ueben->NaechsteBut));
    }

    // The sheet as a hand-out, read back from the PDF: the name line on the first page,
    // every page headed and numbered within its sheet, the solutions on pages of their
    // own only where asked for.
    void ArbeitsblattAlsPdf() {
        if (!PdfLesbar()) QSKIP("pdftoppm oder pdftotext fehlt (poppler-utils)");
        QTemporaryDir ordner;
        const auto Seiten = PdfSeiten;
        const QString mit = ordner.filePath(QStringLiteral("mit.pdf"));
        form->ArbeitsblattSpeichern(mit, 12);
        // While the worker writes it, the window says so and takes no second sheet.
        QVERIFY(form->BlattLaeuft());
        QVERIFY(!form->PdfBut->isEnabled());
        QCOMPARE(form->BlattLabel->text(), QStringLiteral("Arbeitsblatt wird geschrieben …"));
        QCOMPARE(form->cursor().shape(), Qt::BusyCursor);
        QVERIFY(BlattAbwarten(*form));
        QCOMPARE(form->BlattLabel->text(), QStringLiteral("Gespeichert: mit.pdf"));
        QVERIFY(form->PdfBut->isEnabled());
        QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
        QFile pdf(mit);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        const QStringList seiten = Seiten(mit);
        // Twelve exercises with room to work take two pages, their solutions one.
        QCOMPARE(seiten.size(), 3);
        QVERIFY2(seiten[0].contains(QStringLiteral("Name:")) &&
                     seiten[0].contains(QStringLiteral("Klasse:")) &&
                     seiten[0].contains(QStringLiteral("Datum:")),
                 qPrintable(seiten[0]));
        const QString blatt = QStringLiteral("Übungsblatt: ") + form->ThemaBox->currentText();
        for (int s = 0; s < 2; ++s) {
            QVERIFY2(seiten[s].contains(blatt), qPrintable(seiten[s]));
            QVERIFY2(seiten[s].contains(QStringLiteral("Seite %1 von 2").arg(s + 1)),
                     qPrintable(seiten[s]));
            QVERIFY(!seiten[s].contains(QStringLiteral("Lösungen")));
        }
        QVERIFY2(seiten[1].contains(QStringLiteral("12.")) &&
                     !seiten[1].contains(QStringLiteral("Name:")),
                 qPrintable(seiten[1]));
        QVERIFY2(seiten[2].startsWith(QStringLiteral("Lösungen: ")) &&
                     seiten[2].contains(QStringLiteral("Seite 1 von 1")),
                 qPrintable(seiten[2]));
        const QString ohne = ordner.filePath(QStringLiteral("ohne.pdf"));
        form->ArbeitsblattSpeichern(ohne, 12, false);
        QVERIFY(BlattAbwarten(*form));
        QCOMPARE(Seiten(ohne).size(), 2);
        // The pages drawn, not only their texts.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), mit,
                           ordner.filePath(QStringLiteral("seite"))});
        const QStringList bilder = QDir(ordner.path()).entryList({QStringLiteral("seite*.png")});
        QCOMPARE(bilder.size(), 3);
        for (const QString& seite : bilder) {
            const QImage bild(ordner.filePath(seite));
            QVERIFY(!bild.isNull());
            QVERIFY(bild.height() > bild.width()); // A4, upright
            const double bedeckt = Bedeckt(bild);
            QVERIFY2(bedeckt > 0.003 && bedeckt < 0.3, qPrintable(QString::number(bedeckt)));
        }
    }

    // The question for the sheet is wide enough for its title, and typing goes to the count.
    void ArbeitsblattFrageZeigtIhrenTitel() {
        bool gesehen = false;
        ModalAbwarten warten([&](QWidget* w) {
            auto* frage = qobject_cast<TBlattDialog*>(w);
            if (!frage) return;
            gesehen = true;
            QCOMPARE(frage->windowTitle(), QStringLiteral("Arbeitsblatt als PDF"));
            QVERIFY(frage->width() >= QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                                              .horizontalAdvance(frage->windowTitle()) +
                                          100);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(frage->AnzahlBox));
            QTest::keyClicks(frage->AnzahlBox, QStringLiteral("12"));
            QCOMPARE(frage->AnzahlBox->value(), 12);
            QVERIFY(frage->LoesungenBox->isChecked());
            frage->reject();
        });
        form->ArbeitsblattClick();
        QVERIFY(gesehen);
    }

    void ArbeitsblattFehlerAendertNichts() {
        QTemporaryDir ordner;
        // A folder where the file should go: it stays a folder, and the error is told.
        const QString datei = ordner.filePath(QStringLiteral("blatt.pdf"));
        QVERIFY(QDir().mkdir(datei));
        const std::pair<QString, QString> faelle[] = {
            {datei, QStringLiteral("steht schon ein Ordner")},
            {ordner.filePath(QStringLiteral("fehlt/blatt.pdf")), QStringLiteral("gibt es nicht")}};
        for (const auto& [ziel, grund] : faelle) {
            QString meldung;
            ModalAbwarten warten([&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) meldung = box->text();
            });
            form->ArbeitsblattSpeichern(ziel, 5);
            QVERIFY(!BlattAbwarten(*form));
            QVERIFY(warten.Gesehen());
            QVERIFY(form->BlattLabel->text().isEmpty());
            QVERIFY(form->PdfBut->isEnabled());
            QVERIFY2(
                meldung.startsWith(QStringLiteral("Das Arbeitsblatt wurde nicht gespeichert.")),
                qPrintable(meldung));
            QVERIFY2(meldung.contains(grund), qPrintable(meldung));
        }
        QVERIFY(QFileInfo(datei).isDir());
        QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QStringLiteral("blatt.pdf")});
    }

    // A new set comes from the worker: meanwhile the old exercise is gone, nothing takes
    // an answer and the window says that it is working. A newer request overtakes an
    // older one whether the older set is still being formed or already on its way.
    void NeuerSatzUeberholt_data() {
        QTest::addColumn<int>("vorlauf");
        QTest::newRow("noch in Arbeit") << 0;
        QTest::newRow("schon unterwegs") << 1000;
    }
    void NeuerSatzUeberholt() {
        QFETCH(int, vorlauf);
        Thema(TThema::Kette);
        QVERIFY(form->SatzKommt());
        QCOMPARE(form->UrteilLabel->text(), QStringLiteral("Neue Aufgaben werden gebildet …"));
        QCOMPARE(form->AufgabeFeld->Kasten().Breite, 0.0);
        for (const QWidget* w : std::initializer_list<const QWidget*>{
                 form->PruefenBut, form->LoesungBut, form->NaechsteBut})
            QVERIFY(!w->isEnabled());
        QCOMPARE(form->cursor().shape(), Qt::BusyCursor);
        // Keys typed meanwhile stay in the answer field and go nowhere.
        QVERIFY(form->AntwortEdit->hasFocus());
        QTest::keyClicks(form->AntwortEdit, "2x");
        QTest::keyClick(form->AntwortEdit, Qt::Key_Return);
        QVERIFY(form->AntwortEdit->text().isEmpty());
        QVERIFY(!form->Rechnet());
        // Without events the worker's answer waits in the queue.
        QThread::msleep(static_cast<unsigned long>(vorlauf));
        Thema(TThema::Quotient);
        QVERIFY(SatzDa());
        QCOMPARE(form->Aufgabe().Thema, TThema::Quotient);
        QCOMPARE(form->AufgabeFeld->accessibleName(), Q("f(x) = " + form->Aufgabe().Term));
        QVERIFY(form->AntwortEdit->isEnabled() && form->NaechsteBut->isEnabled());
        QVERIFY(form->AntwortEdit->hasFocus());
        QVERIFY(form->UrteilLabel->text().isEmpty());
        QTest::keyClicks(form->AntwortEdit, "2x");
        QCOMPARE(form->AntwortEdit->text(), QStringLiteral("2x"));
        QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
        QTest::qWait(100);
        QCOMPARE(form->Aufgabe().Thema, TThema::Quotient);
        QCOMPARE(form->Versucht(), 0);
    }

    // Closed while its sheet is written, the window writes it all the same. The window
    // gone, or the program ended, the sheet stops unwritten: the earlier file as it was,
    // no temporary file beside it, and nothing on its way to the window gone.
    void SchliessenWaehrendDesBlatts_data() {
        QTest::addColumn<QString>("wie");
        QTest::newRow("Fenster geschlossen") << "geschlossen";
        QTest::newRow("Fenster zerstört") << "zerstört";
        QTest::newRow("Programm beendet") << "beendet";
    }
    void SchliessenWaehrendDesBlatts() {
        QFETCH(QString, wie);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("blatt.pdf"));
        Frueher(datei);
        TUebenForm* ueben = form.get();
        if (wie == QStringLiteral("beendet")) {
            haupt = std::make_unique<TAbleitForm>();
            haupt->show();
            haupt->UebenZeigen();
            ueben = haupt->UebenFenster();
        }
        LaengstesBlatt(*ueben);
        ueben->ArbeitsblattSpeichern(datei, 50);
        QVERIFY(ueben->BlattLaeuft());
        if (wie == QStringLiteral("geschlossen")) {
            ueben->close();
            QVERIFY(BlattAbwarten(*ueben));
            QVERIFY(Inhalt(datei).startsWith("%PDF-"));
            if (PdfLesbar()) {
                const QStringList seiten = PdfSeiten(datei);
                QVERIFY(seiten.size() >= 3);
                QVERIFY2(seiten[0].contains(QStringLiteral("Quotientenregel, Stufe 3")),
                         qPrintable(seiten[0]));
                QVERIFY(seiten.back().startsWith(QStringLiteral("Lösungen: ")));
            }
        } else {
            if (wie == QStringLiteral("zerstört"))
                form.reset();
            else
                haupt.reset();
            QCOMPARE(Inhalt(datei), FruehererInhalt);
        }
        QCOMPARE(Eintraege(ordner.path()), QStringList{QStringLiteral("blatt.pdf")});
        QTest::qWait(100);
    }

    // A second sheet overtakes the first: the first stops unwritten, its earlier file as
    // it was, and the window tells of the second.
    void ZweitesBlattUeberholt() {
        QTemporaryDir ordner;
        const QString erstes = ordner.filePath(QStringLiteral("erstes.pdf"));
        const QString zweites = ordner.filePath(QStringLiteral("zweites.pdf"));
        Frueher(erstes);
        LaengstesBlatt(*form);
        form->ArbeitsblattSpeichern(erstes, 50);
        form->ArbeitsblattSpeichern(zweites, 5, false);
        QVERIFY(BlattAbwarten(*form));
        QCOMPARE(form->BlattLabel->text(), QStringLiteral("Gespeichert: zweites.pdf"));
        QCOMPARE(Inhalt(erstes), FruehererInhalt);
        QVERIFY(Inhalt(zweites).startsWith("%PDF-"));
        if (PdfLesbar()) QCOMPARE(PdfSeiten(zweites).size(), 1);
        QCOMPARE(Eintraege(ordner.path()),
                 (QStringList{QStringLiteral("erstes.pdf"), QStringLiteral("zweites.pdf")}));
    }
};

QTEST_MAIN(UebenFormTest)
#include "UebenFormTest.moc"
