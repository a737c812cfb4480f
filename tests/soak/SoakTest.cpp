// The window under a long run of seeded random actions: typed terms, both buttons,
// Enter in either field, emptying and refilling the variable field, double-clicks on
// random protocol lines, and the information dialog. After every step the protocol
// has only grown, the input field holds what the last action put there, and the
// differentiate button is enabled exactly while the variable field is not empty.
//
// TIRAK_SOAK_SCHRITTE sets the number of steps (default 3000), TIRAK_SOAK_SAAT the seed
// (default 20261222); a failure names the seed and the step.
#include "AblForm.h"
#include "InfoForm.h"
#include "Listenzeilen.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

namespace {

long Umgebung(const char* name, long vorgabe) {
    const char* wert = std::getenv(name);
    return wert && *wert ? std::strtol(wert, nullptr, 10) : vorgabe;
}

// Random term texts, mostly well-formed and small, now and then with characters that
// the reader drops or repairs, capitals that the fields turn to lower case, and
// numbers that overflow when folded.
class Termgenerator {
  public:
    explicit Termgenerator(std::mt19937& zufall) : zufall_(zufall) {}

    std::string Text() {
        if (Wahr(0.05)) return "";
        if (Wahr(0.03)) return "1e3000*1e3000";
        std::string text = Term(3);
        if (Wahr(0.15)) {
            static const char stoerer[] = " .,[]{})(+-*/^XSINLE";
            std::size_t stelle = Zahl(0, static_cast<int>(text.size()));
            text.insert(stelle, 1, stoerer[Zahl(0, sizeof stoerer - 2)]);
        }
        return text;
    }

  private:
    bool Wahr(double p) { return std::bernoulli_distribution(p)(zufall_); }
    int Zahl(int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall_); }

    std::string Blatt() {
        static const char* const blaetter[] = {"x", "x", "x",  "t",   "a", "e",   "1",
                                               "2", "3", "10", "2e3", "0", "5e20"};
        return blaetter[Zahl(0, std::size(blaetter) - 1)];
    }

    std::string Term(int tiefe) {
        if (tiefe == 0 || Wahr(0.25)) return Blatt();
        switch (Zahl(0, 8)) {
        case 0: return Term(tiefe - 1) + "+" + Term(tiefe - 1);
        case 1: return Term(tiefe - 1) + "-" + Term(tiefe - 1);
        case 2: return Term(tiefe - 1) + "*" + Term(tiefe - 1);
        case 3: return "(" + Term(tiefe - 1) + ")/(" + Term(tiefe - 1) + ")";
        case 4: return "(" + Term(tiefe - 1) + ")^" + Blatt();
        case 5: {
            static const char* const funktionen[] = {"sin(", "cos(", "tan(", "ln("};
            return funktionen[Zahl(0, 3)] + Term(tiefe - 1) + ")";
        }
        case 6: return "-(" + Term(tiefe - 1) + ")";
        case 7: return "x^(" + Term(tiefe - 1) + ")";
        default: return "(" + Term(tiefe - 1) + ")";
        }
    }

    std::mt19937& zufall_;
};

QString Klein(const std::string& text) {
    return QString::fromStdString(text).toLower();
}

