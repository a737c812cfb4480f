// The graph window's whole computation for one line of standard input, as a process of
// its own (scripts/stress.sh): the terms formed as the window forms them, then the
// first view with its curves and marks, computed as the window's worker computes it.
// Prints how it ended: the number of points and marks, or the message the window
// would show instead of the curves.
#include "Kurven.h"

#include <iostream>
#include <memory>
#include <string>

int main() {
    std::string text;
    std::getline(std::cin, text);
    const std::string variable = "x";
    TGraphAnfrage anfrage;
    anfrage.Terme = std::make_shared<TGraphTerme>(GraphTermeBilden(text, variable));
    if (!anfrage.Terme->Gelesen) {
        std::cout << "Fehler im Term !\n";
        return 0;
    }
    if (!anfrage.Terme->Fehler.empty()) {
        std::cout << anfrage.Terme->Fehler << '\n';
        return 0;
    }
    anfrage.TermText = text;
    anfrage.Variable = variable;
    anfrage.Spalten = 760;
    anfrage.Zeilen = 430;
    anfrage.ErsteAnsicht = true;
    const std::optional<TGraphErgebnis> ergebnis = GraphBerechnen(anfrage);
    if (!ergebnis->Fehler.empty()) {
        std::cout << ergebnis->Fehler << '\n';
        return 0;
    }
    std::cout << "Kurven: " << ergebnis->F.X.size() + ergebnis->F1.X.size() + ergebnis->F2.X.size()
              << " Punkte, " << ergebnis->Marken.size() << " Marken\n";
    return 0;
}
