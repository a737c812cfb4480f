/*
 * Checks which protocol lines offer which command, what term, variable and school form a line
 * yields, and how long lines are shortened for display. A fixture runs four worksheet commands
 * into one protocol, and the tables below name its lines by index. The lookups take the protocol
 * and a line index, so one shared session serves them without changing it. Small free-standing
 * tests cover what that session lacks: an empty protocol, huge exponents, a variable containing
 * "=", and the pure text functions for thousands points and shortening.
 */
#include "Zeilenbefehle.h"
#include "Arbeitsblatt.h"
#include "Zeilenanzeige.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using B = TZeilenBefehl;

// A session with every kind of line: Differenzieren in t, a rejected term,
// Vereinfachen, and Differenzieren in x.
class Sitzung : public testing::Test {
  protected:
    // The order of the commands fixes the line numbers used in the tables below; a command added
    // or moved here shifts the lines after it. The test framework builds a new fixture for each
    // test, so a selection set in one test does not reach the next.
    void SetUp() override {
        blatt.VarEdit = "t";
        blatt.FunktionEdit = "t^2";
        blatt.Differenzieren(); // 0..2
        blatt.FunktionEdit = "x+";
        blatt.Differenzieren(); // 3
        // VarEdit still holds "t" here, yet the block is headed f(x) and its term is later
        // expected with the variable x: simplifying does not take the variable field.
        blatt.FunktionEdit = "x*x";
        blatt.Vereinfachen(); // 4..6
        blatt.VarEdit = "x";
        blatt.FunktionEdit = "sin(x)";
        blatt.Differenzieren(); // 7..10
    }
    const TProtokoll& Protokoll() const { return blatt.ProtokollBox; }

    TArbeitsblatt blatt;
};

// A block of Differenzieren has the input, the raw derivative and the simplified one. An empty
// separator precedes the blocks at 5 and 8, but neither the first line nor the rejected term at 3
// gets one.
const std::vector<std::string> SitzungsZeilen = {"f(t)=t^2",
                                                 "f '(t)=t^2*(1/t*2+ln(t)*0)",
                                                 "f '(t)=2*t",
                                                 "Fehler im Term !",
                                                 "",
                                                 "f(x)=x*x",
                                                 "    =x^2",
                                                 "",
                                                 "f(x)=sin(x)",
                                                 "f '(x)=cos(x)*1",
                                                 "f '(x)=cos(x)"};

// Expected availability for one line index. The column term stands for both copying the term and
// copying its school form, which are offered together.
struct Angebot {
    std::size_t zeile;
    bool uebernehmen, term, zeile_, graph, rechenweg;
};

// Separator and error line offer no entry for a term; the error line's text can still
// be copied.
const Angebot Angebote[] = {
    {0, true, true, true, true, true},       {1, true, true, true, true, true},
    {2, true, true, true, true, true},       {3, false, false, true, false, false},
    {4, false, false, false, false, false},  {5, true, true, true, true, false},
    {6, true, true, true, true, false},      {7, false, false, false, false, false},
    {8, true, true, true, true, true},       {10, true, true, true, true, true},
    {11, false, false, false, false, false}, // beyond the last line
};

TEST_F(Sitzung, EintraegeJeZeilenart) {
    // The indices below mean nothing if the protocol differs, so a mismatch ends the test here.
    ASSERT_EQ(Protokoll().Zeilen(), SitzungsZeilen);
    for (const Angebot& fall : Angebote) {
        SCOPED_TRACE(fall.zeile);
        EXPECT_EQ(Anwendbar(Protokoll(), fall.zeile, B::Uebernehmen), fall.uebernehmen);
        EXPECT_EQ(Anwendbar(Protokoll(), fall.zeile, B::TermKopieren), fall.term);
        EXPECT_EQ(Anwendbar(Protokoll(), fall.zeile, B::SchulformKopieren), fall.term);
        EXPECT_EQ(Anwendbar(Protokoll(), fall.zeile, B::ZeileKopieren), fall.zeile_);
        EXPECT_EQ(Anwendbar(Protokoll(), fall.zeile, B::GraphZeichnen), fall.graph);
        EXPECT_EQ(Anwendbar(Protokoll(), fall.zeile, B::RechenwegAnzeigen), fall.rechenweg);
        // Commands on the whole protocol need just a line somewhere in it: they hold for
        // separators, for the error line and even for index 11, past the end.
        EXPECT_TRUE(Anwendbar(Protokoll(), fall.zeile, B::ProtokollKopieren));
        EXPECT_TRUE(Anwendbar(Protokoll(), fall.zeile, B::ProtokollSpeichern));
    }
}

