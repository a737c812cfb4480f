// The exercise book's reading of a fixed set of texts, each with its text in Tirak's
// notation and every record as an earlier build read them: the table cases, the
// textbook corpus in school notation and short random texts, broken ones among them
// (tests/heft/heftvergleich.cpp writes such lines; the random set, 200000 texts, is
// compared by hand before and after a change to the reading).
#include "../heft/Heftzufall.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

std::string Entschluesselt(std::string_view zeile) {
    std::string aus;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        if (zeile[i] == '\\' && i + 2 < zeile.size()) {
            aus += static_cast<char>(std::stoi(std::string(zeile.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            aus += zeile[i];
        }
    }
    return aus;
}

TEST(Heftschreibweise, WieFruehereLesungen) {
    const std::string datei = TIRAK_HEFT_VERGLEICH;
    std::ifstream ein(datei);
    ASSERT_TRUE(ein) << datei;
    std::size_t zeilen = 0, abweichend = 0;
    for (std::string zeile; std::getline(ein, zeile); ++zeilen) {
        const std::size_t tab1 = zeile.find('\t'), tab2 = zeile.find('\t', tab1 + 1);
        ASSERT_NE(tab2, std::string::npos) << zeile;
        const std::string variable = zeile.substr(0, tab1);
        const std::string text = Entschluesselt(zeile.substr(tab1 + 1, tab2 - tab1 - 1));
        const std::string erwartet = zeile.substr(tab2 + 1);
        const std::string gelesen = heftzufall::Lesung(HeftLesen(text, variable));
        if (gelesen != erwartet && ++abweichend <= 20)
            ADD_FAILURE() << heftzufall::Zeile(text) << "\n  erwartet: " << erwartet
                          << "\n  gelesen:  " << gelesen;
    }
    EXPECT_GT(zeilen, 3000u);
    EXPECT_EQ(abweichend, 0u);
}

} // namespace
