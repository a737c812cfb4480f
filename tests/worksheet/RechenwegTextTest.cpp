/*
 * Checks the step-by-step derivation of a derivative against fixed texts and against the
 * worksheet's own protocol. RechenwegBilden turns a term and a variable into a derivation, which
 * is then written out whole as text or lines, or one step at a time by SchrittDetail. For textbook
 * and random terms the worksheet differentiates first, the block it recorded is derived again, and
 * both must end in the same line. The remaining tests check which recorded block a protocol line
 * belongs to. A worksheet command takes its input from FunktionEdit and VarEdit, so these are set
 * before it runs.
 */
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

// One term and the complete text of its derivation by x. The comparison is exact, so indentation
// and the line break after the last line count as well.
struct TWegtext {
    const char* term;
    const char* text;
};

// The fifteen derivations of a first course, as they must read: every step in the
// words of a maths class, its parts below it, the school form, then the protocol's own
// line unchanged.
const TWegtext Wegtexte[] = {
    {"x^2*sin(x)", "Produktregel: (x^2*sin(x))' = 2*x*sin(x)+x^2*cos(x)\n"
                   "    u = x^2, u' = 2*x\n"
                   "    v = sin(x), v' = cos(x)\n"
                   "    u'*v+u*v' = 2*x*sin(x)+x^2*cos(x)\n"
                   "  Potenzregel: (x^2)' = 2*x\n"
                   "      n = 2\n"
                   "  Ableitung des Sinus: (sin(x))' = cos(x)\n"
                   "Schulform: f '(x) = 2*x*sin(x)+x^2*cos(x)\n"},
    {"(x^2+1)/(x-1)", "Quotientenregel: ((x^2+1)/(x-1))' = (x^2-2*x-1)/(x-1)^2\n"
                      "    u = x^2+1, u' = 2*x\n"
                      "    v = x-1, v' = 1\n"
                      "    (u'*v-u*v')/v^2 = (2*x*(x-1)-(x^2+1)*1)/(x-1)^2\n"
                      "  Summenregel: (x^2+1)' = 2*x\n"
                      "      u = x^2, u' = 2*x\n"
                      "      v = 1, v' = 0\n"
                      "    Potenzregel: (x^2)' = 2*x\n"
                      "        n = 2\n"
                      "    Konstante: (1)' = 0\n"
                      "  Summenregel: (x-1)' = 1\n"
                      "      u = x, u' = 1\n"
                      "      v = -1, v' = 0\n"
                      "    Konstante: (-1)' = 0\n"
                      "Schulform: f '(x) = (x^2-2*x-1)/(x-1)^2\n"
                      "f '(x)=(2*x*(-1+x)-(1+x^2))*(-1+x)^(-2)\n"},
    {"sin(x^2)^3", "Kettenregel: (sin(x^2)^3)' = 6*x*sin(x^2)^2*cos(x^2)\n"
                   "    äußere Funktion: f(u) = u^3, f '(u) = 3*u^2\n"
                   "    innere Funktion: u = sin(x^2), u' = 2*x*cos(x^2)\n"
                   "  Kettenregel: (sin(x^2))' = 2*x*cos(x^2)\n"
                   "      äußere Funktion: f(u) = sin(u), f '(u) = cos(u)\n"
                   "      innere Funktion: u = x^2, u' = 2*x\n"
                   "    Potenzregel: (x^2)' = 2*x\n"
                   "        n = 2\n"
                   "Schulform: f '(x) = 6*x*sin(x^2)^2*cos(x^2)\n"
                   "f '(x)=6*sin(x^2)^2*cos(x^2)*x\n"},
    {"e^(2*x)*cos(x)", "Produktregel: (e^(2*x)*cos(x))' = e^(2*x)*(2*cos(x)-sin(x))\n"
                       "    u = e^(2*x), u' = 2*e^(2*x)\n"
                       "    v = cos(x), v' = -sin(x)\n"
                       "    u'*v+u*v' = 2*e^(2*x)*cos(x)+e^(2*x)*(-sin(x))\n"
                       "  Kettenregel: (e^(2*x))' = 2*e^(2*x)\n"
                       "      äußere Funktion: f(u) = e^u, f '(u) = e^u\n"
                       "      innere Funktion: u = 2*x, u' = 2\n"
                       "    Faktorregel: (2*x)' = 2\n"
                       "        c = 2\n"
                       "        u = x, u' = 1\n"
                       "  Ableitung des Kosinus: (cos(x))' = -sin(x)\n"
                       "Schulform: f '(x) = e^(2*x)*(2*cos(x)-sin(x))\n"
                       "f '(x)=2*e^(2*x)*cos(x)-e^(2*x)*sin(x)\n"},
    {"ln(x^2+1)", "Kettenregel: (ln(x^2+1))' = 2*x/(x^2+1)\n"
                  "    äußere Funktion: f(u) = ln(u), f '(u) = 1/u\n"
                  "    innere Funktion: u = x^2+1, u' = 2*x\n"
                  "  Summenregel: (x^2+1)' = 2*x\n"
                  "      u = x^2, u' = 2*x\n"
                  "      v = 1, v' = 0\n"
                  "    Potenzregel: (x^2)' = 2*x\n"
                  "        n = 2\n"
                  "    Konstante: (1)' = 0\n"
                  "Schulform: f '(x) = 2*x/(x^2+1)\n"
                  "f '(x)=(2*x)/(1+x^2)\n"},
    {"x^(1/2)", "Potenzregel: (x^(1/2))' = 1/(2*x^(1/2))\n"
                "    n = 1/2\n"
                "    n*x^(n-1) = 1/2*x^(-1/2)\n"
                "Schulform: f '(x) = 1/(2*x^(1/2))\n"
                "f '(x)=x^(-1+1/2)/(2)\n"},
    {"1/x^2", "Umformung: 1/x^2 = x^(-2)\n"
              "  Potenzregel: (x^(-2))' = -2/x^3\n"
              "      n = -2\n"
              "      n*x^(n-1) = -2*x^(-3)\n"
              "Schulform: f '(x) = -2/x^3\n"
              "f '(x)=-x^(-2)*2/x\n"},
    {"(2*x+1)^5", "Kettenregel: ((2*x+1)^5)' = 10*(2*x+1)^4\n"
                  "    äußere Funktion: f(u) = u^5, f '(u) = 5*u^4\n"
                  "    innere Funktion: u = 2*x+1, u' = 2\n"
                  "  Summenregel: (2*x+1)' = 2\n"
                  "      u = 2*x, u' = 2\n"
                  "      v = 1, v' = 0\n"
                  "    Faktorregel: (2*x)' = 2\n"
                  "        c = 2\n"
                  "        u = x, u' = 1\n"
                  "    Konstante: (1)' = 0\n"
                  "Schulform: f '(x) = 10*(2*x+1)^4\n"
                  "f '(x)=10*(1+2*x)^4\n"},
    {"x*e^x", "Produktregel: (x*e^x)' = e^x+x*e^x\n"
              "    u = x, u' = 1\n"
              "    v = e^x, v' = e^x\n"
              "    u'*v+u*v' = 1*e^x+x*e^x\n"
              "  Ableitung der e-Funktion: (e^x)' = e^x\n"
              "Schulform: f '(x) = e^x+x*e^x\n"},
    {"tan(x)/x", "Quotientenregel: (tan(x)/x)' = (x/cos(x)^2-tan(x))/x^2\n"
                 "    u = tan(x), u' = 1/cos(x)^2\n"
                 "    v = x, v' = 1\n"
                 "    (u'*v-u*v')/v^2 = (1/cos(x)^2*x-tan(x)*1)/x^2\n"
                 "  Ableitung des Tangens: (tan(x))' = 1/cos(x)^2\n"
                 "Schulform: f '(x) = (x/cos(x)^2-tan(x))/x^2\n"
                 "f '(x)=(cos(x)^(-2)*x-tan(x))*x^(-2)\n"},
    {"a*x^3", "Faktorregel: (a*x^3)' = 3*a*x^2\n"
              "    c = a\n"
              "    u = x^3, u' = 3*x^2\n"
              "  Potenzregel: (x^3)' = 3*x^2\n"
              "      n = 3\n"
              "Schulform: f '(x) = 3*a*x^2\n"},
    {"(x^2+1)^(1/2)", "Kettenregel: ((x^2+1)^(1/2))' = x/(x^2+1)^(1/2)\n"
                      "    äußere Funktion: f(u) = u^(1/2), f '(u) = 1/(2*u^(1/2))\n"
                      "    innere Funktion: u = x^2+1, u' = 2*x\n"
                      "  Summenregel: (x^2+1)' = 2*x\n"
                      "      u = x^2, u' = 2*x\n"
                      "      v = 1, v' = 0\n"
                      "    Potenzregel: (x^2)' = 2*x\n"
                      "        n = 2\n"
                      "    Konstante: (1)' = 0\n"
                      "Schulform: f '(x) = x/(x^2+1)^(1/2)\n"
                      "f '(x)=(1+x^2)^(-1+1/2)*x\n"},
    {"3^x", "Ableitung der Exponentialfunktion: (3^x)' = 3^x*ln(3)\n"
            "    a = 3\n"
            "Schulform: f '(x) = 3^x*ln(3)\n"},
    {"x^x", "Umformung: x^x = e^(x*ln(x))\n"
            "  Kettenregel: (e^(x*ln(x)))' = e^(x*ln(x))*(ln(x)+1)\n"
            "      äußere Funktion: f(u) = e^u, f '(u) = e^u\n"
            "      innere Funktion: u = x*ln(x), u' = ln(x)+1\n"
            "    Produktregel: (x*ln(x))' = ln(x)+1\n"
            "        u = x, u' = 1\n"
            "        v = ln(x), v' = 1/x\n"
            "        u'*v+u*v' = 1*ln(x)+x*1/x\n"
            "      Ableitung des Logarithmus: (ln(x))' = 1/x\n"
            "Schulform: f '(x) = x^x*(ln(x)+1)\n"
            "f '(x)=x^x*(1+ln(x))\n"},
    {"ln(ln(x))", "Kettenregel: (ln(ln(x)))' = 1/(x*ln(x))\n"
                  "    äußere Funktion: f(u) = ln(u), f '(u) = 1/u\n"
                  "    innere Funktion: u = ln(x), u' = 1/x\n"
                  "  Ableitung des Logarithmus: (ln(x))' = 1/x\n"
                  "Schulform: f '(x) = 1/(x*ln(x))\n"
                  "f '(x)=(1/x)/ln(x)\n"},
};

