#include "Rechenweg.h"

#include "Ausgabe.h"
#include "Baum.h"
#include "Knotengrenze.h"
#include "Lehrbuch.h"
#include "Schulform.h"
#include "Wert.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Zeilen = std::vector<std::string>;

Zeilen Weg(const std::string& text, const std::string& variable = "x") {
    std::optional<TRechenweg> weg = RechenwegBilden(text, variable);
    if (!weg) return {"(kein Term)"};
    return SchrittZeilen(weg->Anfang);
}

struct Wegfall {
    const char* term;
    const char* variable;
    Zeilen zeilen;
};

std::ostream& operator<<(std::ostream& os, const Wegfall& f) {
    return os << f.term;
}

// One row per rule name, each shape as the rule meets it in the school form of the
// simplified term.
const Wegfall Wegfaelle[] = {
    {"5", "x", {"Konstante: (5)' = 0"}},
    {"a", "x", {"Konstante: (a)' = 0"}},
    {"x", "x", {"Variable: (x)' = 1"}},
    {"t", "t", {"Variable: (t)' = 1"}},
    // A subterm free of the variable is a constant, whatever its shape.
    {"sin(a)", "x", {"Konstante: (sin(a))' = 0"}},
    // A constant part has no step of its own.
    {"sin(2)*x+sin(a)",
     "x",
     {"Summenregel: (x*sin(2)+sin(a))' = sin(2)", "  Faktorregel: (x*sin(2))' = sin(2)",
      "  Konstante: (sin(a))' = 0"}},
    {"x^2+3*x",
     "x",
     {"Summenregel: (x^2+3*x)' = 2*x+3", "  Potenzregel: (x^2)' = 2*x",
      "  Faktorregel: (3*x)' = 3"}},
    {"3*x^2", "x", {"Faktorregel: (3*x^2)' = 6*x", "  Potenzregel: (x^2)' = 2*x"}},
    // The constant factors go in front together, wherever they stand.
    {"a*x*sin(x)",
     "x",
     {"Faktorregel: (a*x*sin(x))' = a*(sin(x)+x*cos(x))",
      "  Produktregel: (x*sin(x))' = sin(x)+x*cos(x)",
      "    Ableitung des Sinus: (sin(x))' = cos(x)"}},
    {"x^2*sin(x)",
     "x",
     {"Produktregel: (x^2*sin(x))' = 2*x*sin(x)+x^2*cos(x)", "  Potenzregel: (x^2)' = 2*x",
      "  Ableitung des Sinus: (sin(x))' = cos(x)"}},
    // Three factors: the first against the remaining product, as the derivative nests it.
    {"x*sin(x)*ln(x)",
     "x",
     {"Produktregel: (x*sin(x)*ln(x))' = sin(x)*ln(x)+sin(x)+x*ln(x)*cos(x)",
      "  Produktregel: (sin(x)*ln(x))' = cos(x)*ln(x)+sin(x)/x",
      "    Ableitung des Sinus: (sin(x))' = cos(x)",
      "    Ableitung des Logarithmus: (ln(x))' = 1/x"}},
    // A constant summand has its step, as the class writes (1)' = 0.
    {"x/(x+1)",
     "x",
     {"Quotientenregel: (x/(x+1))' = 1/(x+1)^2", "  Summenregel: (x+1)' = 1",
      "    Konstante: (1)' = 0"}},
    {"x^3", "x", {"Potenzregel: (x^3)' = 3*x^2"}},
    // An outer function of anything but the variable itself is a chain rule.
    {"(x^2+1)^3",
     "x",
     {"Kettenregel: ((x^2+1)^3)' = 6*x*(x^2+1)^2", "  Summenregel: (x^2+1)' = 2*x",
      "    Potenzregel: (x^2)' = 2*x", "    Konstante: (1)' = 0"}},
    // The school form writes x^(-1) as 1/x; the rewrite back is a step of its own.
    {"x^(-1)", "x", {"Umformung: 1/x = x^(-1)", "  Potenzregel: (x^(-1))' = -1/x^2"}},
    {"x^a", "x", {"Potenzregel: (x^a)' = a*x^(a-1)"}},
    {"2^x", "x", {"Ableitung der Exponentialfunktion: (2^x)' = 2^x*ln(2)"}},
    {"e^x", "x", {"Ableitung der e-Funktion: (e^x)' = e^x"}},
    {"e^(2*x)", "x", {"Kettenregel: (e^(2*x))' = 2*e^(2*x)", "  Faktorregel: (2*x)' = 2"}},
    // Base and exponent both with the variable: through e.
    {"x^sin(x)",
     "x",
     {"Umformung: x^sin(x) = e^(sin(x)*ln(x))",
      "  Kettenregel: (e^(sin(x)*ln(x)))' = e^(sin(x)*ln(x))*(cos(x)*ln(x)+sin(x)/x)",
      "    Produktregel: (sin(x)*ln(x))' = cos(x)*ln(x)+sin(x)/x",
      "      Ableitung des Sinus: (sin(x))' = cos(x)",
      "      Ableitung des Logarithmus: (ln(x))' = 1/x"}},
    // The rewrite's line from the rewritten term's text: no parentheses of its set tree.
    {"x^(2*x/3)",
     "x",
     {"Umformung: x^(2*x/3) = e^((2*x/3)*ln(x))",
      "  Kettenregel: (e^((2*x/3)*ln(x)))' = 2*e^(2*x*ln(x)/3)*(ln(x)+1)/3",
      "    Faktorregel: ((2*x/3)*ln(x))' = 2*(ln(x)+1)/3",
      "      Produktregel: (x*ln(x))' = ln(x)+1",
      "        Ableitung des Logarithmus: (ln(x))' = 1/x"}},
    {"sin(ln(x^2))",
     "x",
     {"Kettenregel: (sin(ln(x^2)))' = 2*cos(ln(x^2))/x", "  Kettenregel: (ln(x^2))' = 2/x",
      "    Potenzregel: (x^2)' = 2*x"}},
    {"cos(x^2)", "x", {"Kettenregel: (cos(x^2))' = -2*x*sin(x^2)", "  Potenzregel: (x^2)' = 2*x"}},
    {"tan(2*x)", "x", {"Kettenregel: (tan(2*x))' = 2/cos(2*x)^2", "  Faktorregel: (2*x)' = 2"}},
    {"sin(x)", "x", {"Ableitung des Sinus: (sin(x))' = cos(x)"}},
    {"cos(x)", "x", {"Ableitung des Kosinus: (cos(x))' = -sin(x)"}},
    {"tan(x)", "x", {"Ableitung des Tangens: (tan(x))' = 1/cos(x)^2"}},
    {"ln(x)", "x", {"Ableitung des Logarithmus: (ln(x))' = 1/x"}},
    // A sign, a number and a fraction are constant factors: no Negation, no
    // Quotientenregel.
    {"-sin(x)",
     "x",
     {"Faktorregel: (-sin(x))' = -cos(x)", "  Ableitung des Sinus: (sin(x))' = cos(x)"}},
    {"t^2*x", "t", {"Faktorregel: (x*t^2)' = 2*x*t", "  Potenzregel: (t^2)' = 2*t"}},
    {"-5*x", "x", {"Faktorregel: (-5*x)' = -5"}},
    {"x^2/2", "x", {"Faktorregel: (x^2/2)' = x", "  Potenzregel: (x^2)' = 2*x"}},
    {"3/x",
     "x",
     {"Faktorregel: (3/x)' = -3/x^2", "  Umformung: 1/x = x^(-1)",
      "    Potenzregel: (x^(-1))' = -1/x^2"}},
    {"2^(x^2)",
     "x",
     {"Kettenregel: (2^(x^2))' = 2*x*2^(x^2)*ln(2)", "  Potenzregel: (x^2)' = 2*x"}},
    // The term in school form, as typed: x-1, not -1+x.
    {"x-1", "x", {"Summenregel: (x-1)' = 1", "  Konstante: (-1)' = 0"}},
    // The inner function takes a letter the term does not use.
    {"sin(u*x)", "x", {"Kettenregel: (sin(u*x))' = u*cos(u*x)", "  Faktorregel: (u*x)' = u"}},
    // With the variable e, e^e = e^(e*ln(e)) had the variable as its base again and
    // was rewritten about a hundred levels deep.
    {"e^e", "e", {"Allgemeine Potenzregel: (e^e)' = 2*e^e"}},
    {"e^(e^2)",
     "e",
     {"Allgemeine Potenzregel: (e^(e^2))' = 3*e^(e^2+1)", "  Potenzregel: (e^2)' = 2*e"}},
};

