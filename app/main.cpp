// Start-up of the desktop program: the main window first, then the information dialog,
// hidden; the event loop runs until the main window is closed.
#include "AblForm.h"
#include "InfoForm.h"
#include "Uebersetzung.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tirak"));
    QApplication::setDesktopFileName(QStringLiteral("tirak"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tirak")));
    QtTexteAufDeutsch(anwendung);

    TAbleitForm AbleitForm;
    TInfo Info(&AbleitForm);
    AbleitForm.InfoZuordnen(&Info);
    AbleitForm.show();
    return anwendung.exec();
}
