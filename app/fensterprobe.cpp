// How long the window takes no input while its actions run: after "Differenzieren" of
// each term, the tooltip over the last line, "Formel anzeigen", "Schulform kopieren",
// "Als LaTeX kopieren", "Rechenweg anzeigen" and "Graph zeichnen" on that line. A timer
// ticks every 5 ms; the longest gap between two ticks from the action to its result is
// how long input would have waited. Message boxes are closed as they come. Then the
// practice window at level 3 of the quotient rule: a new set of exercises, and the sheet
// of 50 exercises with their solutions written as PDF.
// Usage: tirak-fensterprobe [TERM ...] (without terms the tower of 19 powers, the
// continued fraction of 20 levels and a Horner form of 254 characters)
#include "AblForm.h"
#include "FormelForm.h"
#include "GraphForm.h"
#include "UebenForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QStringList Formen() {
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
    return {turm, bruch, horner};
}

// Runs the action from the event loop and waits for `fertig`; prints the longest gap
// between the probe's ticks and the time to the result.
void Messen(const char* name, const std::function<void()>& aktion,
            const std::function<bool()>& fertig) {
    QElapsedTimer uhr, seitTakt;
    qint64 laengste = 0;
    QTimer takt;
    takt.setInterval(5);
    QObject::connect(&takt, &QTimer::timeout,
                     [&] { laengste = std::max(laengste, seitTakt.restart()); });
    // Message boxes the action opens are closed, as a user would.
    QTimer schliessen;
    schliessen.setInterval(50);
    QObject::connect(&schliessen, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    takt.start();
    schliessen.start();
    uhr.start();
    seitTakt.start();
    QTimer::singleShot(0, aktion);
    const QDeadlineTimer frist(300000);
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    while (!fertig() && !frist.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    laengste = std::max(laengste, seitTakt.elapsed());
    std::printf("  %-22s längste Pause %5lld ms, fertig nach %6lld ms%s\n", name,
                static_cast<long long>(laengste), static_cast<long long>(uhr.elapsed()),
                fertig() ? "" : " (nicht fertig)");
    std::fflush(stdout);
}

void UebenMessen() {
    std::printf("Üben: Quotientenregel, Stufe 3\n");
    TUebenForm ueben(nullptr, 7);
    ueben.show();
    ueben.ThemaBox->setCurrentIndex(ueben.ThemaBox->findData(static_cast<int>(TThema::Quotient)));
    while (ueben.SatzKommt())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    bool gewaehlt = false;
    Messen(
        "Neuer Satz (Stufe 3)",
        [&] {
            ueben.StufeBox->setCurrentIndex(ueben.StufeBox->findData(3));
            gewaehlt = true;
        },
        [&] { return gewaehlt && !ueben.SatzKommt(); });
    QTemporaryDir ordner;
    bool begonnen = false;
    Messen(
        "Arbeitsblatt (50)",
        [&] {
            ueben.ArbeitsblattSpeichern(ordner.filePath(QStringLiteral("blatt.pdf")), 50);
            begonnen = true;
        },
        [&] { return begonnen && !ueben.BlattLaeuft(); });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    QStringList terme;
    for (int i = 1; i < argc; ++i)
        terme << QString::fromLocal8Bit(argv[i]);
    if (terme.isEmpty()) terme = Formen();
    TAbleitForm form;
    form.show();
    QApplication::processEvents();
    for (const QString& term : terme) {
        std::printf("%s (%lld Zeichen)\n", qPrintable(term.left(60)),
                    static_cast<long long>(term.size()));
        form.FunktionEdit->setText(term);
        bool differenziert = false;
        Messen(
            "Differenzieren",
            [&] {
                form.AbleitBut->click();
                differenziert = true;
            },
            [&] { return differenziert; });
        const int letzte = form.ProtokollBox->count() - 1;
        form.ProtokollBox->setCurrentRow(letzte);
        QWidget* flaeche = form.ProtokollBox->viewport();
        const QPoint stelle =
            form.ProtokollBox->visualItemRect(form.ProtokollBox->item(letzte)).center();
        Messen(
            "Tooltip",
            [&] {
                QHelpEvent tipp(QEvent::ToolTip, stelle, flaeche->mapToGlobal(stelle));
                QApplication::sendEvent(flaeche, &tipp);
            },
            [&] { return form.TippFertig(); });
        form.FormelTipp->hide();
        Messen(
            "Formel anzeigen", [&] { form.FormelAktion->trigger(); },
            [&] { return form.FormelFenster() && !form.FormelFenster()->Rechnet(); });
        Messen(
            "Schulform kopieren", [&] { form.SchulformKopierenAktion->trigger(); },
            [&] { return !form.Rechnet(); });
        Messen(
            "Als LaTeX kopieren", [&] { form.LatexKopierenAktion->trigger(); },
            [&] { return !form.Rechnet(); });
        Messen(
            "Rechenweg anzeigen", [&] { form.RechenwegAktion->trigger(); },
            [&] { return !form.Rechnet(); });
        bool gezeichnet = false;
        Messen(
            "Graph zeichnen",
            [&] {
                form.GraphAktion->trigger();
                gezeichnet = true;
            },
            [&] { return gezeichnet && form.GraphFenster() && !form.GraphFenster()->Rechnet(); });
        if (TGraphForm* graph = form.GraphFenster())
            std::printf("  Graphfenster %d px hoch, Bildschirm %d px\n",
                        graph->frameGeometry().height(),
                        graph->screen()->availableGeometry().height());
    }
    UebenMessen();
    return 0;
}
