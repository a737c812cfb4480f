#include "Arbeitsblatt.h"

#include "Ableit.h"
#include "Baum.h"
#include "Einlesen.h"
#include "Hinweise.h"
#include "Knotengrenze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Zeilen = std::vector<std::string>;

enum class Befehl { Differenzieren, Vereinfachen };

// One command of a session: what the fields hold, and what it appends.
struct Schritt {
    Befehl befehl;
    const char* eingabe;
    const char* variable;
    Zeilen angehaengt;
    const char* eingabeDanach; // the input field after the command
};

// Appends a line given by its text, with the kind and pieces its text shows, as the
// commands would have written it.
void ZeileAnhaengen(TProtokoll& protokoll, const std::string& text) {
    if (text.empty()) return protokoll.Anhaengen(TZeilenArt::Trenner);
    if (text == FehlerZeile) return protokoll.Anhaengen(TZeilenArt::Fehler);
    if (text.rfind("    =", 0) == 0)
        return protokoll.Anhaengen(TZeilenArt::VereinfachenErgebnis, {}, text.substr(5));
    const bool abgeleitet = text.rfind("f '(", 0) == 0;
    const std::size_t anfang = abgeleitet ? 4 : 2;
    const std::size_t ende = text.rfind(")=");
    protokoll.Anhaengen(abgeleitet ? TZeilenArt::Ableitung : TZeilenArt::Eingabe,
                        text.substr(anfang, ende - anfang), text.substr(ende + 2));
}

void Ausfuehren(TArbeitsblatt& blatt, Befehl befehl) {
    if (befehl == Befehl::Differenzieren)
        blatt.Differenzieren();
    else
        blatt.Vereinfachen();
}

// One session on one worksheet, in order: the separator rule depends on what came before.
const Schritt Sitzung[] = {
    {Befehl::Differenzieren,
     "sin(x)",
     "x",
     {"f(x)=sin(x)", "f '(x)=cos(x)*1", "f '(x)=cos(x)"},
     "sin(x)"},
    {Befehl::Differenzieren,
     "sin(x)",
     "t",
     {"", "f(t)=sin(x)", "f '(t)=cos(x)*0", "f '(t)=0"},
     "sin(x)"},
    {Befehl::Differenzieren, "x", "x", {"", "f(x)=x", "f '(x)=1", "f '(x)=1"}, "x"},
    {Befehl::Differenzieren, "", "x", {"Fehler im Term !"}, ""},
    {Befehl::Vereinfachen, "", "x", {"Fehler im Term !"}, ""},
    // A rejected term leaves the input field as it was.
    {Befehl::Vereinfachen, "x+", "x", {"Fehler im Term !"}, "x+"},
    {Befehl::Vereinfachen, "((x))", "x", {"", "f(x)=(x)", "    =x"}, "x"},
    {Befehl::Vereinfachen, "2 * x", "t", {"", "f(x)=2*x", "    =2*x"}, "2*x"},
    // The input field forces lower case: a folded number from 10^18 on is written with
    // E, and the result line shows the field as it holds the text.
    {Befehl::Vereinfachen,
     "5000000000*1000000000*100",
     "x",
     {"", "f(x)=5000000000*1000000000*100", "    =5e20"},
     "5e20"},
    // The variable is used as typed: with its trailing space it matches no leaf.
    {Befehl::Differenzieren,
     "sin(x)",
     "x ",
     {"", "f(x )=sin(x)", "f '(x )=cos(x)*0", "f '(x )=0"},
     "sin(x)"},
};