// In the expected texts a step's parts stand four spaces deeper than its title and its sub-steps
// two spaces deeper. The protocol's line follows the school form just where the two read
// differently: x*e^x ends with "Schulform", while sin(x^2)^3 gets one more line because the
// protocol puts the factor x last.
TEST(RechenwegText, FuenfzehnSchulbeispiele) {
    for (const TWegtext& fall : Wegtexte) {
        std::optional<TRechenweg> weg = RechenwegBilden(fall.term, "x");
        // The derivation is dereferenced next, so a missing one must end the test here.
        ASSERT_TRUE(weg) << fall.term;
        EXPECT_EQ(RechenwegText(*weg), fall.text) << fall.term;
    }
}

TEST(RechenwegText, EingerueckteZeilenMitProtokollzeileAmEnde) {
    // The variable as typed, as the protocol shows it.
    std::optional<TRechenweg> weg = RechenwegBilden("t^2", "t");
    ASSERT_TRUE(weg);
    // The same content as the text, but as separate lines without line breaks. No protocol line
    // follows, since it would repeat the school form 2*t.
    EXPECT_EQ(RechenwegZeilen(*weg),
              (Zeilen{"Potenzregel: (t^2)' = 2*t", "    n = 2", "Schulform: f '(t) = 2*t"}));
}

