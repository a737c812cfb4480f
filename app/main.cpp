// Start-up of the desktop program: the main window first, then the information dialog,
// hidden; the event loop runs until the main window is closed.
#include "AblForm.h"
#include "InfoForm.h"
#include "Optionen.h"
#include "Uebersetzung.h"

#include <QApplication>
#include <QIcon>

#include <iostream>
#include <optional>
#include <string_view>

namespace {

// The help and the version, answered before Qt starts, so that they need no display.
// The exit status when one was asked for; every other argument is left to Qt.
std::optional<int> TextOptionen(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg != "--help" && arg != "-h" && arg != "--version") continue;
        std::cout << (arg == "--version" ? VersionText(FensterText()) : HilfeText(FensterText()));
        if (std::cout.flush()) return 0;
        std::cerr << "tirak: Fehler beim Schreiben der Ausgabe\n";
        return 1;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    if (std::optional<int> status = TextOptionen(argc, argv)) return *status;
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