TEST(Arbeitsblatt, SitzungSchrittFuerSchritt) {
    TArbeitsblatt blatt;
    for (const Schritt& schritt : Sitzung) {
        SCOPED_TRACE(std::string(schritt.eingabe) + " / " + schritt.variable);
        blatt.FunktionEdit = schritt.eingabe;
        blatt.VarEdit = schritt.variable;
        const Zeilen vorher = blatt.ProtokollBox.Zeilen();
        Ausfuehren(blatt, schritt.befehl);
        const Zeilen& nachher = blatt.ProtokollBox.Zeilen();
        ASSERT_GE(nachher.size(), vorher.size());
        EXPECT_EQ(Zeilen(nachher.begin(), nachher.begin() + vorher.size()), vorher);
        EXPECT_EQ(Zeilen(nachher.begin() + vorher.size(), nachher.end()), schritt.angehaengt);
        EXPECT_EQ(blatt.FunktionEdit, schritt.eingabeDanach);
        EXPECT_EQ(blatt.VarEdit, schritt.variable);
    }
}

// With the derivation step by step on the same road the protocol gets the lines that
// "Differenzieren" writes, and the Rechenweg comes only where the derivative was written.
TEST(Arbeitsblatt, DifferenzierenMitRechenwegSchreibtDieselbenZeilen) {
    for (const char* eingabe : {"x^2*sin(x)", "x+", "(", "e^x+2", "ln(x)/x"}) {
        SCOPED_TRACE(eingabe);
        TArbeitsblatt allein, mitWeg;
        allein.FunktionEdit = mitWeg.FunktionEdit = eingabe;
        allein.Differenzieren();
        const std::optional<TRechenweg> weg = mitWeg.DifferenzierenMitRechenweg();
        EXPECT_EQ(mitWeg.ProtokollBox.Zeilen(), allein.ProtokollBox.Zeilen());
        const bool abgeleitet = allein.ProtokollBox.LetzteZeile().rfind("f '(x)=", 0) == 0;
        ASSERT_EQ(weg.has_value(), abgeleitet);
        if (weg) {
            EXPECT_EQ("f '(x)=" + weg->Ableitung, allein.ProtokollBox.LetzteZeile());
        }
    }
}

// An error line alone makes the protocol non-empty, so the next command separates.
TEST(Arbeitsblatt, NachFehlerzeileFolgtTrennzeile) {
    TArbeitsblatt blatt;
    blatt.Vereinfachen();
    blatt.FunktionEdit = "x";
    blatt.Vereinfachen();
    EXPECT_EQ(blatt.ProtokollBox.Zeilen(), (Zeilen{"Fehler im Term !", "", "f(x)=x", "    =x"}));
}

struct Uebernahme {
    const char* name;
    Zeilen protokoll;
    std::optional<std::size_t> auswahl;
    const char* erwartet;
};

const Uebernahme Uebernahmen[] = {
    {"AusgewaehlteZeile", {"f(x)=sin(x)", "f '(x)=cos(x)*1", "f '(x)=cos(x)"}, 1, "cos(x)*1"},
    {"OhneAuswahlDieLetzte", {"f(x)=sin(x)", "f '(x)=cos(x)*1", "f '(x)=cos(x)"}, {}, "cos(x)"},
    {"ErgebniszeileDesVereinfachens", {"f(x)=(x)", "    =x"}, {}, "x"},
    {"TrennzeileLeertDasFeld", {"f(x)=x", "", "f(x)=x"}, 1, ""},
    {"FehlerzeileGanz", {"Fehler im Term !"}, {}, "Fehler im Term !"},
    {"VariableMitGleichheitszeichen", {"f(a=b)=sin(x)"}, {}, "b)=sin(x)"},
};

void PrintTo(const Uebernahme& fall, std::ostream* os) {
    *os << fall.name;
}

class Uebernehmen : public testing::TestWithParam<Uebernahme> {};

TEST_P(Uebernehmen, TextHinterDemErstenGleichheitszeichen) {
    const Uebernahme& fall = GetParam();
    TArbeitsblatt blatt;
    blatt.FunktionEdit = "alt";
    for (const std::string& zeile : fall.protokoll)
        ZeileAnhaengen(blatt.ProtokollBox, zeile);
    blatt.ProtokollBox.Auswahl = fall.auswahl;
    blatt.UebernehmenClick();
    EXPECT_EQ(blatt.FunktionEdit, fall.erwartet);
    EXPECT_FALSE(blatt.ProtokollBox.Auswahl.has_value());
    EXPECT_EQ(blatt.ProtokollBox.Zeilen(), fall.protokoll);
}

