#include "Ueben.h"

#include "FesteSchrift.h"

#include "Formeltext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const TAufgabe Aufgabe{
    "x^2*sin(x)",    "", "", "2x·sin(x) + x²·cos(x)", TRegel::Produktregel, 0, "(u*v)' = u'*v+u*v'",
    TThema::Produkt, 1};

class Uebung : public testing::Test {
  protected:
    TUebung uebung;
    TUebung::TFolge Urteil(TUrteilArt art, const std::string& antwort = "2*x") {
        return uebung.Geprueft(art, antwort, Aufgabe);
    }
};

TEST_F(Uebung, PunkteUndFolge) {
    EXPECT_EQ(uebung.Stand(), "Richtig: 0 von 0 · in Folge: 0");
    for (TUrteilArt art : {TUrteilArt::Richtig, TUrteilArt::Gleichwertig}) {
        uebung.NeueAufgabe();
        EXPECT_TRUE(Urteil(art).Gezaehlt);
        EXPECT_FALSE(uebung.Offen()) << "a right answer ends the exercise";
    }
    uebung.NeueAufgabe();
    Urteil(TUrteilArt::Falsch);
    EXPECT_TRUE(uebung.Offen());
    EXPECT_EQ(uebung.Stand(), "Richtig: 2 von 3 · in Folge: 0");
}

// A verdict that decides nothing is no try: neither score nor run nor the tries towards
// the solution change.
TEST_F(Uebung, UnentschiedenZaehltNicht) {
    Urteil(TUrteilArt::Richtig);
    uebung.NeueAufgabe();
    Urteil(TUrteilArt::Falsch);
    for (TUrteilArt art : {TUrteilArt::NichtEntscheidbar, TUrteilArt::Fehlerhaft}) {
        const TUebung::TFolge folge = Urteil(art);
        EXPECT_FALSE(folge.Gezaehlt);
        EXPECT_FALSE(folge.LoesungZeigen);
        EXPECT_TRUE(uebung.Offen());
    }
    EXPECT_EQ(uebung.Versucht(), 2);
    EXPECT_TRUE(Urteil(TUrteilArt::Falsch).LoesungZeigen) << "still the second wrong answer";
}

TEST_F(Uebung, TippDannLoesung) {
    const TUebung::TFolge erste = Urteil(TUrteilArt::Falsch);
    EXPECT_EQ(erste.Tipp, "Tipp: Produktregel: (u·v)' = u'·v + u·v'");
    EXPECT_FALSE(erste.LoesungZeigen);
    EXPECT_TRUE(Urteil(TUrteilArt::Falsch).LoesungZeigen);
    // A new exercise starts its tries afresh.
    uebung.NeueAufgabe();
    EXPECT_FALSE(Urteil(TUrteilArt::Falsch).LoesungZeigen);
}

// The tip's formula is the exercise's first step's rule in the derivation's own
// letters, for every topic and level; typeset behind "Tipp: <Regel>:".
TEST(UebungsTipp, WieDerRechenweg) {
    const TFesteSchrift mass;
    for (TThema thema : AbleitungsThemen)
        for (int stufe = 1; stufe <= HoechsteStufe; ++stufe)
            for (const TAufgabe& a : AufgabenBilden(thema, stufe, 8, 11)) {
                SCOPED_TRACE(a.Term);
                const TKasten kopf =
                    TextSetzen("Tipp: " + std::string(RegelName(a.Regel, a.Funktion)) + ":",
                               TSchnitt::Aufrecht, mass, 20);
                const TKasten tipp = TippSetzen(a, mass, 20);
                EXPECT_GT(tipp.Breite, kopf.Breite + 0.6 * 20);
                if (IstUmformung(a.Regel)) continue;
                EXPECT_EQ(FormelText(TippSchritt(a)), a.Formel);
            }
}

struct TGesetzt {
    std::string Text;
    double X, Y, Breite, Groesse;
};
void Texte(const TKasten& k, double x, double y, std::vector<TGesetzt>& texte) {
    if (k.Art == TKastenArt::Text) texte.push_back({k.Text, x, y, k.Breite, k.Groesse});
    for (const TKastenTeil& t : k.Teile)
        Texte(t.Kasten, x + t.X, y + t.Y, texte);
}

// The sum rule's parts carry lowered, smaller indices, u₁ to uₙ, and nothing on the
// baseline runs into its neighbour.
TEST(UebungsTipp, SummenregelMitIndizes) {
    TAufgabe summe = Aufgabe;
    summe.Regel = TRegel::SummenregelViele;
    const TFesteSchrift mass;
    std::vector<TGesetzt> texte;
    Texte(TippSetzen(summe, mass, 20), 0, 0, texte);
    std::vector<std::string> indizes;
    std::vector<TGesetzt> zeile;
    for (const TGesetzt& t : texte) {
        EXPECT_EQ(t.Text.find("u1"), std::string::npos) << t.Text;
        EXPECT_EQ(t.Text.find("\u2099"), std::string::npos) << t.Text;
        if (t.Y > 0) {
            EXPECT_LT(t.Groesse, 20);
            indizes.push_back(t.Text);
        } else {
            zeile.push_back(t);
        }
    }
    EXPECT_EQ(indizes, (std::vector<std::string>{"1", "2", "n", "1", "2", "n"}));
    std::sort(zeile.begin(), zeile.end(), [](auto& a, auto& b) { return a.X < b.X; });
    for (std::size_t i = 1; i < zeile.size(); ++i)
        EXPECT_LE(zeile[i - 1].X + zeile[i - 1].Breite, zeile[i].X + 1e-9)
            << zeile[i - 1].Text << " " << zeile[i].Text;
}