TEST(RechenwegText, DetailMitTeilenUndIhrenAbleitungen) {
    std::optional<TRechenweg> weg = RechenwegBilden("x^2*sin(x)", "x");
    ASSERT_TRUE(weg);
    // Shows the first step alone: title, general rule, parts with their roles, their derivatives,
    // the rule with the parts put in, and the result, with empty lines between the groups. The
    // sub-steps for x^2 and sin(x) are not included.
    EXPECT_EQ(SchrittDetail(weg->Anfang),
              (Zeilen{"Produktregel", "(u*v)' = u'*v+u*v'", "", "u = x^2   (Faktor)",
                      "v = sin(x)   (Faktor)", "u' = 2*x", "v' = cos(x)", "",
                      "Eingesetzt: u'*v+u*v' = 2*x*sin(x)+x^2*cos(x)",
                      "Produktregel: (x^2*sin(x))' = 2*x*sin(x)+x^2*cos(x)"}));
    // The chain rule: outer and inner function, each with its derivative.
    weg = RechenwegBilden("e^(2*x)", "x");
    ASSERT_TRUE(weg);
    // The chain rule has no "Eingesetzt" line, unlike the product rule above, so the result
    // follows the derivatives directly.
    EXPECT_EQ(SchrittDetail(weg->Anfang),
              (Zeilen{"Kettenregel", "(f(u))' = f '(u)*u'", "", "f(u) = e^u   (äußere Funktion)",
                      "u = 2*x   (innere Funktion)", "f '(u) = e^u", "u' = 2", "",
                      "Kettenregel: (e^(2*x))' = 2*e^(2*x)"}));
    // A part the rule does not derive has no derivative line; a leaf step has no parts.
    weg = RechenwegBilden("2^x", "x");
    ASSERT_TRUE(weg);
    EXPECT_EQ(
        SchrittDetail(weg->Anfang),
        (Zeilen{"Ableitung der Exponentialfunktion", "(a^x)' = a^x*ln(a)", "", "a = 2   (Basis)",
                "", "Ableitung der Exponentialfunktion: (2^x)' = 2^x*ln(2)"}));
    weg = RechenwegBilden("x", "x");
    ASSERT_TRUE(weg);
    // With no parts to list, their group and its empty line both vanish, leaving one empty line. A
    // lone x does get a step here, whereas as a factor in x*e^x it is given none.
    EXPECT_EQ(SchrittDetail(weg->Anfang),
              (Zeilen{"Variable", "(x)' = 1", "", "Variable: (x)' = 1"}));
}