INSTANTIATE_TEST_SUITE_P(Arbeitsblatt, Uebernehmen, testing::ValuesIn(Uebernahmen),
                         [](const auto& zeile) { return std::string(zeile.param.name); });

TEST(Arbeitsblatt, UebernahmeAusLeeremProtokollAendertNichts) {
    TArbeitsblatt blatt;
    blatt.FunktionEdit = "x^2";
    blatt.UebernehmenClick();
    EXPECT_EQ(blatt.FunktionEdit, "x^2");
}

TEST(Arbeitsblatt, DifferenzierenNurMitVariable) {
    TArbeitsblatt blatt;
    EXPECT_TRUE(blatt.AbleitButEnabled);
    blatt.VarEdit = "";
    blatt.VarEditChange();
    EXPECT_FALSE(blatt.AbleitButEnabled);
    blatt.VarEdit = "t";
    blatt.VarEditChange();
    EXPECT_TRUE(blatt.AbleitButEnabled);
}

// A number fold beyond the range of long double ends the command with the engine's
// error. The lines appended before it stay, the input field is unchanged, and the
// sanitizer build checks that the command's terms were released.
struct Ueberlauf {
    Befehl befehl;
    const char* eingabe;
    Zeilen angehaengt;
};

const Ueberlauf Ueberlaeufe[] = {
    // The input term overflows while it is simplified.
    {Befehl::Differenzieren, "1e4000*1e4000", {"", "f(x)=1e4000*1e4000"}},
    {Befehl::Vereinfachen, "1e4000*1e4000", {}},
    // The input is harmless; its derivative overflows.
    {Befehl::Differenzieren, "1e4900*x^1e40", {"", "f(x)=1e4900*x^1e40"}},
};

TEST(Arbeitsblatt, UeberlaufBeendetDenBefehl) {
    for (const Ueberlauf& fall : Ueberlaeufe) {
        SCOPED_TRACE(fall.eingabe);
        TArbeitsblatt blatt;
        ZeileAnhaengen(blatt.ProtokollBox, "f(x)=vorher");
        blatt.FunktionEdit = fall.eingabe;
        try {
            Ausfuehren(blatt, fall.befehl);
            ADD_FAILURE() << "no overflow";
        } catch (const Gleitkommaueberlauf& e) {
            EXPECT_STREQ(e.what(), "Überlauf bei Fließkommaoperation");
        }
        const Zeilen& zeilen = blatt.ProtokollBox.Zeilen();
        ASSERT_GE(zeilen.size(), 1 + fall.angehaengt.size());
        EXPECT_EQ(Zeilen(zeilen.begin() + 1, zeilen.begin() + 1 + fall.angehaengt.size()),
                  fall.angehaengt);
        EXPECT_EQ(blatt.FunktionEdit, fall.eingabe);
        // The worksheet goes on as before.
        blatt.FunktionEdit = "x";
        blatt.Differenzieren();
        EXPECT_EQ(blatt.ProtokollBox.LetzteZeile(), "f '(x)=1");
    }
}

// The derivative's raw line is written before the overflow in its simplification.
TEST(Arbeitsblatt, UeberlaufInDerAbleitungBehaeltDieRoheAbleitung) {
    TArbeitsblatt blatt;
    blatt.FunktionEdit = "1e4900*x^1e40";
    EXPECT_THROW(blatt.Differenzieren(), Gleitkommaueberlauf);
    ASSERT_EQ(blatt.ProtokollBox.Anzahl(), 2u);
    EXPECT_EQ(blatt.ProtokollBox.Zeilen()[1].rfind("f '(x)=", 0), 0u);
}

