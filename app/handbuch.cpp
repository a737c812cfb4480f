// Writes the manual pages tirak(1) and tirak-cli(1) from the options' table, at build
// time: tirak-handbuch DATUM ORDNER.
#include "Optionen.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "Aufruf: tirak-handbuch DATUM ORDNER\n";
        return 2;
    }
    for (const TProgrammtext* text : {&CliText(), &FensterText()}) {
        const std::string pfad = std::string(argv[2]) + "/" + text->Programm + ".1";
        std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
        datei << Handbuchseite(*text, argv[1]);
        if (!datei.flush()) {
            std::cerr << "tirak-handbuch: " << pfad << " konnte nicht geschrieben werden\n";
            return 1;
        }
    }
    return 0;
}