class Rechenwege : public testing::TestWithParam<Wegfall> {};

TEST_P(Rechenwege, Schritte) {
    EXPECT_EQ(Weg(GetParam().term, GetParam().variable), GetParam().zeilen);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Rechenwege, testing::ValuesIn(Wegfaelle));

TEST(Rechenweg, TeileUndFormel) {
    std::optional<TRechenweg> weg = RechenwegBilden("x^2*sin(x)", "x");
    ASSERT_TRUE(weg);
    const TRechenschritt& s = weg->Anfang;
    EXPECT_EQ(FormelText(s), "(u*v)' = u'*v+u*v'");
    ASSERT_EQ(s.Teile.size(), 2u);
    EXPECT_EQ(s.Teile[0].Name, "u");
    EXPECT_EQ(s.Teile[0].Term, "x^2");
    EXPECT_EQ(s.Teile[0].Ableitung, "2*x");
    EXPECT_EQ(s.Teile[1].Name, "v");
    EXPECT_EQ(s.Teile[1].Term, "sin(x)");
    EXPECT_EQ(s.Teile[1].Ableitung, "cos(x)");
    EXPECT_EQ(weg->Ableitung, "2*x*sin(x)+x^2*cos(x)");

    // The chain rule names the outer function, in the letter of the inner one, and the
    // inner function, each with its derivative; the parts a rule does not derive (the
    // constant factor, the exponent) carry no derivative.
    weg = RechenwegBilden("3*sin(x^2)", "x");
    ASSERT_TRUE(weg);
    const TRechenschritt& faktor = weg->Anfang;
    ASSERT_EQ(faktor.Teile.size(), 2u);
    EXPECT_EQ(faktor.Teile[0].Name, "c");
    EXPECT_EQ(faktor.Teile[0].Term, "3");
    EXPECT_EQ(faktor.Teile[0].Ableitung, "");
    ASSERT_EQ(faktor.Schritte.size(), 1u);
    const TRechenschritt& kette = faktor.Schritte[0];
    EXPECT_EQ(FormelText(kette), "(f(u))' = f '(u)*u'");
    ASSERT_EQ(kette.Teile.size(), 2u);
    EXPECT_EQ(kette.Teile[0].Name, "f(u)");
    EXPECT_EQ(kette.Teile[0].Rolle, "äußere Funktion");
    EXPECT_EQ(kette.Teile[0].Term, "sin(u)");
    EXPECT_EQ(kette.Teile[0].Ableitung, "cos(u)");
    EXPECT_EQ(kette.Teile[1].Name, "u");
    EXPECT_EQ(kette.Teile[1].Rolle, "innere Funktion");
    EXPECT_EQ(kette.Teile[1].Term, "x^2");
    EXPECT_EQ(kette.Teile[1].Ableitung, "2*x");
    ASSERT_EQ(kette.Schritte.size(), 1u);
    const TRechenschritt& potenz = kette.Schritte[0];
    ASSERT_EQ(potenz.Teile.size(), 1u);
    EXPECT_EQ(potenz.Teile[0].Name, "n");
    EXPECT_EQ(potenz.Teile[0].Term, "2");
    EXPECT_EQ(potenz.Teile[0].Ableitung, "");
    EXPECT_EQ(weg->Schulform, "6*x*cos(x^2)");

    // The lines of the parts, as the command line prints them below each step.
    EXPECT_EQ(TeilZeile(kette.Teile[0]), "äußere Funktion: f(u) = sin(u), f '(u) = cos(u)");
    EXPECT_EQ(TeilZeile(kette.Teile[1]), "innere Funktion: u = x^2, u' = 2*x");
    EXPECT_EQ(TeilZeile(faktor.Teile[0]), "c = 3");
    EXPECT_EQ(
        SchrittZeilen(faktor, true),
        (Zeilen{"Faktorregel: (3*sin(x^2))' = 6*x*cos(x^2)", "    c = 3",
                "    u = sin(x^2), u' = 2*x*cos(x^2)", "  Kettenregel: (sin(x^2))' = 2*x*cos(x^2)",
                "      äußere Funktion: f(u) = sin(u), f '(u) = cos(u)",
                "      innere Funktion: u = x^2, u' = 2*x", "    Potenzregel: (x^2)' = 2*x",
                "        n = 2"}));
}