// The text that the take-over puts into the input field for a protocol line.
QString Uebernommen(const QString& zeile) {
    const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
    return gleich < 0 ? zeile : zeile.mid(gleich + 1);
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TAbleitForm> form;
    TInfo* info = nullptr;
    // Closes every modal window that an action opens (the information dialog, the
    // message box of the overflow error), so that its exec() returns.
    QTimer schliesser;
    int geschlossen = 0;

  private slots:
    void initTestCase() {
        form = std::make_unique<TAbleitForm>();
        info = new TInfo(form.get());
        form->InfoZuordnen(info);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        schliesser.setInterval(5);
        connect(&schliesser, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                ++geschlossen;
            }
        });
        schliesser.start();
    }
    void cleanupTestCase() { form.reset(); }

    void zufallsaktionen() {
        const long schritte = Umgebung("TIRAK_SOAK_SCHRITTE", 3000);
        const auto saat =
            static_cast<std::mt19937::result_type>(Umgebung("TIRAK_SOAK_SAAT", 20261222));
        qInfo("soak: %ld steps, seed %lu", schritte, static_cast<unsigned long>(saat));
        std::mt19937 zufall(saat);
        Termgenerator generator(zufall);
        auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };

        QLineEdit* funktion = form->FunktionEdit;
        QLineEdit* variable = form->VarEdit;
        QListWidget* protokoll = form->ProtokollBox;
        QStringList bisher;

        for (long schritt = 0; schritt < schritte; ++schritt) {
            const QString ort = QStringLiteral("seed %1, step %2").arg(saat).arg(schritt);
            const QByteArray ortText = ort.toUtf8();
            const QString feldVorher = funktion->text();
            const int zeilenVorher = protokoll->count();
            const bool befehlMoeglich = form->AbleitBut->isEnabled();
            QString erwartet = feldVorher; // what the input field must hold afterwards
            int aktion = zahl(0, 9);
            switch (aktion) {
            case 0:
            case 1: { // type a new term
                const std::string text = generator.Text();
                funktion->setFocus();
                QTest::keyClick(funktion, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(funktion, Qt::Key_Delete);
                QTest::keyClicks(funktion, QString::fromStdString(text));
                erwartet = Klein(text);
                break;
            }
            case 2: // the differentiate button; disabled, it does nothing
                QTest::mouseClick(form->AbleitBut, Qt::LeftButton);
                break;
            case 3: { // the simplify button puts the result into the input field, and
                      // the result line shows the field's text
                QTest::mouseClick(form->VereinfachenBut, Qt::LeftButton);
                const QString letzte = protokoll->count() > zeilenVorher
                                           ? protokoll->item(protokoll->count() - 1)->text()
                                           : QString();
                if (letzte.startsWith(QStringLiteral("    ="))) erwartet = letzte.mid(5);
                break;
            }
            case 4: { // Enter in either field
                QLineEdit* feld = zahl(0, 1) ? funktion : variable;
                feld->setFocus();
                QTest::keyClick(feld, zahl(0, 1) ? Qt::Key_Return : Qt::Key_Enter);
                break;
            }
            case 5: // empty the variable field
                variable->setFocus();
                QTest::keyClick(variable, Qt::Key_End);
                while (!variable->text().isEmpty())
                    QTest::keyClick(variable, Qt::Key_Backspace);
                break;
            case 6: { // refill it
                static const char* const namen[] = {"x", "t", "X", "a", "x ", "e", "x=y"};
                variable->setFocus();
                QTest::keyClick(variable, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(variable, QString::fromLatin1(namen[zahl(0, 6)]));
                break;
            }
            case 7:
            case 8: { // double-click a random protocol line
                if (protokoll->count() == 0) break;
                QListWidgetItem* zeile = protokoll->item(zahl(0, protokoll->count() - 1));
                protokoll->scrollToItem(zeile);
                const QPoint stelle = protokoll->visualItemRect(zeile).center();
                QTest::mouseClick(protokoll->viewport(), Qt::LeftButton, {}, stelle);
                QTest::mouseDClick(protokoll->viewport(), Qt::LeftButton, {}, stelle);
                // The field forces lower case on every text that enters it.
                erwartet = Uebernommen(zeile->text()).toLower();
                QVERIFY2(protokoll->selectedItems().isEmpty(), ortText.constData());
                break;
            }
            default: { // open the information dialog, which the closer shuts again
                const int vorher = geschlossen;
                QTest::mouseClick(form->InfoBut, Qt::LeftButton);
                QVERIFY2(geschlossen > vorher, ortText.constData());
                QVERIFY2(!info->isVisible(), ortText.constData());
                break;
            }
            }

            // The protocol only grew: the old lines are still there, unchanged (all of
            // them every 64 steps, the last one every step).
            QVERIFY2(protokoll->count() >= zeilenVorher, ortText.constData());
            if (zeilenVorher > 0)
                QVERIFY2(protokoll->item(zeilenVorher - 1)->text() == bisher.back(),
                         ortText.constData());
            if (schritt % 64 == 0)
                QVERIFY2(Zeilen(protokoll).mid(0, bisher.size()) == bisher, ortText.constData());
            for (int i = zeilenVorher; i < protokoll->count(); ++i)
                bisher << protokoll->item(i)->text();
            // A command ran only through an enabled button.
            if ((aktion == 2 || aktion == 4) && !befehlMoeglich)
                QVERIFY2(protokoll->count() == zeilenVorher, ortText.constData());

            QVERIFY2(funktion->text() == erwartet,
                     qPrintable(ort + QStringLiteral(": input field holds \"") + funktion->text() +
                                QStringLiteral("\", expected \"") + erwartet +
                                QStringLiteral("\"")));
            QVERIFY2(form->AbleitBut->isEnabled() == !variable->text().isEmpty(),
                     ortText.constData());
        }
        qInfo("soak: %lld protocol lines, %d modal windows closed",
              static_cast<long long>(protokoll->count()), geschlossen);
    }
};

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
