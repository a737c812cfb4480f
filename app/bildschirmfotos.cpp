// Screenshots of the real windows for the README, drawn offscreen: the main window after
// three commands with the typeset tooltip over a line, the graph window with its marks,
// a parameter and a checked derivative, the "Rechenweg" window for the last derivative,
// the "Formel" window for a raw derivative, the practice window after a wrong answer
// to an exercise of the product rule and the "Kurvendiskussion" of x^3-3*x.
// Usage: tirak-bildschirmfotos DIR (writes DIR/hauptfenster.png, DIR/graphfenster.png,
// DIR/rechenwegfenster.png, DIR/formelfenster.png, DIR/uebenfenster.png and
// DIR/kurvendiskussion.png)
#include "AblForm.h"
#include "FormelForm.h"
#include "GraphForm.h"
#include "InfoForm.h"
#include "KurvendiskussionForm.h"
#include "RechenwegForm.h"
#include "UebenForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <cstdio>
#include <functional>

namespace {

// The windows form their formulas, curves and derivations in the background; the
// picture waits for them.
void Abwarten(const std::function<bool()>& fertig) {
    const QDeadlineTimer frist(30000);
    while (!fertig() && !frist.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}
void GraphAbwarten(const TGraphForm* graph) {
    Abwarten([graph] { return !graph->Rechnet(); });
}

// The window, and the tooltip where it stands over it.
bool Speichern(QWidget* fenster, const QString& datei, QWidget* tipp = nullptr) {
    QApplication::processEvents();
    QPixmap bild = fenster->grab();
    if (tipp && tipp->isVisible()) {
        QPainter maler(&bild);
        maler.drawPixmap(fenster->mapFromGlobal(tipp->pos()), tipp->grab());
    }
    if (bild.save(datei)) return true;
    std::fprintf(stderr, "tirak-bildschirmfotos: %s konnte nicht geschrieben werden\n",
                 qPrintable(datei));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: tirak-bildschirmfotos VERZEICHNIS\n");
        return 2;
    }
    // Without a font the pictures would show no text at all.
    if (QFontDatabase::families().isEmpty()) {
        std::fprintf(stderr, "tirak-bildschirmfotos: keine Schriften gefunden (fontconfig)\n");
        return 1;
    }
    const QDir ziel(QString::fromLocal8Bit(argv[1]));
    TAbleitForm form;
    TInfo info(&form);
    form.InfoZuordnen(&info);
    form.show();
    for (const char* term : {"x^2*sin(x)", "ln(x)/x", "x^3-3*a*x"}) {
        form.FunktionEdit->setText(QString::fromLatin1(term));
        form.AbleitBut->click();
    }
    form.GraphBut->click();
    TGraphForm* graph = form.GraphFenster();
    // At its full size, whatever room the offscreen screen leaves beside the main window.
    graph->resize(820, 920);
    GraphAbwarten(graph);
    graph->AbleitungEdit->setText(QStringLiteral("3*x^2-3*a"));
    graph->PruefenBut->click();
    QApplication::processEvents();
    GraphAbwarten(graph);
    form.LetztenRechenwegZeigen();
    Abwarten([&form] { return !form.Rechnet(); });
    // A seed of its own, so that the picture shows the same exercise each time.
    TUebenForm ueben(&form, 3);
    ueben.ThemaBox->setCurrentIndex(ueben.ThemaBox->findData(static_cast<int>(TThema::Produkt)));
    ueben.show();
    Abwarten([&ueben] { return !ueben.SatzKommt(); });
    ueben.AntwortEdit->setText(QStringLiteral("2*x*e^x"));
    ueben.PruefenBut->click();
    Abwarten([&ueben] { return !ueben.Rechnet(); });
    ueben.AntwortEdit->setText(QStringLiteral("2*x*e^x+x^2*e^x"));
    // The raw derivative of ln(x)/x, in the "Formel" window and in the tooltip.
    form.ProtokollBox->setCurrentRow(5);
    form.FormelAnzeigen();
    Abwarten([&form] { return !form.FormelFenster()->Rechnet(); });
    QWidget* flaeche = form.ProtokollBox->viewport();
    const QPoint stelle = form.ProtokollBox->visualItemRect(form.ProtokollBox->item(5)).center();
    QHelpEvent tipp(QEvent::ToolTip, stelle, flaeche->mapToGlobal(stelle));
    QApplication::sendEvent(flaeche, &tipp);
    Abwarten([&form] { return form.TippFertig(); });
    TKurvendiskussionForm kurven;
    kurven.resize(1000, 640);
    kurven.show();
    kurven.Zeigen(QStringLiteral("x^3-3*x"), QStringLiteral("x"));
    Abwarten([&kurven] { return !kurven.Rechnet(); });
    const bool geschrieben =
        Speichern(&form, ziel.filePath(QStringLiteral("hauptfenster.png")), form.FormelTipp) &
        Speichern(form.FormelFenster(), ziel.filePath(QStringLiteral("formelfenster.png"))) &
        Speichern(graph, ziel.filePath(QStringLiteral("graphfenster.png"))) &
        Speichern(form.RechenwegFenster(), ziel.filePath(QStringLiteral("rechenwegfenster.png"))) &
        Speichern(&ueben, ziel.filePath(QStringLiteral("uebenfenster.png"))) &
        Speichern(&kurven, ziel.filePath(QStringLiteral("kurvendiskussion.png")));
    return geschrieben ? 0 : 1;
}