// The simplified derivative as the command forms it: read, simplify, derive, simplify.
std::string Befehlsergebnis(std::string text, const std::string& variable) {
    TermZeiger term(TermEinlesen(text));
    TermVereinfachen(term.get());
    TermZeiger ableitung(Ableitung(term.get(), variable));
    TermVereinfachen(ableitung.get());
    return TermAlsText(ableitung.get());
}

// Whether the terms of two texts agree in value at a few points where both are defined,
// every symbol but the variable set to 1.5. Texts the writer gives with a decimal point
// do not read back as the same number.
::testing::AssertionResult Wertgleich(const TWurzel* a, const TWurzel* b,
                                      const std::string& variable) {
    TParameter parameter;
    for (const TWurzel* t : {a, b})
        for (const std::string& symbol : TermSymbole(t, variable))
            parameter[symbol] = 1.5;
    for (double x : {0.7, 1.3, 2.9, -0.45, -1.7}) {
        const double wa = TermWert(a, variable, x, parameter);
        const double wb = TermWert(b, variable, x, parameter);
        if (!std::isfinite(wa) || !std::isfinite(wb)) continue;
        // Beyond this, a cos or sin of a huge argument, computed by two roads, differs
        // in more than rounding: the point says nothing.
        if (std::fabs(wa) > 1e12 || std::fabs(wb) > 1e12) continue;
        const double groesse = std::max({1.0, std::fabs(wa), std::fabs(wb)});
        if (std::fabs(wa - wb) > 1e-9 * groesse)
            return ::testing::AssertionFailure() << TermAlsText(a) << " = " << wa << " but "
                                                 << TermAlsText(b) << " = " << wb << " at " << x;
    }
    return ::testing::AssertionSuccess();
}