// Runs "Differenzieren" on the text as the window and tirak-cli do, then derives the
// last block's term step by step: the derivation ends in the protocol's last line.
// Terms the command cannot finish are skipped.
void EndetMitProtokollzeile(const std::string& text, const std::string& variable) {
    // Many terms pass through this helper, so the trace records which term and variable failed.
    SCOPED_TRACE(text + " nach " + variable);
    TArbeitsblatt blatt;
    // The input is put in lower case first, and the block's term is later compared with this
    // converted text, not with the argument.
    blatt.FunktionEdit = Kleinschreibung(text);
    blatt.VarEdit = variable;
    try {
        blatt.Differenzieren();
    } catch (const Gleitkommaueberlauf&) {
        // An overflow in the command itself ends the check without a failure, as there is no
        // finished result to compare.
        return;
    }
    const std::optional<TDifferenzierBlock> block = blatt.LetzterDifferenzierBlock();
    // Having no block is accepted only if the command reported an error: the protocol's last line
    // must then be the error line, so a term cannot drop out unnoticed.
    if (!block) {
        EXPECT_EQ(blatt.ProtokollBox.LetzteZeile(), FehlerZeile);
        return;
    }
    EXPECT_EQ(block->Term, blatt.FunktionEdit);
    EXPECT_EQ(block->Variable, variable);
    std::optional<TRechenweg> weg;
    try {
        // Derives from what the block recorded and not from the function's arguments, so the block
        // must hold all that is needed to repeat the work.
        weg = RechenwegBilden(block->Term, block->Variable);
    } catch (const Gleitkommaueberlauf&) {
        // The command got through this same term, so an overflow here means the two calculations
        // differ. FAIL returns from the function, which is why this helper has to return void.
        FAIL() << "overflow where the command had none";
    }
    ASSERT_TRUE(weg);
    // The protocol's line ends the derivation, or the school form that reads the same.
    EXPECT_EQ(ErgebnisZeile(*weg), blatt.ProtokollBox.LetzteZeile());
    // ErgebnisZeigen decides whether the protocol's line is written out. For sin(x^2)^3 it is the
    // last line; for x^2*sin(x) it reads like the school form, which then stands last. The check
    // above compares the result line in either case.
    EXPECT_EQ(RechenwegZeilen(*weg).back(),
              ErgebnisZeigen(*weg) ? ErgebnisZeile(*weg) : SchulformZeile(*weg));
}

TEST(RechenwegText, LetzteZeileWieImProtokollLehrbuch) {
    const std::vector<std::string> terme = baum::Lehrbuch();
    // An empty or shortened list of terms would let the loop pass while testing little, so the
    // size is checked first.
    ASSERT_GT(terme.size(), 300u) << TIRAK_KORPUS;
    for (const std::string& term : terme)
        EndetMitProtokollzeile(term, "x");
}