// Without lines even the commands on the whole protocol are refused, unlike in the filled session,
// where they hold for an index past the end.
TEST(Zeilenbefehle, LeeresProtokollBietetNichts) {
    TProtokoll leer;
    EXPECT_FALSE(BetroffeneZeile(leer));
    for (B befehl :
         {B::Uebernehmen, B::TermKopieren, B::SchulformKopieren, B::ZeileKopieren,
          B::ProtokollKopieren, B::ProtokollSpeichern, B::GraphZeichnen, B::RechenwegAnzeigen})
        EXPECT_FALSE(Anwendbar(leer, 0, befehl));
    EXPECT_EQ(ProtokollText(leer), "");
}

struct Schulzeile {
    std::size_t zeile;
    const char* schulform; // nullptr: none
    const char* zeile_;    // the line after the block; nullptr: none
};

// The raw derivative read again and put in school form; the line after a block only
// for the block's result.
const Schulzeile Schulzeilen[] = {
    {0, "t^2", nullptr},     {1, "2*t", nullptr},    {2, "2*t", "f '(t) = 2*t"},
    {3, nullptr, nullptr},   {4, nullptr, nullptr},  {5, "x^2", nullptr},
    {6, "x^2", "    = x^2"}, {9, "cos(x)", nullptr}, {10, "cos(x)", "f '(x) = cos(x)"},
};

TEST_F(Sitzung, Schulform) {
    for (const Schulzeile& fall : Schulzeilen) {
        SCOPED_TRACE(fall.zeile);
        std::optional<std::string> schulform = ZeilenSchulform(Protokoll(), fall.zeile);
        // "-" replaces a missing value on both sides, so nullptr in the table matches an empty
        // optional and a failure prints readable text.
        EXPECT_EQ(schulform.value_or("-"), fall.schulform ? fall.schulform : "-");
        std::optional<std::string> zeile = SchulformZeile(Protokoll(), fall.zeile);
        EXPECT_EQ(zeile.value_or("-"), fall.zeile_ ? fall.zeile_ : "-");
    }
}

// A folded number's E is a capital, which the reader drops: the school form of the
// line f '(x)=1E18 read it again as 118.
TEST(Zeilenbefehle, SchulformLiestGrosseZahlWieDasEingabefeld) {
    TArbeitsblatt blatt;
    blatt.FunktionEdit = "x*1e18+x^2e18";
    blatt.Differenzieren();
    // The exponent 2e18 less one is 1999999999999999999, which must come out with all its digits,
    // while the factors stay in the folded form 1E18 and 2E18.
    ASSERT_EQ(blatt.ProtokollBox.Zeilen().back(), "f '(x)=1E18+2E18*x^1999999999999999999");
    EXPECT_EQ(SchulformZeile(blatt.ProtokollBox, blatt.ProtokollBox.Anzahl() - 1).value_or("-"),
              "f '(x) = 2e18*x^1999999999999999999+1e18");
}

struct Blockterm {
    std::size_t zeile;
    const char* graph; // nullptr: none
    const char* rechenweg;
    const char* variable;
};

// Every line of a block names the same term: the f(x) line of a Differenzieren block,
// the result of a Vereinfachen block.
const Blockterm Blockterme[] = {
    {0, "t^2", "t^2", "t"},       {1, "t^2", "t^2", "t"},       {2, "t^2", "t^2", "t"},
    {3, nullptr, nullptr, ""},    {5, "x^2", nullptr, "x"},     {6, "x^2", nullptr, "x"},
    {8, "sin(x)", "sin(x)", "x"}, {9, "sin(x)", "sin(x)", "x"}, {10, "sin(x)", "sin(x)", "x"},
};

TEST_F(Sitzung, TermDesBefehlsblocks) {
    for (const Blockterm& fall : Blockterme) {
        SCOPED_TRACE(fall.zeile);
        const std::optional<TTermMitVariable> graph = GraphTerm(Protokoll(), fall.zeile);
        const std::optional<TTermMitVariable> rechenweg = RechenwegTerm(Protokoll(), fall.zeile);
        // Presence is settled before the values are read; a mismatch ends the whole test, as the
        // nullptr of the table must not reach the string comparisons.
        ASSERT_EQ(graph.has_value(), fall.graph != nullptr);
        ASSERT_EQ(rechenweg.has_value(), fall.rechenweg != nullptr);
        if (graph) {
            EXPECT_EQ(graph->Term, fall.graph);
            EXPECT_EQ(graph->Variable, fall.variable);
        }
        if (rechenweg) {
            EXPECT_EQ(rechenweg->Term, fall.rechenweg);
            EXPECT_EQ(rechenweg->Variable, fall.variable);
        }
    }
}

