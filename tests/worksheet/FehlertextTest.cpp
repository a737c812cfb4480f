// The one place where a command's error becomes the front ends' text.
#include "Fehlertext.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

TEST(Befehlsabbruch, BefehlsfehlerUndSpeicherMitIhremText) {
    const auto abbruch = [](auto fehler) { return Befehlsabbruch([&] { throw fehler; }); };
    const std::optional<TBefehlsabbruch> gross = abbruch(TermZuGross("die Ableitung", 8000000));
    ASSERT_TRUE(gross);
    EXPECT_EQ(gross->Text, "Term zu groß: die Ableitung hätte mehr als 8000000 Knoten");
    EXPECT_TRUE(gross->ZuGross);
    const std::optional<TBefehlsabbruch> ueberlauf = abbruch(Gleitkommaueberlauf());
    ASSERT_TRUE(ueberlauf);
    EXPECT_EQ(ueberlauf->Text, "Überlauf bei Fließkommaoperation");
    EXPECT_FALSE(ueberlauf->ZuGross);
    // The graph's worker showed the run-time library's "std::bad_alloc".
    const std::optional<TBefehlsabbruch> speicher = abbruch(std::bad_alloc());
    ASSERT_TRUE(speicher);
    EXPECT_EQ(speicher->Text, SpeicherMeldung);
    EXPECT_TRUE(speicher->ZuGross);
    EXPECT_EQ(BefehlsfehlerText([] { std::vector<int>().reserve(SIZE_MAX); }).value_or("-"),
              SpeicherMeldung);
    EXPECT_FALSE(Befehlsabbruch([] {}));
}

// A broken rule is no error of a command: it reaches the front end as it is.
TEST(Befehlsabbruch, AnderesGehtWeiter) {
    EXPECT_THROW(Befehlsabbruch([] { throw std::logic_error("Regel"); }), std::logic_error);
    EXPECT_THROW(BefehlsfehlerText([] { throw std::runtime_error("x"); }), std::runtime_error);
}

} // namespace