// The verdict's numbers in German; names, and digits inside them, stay.
TEST(UebungsUrteil, DeutscheZahlen) {
    const std::pair<const char*, const char*> faelle[] = {
        {"Falsch: bei x = 0.5 ergibt Ihre Ableitung 1.64872, richtig ist 2.0609.",
         "Falsch: bei x = 0,5 ergibt Ihre Ableitung 1,64872, richtig ist 2,0609."},
        {"bei x = -1.5e-06 und a2 = 3 ergibt 1e+20, richtig ist 2.5E15.",
         "bei x = -1,5·10⁻⁶ und a2 = 3 ergibt 1·10²⁰, richtig ist 2,5·10¹⁵."},
        {"Richtig (gleichwertig).", "Richtig (gleichwertig)."},
        {"Ihre Ableitung ist bei x = 2 nicht definiert.",
         "Ihre Ableitung ist bei x = 2 nicht definiert."},
    };
    for (const auto& [text, deutsch] : faelle)
        EXPECT_EQ(DeutscheZahlen(text), deutsch);
}

TEST_F(Uebung, KuerzerInSchulform) {
    struct {
        const char* antwort;
        bool kuerzer;
    } faelle[] = {{"2*x*sin(x)+x^2*cos(x)+0*x+0*x", true},
                  {"2x·sin(x) + x²·cos(x)", false}, // the textbook's own, spaces aside
                  {"2*x", false}};                  // shorter: nothing to learn
    for (const auto& f : faelle) {
        uebung.NeueAufgabe();
        const TUebung::TFolge folge = Urteil(TUrteilArt::Gleichwertig, f.antwort);
        EXPECT_EQ(folge.Schulform, f.kuerzer) << f.antwort;
        EXPECT_EQ(folge.Tipp, f.kuerzer ? "Kürzer in Schulform:" : "") << f.antwort;
    }
}

// The next level is offered after 3 right answers in a row and again after 6, not
// between; a wrong answer, a solution shown or the level taken start a new run.
TEST_F(Uebung, StufenAngebot) {
    auto richtig = [&](int n) {
        for (int i = 0; i < n; ++i) {
            uebung.NeueAufgabe();
            Urteil(TUrteilArt::Richtig);
        }
    };
    richtig(2);
    EXPECT_EQ(uebung.Angebot(1), "");
    richtig(1);
    EXPECT_EQ(uebung.Angebot(1), "3 richtige Antworten in Folge – weiter mit Stufe 2?");
    EXPECT_TRUE(uebung.StufeAngeboten(1));
    EXPECT_EQ(uebung.Angebot(HoechsteStufe),
              "3 richtige Antworten in Folge auf der höchsten Stufe!");
    EXPECT_FALSE(uebung.StufeAngeboten(HoechsteStufe));
    richtig(1);
    EXPECT_EQ(uebung.Angebot(1), "");
    richtig(2);
    EXPECT_TRUE(uebung.StufeAngeboten(2));
    uebung.StufeErhoeht();
    EXPECT_EQ(uebung.InFolge(), 0);

    richtig(2);
    uebung.NeueAufgabe();
    uebung.LoesungGezeigt();
    EXPECT_FALSE(uebung.Offen());
    EXPECT_EQ(uebung.InFolge(), 0);
    EXPECT_EQ(uebung.Richtig(), 8) << "the score stays";
}

// The solution's rows: a row per step of the derivation, with the parts below the
// product rule's, and the school form last; without a derivation that row alone.
TEST(UebungLoesung, ZeilenWieImRechenweg) {
    const TFesteSchrift schrift;
    const std::optional<TRechenweg> weg = RechenwegBilden(Aufgabe.Term, AufgabenVariable);
    ASSERT_TRUE(weg);
    const std::vector<TKasten> zeilen = LoesungsZeilenSetzen(&*weg, Aufgabe, schrift, 17);
    // Produktregel, its parts, and the steps of x^2 and sin(x) (with their parts).
    EXPECT_GE(zeilen.size(), 4u);
    for (const TKasten& zeile : zeilen)
        EXPECT_GT(zeile.Breite, 0);
    EXPECT_EQ(zeilen.front().Teile.at(1).Kasten.Text, "Produktregel:");
    EXPECT_EQ(zeilen.back().Teile.at(0).Kasten.Text, "Lösung:");
    EXPECT_EQ(LoesungsZeilenSetzen(nullptr, Aufgabe, schrift, 17).size(), 1u);
}

} // namespace