// A variable holding "=" does not cut the block's term.
TEST(Zeilenbefehle, VariableMitGleichheitszeichen) {
    TArbeitsblatt blatt;
    blatt.VarEdit = "x=y";
    blatt.FunktionEdit = "x";
    blatt.Differenzieren();
    const std::optional<TTermMitVariable> term = RechenwegTerm(blatt.ProtokollBox, 2);
    ASSERT_TRUE(term);
    EXPECT_EQ(term->Term, "x");
    EXPECT_EQ(term->Variable, "x=y");
    EXPECT_EQ(blatt.ProtokollBox.Eintrag(2)->Term, "0");
}

TEST_F(Sitzung, BetroffenIstDieAuswahlSonstDieLetzte) {
    EXPECT_EQ(BetroffeneZeile(Protokoll()), SitzungsZeilen.size() - 1);
    // The error line can be selected too: the choice of line does not ask whether it has a term.
    blatt.ProtokollBox.Auswahl = 3;
    EXPECT_EQ(BetroffeneZeile(Protokoll()), 3u);
}

// The last line also ends with a line break, so the text has as many breaks as the protocol has
// lines.
TEST_F(Sitzung, ProtokollTextEineZeileJeZeile) {
    std::string erwartet;
    for (const std::string& zeile : SitzungsZeilen)
        erwartet += zeile + "\n";
    EXPECT_EQ(ProtokollText(Protokoll()), erwartet);
}

// A refused piece ends the writing: a failing file gets nothing more.
TEST_F(Sitzung, SchreibenEndetBeimErstenFehler) {
    std::string geschrieben;
    int stuecke = 0;
    EXPECT_FALSE(ProtokollSchreiben(Protokoll(), [&](std::string_view stueck) {
        // Three pieces are accepted and the fourth is refused. The count of 4 shows that no
        // further call follows the refusal, and the text stops before the second line's break,
        // which is therefore not part of that line's piece.
        if (++stuecke > 3) return false;
        geschrieben += stueck;
        return true;
    }));
    EXPECT_EQ(stuecke, 4);
    EXPECT_EQ(geschrieben, "f(t)=t^2\nf '(t)=t^2*(1/t*2+ln(t)*0)");
}

struct Tausender {
    std::size_t zahl;
    const char* text;
};

TEST(Zeilenanzeige, TausenderpunkteAusEigenemCode) {
    // Groups of three are counted from the right, so 4218330 becomes 4.218.330, and zeros inside a
    // group stay, as in 12.006. The last case is the largest 64-bit value.
    const Tausender faelle[] = {{0, "0"},
                                {999, "999"},
                                {1000, "1.000"},
                                {12006, "12.006"},
                                {100000, "100.000"},
                                {4218330, "4.218.330"},
                                {1000000, "1.000.000"},
                                {18446744073709551615u, "18.446.744.073.709.551.615"}};
    for (const Tausender& fall : faelle)
        EXPECT_EQ(MitTausenderpunkten(fall.zahl), fall.text);
}

struct Anzeige {
    const char* name;
    std::string zeile;
    // Counted in bytes because the head is compared with a prefix of the line, while the limit and
    // the note count characters. In umlautAmSchnitt 9,999 one-byte letters and one ä make 10,000
    // characters but 10,001 bytes.
    std::size_t kopfBytes; // the bytes shown
    const char* notiz;
};

TEST(Zeilenanzeige, KuerztLangeZeilenMitLaengenangabe) {
    const std::string a(AnzeigeGrenze, 'a');
    const std::string ae = "\xc3\xa4"; // ä, two bytes
    std::string aeGrenze;
    for (std::size_t i = 0; i < AnzeigeGrenze; ++i)
        aeGrenze += ae;
    const Anzeige faelle[] = {
        {"kurz", "f(x)=x", 6, ""},
        {"genauAnDerGrenze", a, AnzeigeGrenze, ""},
        {"einZeichenDarueber", a + "b", AnzeigeGrenze, "… (10.001 Zeichen)"},
        // The limit counts characters, not bytes, and a cut never splits one.
        {"umlauteAnDerGrenze", aeGrenze, 2 * AnzeigeGrenze, ""},
        {"umlauteDarueber", aeGrenze + ae, 2 * AnzeigeGrenze, "… (10.001 Zeichen)"},
        {"umlautAmSchnitt", a.substr(1) + ae + ae, AnzeigeGrenze + 1, "… (10.001 Zeichen)"},
        {"gross", std::string(4218330, 'x'), AnzeigeGrenze, "… (4.218.330 Zeichen)"},
    };
    for (const Anzeige& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const TZeilenanzeige anzeige = Zeilenanzeige(fall.zeile);
        EXPECT_EQ(anzeige.Kopf, std::string_view(fall.zeile).substr(0, fall.kopfBytes));
        EXPECT_EQ(anzeige.Notiz, fall.notiz);
    }
}

} // namespace