// Stopped at each node it makes in turn, a command ends with the message of the node
// limit, as on the overflow: the lines appended so far stay, none of its nodes is
// left, and the worksheet goes on.
TEST(Arbeitsblatt, KnotengrenzeBeendetDenBefehl) {
    const std::string eingabe = "x^2*sin(x)/(x+1)";
    for (Befehl befehl : {Befehl::Differenzieren, Befehl::Vereinfachen}) {
        TArbeitsblatt frei;
        ZeileAnhaengen(frei.ProtokollBox, "f(x)=vorher");
        frei.FunktionEdit = eingabe;
        Ausfuehren(frei, befehl);
        const Zeilen alle = frei.ProtokollBox.Zeilen();
        const std::string meldung =
            std::string("Term zu groß: ") +
            (befehl == Befehl::Differenzieren ? "die Ableitung" : "der Term") + " hätte mehr als ";
        for (std::ptrdiff_t grenze = 0; grenze < 10000; ++grenze) {
            SCOPED_TRACE(grenze);
            TArbeitsblatt blatt;
            ZeileAnhaengen(blatt.ProtokollBox, "f(x)=vorher");
            blatt.FunktionEdit = eingabe;
            const std::ptrdiff_t vorher = knotengrenze::Jetzt().lebend;
            bool fertig = true;
            {
                const TKnotenGrenze region("", grenze, TZaehlung::Gemacht);
                try {
                    Ausfuehren(blatt, befehl);
                } catch (const TermZuGross& e) {
                    fertig = false;
                    EXPECT_EQ(e.what(), meldung + std::to_string(grenze) + " Knoten");
                }
            }
            EXPECT_EQ(knotengrenze::Jetzt().lebend, vorher);
            const Zeilen& zeilen = blatt.ProtokollBox.Zeilen();
            if (fertig) {
                EXPECT_EQ(zeilen, alle);
                break;
            }
            ASSERT_LT(zeilen.size(), alle.size());
            EXPECT_TRUE(std::equal(zeilen.begin(), zeilen.end(), alle.begin()));
            if (befehl == Befehl::Vereinfachen) {
                EXPECT_EQ(zeilen.size(), 1u);
            }
            EXPECT_EQ(blatt.FunktionEdit, eingabe);
            blatt.FunktionEdit = "x";
            blatt.Differenzieren();
            EXPECT_EQ(blatt.ProtokollBox.LetzteZeile(), "f '(x)=1");
        }
    }
}

// A stream front end sees every line as it comes, the same lines a window would keep,
// while the streaming protocol holds no more than the last one.
TEST(Arbeitsblatt, StromProtokollBehaeltNurDieLetzteZeile) {
    TArbeitsblatt fenster;
    TArbeitsblatt strom(false);
    Zeilen gesehen;
    strom.ProtokollBox.ZeileAngehaengt = [&](const std::string& zeile) {
        gesehen.push_back(zeile);
        EXPECT_LE(strom.ProtokollBox.Zeilen().size(), 1u);
    };
    for (const char* eingabe : {"", "sin(x)", "x^2", "", "((x))"}) {
        for (TArbeitsblatt* blatt : {&fenster, &strom}) {
            blatt->FunktionEdit = eingabe;
            blatt->Differenzieren();
            blatt->FunktionEdit = eingabe;
            blatt->Vereinfachen();
        }
    }
    EXPECT_EQ(gesehen, fenster.ProtokollBox.Zeilen());
    EXPECT_EQ(strom.ProtokollBox.Anzahl(), gesehen.size());
    // With no line selected, the take-over still finds the last line.
    strom.UebernehmenClick();
    EXPECT_EQ(strom.FunktionEdit, "x");
}

