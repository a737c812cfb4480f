#include "RechenwegText.h"

#include "Arbeitsblatt.h"
#include "Baum.h"
#include "Lehrbuch.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Zeilen = std::vector<std::string>;

TEST(RechenwegText, EingerueckteZeilenMitProtokollzeileAmEnde) {
    std::optional<TRechenweg> weg = RechenwegBilden("sin(x^2)^3", "x");
    ASSERT_TRUE(weg);
    EXPECT_EQ(RechenwegText(*weg), "Potenzregel: (sin(x^2)^3)' = 6*sin(x^2)^2*cos(x^2)*x\n"
                                   "  Kettenregel: (sin(x^2))' = 2*cos(x^2)*x\n"
                                   "    Potenzregel: (x^2)' = 2*x\n"
                                   "f '(x)=6*sin(x^2)^2*cos(x^2)*x\n");
    // The variable as typed, as the protocol shows it.
    weg = RechenwegBilden("t^2", "t");
    ASSERT_TRUE(weg);
    EXPECT_EQ(RechenwegZeilen(*weg), (Zeilen{"Potenzregel: (t^2)' = 2*t", "f '(t)=2*t"}));
}

TEST(RechenwegText, DetailMitTeilenUndIhrenAbleitungen) {
    std::optional<TRechenweg> weg = RechenwegBilden("x^2*sin(x)", "x");
    ASSERT_TRUE(weg);
    EXPECT_EQ(SchrittDetail(weg->Anfang),
              (Zeilen{"Produktregel", "(u*v)' = u'*v+u*v'", "", "u = x^2   (Faktor)",
                      "v = sin(x)   (Faktor)", "u' = 2*x", "v' = cos(x)", "",
                      "Produktregel: (x^2*sin(x))' = 2*x*sin(x)+x^2*cos(x)"}));
    // A part the rule does not derive has no derivative line; a leaf step has no parts.
    weg = RechenwegBilden("2^x", "x");
    ASSERT_TRUE(weg);
    EXPECT_EQ(SchrittDetail(weg->Anfang),
              (Zeilen{"Exponentialregel", "(a^v)' = a^v*ln(a)*v'", "", "a = 2   (Basis)",
                      "v = x   (Exponent)", "v' = 1", "", "Exponentialregel: (2^x)' = 2^x*ln(2)"}));
    weg = RechenwegBilden("x", "x");
    ASSERT_TRUE(weg);
    EXPECT_EQ(SchrittDetail(weg->Anfang),
              (Zeilen{"Variable", "(x)' = 1", "", "Variable: (x)' = 1"}));
}

// Runs "Differenzieren" on the text as the window and tirak-cli do, then derives the
// last block's term step by step: the derivation ends in the protocol's last line.
// Terms the command cannot finish are skipped.
void EndetMitProtokollzeile(const std::string& text, const std::string& variable) {
    SCOPED_TRACE(text + " nach " + variable);
    TArbeitsblatt blatt;
    blatt.FunktionEdit = Kleinschreibung(text);
    blatt.VarEdit = variable;
    try {
        blatt.Differenzieren();
    } catch (const Gleitkommaueberlauf&) {
        return;
    }
    const std::optional<TDifferenzierBlock> block = blatt.LetzterDifferenzierBlock();
    if (!block) {
        EXPECT_EQ(blatt.ProtokollBox.LetzteZeile(), FehlerZeile);
        return;
    }
    EXPECT_EQ(block->Term, blatt.FunktionEdit);
    EXPECT_EQ(block->Variable, variable);
    std::optional<TRechenweg> weg;
    try {
        weg = RechenwegBilden(block->Term, block->Variable);
    } catch (const Gleitkommaueberlauf&) {
        FAIL() << "overflow where the command had none";
    }
    ASSERT_TRUE(weg);
    EXPECT_EQ(RechenwegZeilen(*weg).back(), blatt.ProtokollBox.LetzteZeile());
}