TEST(RechenwegText, LetzteZeileWieImProtokollZufallsterme) {
    // The fixed seed makes the generator deliver the same numbers in each run, so a failing term
    // can be produced again.
    std::mt19937 zufall(2412);
    // i % 4 is zero for i = 0, 4, 8 and so on, so 375 of the 1500 terms are derived by a and the
    // other 1125 by x. This also covers terms in which x is a constant.
    for (int i = 0; i < 1500; ++i)
        EndetMitProtokollzeile(baum::Zufallsterm(zufall, 4), i % 4 ? "x" : "a");
}

// The protocol as a window's session leaves it: a simplification, two derivatives, a
// faulty term.
class Bloecke : public testing::Test {
  protected:
    // The commands run in this order because the tests rely on it: a simplification between the
    // two derivatives, and a failed term after the last one.
    void SetUp() override {
        Befehl(&TArbeitsblatt::Differenzieren, "sin(x)", "x");
        Befehl(&TArbeitsblatt::Vereinfachen, "x+x", "x");
        Befehl(&TArbeitsblatt::Differenzieren, "x^t", "t");
        Befehl(&TArbeitsblatt::Differenzieren, "x+", "x");
        // Fixes the protocol at eleven lines, indices 0 to 10, on which the table in
        // BlockJederZeile depends. The error line follows the second derivative without an empty
        // line before it. If this check fails, the test body is not run.
        ASSERT_EQ(blatt.ProtokollBox.Zeilen(),
                  (Zeilen{"f(x)=sin(x)", "f '(x)=cos(x)*1", "f '(x)=cos(x)", "", "f(x)=x+x",
                          "    =2*x", "", "f(t)=x^t", "f '(t)=x^t*(0/x*t+ln(x)*1)",
                          "f '(t)=x^t*ln(x)", "Fehler im Term !"}));
    }
    // Takes a pointer to a member function so that one helper can run either command. Both fields
    // are filled before the call, so nothing is left over from the previous command.
    void Befehl(void (TArbeitsblatt::*befehl)(), const char* term, const char* variable) {
        blatt.FunktionEdit = term;
        blatt.VarEdit = variable;
        (blatt.*befehl)();
    }
    // The test framework builds a new fixture for each test, so each starts with a fresh worksheet
    // that SetUp fills again.
    TArbeitsblatt blatt;
};

// The failed "x+" came later but left no block, so x^t is still the last one. It was derived by t,
// which shows that the variable is recorded with the term. A worksheet without any command has no
// block at all.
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
        // Stops at the first line where the presence of a block is wrong; the term is compared
        // only where a block exists.
        ASSERT_EQ(block.has_value(), erwartet[i] != nullptr);
        if (block) {
            EXPECT_EQ(block->Term, erwartet[i]);
        }
    }
    // Index 11 is one past the last line and must give no block.
    EXPECT_FALSE(blatt.DifferenzierBlock(11));
}

// The block's term is the text as typed, not the input line's term, which can read
// back in another order: a*x is written x*a.
TEST(RechenwegText, BlockMitDemGetipptenText) {
    TArbeitsblatt blatt;
    blatt.FunktionEdit = "sin(a*x)";
    blatt.Differenzieren();
    // Confirms that the protocol really shows the reordered term x*a; without that difference the
    // next check would prove nothing.
    ASSERT_EQ(blatt.ProtokollBox.Zeilen().front(), "f(x)=sin(x*a)");
    EXPECT_EQ(blatt.DifferenzierBlock(0)->Term, "sin(a*x)");
}

// A protocol that keeps only its last line keeps only the last block.
TEST(RechenwegText, NurLetzteZeileBehalten) {
    // The argument false selects the protocol that keeps only its last line; the other tests here
    // use the default.
    TArbeitsblatt blatt(false);
    blatt.FunktionEdit = "sin(x)";
    blatt.Differenzieren();
    blatt.FunktionEdit = "cos(x)";
    blatt.Differenzieren();
    EXPECT_EQ(blatt.LetzterDifferenzierBlock()->Term, "cos(x)");
    // The last line is addressed through Anzahl() because its index is not 0: the check below
    // finds no block at 0, while this one must find cos(x).
    EXPECT_EQ(blatt.DifferenzierBlock(blatt.ProtokollBox.Anzahl() - 1)->Term, "cos(x)");
    // The block of sin(x) was dropped when the second command ran, so the first index must not
    // lead back to it.
    EXPECT_FALSE(blatt.DifferenzierBlock(0));
}

} // namespace