// Every line is kept with what it is: kind, command, variable and term text, the
// pieces of the very text the user sees.
TEST(Arbeitsblatt, ZeilenWissenWasSieSind) {
    struct Erwartet {
        TZeilenArt art;
        std::size_t befehl;
        const char* variable;
        const char* term;
    };
    const Erwartet erwartet[] = {
        {TZeilenArt::Eingabe, 1, "t", "x^2"},
        {TZeilenArt::Rohableitung, 1, "t", "x^2*(0/x*2+ln(x)*0)"},
        {TZeilenArt::Ableitung, 1, "t", "0"},
        {TZeilenArt::Fehler, 2, "", ""},
        {TZeilenArt::Trenner, 3, "", ""},
        {TZeilenArt::VereinfachenEingabe, 3, "x", "x*x"},
        {TZeilenArt::VereinfachenErgebnis, 3, "", "x^2"},
    };
    TArbeitsblatt blatt;
    blatt.VarEdit = "t";
    blatt.FunktionEdit = "x^2";
    blatt.Differenzieren();
    blatt.FunktionEdit = "x+";
    blatt.Differenzieren();
    blatt.FunktionEdit = "x*x";
    blatt.Vereinfachen();
    ASSERT_EQ(blatt.ProtokollBox.Anzahl(), std::size(erwartet));
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
        SCOPED_TRACE(i);
        const std::optional<TProtokollZeile> zeile = blatt.ProtokollBox.Eintrag(i);
        ASSERT_TRUE(zeile);
        EXPECT_EQ(zeile->Art, erwartet[i].art);
        EXPECT_EQ(zeile->Befehl, erwartet[i].befehl);
        EXPECT_EQ(zeile->Variable, erwartet[i].variable);
        EXPECT_EQ(zeile->Term, erwartet[i].term);
        EXPECT_EQ(zeile->Text, blatt.ProtokollBox.Zeilen()[i]);
    }
    EXPECT_FALSE(blatt.ProtokollBox.Eintrag(std::size(erwartet)));
}

