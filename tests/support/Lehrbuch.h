// The textbook corpus the tests share: one term a line, blank lines and lines starting
// with "#" left out. The test target names the file in TIRAK_KORPUS.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace baum {

inline std::vector<std::string> Lehrbuch() {
    std::ifstream datei(TIRAK_KORPUS);
    std::vector<std::string> terme;
    for (std::string zeile; std::getline(datei, zeile);)
        if (!zeile.empty() && zeile[0] != '#') terme.push_back(zeile);
    return terme;
}

} // namespace baum
