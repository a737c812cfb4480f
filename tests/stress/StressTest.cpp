// The stress table: worst cases of the input field's full length through both
// commands. Each must end without a crash, with the protocol lines in their formats or
// with the overflow error; the sanitizer build watches memory and leaks meanwhile.
// Time and memory of each case are reported by the benchmarks, not checked here.
#include "Arbeitsblatt.h"
#include "Belastung.h"
#include "Zahlen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace belastung {

// Test names and messages show a case by its name.
void PrintTo(const Fall& fall, std::ostream* aus) {
    *aus << fall.name;
}

} // namespace belastung

namespace {

using belastung::Fall;

// The heavy cases run at this length in the suite: beyond the size from which the
// engine works on a stack of its own, yet quick with the sanitizers.
constexpr std::size_t SchwerLaenge = 2048;

void TermtextPruefen(const std::string& zeile, const std::string& prefix) {
    ASSERT_EQ(zeile.compare(0, prefix.size(), prefix), 0) << zeile.substr(0, 80);
    std::string term = zeile.substr(prefix.size());
    EXPECT_FALSE(term.empty());
    EXPECT_EQ(term.find(' '), std::string::npos);
    EXPECT_EQ(term.find("+-"), std::string::npos);
}

void Durchlaufen(const Fall& fall, std::size_t laenge) {
    const std::string text = fall.text(laenge);
    ASSERT_LE(text.size(), belastung::FeldLaenge);
    const bool ueberlauf = fall.Hat(belastung::Ueberlauf);

    // Differenzieren behind one line, so that the separator is written too.
    TArbeitsblatt blatt;
    blatt.ProtokollBox.Anhaengen(TZeilenArt::Eingabe, "x", "x");
    blatt.FunktionEdit = text;
    bool geworfen = false;
    try {
        blatt.Differenzieren();
    } catch (const Gleitkommaueberlauf&) {
        geworfen = true;
    }
    EXPECT_EQ(geworfen, ueberlauf);
    EXPECT_EQ(blatt.FunktionEdit, text);
    std::vector<std::string> zeilen = blatt.ProtokollBox.Zeilen();
    ASSERT_GE(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], "f(x)=x");
    EXPECT_EQ(zeilen[1], "");
    const char* praefixe[] = {"f(x)=", "f '(x)=", "f '(x)="};
    for (std::size_t i = 2; i < zeilen.size(); ++i)
        TermtextPruefen(zeilen[i], praefixe[i - 2]);
    EXPECT_EQ(zeilen.size(), geworfen ? 3u : 5u);

    // Vereinfachen on an empty protocol.
    TArbeitsblatt einfach;
    einfach.FunktionEdit = text;
    geworfen = false;
    try {
        einfach.Vereinfachen();
    } catch (const Gleitkommaueberlauf&) {
        geworfen = true;
    }
    EXPECT_EQ(geworfen, ueberlauf);
    zeilen = einfach.ProtokollBox.Zeilen();
    if (geworfen) {
        EXPECT_TRUE(zeilen.empty());
        EXPECT_EQ(einfach.FunktionEdit, text);
    } else {
        ASSERT_EQ(zeilen.size(), 2u);
        EXPECT_EQ(zeilen[0].compare(0, 5, "f(x)="), 0);
        EXPECT_EQ(zeilen[1], "    =" + einfach.FunktionEdit);
        TermtextPruefen(zeilen[1], "    =");
    }
}

std::string Name(const testing::TestParamInfo<Fall>& info) {
    return info.param.name;
}

class Stress : public testing::TestWithParam<Fall> {};

TEST_P(Stress, BeideBefehle) {
    const Fall& fall = GetParam();
    Durchlaufen(fall, fall.Hat(belastung::Schwer) ? SchwerLaenge : belastung::FeldLaenge);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Stress, testing::ValuesIn(belastung::Faelle()), Name);

// The heavy cases at the field's full length. With the present engine some take
// hours or more memory than a test machine has; run them by hand with
// --gtest_also_run_disabled_tests.
class StressVoll : public testing::TestWithParam<Fall> {};

TEST_P(StressVoll, DISABLED_BeideBefehle) {
    Durchlaufen(GetParam(), belastung::FeldLaenge);
}

std::vector<Fall> Schwere() {
    std::vector<Fall> f;
    for (const Fall& fall : belastung::Faelle())
        if (fall.Hat(belastung::Schwer)) f.push_back(fall);
    return f;
}

INSTANTIATE_TEST_SUITE_P(Tabelle, StressVoll, testing::ValuesIn(Schwere()), Name);

} // namespace