TEST(RechenwegText, LetzteZeileWieImProtokollLehrbuch) {
    const std::vector<std::string> terme = baum::Lehrbuch();
    ASSERT_GT(terme.size(), 300u) << TIRAK_KORPUS;
    for (const std::string& term : terme)
        EndetMitProtokollzeile(term, "x");
}

TEST(RechenwegText, LetzteZeileWieImProtokollZufallsterme) {
    std::mt19937 zufall(2412);
    for (int i = 0; i < 1500; ++i)
        EndetMitProtokollzeile(baum::Zufallsterm(zufall, 4), i % 4 ? "x" : "a");
}

// The protocol as a window's session leaves it: a simplification, two derivatives, a
// faulty term.
class Bloecke : public testing::Test {
  protected:
    void SetUp() override {
        Befehl(&TArbeitsblatt::Differenzieren, "sin(x)", "x");
        Befehl(&TArbeitsblatt::Vereinfachen, "x+x", "x");
        Befehl(&TArbeitsblatt::Differenzieren, "x^t", "t");
        Befehl(&TArbeitsblatt::Differenzieren, "x+", "x");
        ASSERT_EQ(blatt.ProtokollBox.Zeilen(),
                  (Zeilen{"f(x)=sin(x)", "f '(x)=cos(x)*1", "f '(x)=cos(x)", "", "f(x)=x+x",
                          "    =2*x", "", "f(t)=x^t", "f '(t)=x^t*(0/x*t+ln(x)*1)",
                          "f '(t)=x^t*ln(x)", "Fehler im Term !"}));
    }
    void Befehl(void (TArbeitsblatt::*befehl)(), const char* term, const char* variable) {
        blatt.FunktionEdit = term;
        blatt.VarEdit = variable;
        (blatt.*befehl)();
    }
    TArbeitsblatt blatt;
};

TEST_F(Bloecke, LetzterDifferenzierBlock) {
    const std::optional<TDifferenzierBlock> block = blatt.LetzterDifferenzierBlock();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Term, "x^t");
    EXPECT_EQ(block->Variable, "t");
    EXPECT_FALSE(TArbeitsblatt().LetzterDifferenzierBlock());
}

TEST_F(Bloecke, BlockJederZeile) {
    const char* const erwartet[] = {"sin(x)", "sin(x)", "sin(x)", nullptr, nullptr, nullptr,
                                    "x^t",    "x^t",    "x^t",    "x^t",   nullptr};
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
        SCOPED_TRACE(i);
        const std::optional<TDifferenzierBlock> block = blatt.DifferenzierBlock(i);
        ASSERT_EQ(block.has_value(), erwartet[i] != nullptr);
        if (block) {
            EXPECT_EQ(block->Term, erwartet[i]);
        }
    }
    EXPECT_FALSE(blatt.DifferenzierBlock(11));
}

// The block's term is the text as typed, not the input line's term, which can read
// back in another order: a*x is written x*a.
TEST(RechenwegText, BlockMitDemGetipptenText) {
    TArbeitsblatt blatt;
    blatt.FunktionEdit = "sin(a*x)";
    blatt.Differenzieren();
    ASSERT_EQ(blatt.ProtokollBox.Zeilen().front(), "f(x)=sin(x*a)");
    EXPECT_EQ(blatt.DifferenzierBlock(0)->Term, "sin(a*x)");
}

// A protocol that keeps only its last line keeps only the last block.
TEST(RechenwegText, NurLetzteZeileBehalten) {
    TArbeitsblatt blatt(false);
    blatt.FunktionEdit = "sin(x)";
    blatt.Differenzieren();
    blatt.FunktionEdit = "cos(x)";
    blatt.Differenzieren();
    EXPECT_EQ(blatt.LetzterDifferenzierBlock()->Term, "cos(x)");
    EXPECT_EQ(blatt.DifferenzierBlock(blatt.ProtokollBox.Anzahl() - 1)->Term, "cos(x)");
    EXPECT_FALSE(blatt.DifferenzierBlock(0));
}

} // namespace
