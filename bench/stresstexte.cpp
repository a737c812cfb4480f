// Writes the texts of the stress table, one per line, for runs of whole processes
// (scripts/stress.sh): "tirak_stresstexte" lists the names of the cases,
// "tirak_stresstexte NAME [LAENGE]" writes the text of that case, by default at the
// input field's full length.
#include "Belastung.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

int main(int argc, char* argv[]) {
    const auto& faelle = belastung::Faelle();
    if (argc < 2) {
        for (const auto& fall : faelle)
            std::cout << fall.name << '\n';
        return 0;
    }
    std::size_t laenge = belastung::FeldLaenge;
    if (argc > 2) laenge = std::strtoul(argv[2], nullptr, 10);
    for (const auto& fall : faelle) {
        if (std::string_view(fall.name) != argv[1]) continue;
        std::cout << fall.text(laenge) << '\n';
        return 0;
    }
    std::cerr << "tirak_stresstexte: unbekannter Fall " << argv[1] << '\n';
    return 2;
}
