// The hints for what the reader reads otherwise than a text seems to say, alone and in
// the check's verdict.
#include "Hinweise.h"
#include "Pruefung.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Texte = std::vector<std::string>;

struct Hinweisfall {
    const char* text;
    Texte hinweise;
};

const Hinweisfall Hinweisfaelle[] = {
    // What the reader reads as it looks: no hint.
    {"x^2+2*x", {}},
    {"sin(x)^2*ln(x+1)", {}},
    {"2e3*x+x2", {}},
    {"sin x", {}},
    {"", {}},
    // Digits followed by letters are one symbol; each spot is told once.
    {"3x^2+3x", {"„3x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 3*x."}},
    {"4e2x", {"„4e2x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 4e2*x."}},
    {"sin2x", {"„2x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 2*x."}},
    {"x*2e-3",
     {"„2e“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 2*e; eine Zahl wie 2e-3 "
      "schreiben Sie als Bruch: 1/500."}},
    // Not (5e-3), which the fold writes as the whole number 0.
    {"x*5e-3",
     {"„5e“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 5*e; eine Zahl wie 5e-3 "
      "schreiben Sie als Bruch: 1/200."}},
    {"x*1250e-3",
     {"„1250e“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 1250*e; eine Zahl wie "
      "1250e-3 schreiben Sie als Bruch: 5/4."}},
    // Parentheses inside a symbol, and names that are no functions.
    {"(x+1)(x-1)",
     {"„(x+1)(x-1)“ wird als ein Symbol gelesen; ein Produkt schreiben Sie (x+1)*(x-1)."}},
    {"2(x+1)+x(x-1)",
     {"„2(x+1)“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 2*(x+1).",
      "„x(x-1)“ wird als ein Symbol gelesen; ein Produkt schreiben Sie x*(x-1)."}},
    {"x(2e-5+1e3)", // a number's exponent part stays
     {"„x(2e-5+1e3)“ wird als ein Symbol gelesen; ein Produkt schreiben Sie x*(2e-5+1e3)."}},
    {"(x+1)sin(x)",
     {"„(x+1)sin(x)“ wird als ein Symbol gelesen; ein Produkt schreiben Sie (x+1)*sin(x)."}},
    {"2xcos(x)", {"„2xcos(x)“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 2*x*cos(x)."}},
    {"sqrt(x)", {"„sqrt(x)“ wird als ein Symbol gelesen; Wurzeln schreiben Sie als x^(1/2)."}},
    {"SQRT(x+1)",
     {"„sqrt(x+1)“ wird als ein Symbol gelesen; Wurzeln schreiben Sie als (x+1)^(1/2)."}},
    {"exp(x)", {"„exp(x)“ wird als ein Symbol gelesen; schreiben Sie e^(x) statt exp(x)."}},
    {"log(x)", {"„log(x)“ wird als ein Symbol gelesen; schreiben Sie ln statt log."}},
    {"abs(x)+arcsin(x)",
     {"„abs(x)“ wird als ein Symbol gelesen; Tirak kennt nur die Funktionen sin, cos, tan und "
      "ln.",
      "„arcsin(x)“ wird als ein Symbol gelesen; Tirak kennt nur die Funktionen sin, cos, tan "
      "und ln."}},
    // The reader takes sin off sinh and reads the rest as a symbol.
    {"sinh(x)",
     {"„sinh(x)“ wird als sin(h(x)) gelesen; Tirak kennt nur die Funktionen sin, cos, tan und "
      "ln."}},
    // The place of a symbol is where it stands whole: x(1) is no part of ax(1).
    {"ax(1)+x(1)",
     {"„ax(1)“ wird als ein Symbol gelesen; Tirak kennt nur die Funktionen sin, cos, tan und "
      "ln.",
      "„x(1)“ wird als ein Symbol gelesen; ein Produkt schreiben Sie x*(1)."}},
    {")x(", {"„()x()“ wird als ein Symbol gelesen; prüfen Sie die Klammern."}},
    // A name's hint stands at its first place as an operand, even where a number or a
    // symbol read whole holds it: 2e in (2e-5), 3y in b(3y), sinh(x) in a(sinh(x)).
    {"(2e-5)+3e*x-2e*x-3",
     {"„2e“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 2*e; eine Zahl wie 2e-3 "
      "schreiben Sie als Bruch: 1/500.",
      "„3e“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 3*e; eine Zahl wie 3e-3 "
      "schreiben Sie als Bruch: 3/1000."}},
    {"b(3y)+2x+3y",
     {"„b(3y)“ wird als ein Symbol gelesen; ein Produkt schreiben Sie b*(3*y).",
      "„3y“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 3*y.",
      "„2x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 2*x."}},
    {"a(sinh(x))+2x+h(x)",
     {"„a(sinh(x))“ wird als ein Symbol gelesen; ein Produkt schreiben Sie a*(sinh*(x)).",
      "„sinh(x)“ wird als sin(h(x)) gelesen; Tirak kennt nur die Funktionen sin, cos, tan und "
      "ln.",
      "„2x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 2*x."}},
    // Points and commas in numbers, with the fraction meant, in parentheses where the
    // neighbours need them.
    {"0.5*x", {"Der Punkt in „0.5“ wird überlesen (gelesen: 05); schreiben Sie 1/2."}},
    {"x^0.25", {"Der Punkt in „0.25“ wird überlesen (gelesen: 025); schreiben Sie (1/4)."}},
    {"2,5*x", {"Das Komma in „2,5“ wird überlesen (gelesen: 25); schreiben Sie 5/2."}},
    {"x+.5", {"Der Punkt in „.5“ wird überlesen (gelesen: 5); schreiben Sie 1/2."}},
    {"3.0*x", {"Der Punkt in „3.0“ wird überlesen (gelesen: 30); schreiben Sie 3."}},
    {"x*1.000.000", {"Die Punkte in „1.000.000“ werden überlesen (gelesen: 1000000)."}},
    {"x*1.000,5", {"Punkt und Komma in „1.000,5“ werden überlesen (gelesen: 10005)."}},
    {"x*0.1234567890123456789",
     {"Der Punkt in „0.1234567890123456789“ wird überlesen (gelesen: 01234567890123456789)."}},
    {"x.+x,y", {}}, // no digit behind: no decimal
    // Dropped signs that mean something.
    {"x²", {"„x²“ wird als x gelesen; schreiben Sie x^2."}},
    {"sin(x)³+(x+1)²",
     {"„sin(x)³“ wird als sin(x) gelesen; schreiben Sie sin(x)^3.",
      "„(x+1)²“ wird als (x+1) gelesen; schreiben Sie (x+1)^2."}},
    {"a · b", {"„a·b“ wird als ab gelesen; schreiben Sie a*b."}},
    {"x×sin(x)",
     {"„x×sin(x)“ wird als xsin(x) gelesen; schreiben Sie x*sin(x).",
      "„xsin(x)“ wird als ein Symbol gelesen; ein Produkt schreiben Sie x*sin(x)."}},
    {"√x+√(x+1)",
     {"„√x“ wird als x gelesen; schreiben Sie x^(1/2).",
      "„√(x+1)“ wird als (x+1) gelesen; schreiben Sie (x+1)^(1/2)."}},
    {"²+·x", {}}, // nothing for them to work on
    // Both kinds at once: the dropped signs first, then the symbols as read.
    {"2x²",
     {"„2x²“ wird als 2x gelesen; schreiben Sie 2x^2.",
      "„2x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 2*x."}},
};

