// Screenshots of the real windows for the README, drawn offscreen: the main window after
// three commands, the graph window with its marks, a parameter and a checked
// derivative, and the "Rechenweg" window for the last derivative.
// Usage: tirak-bildschirmfotos DIR (writes DIR/hauptfenster.png, DIR/graphfenster.png and
// DIR/rechenwegfenster.png)
#include "AblForm.h"
#include "GraphForm.h"
#include "InfoForm.h"
#include "RechenwegForm.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

// The graph window draws in the background; the picture waits for its curves.
void GraphAbwarten(const TGraphForm* graph) {
    const QDeadlineTimer frist(30000);
    while (graph->Rechnet() && !frist.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Speichern(QWidget* fenster, const QString& datei) {
    QApplication::processEvents();
    if (fenster->grab().save(datei)) return true;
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
    graph->resize(820, 760);
    GraphAbwarten(graph);
    graph->AbleitungEdit->setText(QStringLiteral("3*x^2-3*a"));
    graph->PruefenBut->click();
    QApplication::processEvents();
    GraphAbwarten(graph);
    form.LetztenRechenwegZeigen();
    const bool geschrieben =
        Speichern(&form, ziel.filePath(QStringLiteral("hauptfenster.png"))) &
        Speichern(graph, ziel.filePath(QStringLiteral("graphfenster.png"))) &
        Speichern(form.RechenwegFenster(), ziel.filePath(QStringLiteral("rechenwegfenster.png")));
    return geschrieben ? 0 : 1;
}
