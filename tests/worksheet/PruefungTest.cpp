// The check of the user's own derivative: verdicts, the point shown, and the rules
// behind them.
#include "Pruefung.h"
#include "Arbeitsblatt.h"
#include "Ausgabe.h"
#include "Baum.h"
#include "Befehl.h"
#include "Einlesen.h"
#include "Hinweise.h"
#include "Lehrbuch.h"
#include "PruefungIntern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

struct Pruefungsfall {
    const char* term;
    const char* ableitung;
    const char* variable;
    TUrteilArt art;
    const char* text;
};

// With a = 2 given.
const Pruefungsfall Pruefungsfaelle[] = {
    {"x^2", "2*x", "x", TUrteilArt::Richtig, "Richtig."},
    // The user's text is simplified before it is compared, and forced to lower case.
    {"x^2", "x+x", "x", TUrteilArt::Richtig, "Richtig."},
    {"X^2", "2*X", "x", TUrteilArt::Richtig, "Richtig."},
    {"sin(x)^2", "2*sin(x)*cos(x)", "x", TUrteilArt::Richtig, "Richtig."},
    {"a*x^2", "2*a*x", "x", TUrteilArt::Richtig, "Richtig."},
    {"b*x", "b", "x", TUrteilArt::Richtig, "Richtig."}, // b is not given: it starts at 1
    {"(x+1)^2", "2*x+2", "x", TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."},
    {"tan(x)", "1+tan(x)^2", "x", TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."},
    // Judged against the derivative of the term as typed: the simplifier rounds 5e-1 to
    // 1, so its text is no guide here.
    {"x^(5e-1)", "(5e-1)*x^(-5e-1)", "x", TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."},
    {"x^(5e-1)", "x^(-1)", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0.5 ergibt Ihre Ableitung 2, richtig ist 0.707107."},
    {"x^3", "3*x", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0.5 ergibt Ihre Ableitung 1.5, richtig ist 0.75."},
    {"t^2", "t", "t", TUrteilArt::Falsch,
     "Falsch: bei t = 0.5 ergibt Ihre Ableitung 0.5, richtig ist 1."},
    // Wrong by a relative 1e-8 or 1e-11: beyond the tolerance, and shown with the digits
    // it takes.
    {"x^2", "2*x*(1+1/10^8)", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0.5 ergibt Ihre Ableitung 1.00000001, richtig ist 1."},
    {"x^2", "2*x*(1+1/10^11)", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0.5 ergibt Ihre Ableitung 1.00000000001, richtig ist 1."},
    // Within it (a part in 10^12, more than the engine's numbers of 18 digits lose):
    // equivalent.
    {"x^2", "2*x*(1+1/10^14)", "x", TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."},
    // Right for the given a only: the varied parameters find it, and are shown.
    {"a*x^2", "4*x", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0.5 und a = 4 ergibt Ihre Ableitung 2, richtig ist 4."},
    // Defined for x > 0 and for x < 0: never both.
    {"ln(x)", "1/ln(-x)", "x", TUrteilArt::NichtEntscheidbar,
     "Nicht entscheidbar: zu wenige Stellen, an denen beide definiert sind."},
    {"x^2", "x*-1", "x", TUrteilArt::Fehlerhaft, "Fehler im Term !"},
    {"x+", "1", "x", TUrteilArt::Fehlerhaft, "Fehler im Term !"},
};

TEST(AbleitungPruefen, Urteile) {
    for (const Pruefungsfall& fall : Pruefungsfaelle) {
        TUrteil urteil = AbleitungPruefen(fall.term, fall.ableitung, fall.variable, {{"a", 2}});
        EXPECT_EQ(urteil.Art, fall.art) << fall.term << " ; " << fall.ableitung;
        EXPECT_EQ(urteil.Text, fall.text) << fall.term << " ; " << fall.ableitung;
    }
}

// By the kind of fault the check must not make. Without given parameters.
const Pruefungsfall Urteilsklassen[] = {
    // No Richtig for derivatives that are small everywhere: no absolute floor.
    {"x/1000000000", "0", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0 ergibt Ihre Ableitung 0, richtig ist 1e-09."},
    {"(x+1000)^(-3)", "3*(x+1000)^(-4)", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0 ergibt Ihre Ableitung 3e-12, richtig ist -3e-12."},
    {"(x+1000)^(-3)", "0", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0 ergibt Ihre Ableitung 0, richtig ist -3e-12."},
    {"e^(-x^2-25)", "0", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0.5 ergibt Ihre Ableitung 0, richtig ist -1.08159e-11."},
    {"(x^x+x+100)^(-3)", "-3*(x^x+x+100)^(-4)*(x^x*(ln(x)+1)+1)*10001/10000", "x",
     TUrteilArt::Falsch,
     "Falsch: bei x = 0.5 ergibt Ihre Ableitung -3.48019e-08, richtig ist -3.47984e-08."},
    // Exactly right in another form, where rounding leaves a value of 0 or a small one.
    {"sin(x)^2+cos(x)^2", "0", "x", TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."},
    {"ln(x^2)-2*ln(x)", "0", "x", TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."},
    {"tan(x)", "1+tan(x)^2", "x", TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."},
    {"(x^x+x+100)^(-3)", "-3*(x^x+x+100)^(-4)*(x^x*(ln(x)+1)+1)", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    // No Falsch where long double cannot tell the values apart.
    {"cos(x)/(1+sin(x))", "-sin(x)/(1+sin(x))-cos(x)^2/(1+sin(x)^2+2*sin(x))", "x",
     TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."},
    {"sin((x^x)^3)", "3*x^(3*x)*(1+ln(x))*cos(x^(3*x))", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"x^2*1/x^2*1000000000000", "0", "x", TUrteilArt::Richtig, "Richtig."},
    {"sin(1-(2+x+e^x))", "-cos(1-(2+x+e^x))*(1+e^x)", "x", TUrteilArt::Richtig, "Richtig."},
    // The engine's own answer, whatever order reading and simplifying give its operands.
    {"sin(x^2)", "2*cos(x^2)*x", "x", TUrteilArt::Richtig, "Richtig."},
    {"sin(x^2)", "2*x*cos(x^2)", "x", TUrteilArt::Richtig, "Richtig."},
    {"sin(x^2)", "cos(x^2)*(x+x)", "x", TUrteilArt::Richtig, "Richtig."},
    {"sin(x^2)", "2*x*cos(x^2)*(sin(x)^2+cos(x)^2)", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    // And as its text reads: 1/(x), a product of one operand in the denominator, and
    // 400*e^(--x), a negation of a negation.
    {"ln(3*x)", "1/x", "x", TUrteilArt::Richtig, "Richtig."},
    {"4E2/e^(-x)", "400*e^x", "x", TUrteilArt::Richtig, "Richtig."},
    // Terms defined on short stretches only.
    {"(x-x^2)^(1/2)", "(1-2*x)/(2*(x-x^2)^(1/2))", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"ln(x-x^2)", "(1-2*x)/(x-x^2)", "x", TUrteilArt::Richtig, "Richtig."},
    {"ln(x-x^2)", "0", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0.065 ergibt Ihre Ableitung 0, richtig ist 14.3151."},
    {"ln(1/1000000-x^2)", "-2*x/(1/1000000-x^2)", "x", TUrteilArt::Richtig, "Richtig."},
    {"ln(1/1000000-x^2)", "0", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 4.4e-06 ergibt Ihre Ableitung 0, richtig ist -8.80017."},
    // Far from 0, where the points drawn must keep the digits that set them apart: at
    // x = 40 itself the derivative is 0.
    {"ln(1/1000000-(x-40)^2)", "-2*(x-40)/(1/1000000-(x-40)^2)", "x", TUrteilArt::Richtig,
     "Richtig."},
    {"ln(1/1000000-(x-40)^2)", "0", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 39.9993 ergibt Ihre Ableitung 0, richtig ist 2745.1."},
    // Defined nowhere with b = 1, everywhere with b varied.
    {"x/ln(b)", "1/ln(b)", "x", TUrteilArt::Gleichwertig, "Richtig (gleichwertig)."},
    {"x/ln(b)", "0", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0 und b = 1.2 ergibt Ihre Ableitung 0, richtig ist 5.48481."},
    // A symbol that is given no value starts at 1, and the point says so: the values
    // shown hold for that value only.
    {"x^2", "2*x+b", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0 und b = 1 ergibt Ihre Ableitung 1, richtig ist 0."},
    {"b*x^2", "b*x", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0.5 und b = 1 ergibt Ihre Ableitung 0.5, richtig ist 1."},
    {"ln(-(x^2)-1)", "0", "x", TUrteilArt::NichtEntscheidbar,
     "Nicht entscheidbar: zu wenige Stellen, an denen beide definiert sind."},
    {"(-(x^2))^(1/2)", "0", "x", TUrteilArt::NichtEntscheidbar,
     "Nicht entscheidbar: zu wenige Stellen, an denen beide definiert sind."},
};

TEST(AbleitungPruefen, Urteilsklassen) {
    for (const Pruefungsfall& fall : Urteilsklassen) {
        TUrteil urteil = AbleitungPruefen(fall.term, fall.ableitung, fall.variable, {});
        EXPECT_EQ(urteil.Art, fall.art) << fall.term << " ; " << fall.ableitung;
        EXPECT_EQ(urteil.Text, fall.text) << fall.term << " ; " << fall.ableitung;
    }
}

// Where the term's derivative cancels to exactly 0 in long double and in 128 bits
// alike, at a point far out (x = -46, 45, 40), while the right answer has its true
// value there: judged by balls, these are no "Falsch: ..., richtig ist 0." any more.
// And wrong answers where the true values lie below long double's range, shown with
// their digits instead of as 0.
const Pruefungsfall Ausloeschungen[] = {
    {"10^(e^x-tan(e^x))", "-10^(e^x-tan(e^x))*ln(10)*e^x*tan(e^x)^2", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"10^(e^x-tan(e^x))", "-ln(10)*e^x*tan(e^x)^2*10^(e^x-tan(e^x))", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"(e^x-e^(-x))/(e^x+e^(-x))", "4/(e^x+e^(-x))^2", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"(e^x-e^(-x))/(e^x+e^(-x))", "4*e^(2*x)/(e^(2*x)+1)^2", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"(e^x-e^(-x))/(e^x+e^(-x))", "4/(e^(2*x)+2+e^(-2*x))", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"(e^x-e^(-x))/(e^x+e^(-x))", "(2/(e^x+e^(-x)))^2", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"(e^x-e^(-x))/(e^x+e^(-x))", "4*(e^x+e^(-x))^(-2)", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"(e^(-x)-e^(x))/(e^(-x)+e^(x))", "-4/(e^x+e^(-x))^2", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"(e^x-e^(-x))/(e^x+e^(-x))+a", "4/(e^x+e^(-x))^2", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    // Wrong for every a but 1, which the varied parameters find near 0, not at x = 45.
    {"(e^x-e^(-x))/(e^x+e^(-x))", "4/(e^x+e^(-x))^2+a-1", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 0 und a = 1.2 ergibt Ihre Ableitung 1.2, richtig ist 1."},
    {"((4/x)^x-x)/x", "(4/x)^x*(ln(4/x)-1)/x-(4/x)^x/x^2", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"((4/x)^x-x)/x", "(4/x)^x*(x*ln(4/x)-x-1)/x^2", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"((4/x)^x-x)/x", "(4/x)^x*(x*(ln(4)-ln(x))-x-1)/x^2", "x", TUrteilArt::Gleichwertig,
     "Richtig (gleichwertig)."},
    {"e^(-e^x)", "-e^x*e^(-e^x)*(1+e^(x-45))", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 19 ergibt Ihre Ableitung -6.69711073682e-77513871, richtig ist "
     "-6.69711073679e-77513871."},
    {"e^(-e^x)", "-e^x*e^(-e^x)*(1+e^(x-40))", "x", TUrteilArt::Falsch,
     "Falsch: bei x = 14 ergibt Ihre Ableitung -4.73801873729e-522279, richtig ist "
     "-4.73801873727e-522279."},
};

TEST(AbleitungPruefen, Ausloeschungen) {
    for (const Pruefungsfall& fall : Ausloeschungen) {
        TUrteil urteil = AbleitungPruefen(fall.term, fall.ableitung, fall.variable, {});
        EXPECT_EQ(urteil.Art, fall.art) << fall.term << " ; " << fall.ableitung;
        EXPECT_EQ(urteil.Text, fall.text) << fall.term << " ; " << fall.ableitung;
    }
}

// Every derivative line that "Differenzieren" prints for a textbook term, the raw one
// and the simplified one, is "Richtig." when typed back.
TEST(AbleitungPruefen, EigeneAbleitungenLehrbuch) {
    const std::vector<std::string> terme = baum::Lehrbuch();
    ASSERT_GT(terme.size(), 300u) << TIRAK_KORPUS;
    TArbeitsblatt blatt;
    for (const std::string& term : terme) {
        blatt.FunktionEdit = term;
        const std::size_t vorher = blatt.ProtokollBox.Anzahl();
        blatt.Differenzieren();
        for (std::size_t i = vorher; i < blatt.ProtokollBox.Anzahl(); ++i) {
            const std::string zeile = *blatt.ProtokollBox.Zeile(i);
            if (zeile.rfind("f '(x)=", 0) != 0) continue;
            const std::string ableitung = zeile.substr(7);
            TUrteil urteil = AbleitungPruefen(term, ableitung, "x", {});
            EXPECT_EQ(urteil.Text, "Richtig.") << term << " ; " << ableitung;
        }
    }
}

TEST(AbleitungPruefen, FalschNenntStelleUndWerte) {
    TUrteil urteil = AbleitungPruefen("x^3", "3*x", "x", {});
    EXPECT_EQ(urteil.Stelle, 0.5);
    EXPECT_EQ(urteil.IhrWert, 1.5);
    EXPECT_EQ(urteil.RichtigerWert, 0.75);
}

// x^2 has the derivative 2*x at negative x too, where the raw derivative's ln(x)*0 is
// undefined; and the verdict is the same on every call.
TEST(AbleitungPruefen, NegativeStellenUndGleichBleibend) {
    TUrteil links = AbleitungPruefen("x^2", "2*x", "x", {}, -10, -5);
    EXPECT_EQ(links.Art, TUrteilArt::Richtig);
    TUrteil einmal = AbleitungPruefen("sin(a*x)", "cos(a*x)", "x", {{"a", 1}});
    TUrteil nochmal = AbleitungPruefen("sin(a*x)", "cos(a*x)", "x", {{"a", 1}});
    EXPECT_EQ(einmal.Art, TUrteilArt::Falsch);
    EXPECT_EQ(einmal.Text, nochmal.Text);
}

// Each program finds its parameters by their place in the check's list of symbols,
// whatever order the term and the answer name them in.
TEST(AbleitungPruefen, ParameterInAndererReihenfolge) {
    EXPECT_EQ(AbleitungPruefen("a*x+b*x^2", "2*x*b+a", "x", {}).Art, TUrteilArt::Richtig);
    EXPECT_EQ(AbleitungPruefen("a*x+b*x^2", "c+2*b*x+a-c", "x", {}).Art, TUrteilArt::Gleichwertig);
    EXPECT_EQ(AbleitungPruefen("a*x+b*x^2", "2*x*a+b", "x", {{"a", 1}, {"b", 3}}).Art,
              TUrteilArt::Falsch);
}

// An answer whose values would take many seconds at all the points: no verdict by
// values, at once; the same answer of a thousand summands is judged.
TEST(AbleitungPruefen, ZuGrossIstNichtEntscheidbar) {
    std::string summe = "2*x";
    for (int i = 0; i < 250000; ++i)
        summe += "+2*x";
    TUrteil urteil = AbleitungPruefen("x^2", summe, "x", {});
    EXPECT_EQ(urteil.Art, TUrteilArt::NichtEntscheidbar);
    EXPECT_EQ(urteil.Text, "Nicht entscheidbar: Term zu groß");
    summe.resize(3 + 4 * 1000);
    EXPECT_EQ(AbleitungPruefen("x^2", summe, "x", {}).Art, TUrteilArt::Falsch);
}

// An answer long enough that its points are settled in double and long double: a
// right one is judged right, one off by a part far below what double shows but above
// the tolerance is still found wrong.
TEST(AbleitungPruefen, LangeProgrammeOhneFalschesUrteil) {
    std::string summe = "x/1024";
    for (int i = 1; i < 2048; ++i)
        summe += "+x/1024";
    EXPECT_EQ(AbleitungPruefen("x^2", summe, "x", {}).Text, "Richtig (gleichwertig).");
    EXPECT_EQ(AbleitungPruefen("x^2", summe + "+x/10000000000", "x", {}).Art, TUrteilArt::Falsch);
}

std::string Summe(const char* summand, int anzahl) {
    std::string summe = summand;
    for (int i = 1; i < anzahl; ++i)
        summe += std::string("+") + summand;
    return summe;
}

// One check reads the term once and the answer once, whatever its verdict, and its
// hints are those that readings of their own give. The term's nodes count against the
// answer's reading: 50001 and 95001 are beyond what the check reads, the answer alone
// is not, and only a text read gives the hints of its symbols.
TEST(AbleitungPruefen, JederTextEinmalGelesen) {
    const std::string zweiX = Summe("2x", 95000);
    const struct {
        std::string term, ableitung;
        TUrteilArt art;
        bool hinweise;
    } faelle[] = {
        {"x^2", "2*x", TUrteilArt::Richtig, false},
        {"(x+1)^2", "2*x+2", TUrteilArt::Gleichwertig, false},
        {"2x^2", "4x", TUrteilArt::Falsch, true},
        {"ln(x)", "1/ln(-x)", TUrteilArt::NichtEntscheidbar, false},
        {"x+", "1", TUrteilArt::Fehlerhaft, false},
        {"x^2", "2*x+y", TUrteilArt::Falsch, true},
        {Summe("x", 50000), zweiX, TUrteilArt::NichtEntscheidbar, false},
        {"x", zweiX, TUrteilArt::NichtEntscheidbar, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.term.substr(0, 20) + " ; " + fall.ableitung.substr(0, 20));
        const std::uint64_t vorher = Lesungen();
        const TUrteil urteil = AbleitungPruefen(fall.term, fall.ableitung, "x", {});
        EXPECT_EQ(Lesungen() - vorher, 2u);
        EXPECT_EQ(urteil.Art, fall.art);
        EXPECT_EQ(urteil.Hinweise, HinweisTexte(PruefHinweise(fall.term, fall.ableitung, "x")));
        EXPECT_EQ(!urteil.Hinweise.empty(), fall.hinweise);
    }
    const std::uint64_t vorher = Lesungen();
    const TPruefung pruefung = AbleitungPruefenMitProgramm("x^2", "2*x", "x", {});
    EXPECT_EQ(Lesungen() - vorher, 2u);
    ASSERT_TRUE(pruefung.IhrProgramm);
    EXPECT_EQ(Werte(*pruefung.IhrProgramm, 3, {}).f, 6);
    EXPECT_FALSE(pruefung.AntwortZuGross);
    EXPECT_TRUE(AbleitungPruefenMitProgramm(Summe("x", 50000), zweiX, "x", {}).AntwortZuGross);
}

// A term the engine formed is compared as its text reads back; one the reader formed,
// as it is.
TEST(PruefFormen, GeschriebenWieZurueckgelesen) {
    using pruefung::TFormlesart;
    const struct {
        const char* geschrieben;
        const char* gelesen;
        bool gleich;
    } faelle[] = {
        {"/[x, *[2]]", "/[x, 2]", true},
        {"N[N[x]]", "x", true},
        {"N[N[N[x]]]", "N[x]", true},
        {"+[a, N[N[b]]]", "+[b, a]", true},
        // A number of more than 18 digits, whose capital the reader drops.
        {"*[14E4003, x]", "*[x, 144003]", true},
        {"*[*[a, b], +[c, d]]", "*[b, *[+[d, c], a]]", true},
        {"/[x, *[2]]", "/[2, x]", false},
        {"^[x, N[N[2]]]", "^[x, 3]", false},
        {"*[14E4003, x]", "*[x, 14E4003]", false},
    };
    for (const auto& fall : faelle) {
        pruefung::TFormen formen;
        EXPECT_EQ(formen.Nummer(baum::Bauen(fall.geschrieben).get(), TFormlesart::Geschrieben) ==
                      formen.Nummer(baum::Bauen(fall.gelesen).get(), TFormlesart::Gelesen),
                  fall.gleich)
            << fall.geschrieben << " ; " << fall.gelesen;
    }
    pruefung::TFormen formen;
    EXPECT_NE(formen.Nummer(baum::Bauen("N[N[x]]").get(), TFormlesart::Gelesen),
              formen.Nummer(baum::Bauen("x").get(), TFormlesart::Gelesen));
}

// Taken as written, every term of "Differenzieren" has the form that the reader gives
// its text: the form the check compared when it read the engine's texts again.
TEST(PruefFormen, WieDerTextGelesen) {
    std::vector<std::string> texte = baum::Lehrbuch();
    for (const char* text : {"ln(3*x)", "4e2/e^(-x)", "x+x/1e4000", "(x^3+x)^(1/2)"})
        texte.push_back(text);
    std::mt19937 zufall(23);
    for (int i = 0; i < 500; ++i)
        texte.push_back(baum::Zufallsterm(zufall, 4));
    for (const std::string& text : texte) {
        const TBefehl befehl(text, "x", TBefehlsweg::Ableiten);
        for (const TWurzel* term : {befehl.Term(), befehl.Ableitung(0)}) {
            if (!term) continue;
            TermZeiger wieder = baum::Lesen(TermAlsText(term));
            ASSERT_TRUE(wieder) << text;
            pruefung::TFormen formen;
            EXPECT_EQ(formen.Nummer(term, pruefung::TFormlesart::Geschrieben),
                      formen.Nummer(wieder.get(), pruefung::TFormlesart::Gelesen))
                << text << " : " << TermAlsText(term);
        }
    }
}

TEST(ZahlKurz, WenigeStellen) {
    EXPECT_EQ(ZahlKurz(2.75), "2.75");
    EXPECT_EQ(ZahlKurz(-0.5), "-0.5");
    EXPECT_EQ(ZahlKurz(-0.0), "0");
    EXPECT_EQ(ZahlKurz(2.0 / 3), "0.666667");
    EXPECT_EQ(ZahlKurz(1e20), "1e+20");
}

} // namespace

// An answer read as pupils write it, as the practice and graph windows read it: 3x^2 is
// the derivative of x^3; read Tirak's way, 3x is one symbol and the answer wrong.
TEST(AbleitungPruefen, AntwortWieImHeft) {
    const TPruefLesart heft{.AntwortWieImHeft = true};
    EXPECT_EQ(AbleitungPruefen("x^3", "3x^2", "x", {}, -10, 10, heft).Art, TUrteilArt::Richtig);
    EXPECT_EQ(AbleitungPruefen("x^3", "3x^2", "x", {}).Art, TUrteilArt::Falsch);
    EXPECT_EQ(AbleitungPruefen("sin(x)^2", "2sin(x)cos(x)", "x", {}, -10, 10, heft).Art,
              TUrteilArt::Richtig);
    EXPECT_EQ(AbleitungPruefen("x^(1/2)", "0,5x^-0.5", "x", {}, -10, 10, heft).Art,
              TUrteilArt::Gleichwertig);
    const TUrteil unbekannt = AbleitungPruefen("x^2", "log(x)", "x", {}, -10, 10, heft);
    EXPECT_EQ(unbekannt.Art, TUrteilArt::Fehlerhaft);
    ASSERT_EQ(unbekannt.Hinweise.size(), 1u);
    EXPECT_NE(unbekannt.Hinweise[0].find("„log“ kennt Tirak nicht"), std::string::npos);
}

// A value far below every scale is no 0: cos(x)^(2^k) has a derivative that no precision
// of the bound shows as 0, and 0 is no answer for it. Shown, it keeps its exponent of any
// size; beyond what the balls may take, it stays undecided, never "Richtig".
TEST(AbleitungPruefen, WinzigIstNichtNull) {
    auto turm = [](int k) {
        return std::string(k, '(') + "cos(x)" + [&] {
            std::string s;
            for (int i = 0; i < k; ++i)
                s += "^2)";
            return s;
        }();
    };
    const TUrteil hundert = AbleitungPruefen(turm(100), "0", "x", {});
    EXPECT_EQ(hundert.Art, TUrteilArt::Falsch);
    EXPECT_NE(hundert.Text.find("richtig ist -6.61026e-7189101991604902353967798"),
              std::string::npos)
        << hundert.Text;
    for (int k : {2000, 4000}) {
        const TUrteil u = AbleitungPruefen(turm(k), "0", "x", {});
        EXPECT_NE(u.Art, TUrteilArt::Richtig) << k;
        EXPECT_NE(u.Art, TUrteilArt::Gleichwertig) << k;
    }
    EXPECT_EQ(AbleitungPruefen("sin(x)^2+cos(x)^2", "0", "x", {}).Art, TUrteilArt::Gleichwertig);
}