// Why a rejected text is rejected, where the text shows it; nothing for a text the
// reader takes or whose cause is none of these.
TEST(Hinweise, Ablehnung) {
    const std::pair<const char*, const char*> faelle[] = {
        {"x^-1", "Ein Exponent mit Vorzeichen braucht Klammern: x^(-1) statt x^-1."},
        {"e^ -sin(x)",
         "Ein Exponent mit Vorzeichen braucht Klammern: e^(-sin(x)) statt e^-sin(x)."},
        {"3*-x", "Ein Vorzeichen hinter „*“ braucht Klammern: 3*(-x) statt 3*-x."},
        {"x+", "Hinter „+“ am Ende fehlt ein Operand."},
        {"x^", "Hinter „^“ am Ende fehlt ein Operand."},
        {"x*-", "Hinter „-“ am Ende fehlt ein Operand."},
        {"sin(x*)", "Hinter „*“ vor „)“ fehlt ein Operand."},
        {"*x", "Vor „*“ am Anfang fehlt ein Operand."},
        {"2**x", "Zwischen „*“ und „*“ fehlt ein Operand; eine Potenz schreiben Sie mit ^."},
        {"x*/2", "Zwischen „*“ und „/“ fehlt ein Operand."},
        {"sin()", "Zwischen den Klammern „()“ fehlt ein Term."},
        {"sin(x))+(", "Hinter der „(“ am Ende fehlt ein Term."},
        {"x+[", "Hinter der „(“ am Ende fehlt ein Term."},
        {")", "In den Klammern fehlt ein Term."},
    };
    for (const auto& [text, hinweis] : faelle) {
        SCOPED_TRACE(text);
        const std::optional<THinweis> h = Ablehnungshinweis(text);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->Text, hinweis);
        // Every one of them is a text the reader rejects.
        EXPECT_TRUE(Lesehinweise(text).empty());
    }
    for (const char* gelesen : {"x^(-1)", "-x+1", "(x+1", "x+1)", "sin(x))+(x", "x*(-2)", "--x"})
        EXPECT_FALSE(Ablehnungshinweis(gelesen)) << gelesen;
}