bool Lesbar(const std::string& text) {
    return text.find('.') == std::string::npos;
}

// Every step's result agrees in value with the raw derivative of its subterm, every
// part's derivative with the raw derivative of the part, and each child step is the
// step of one of the parts, in their order, with the same derivative. The trees kept
// beside the texts are finished terms, the texts' trees as a textbook sets them.
void SchrittPruefen(const TRechenschritt& s, const std::string& variable) {
    SCOPED_TRACE(SchrittZeile(s));
    auto baumPruefen = [](const TWurzel* baum, const std::string& text) {
        if (text.empty()) {
            EXPECT_EQ(baum, nullptr);
            return;
        }
        ASSERT_NE(baum, nullptr) << text;
        EXPECT_TRUE(TermFertig(baum)) << text;
        TermZeiger gesetzt(AusgabeLesen(text));
        ASSERT_NE(gesetzt, nullptr) << text;
        SchulformSetzen(gesetzt.get());
        EXPECT_TRUE(TermeGleich(baum, gesetzt.get())) << text << " as " << TermAlsText(baum);
    };
    baumPruefen(s.TermBaum.get(), s.Term);
    baumPruefen(s.ErgebnisBaum.get(), s.Ergebnis);
    for (const TRechenteil& teil : s.Teile) {
        baumPruefen(teil.TermBaum, teil.Term);
        baumPruefen(teil.AbleitungBaum, teil.Ableitung);
    }
    // Every text reads back to its tree's value.
    auto gelesen = [&](const std::string& text, const TWurzel* baum) {
        TermZeiger term = baum::Lesen(text);
        EXPECT_NE(term, nullptr) << text;
        if (term && baum && Lesbar(text)) {
            EXPECT_TRUE(Wertgleich(term.get(), baum, variable));
        }
        return term;
    };
    if (Lesbar(s.Term) && Lesbar(s.Ergebnis)) {
        TermZeiger term = gelesen(s.Term, s.TermBaum.get());
        ASSERT_NE(term, nullptr);
        TermZeiger roh(Ableitung(term.get(), variable));
        TermZeiger ergebnis = gelesen(s.Ergebnis, s.ErgebnisBaum.get());
        ASSERT_NE(ergebnis, nullptr);
        EXPECT_TRUE(Wertgleich(roh.get(), ergebnis.get(), variable));
    }
    // A rewrite keeps the value: 1/x^2 = x^(-2).
    if (IstUmformung(s.Regel)) {
        const TRegelformel formel = SchrittFormel(s);
        EXPECT_EQ(formel.Links, s.TermBaum.get());
        ASSERT_NE(formel.Rechts, nullptr);
        EXPECT_TRUE(Wertgleich(formel.Links, formel.Rechts, variable));
        // Its line is the rewritten term's text, whose tree set is the one kept.
        const std::string zeile = FormelText(s);
        ASSERT_EQ(zeile.rfind(s.Term + " = ", 0), 0u) << zeile;
        TermZeiger rechts(AusgabeLesen(zeile.substr(s.Term.size() + 3)));
        ASSERT_NE(rechts, nullptr) << zeile;
        SchulformSetzen(rechts.get());
        EXPECT_TRUE(TermeGleich(rechts.get(), formel.Rechts)) << zeile;
    }
    for (const TRechenteil& teil : s.Teile) {
        TermZeiger term = gelesen(teil.Term, teil.TermBaum);
        if (teil.Ableitung.empty() || !Lesbar(teil.Term) || !Lesbar(teil.Ableitung)) continue;
        TermZeiger ableitung = gelesen(teil.Ableitung, teil.AbleitungBaum);
        // The outer function of a chain rule is derived by the letter of the inner one.
        std::string nach = variable;
        if (teil.Rolle == "äußere Funktion")
            nach = teil.Name.substr(teil.Name.find('(') + 1, teil.Name.size() - 3);
        TermZeiger roh(Ableitung(term.get(), nach));
        EXPECT_TRUE(Wertgleich(roh.get(), ableitung.get(), nach)) << teil.Name;
    }
    std::size_t t = 0;
    for (const TRechenschritt& kind : s.Schritte) {
        while (t < s.Teile.size() && s.Teile[t].Term != kind.Term)
            ++t;
        ASSERT_LT(t, s.Teile.size()) << "no part for " << kind.Term;
        EXPECT_EQ(s.Teile[t].Ableitung, kind.Ergebnis);
        ++t;
        SchrittPruefen(kind, variable);
    }
}

