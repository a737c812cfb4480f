// The textbook corpus the benchmarks run over: one term a line, blank lines and lines
// starting with "#" left out. The bench target names the file in TIRAK_BENCH_KORPUS.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

inline std::vector<std::string> KorpusLaden() {
    std::ifstream datei(TIRAK_BENCH_KORPUS);
    if (!datei) throw std::runtime_error("corpus not found: " TIRAK_BENCH_KORPUS);
    std::vector<std::string> terme;
    for (std::string zeile; std::getline(datei, zeile);)
        if (!zeile.empty() && zeile[0] != '#') terme.push_back(zeile);
    return terme;
}
