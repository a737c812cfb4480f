// Screenshots of the real windows for the README, drawn offscreen: the main window after
// two commands, and the graph window with its marks and a checked derivative.
// Usage: tirak-bildschirmfotos DIR (writes DIR/hauptfenster.png and DIR/graphfenster.png)
#include "AblForm.h"
#include "GraphForm.h"
#include "InfoForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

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
    const QDir ziel(QString::fromLocal8Bit(argv[1]));
    TAbleitForm form;
    TInfo info(&form);
    form.InfoZuordnen(&info);
    form.show();
    for (const char* term : {"x^2*sin(x)", "ln(x)/x", "x^3-3*x"}) {
        form.FunktionEdit->setText(QString::fromLatin1(term));
        form.AbleitBut->click();
    }
    form.GraphBut->click();
    TGraphForm* graph = form.GraphFenster();
    graph->F2Box->setChecked(true);
    graph->AbleitungEdit->setText(QStringLiteral("3*x^2-3"));
    graph->PruefenBut->click();
    const bool geschrieben = Speichern(&form, ziel.filePath(QStringLiteral("hauptfenster.png"))) &
                             Speichern(graph, ziel.filePath(QStringLiteral("graphfenster.png")));
    return geschrieben ? 0 : 1;
}