void WegPruefen(const std::string& text, const std::string& variable) {
    SCOPED_TRACE(text + " nach " + variable);
    std::optional<TRechenweg> weg;
    try {
        weg = RechenwegBilden(text, variable);
    } catch (const Gleitkommaueberlauf&) {
        EXPECT_THROW(Befehlsergebnis(text, variable), Gleitkommaueberlauf);
        return;
    }
    TermZeiger gelesen = baum::Lesen(text);
    ASSERT_EQ(weg.has_value(), gelesen != nullptr);
    if (!weg) return;
    EXPECT_EQ(weg->Ableitung, Befehlsergebnis(text, variable));
    EXPECT_EQ(weg->Variable, variable);
    if (Lesbar(weg->Ableitung) && Lesbar(weg->Anfang.Ergebnis)) {
        TermZeiger befehl = baum::Lesen(weg->Ableitung);
        TermZeiger anfang = baum::Lesen(weg->Anfang.Ergebnis);
        EXPECT_TRUE(Wertgleich(befehl.get(), anfang.get(), variable));
    }
    SchrittPruefen(weg->Anfang, variable);
}

TEST(Rechenweg, Lehrbuch) {
    const std::vector<std::string> terme = baum::Lehrbuch();
    ASSERT_GT(terme.size(), 300u) << TIRAK_KORPUS;
    for (const std::string& term : terme)
        WegPruefen(term, "x");
}

