// The stress table: worst cases of the input field's full length through both
// commands. Each must end without a crash, with the protocol lines in their formats,
// with the overflow error or with the node limit's error; the sanitizer build watches
// memory and leaks meanwhile.
// Time and memory of each case are reported by the benchmarks, not checked here.
#include "Arbeitsblatt.h"
#include "Belastung.h"
#include "Knotengrenze.h"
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
    const bool grenze = fall.Hat(belastung::Grenze) && laenge == belastung::FeldLaenge;
    const std::ptrdiff_t knoten = knotengrenze::Jetzt().lebend;

    // Differenzieren behind one line, so that the separator is written too.
    TArbeitsblatt blatt;
    blatt.ProtokollBox.Anhaengen(TZeilenArt::Eingabe, "x", "x");
    blatt.FunktionEdit = text;
    bool geworfen = false, zuGross = false;
    try {
        blatt.Differenzieren();
    } catch (const Gleitkommaueberlauf&) {
        geworfen = true;
    } catch (const TermZuGross& e) {
        zuGross = true;
        EXPECT_STREQ(e.what(), "Term zu groß: die Ableitung hätte mehr als 8000000 Knoten");
    }
    EXPECT_EQ(geworfen, ueberlauf);
    EXPECT_EQ(zuGross, grenze);
    EXPECT_EQ(knotengrenze::Jetzt().lebend, knoten); // every node of the command released
    EXPECT_EQ(blatt.FunktionEdit, text);
    std::vector<std::string> zeilen = blatt.ProtokollBox.Zeilen();
    ASSERT_GE(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], "f(x)=x");
    EXPECT_EQ(zeilen[1], "");
    const char* praefixe[] = {"f(x)=", "f '(x)=", "f '(x)="};
    for (std::size_t i = 2; i < zeilen.size(); ++i)
        TermtextPruefen(zeilen[i], praefixe[i - 2]);
    // The raw derivative's line stands when its simplification overflows; the node
    // limit stops the command before the derivative.
    if (zuGross)
        EXPECT_EQ(zeilen.size(), 3u);
    else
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
    std::size_t laenge = belastung::FeldLaenge;
    if (fall.Hat(belastung::Schwer)) laenge = fall.kurz ? fall.kurz : SchwerLaenge;
    Durchlaufen(fall, laenge);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Stress, testing::ValuesIn(belastung::Faelle()), Name);

std::vector<Fall> Mit(belastung::Merkmal merkmal) {
    std::vector<Fall> f;
    for (const Fall& fall : belastung::Faelle())
        if (fall.Hat(merkmal)) f.push_back(fall);
    return f;
}

// The heavy cases whose derivative outgrows the node limit at the field's full
// length: there "Differenzieren" ends with that error at once, and "Vereinfachen"
// gives its result.
class StressGrenze : public testing::TestWithParam<Fall> {};

TEST_P(StressGrenze, BeideBefehle) {
    Durchlaufen(GetParam(), belastung::FeldLaenge);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, StressGrenze, testing::ValuesIn(Mit(belastung::Grenze)), Name);

// The other heavy cases at the field's full length. Their results take seconds and
// about 1 GB; run them by hand with --gtest_also_run_disabled_tests.
class StressVoll : public testing::TestWithParam<Fall> {};

TEST_P(StressVoll, DISABLED_BeideBefehle) {
    Durchlaufen(GetParam(), belastung::FeldLaenge);
}

std::vector<Fall> SchwerOhneGrenze() {
    std::vector<Fall> f;
    for (const Fall& fall : Mit(belastung::Schwer))
        if (!fall.Hat(belastung::Grenze)) f.push_back(fall);
    return f;
}

INSTANTIATE_TEST_SUITE_P(Tabelle, StressVoll, testing::ValuesIn(SchwerOhneGrenze()), Name);

} // namespace