TEST(Hinweise, Lesarten) {
    for (const Hinweisfall& fall : Hinweisfaelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(HinweisTexte(Lesehinweise(fall.text)), fall.hinweise);
    }
}

struct Pruefhinweisfall {
    const char* term;
    const char* ableitung;
    Texte hinweise;
};

const Pruefhinweisfall Pruefhinweisfaelle[] = {
    {"x^2", "2*x", {}},
    {"a*x^2", "2*a*x+0*e", {}}, // the term's parameter, and e
    // A symbol that the term does not hold, unless its reading is told already.
    {"x^2", "2*a*x", {"„a“ kommt im Term nicht vor; eine Ableitung enthält kein neues Symbol."}},
    {"x^2", "2x", {"„2x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 2*x."}},
    // A spot in both texts is told once, as the term has it.
    {"0.5*x^2", "0.5*2*x", {"Der Punkt in „0.5“ wird überlesen (gelesen: 05); schreiben Sie 1/2."}},
    {"x²", "2*x", {"„x²“ wird als x gelesen; schreiben Sie x^2."}},
};

TEST(Hinweise, BeimPruefen) {
    for (const Pruefhinweisfall& fall : Pruefhinweisfaelle) {
        SCOPED_TRACE(std::string(fall.term) + ";" + fall.ableitung);
        EXPECT_EQ(HinweisTexte(PruefHinweise(fall.term, fall.ableitung, "x")), fall.hinweise);
    }
}

// The check carries the hints, whatever its verdict; the line shows them behind it.
TEST(Hinweise, ImUrteil) {
    const TUrteil falsch = AbleitungPruefen("x^2", "2x", "x", {});
    EXPECT_EQ(falsch.Art, TUrteilArt::Falsch);
    EXPECT_EQ(falsch.Hinweise,
              Texte{"„2x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie 2*x."});
    const std::string zeile = MitHinweisen(falsch.Text, falsch.Hinweise);
    EXPECT_EQ(zeile, falsch.Text +
                         " Hinweis: „2x“ wird als ein Symbol gelesen; ein Produkt schreiben Sie "
                         "2*x.");
    EXPECT_EQ(AbleitungPruefen("x^2", "2*x", "x", {}).Hinweise, Texte{});
    EXPECT_EQ(AbleitungPruefen("0.5*x^2", "x", "x", {}).Hinweise.size(), 1u);
}

// A line with a second ";" leaves a ";" in one of the texts, which the reader would drop
// and so join two texts into one: that is no term.
TEST(Hinweise, ZweitesSemikolonIstFehler) {
    for (auto [term, ableitung] : {std::pair{"x^2", "2*x;2"}, std::pair{"x;2", "1"}}) {
        const TUrteil urteil = AbleitungPruefen(term, ableitung, "x", {});
        EXPECT_EQ(urteil.Art, TUrteilArt::Fehlerhaft);
        EXPECT_EQ(MitHinweisen(urteil.Text, urteil.Hinweise),
                  "Fehler im Term ! Hinweis: Nur ein Semikolon je Zeile");
    }
}

} // namespace