// Random terms of every shape the rules tell apart: numbers, the variable, parameters,
// e, all four functions, powers with constant and variable base and exponent.
std::string Zufallsterm(std::mt19937& z, int tiefe) {
    auto teil = [&] { return Zufallsterm(z, tiefe - 1); };
    switch (z() % (tiefe <= 0 ? 3u : 16u)) {
    case 0: return std::string(1, "xxaeb"[z() % 5]);
    case 1: return std::to_string(z() % 5);
    case 2: return "x";
    case 3: return "(-" + teil() + ")";
    case 4: return "(" + teil() + "+" + teil() + ")";
    case 5: return "(" + teil() + "-" + teil() + ")";
    case 6: return "(" + teil() + "*" + teil() + ")";
    case 7: return "(" + teil() + "*" + teil() + "*" + teil() + ")";
    case 8: return "(" + teil() + "/" + teil() + ")";
    case 9: return "(" + teil() + ")^" + std::to_string(z() % 4 + 2);
    case 10: return std::string(z() % 2 ? "e" : "2") + "^(" + teil() + ")";
    case 11: return "(" + teil() + ")^(" + teil() + ")";
    case 12: return "sin(" + teil() + ")";
    case 13: return "cos(" + teil() + ")";
    case 14: return "tan(" + teil() + ")";
    default: return "ln(" + teil() + ")";
    }
}

TEST(Rechenweg, Zufallsterme) {
    std::mt19937 z(1207);
    for (int i = 0; i < 1500; ++i) {
        std::string text = Zufallsterm(z, 4);
        WegPruefen(text, i % 5 ? "x" : "a");
        if (HasFatalFailure()) return;
    }
}

TEST(Rechenweg, FehlerImTerm) {
    EXPECT_FALSE(RechenwegBilden("", "x"));
    EXPECT_FALSE(RechenwegBilden("(", "x"));
}

// An overflow ends the derivation where it ends the command.
TEST(Rechenweg, UeberlaufWieImBefehl) {
    EXPECT_THROW(RechenwegBilden("1e4000*1e4000", "x"), Gleitkommaueberlauf);
    EXPECT_THROW(RechenwegBilden("1e4900*x^1e40", "x"), Gleitkommaueberlauf);
}

// A term whose derivative would outgrow the node limit ends the derivation as it ends
// the command, at once.
TEST(Rechenweg, KnotengrenzeWieImBefehl) {
    try {
        RechenwegBilden(baum::Verschachtelt(8191, "x^(", "x", ")"), "x");
        ADD_FAILURE() << "no error";
    } catch (const TermZuGross& e) {
        EXPECT_STREQ(e.what(), "Term zu groß: die Ableitung hätte mehr als 8000000 Knoten");
    }
}

// Under every work bound the derivation ends: cut short while the command's road fits
// and more is left for the steps, with its last word unchanged, else with the bound's
// error; with enough work left it is whole.
TEST(Rechenweg, ArbeitsgrenzeKuerztOderEndet) {
    const std::string text = "sin(x^2)*cos(ln(x))^3/(x+tan(x))";
    const std::optional<TRechenweg> ganz = RechenwegBilden(text, "x");
    ASSERT_TRUE(ganz);
    bool gekuerzt = false, fertig = false;
    for (std::ptrdiff_t arbeit = 0; !fertig; arbeit += 16) {
        const TKnotenGrenze grenze("", KnotenGrenze, TZaehlung::Gehalten, arbeit);
        try {
            std::optional<TRechenweg> weg = RechenwegBilden(text, "x");
            ASSERT_TRUE(weg);
            EXPECT_EQ(weg->Ableitung, ganz->Ableitung);
            const Zeilen zeilen = SchrittZeilen(weg->Anfang);
            fertig = zeilen == SchrittZeilen(ganz->Anfang);
            gekuerzt = gekuerzt || !fertig;
            if (!fertig) {
                auto notiz = [](const std::string& z) { return z.ends_with(GekuerztHinweis); };
                EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), notiz));
            }
        } catch (const TermZuGross& e) {
            EXPECT_NE(std::string(e.what()).find("Rechenschritte"), std::string::npos);
        }
    }
    EXPECT_TRUE(gekuerzt);
}

