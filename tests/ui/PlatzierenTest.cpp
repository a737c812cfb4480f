// Where the main window's windows open, offscreen on two screens of a classroom's sizes:
// the Rechenweg, practice, graph and Formel windows opened one after the other cover
// none of the input fields of the windows open before them; on 1920x1080 none overlaps
// another; a window the user moved opens again where the user put it.
#include "Platzieren.h"
#include "AblForm.h"
#include "FormelForm.h"
#include "GraphForm.h"
#include "RechenwegForm.h"
#include "UebenForm.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

QRect Global(const QWidget* feld) {
    return {feld->mapToGlobal(QPoint(0, 0)), feld->size()};
}

QScreen* Schirm(int breite) {
    for (QScreen* schirm : QGuiApplication::screens())
        if (schirm->geometry().width() == breite) return schirm;
    return nullptr;
}

} // namespace

class PlatzierenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TAbleitForm> form;

    // The main window centred on the screen, as it starts there, after one derivative.
    void Starten(QScreen* schirm) {
        form = std::make_unique<TAbleitForm>();
        form->move(schirm->availableGeometry().center() - form->rect().center());
        EigenenPlatzMerken(form.get());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->screen(), schirm);
        form->FunktionEdit->setText(QStringLiteral("x^2*sin(x)"));
        form->Differenzieren();
    }

    // What no window opened later may cover: the main window whole, the graph's term and
    // answer fields, the practice window's exercise and answer field.
    std::vector<QRect> Felder(const QWidget* fenster) const {
        if (fenster == form.get()) return {form->frameGeometry()};
        if (fenster == form->GraphFenster())
            return {Global(form->GraphFenster()->TermEdit),
                    Global(form->GraphFenster()->AbleitungEdit)};
        if (fenster == form->UebenFenster()) return {Global(form->UebenFenster()->AntwortEdit)};
        return {};
    }

  private slots:
    void cleanup() { form.reset(); }

    void jedesFensterFreiAufDemSchirm_data() {
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("nebeneinander");
        QTest::newRow("1280x900") << 1280 << false;
        QTest::newRow("1920x1080") << 1920 << true;
    }
    void jedesFensterFreiAufDemSchirm() {
        QFETCH(int, breite);
        QFETCH(bool, nebeneinander);
        QScreen* schirm = Schirm(breite);
        QVERIFY(schirm);
        Starten(schirm);
        const QRect frei = schirm->availableGeometry();
        const std::vector<std::function<QWidget*()>> oeffnen = {
            [this] {
                form->LetztenRechenwegZeigen();
                return QTest::qWaitFor([this] { return !form->Rechnet(); }, 30000)
                           ? static_cast<QWidget*>(form->RechenwegFenster())
                           : nullptr;
            },
            [this] {
                form->UebenZeigen();
                return static_cast<QWidget*>(form->UebenFenster());
            },
            [this] {
                form->GraphButClick();
                TGraphForm* graph = form->GraphFenster();
                return QTest::qWaitFor([graph] { return !graph->Rechnet(); }, 30000)
                           ? static_cast<QWidget*>(graph)
                           : nullptr;
            },
            [this] {
                form->ProtokollBox->setCurrentRow(2);
                form->FormelAnzeigen();
                TFormelForm* formel = form->FormelFenster();
                return QTest::qWaitFor([formel] { return !formel->Rechnet(); }, 30000)
                           ? static_cast<QWidget*>(formel)
                           : nullptr;
            },
        };
        std::vector<QWidget*> offen{form.get()};
        for (const auto& Oeffnen : oeffnen) {
            QWidget* neu = Oeffnen();
            QVERIFY(neu && neu->isVisible());
            QApplication::processEvents();
            const QRect rahmen = neu->frameGeometry();
            QVERIFY2(frei.contains(rahmen), qPrintable(neu->objectName()));
            QVERIFY(form->frameGeometry().intersected(frei) == form->frameGeometry());
            for (QWidget* alt : offen) {
                for (const QRect& feld : Felder(alt))
                    QVERIFY2(!rahmen.intersects(feld),
                             qPrintable(neu->objectName() + QStringLiteral(" über ") +
                                        alt->objectName()));
                if (nebeneinander)
                    QVERIFY2(!rahmen.intersects(alt->frameGeometry()),
                             qPrintable(neu->objectName() + QStringLiteral(" über ") +
                                        alt->objectName()));
            }
            offen.push_back(neu);
        }
        QCOMPARE(QApplication::activeWindow(), form->FormelFenster());
    }

    // Moved by the user, the window opens there again; put off the screen, it opens on it.
    void nutzerPlatzBleibt() {
        QScreen* schirm = Schirm(1920);
        QVERIFY(schirm);
        Starten(schirm);
        form->UebenZeigen();
        TUebenForm* ueben = form->UebenFenster();
        QVERIFY(QTest::qWaitForWindowExposed(ueben));
        const QPoint ort = schirm->availableGeometry().topLeft() + QPoint(300, 200);
        ueben->move(ort);
        ueben->close();
        form->UebenZeigen();
        QCOMPARE(ueben->pos(), ort);
        QCOMPARE(ueben->focusWidget(), ueben->AntwortEdit);
        ueben->move(schirm->availableGeometry().bottomRight() + QPoint(100, 100));
        ueben->close();
        form->UebenZeigen();
        QVERIFY(schirm->availableGeometry().contains(ueben->frameGeometry()));
        QVERIFY(!ueben->frameGeometry().intersects(form->frameGeometry()));
    }
};

// Two screens side by side, 1280x900 and 1920x1080, for the offscreen platform.
int main(int argc, char* argv[]) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("schirme.json"));
    QFile json(datei);
    if (!json.open(QIODevice::WriteOnly)) return 1;
    json.write(R"({"screens": [
        {"name": "klein", "x": 0, "y": 0, "width": 1280, "height": 900, "logicalDpi": 96},
        {"name": "gross", "x": 1280, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}]})");
    json.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + datei.toLocal8Bit());
    QApplication anwendung(argc, argv);
    PlatzierenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PlatzierenTest.moc"
