// Writes the exercise book's reading of many texts, one line each, for comparing two
// builds byte for byte (cmp):
//   heft_vergleich --zufall ANZAHL SAAT   random texts (tests/heft/Heftzufall.h)
//   heft_vergleich --zeilen < DATEI       the lines of a file, as they are
// Each line: the variable, a tab, the text, a tab, the reading.
#include "Heftzufall.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

std::string_view Variable(heftzufall::TZufall& z) {
    switch (z.Bis(8)) {
    case 0: return "t";
    case 1: return "abc";
    case 2: return "zeit";
    default: return "x";
    }
}

void Schreiben(std::string_view variable, const std::string& text) {
    std::cout << variable << '\t' << heftzufall::Zeile(text) << '\t'
              << heftzufall::Lesung(HeftLesen(text, variable)) << '\n';
}

} // namespace

int main(int argc, char** argv) {
    const std::string art = argc > 1 ? argv[1] : "";
    if (art == "--zufall" && argc == 4) {
        const unsigned long anzahl = std::strtoul(argv[2], nullptr, 10);
        const unsigned long saat = std::strtoul(argv[3], nullptr, 10);
        heftzufall::TErzeuger erzeuger(saat);
        heftzufall::TZufall z(saat + 1);
        for (unsigned long i = 0; i < anzahl; ++i) {
            const std::string text = erzeuger.Text();
            Schreiben(Variable(z), text);
        }
        return 0;
    }
    if (art == "--zeilen" && argc == 2) {
        for (std::string zeile; std::getline(std::cin, zeile);)
            Schreiben("x", zeile);
        return 0;
    }
    std::cerr << "Aufruf: heft_vergleich --zufall ANZAHL SAAT | --zeilen < DATEI\n";
    return 2;
}