// A wide term is shown whole: every summand gets its step.
TEST(Rechenweg, BreiterTermGanz) {
    std::string text = "x";
    for (int k = 2; k < 2000; ++k)
        text += "+x^" + std::to_string(k) + "*sin(x)";
    std::optional<TRechenweg> weg = RechenwegBilden(text, "x");
    ASSERT_TRUE(weg);
    EXPECT_EQ(weg->Anfang.Regel, TRegel::SummenregelViele);
    EXPECT_EQ(weg->Anfang.Schritte.size(), 1998u);
    EXPECT_FALSE(weg->Anfang.Gekuerzt);
}

// A deep term is built only as deep as the work allows; below, the note says so, and
// the last level's derivatives are still right.
TEST(Rechenweg, TieferTermGekuerzt) {
    std::string text = baum::Verschachtelt(400, "sin(", "x", ")");
    std::optional<TRechenweg> weg = RechenwegBilden(text, "x");
    ASSERT_TRUE(weg);
    Zeilen zeilen = SchrittZeilen(weg->Anfang);
    ASSERT_GE(zeilen.size(), 3u);
    EXPECT_LT(zeilen.size(), 400u);
    EXPECT_EQ(zeilen.back(), std::string(2 * (zeilen.size() - 1), ' ') + GekuerztHinweis);
    const TRechenschritt* s = &weg->Anfang;
    while (!s->Schritte.empty())
        s = &s->Schritte.front();
    EXPECT_TRUE(s->Gekuerzt);
    ASSERT_EQ(s->Teile.size(), 2u);
    EXPECT_EQ(s->Teile[1].Rolle, "innere Funktion");
    TermZeiger innen = baum::Lesen(s->Teile[1].Term);
    TermZeiger roh(Ableitung(innen.get(), "x"));
    TermZeiger ableitung = baum::Lesen(s->Teile[1].Ableitung);
    EXPECT_TRUE(Wertgleich(roh.get(), ableitung.get(), "x"));
}

} // namespace

namespace {

// A derivation's lines, or the message of the error that ended it.
std::vector<std::string> Ausgang(const std::function<std::optional<TRechenweg>()>& bilden) {
    try {
        const std::optional<TRechenweg> weg = bilden();
        if (!weg) return {"-"};
        Zeilen zeilen = SchrittZeilen(weg->Anfang);
        zeilen.push_back(weg->Ableitung);
        zeilen.push_back(weg->Schulform);
        return zeilen;
    } catch (const TermZuGross& e) {
        return {e.what()};
    }
}

} // namespace

// Going on from a command's value, the derivation ends where the one-road derivation of
// the text ends, under every work bound around it: the value's road counts as if it had
// run under that bound, and its copies count for nothing.
TEST(Rechenweg, VomBefehlWieVomText) {
    for (const std::string& text :
         {std::string("sin(x^2)*cos(ln(x))^3/(x+tan(x))"),
          baum::Verschachtelt(60, "sin(", "x", ")"), std::string("x+"), std::string("7")}) {
        const TBefehl befehl(text, "x", TBefehlsweg::Ableiten);
        EXPECT_EQ(Ausgang([&] { return RechenwegBilden(befehl); }),
                  Ausgang([&] { return RechenwegBilden(text, "x"); }))
            << text;
        // Reading a text costs steps too, which the value's own road took under its own
        // bounds: only its steps go on under the bound around.
        if (!befehl.Term()) continue;
        bool gekuerzt = false;
        for (std::ptrdiff_t arbeit = 0; arbeit < 120000; arbeit += 97) {
            // Each under a bound of its own: a guard takes over the steps of the one inside.
            auto unter = [&](const std::function<std::optional<TRechenweg>()>& bilden) {
                const TKnotenGrenze grenze("", KnotenGrenze, TZaehlung::Gehalten, arbeit);
                return Ausgang(bilden);
            };
            const std::vector<std::string> vomText =
                unter([&] { return RechenwegBilden(text, "x"); });
            ASSERT_EQ(unter([&] { return RechenwegBilden(befehl); }), vomText)
                << text << " bei " << arbeit << " Schritten";
            gekuerzt =
                gekuerzt || std::any_of(vomText.begin(), vomText.end(), [](const std::string& z) {
                    return z.ends_with(GekuerztHinweis);
                });
        }
        if (text.starts_with("sin(x^2)")) {
            EXPECT_TRUE(gekuerzt);
        }
    }
}