// Term texts survive the take-over: a line taken over and differentiated again gives
// the same lines. Three shapes used to read back as other terms: a folded number of
// 10^18 or more written with a decimal point (1.23456789E20 read as 123456789e20), a
// number with a signed exponent written bare as an operand (x^5e-1 read as x^5e minus
// 1), and a symbol of digits and e in front of a signed number (2e+5 read as a number).
TEST(Arbeitsblatt, TermtexteUeberstehenDieUebernahme) {
    struct Fall {
        const char* eingabe;
        const char* variable;
        std::size_t zeile; // the line to take over, in the first block
        const char* uebernommen;
        const char* ableitung; // the simplified derivative of the taken-over term
    };
    const Fall faelle[] = {
        {"123456789000000000000*x^2", "x", 2, "246913578E12*x", "246913578E12"},
        {"x^(5e-1)", "x", 0, "x^(5e-1)", "x^(-1)"},
        {"(5e-1)-x", "x", 0, "(5e-1)-x", "-1"},
        {"x-(-(2e+3))", "2e", 0, "x--(2e+3)", "0"},
        // The reader places leaf operands out of text order, so the sum comes back as
        // 5+2e, the same term.
        {"5+2e", "2e", 0, "(2e)+5", "1"},
        {"2e+(-5)", "2e", 0, "(2e)-5", "1"},
        {"2e-x", "2e", 0, "2e-x", "1"},
        {"-2e+(-2)", "2e", 0, "-(2e)-2", "-1"},
        {"-(-2e)-2", "2e", 0, "--(2e)-2", "1"},
        // The reader turns -- into +, so -2e--1 would read as the number -2e+1; and a
        // summand 2e-5 behind a plus sign as a number, too.
        {"-2e-(-1)", "2e", 0, "-(2e)--1", "-1"},
        {"2e+y+(-5)", "y", 0, "y+(2e)-5", "1"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        TArbeitsblatt blatt;
        blatt.VarEdit = fall.variable;
        blatt.FunktionEdit = fall.eingabe;
        blatt.Differenzieren();
        blatt.ProtokollBox.Auswahl = fall.zeile;
        blatt.UebernehmenClick();
        EXPECT_EQ(blatt.FunktionEdit, fall.uebernommen);
        // The input field forces lower case.
        blatt.FunktionEdit = Kleinschreibung(blatt.FunktionEdit);
        blatt.Differenzieren();
        EXPECT_EQ(blatt.ProtokollBox.LetzteZeile(),
                  "f '(" + std::string(fall.variable) + ")=" + fall.ableitung);
    }
}

// A power of a power whose exponents may not merge keeps its shape, and its derivative
// comes out right through the general power rule: the exact derivative of the term as
// typed, for negative x as well, and for the merged cases too.
TEST(Arbeitsblatt, AbleitungEinerPotenzEinerPotenz) {
    struct Fall {
        const char* eingabe;
        const char* ableitung;
    };
    const Fall faelle[] = {
        {"(x^2)^(1/2)", "(x^2)^(1/2)*x^(-1)"},
        {"6*(x*x)^(-1/2)", "-6*(x^2)^(-1/2)*(2*x^(-1)*1/2)"},
        {"(x^10)^(1/2)", "(10*(x^10)^(1/2)*x^(-1))/2"},
        {"((x+x)^10)^(-3/2)", "-((2*x)^10)^(-3/2)*(10*3/2)/(x)"},
        {"(x^2)^x", "(x^2)^x*(2+ln(x^2))"},
        {"(x^2)^3", "6*x^5"},
        {"(e^x)^(1/2)", "e^(x/2)*2^(-1)"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        TArbeitsblatt blatt;
        blatt.FunktionEdit = fall.eingabe;
        blatt.Differenzieren();
        const std::string& zeile = blatt.ProtokollBox.LetzteZeile();
        EXPECT_EQ(zeile, std::string("f '(x)=") + fall.ableitung);
        const TWertProgramm term = WertProgramm(baum::Lesen(fall.eingabe).get(), "x");
        const TermZeiger ableitung = baum::Lesen(zeile.substr(7));
        for (double x : {-2.5, -0.75, 0.5, 1.5}) {
            const double richtig = Werte(term, x, {}).f1;
            EXPECT_NEAR(TermWert(ableitung.get(), "x", x, {}), richtig,
                        1e-12 * std::max(1.0, std::fabs(richtig)))
                << "x = " << x;
        }
    }
}

struct Klein {
    const char* text;
    const char* erwartet;
};

const Klein KleinFaelle[] = {
    {"SIN(X)^2+Ln(Y)", "sin(x)^2+ln(y)"},
    {"ÄÖÜ ß ẞ", "äöü ß ß"},
    {"ÀÞ×Ÿ", "àþ×ÿ"},         // the multiplication sign has no small form
    {"ŁĄĘŃŚŹŻİ", "łąęńśźżi"}, // Latin Extended-A, odd and even capitals
    {"ΑΒΓΩ ДЖЁ", "αβγω джё"}, // Greek and Cyrillic
    {"a\xff"
     "B\xc3",
     "a\xff"
     "b\xc3"},                        // broken UTF-8 stays byte for byte
    {"\xe2\x82\xac", "\xe2\x82\xac"}, // the euro sign
};

TEST(Kleinschreibung, WieDieEingabefelder) {
    for (const Klein& fall : KleinFaelle)
        EXPECT_EQ(Kleinschreibung(fall.text), fall.erwartet);
}

// A command reads its text once: the hints come from its reading, and they are the
// hints a reading of their own gave (the window read every text twice).
TEST(Arbeitsblatt, EineLesungJeBefehl) {
    for (const char* text : {"3x^2+sin x", "x*1e3000*1e3000", "x+", "2.5*x^2", "(x+1)(x-1)"}) {
        SCOPED_TRACE(text);
        for (const bool differenzieren : {true, false}) {
            TArbeitsblatt blatt;
            blatt.FunktionEdit = text;
            const std::uint64_t vorher = Lesungen();
            try {
                if (differenzieren)
                    blatt.Differenzieren();
                else
                    blatt.Vereinfachen();
            } catch (const TBefehlsfehler&) {
                // the overflow: its lines so far stand, and so does its reading
            }
            ASSERT_TRUE(blatt.LetzteLesung());
            const std::vector<std::string> hinweise =
                HinweisTexte(Lesehinweise(*blatt.LetzteLesung()));
            EXPECT_EQ(Lesungen() - vorher, 1u);
            EXPECT_EQ(hinweise, HinweisTexte(Lesehinweise(std::string_view(text))));
        }
    }
}

} // namespace
