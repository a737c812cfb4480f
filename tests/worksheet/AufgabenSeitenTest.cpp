// The printed sheet's pages, checked as a printer would: every entry once and in order,
// none cut at the foot, even room within a page, the heading and the page number on
// every page, and no page left half empty while entries crowd another.
#include "AufgabenSeiten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// An A4 page inside margins of 15 mm, its exercises with their working room.
constexpr TSeitenmass Aufgaben{267, 40, 14, 8, 30, 70};
// The solutions: close, but never joined.
constexpr TSeitenmass Loesungen{267, 20, 14, 8, 4, 9};

void BlattPruefen(const std::vector<double>& hoehen, const TSeitenmass& mass) {
    const std::vector<TBlattseite> blatt = SeitenAufteilen(hoehen, mass, "Übungsblatt");
    ASSERT_FALSE(blatt.empty());
    std::size_t naechstes = 0;
    for (const TBlattseite& seite : blatt) {
        SCOPED_TRACE(seite.SeitenText);
        EXPECT_EQ(seite.Kopf, "Übungsblatt");
        EXPECT_EQ(seite.Seiten, static_cast<int>(blatt.size()));
        EXPECT_EQ(seite.SeitenText, SeitenText(seite.Nummer, seite.Seiten));
        EXPECT_EQ(seite.InhaltOben, seite.Nummer == 1 ? mass.ErsterKopf : mass.Folgekopf);
        ASSERT_FALSE(seite.Eintraege.empty()) << "leere Seite";
        double oben = seite.InhaltOben;
        for (const TSeiteneintrag& e : seite.Eintraege) {
            EXPECT_EQ(e.Index, naechstes++);
            EXPECT_EQ(e.Hoehe, hoehen[e.Index]);
            EXPECT_NEAR(e.Oben, oben, 1e-9) << "Lücke ungleich";
            EXPECT_NEAR(e.Raum, seite.Eintraege.front().Raum, 1e-9) << "Lücke ungleich";
            EXPECT_GE(e.Raum, mass.Luecke);
            EXPECT_LE(e.Raum, mass.HoechsteLuecke);
            oben = e.Oben + e.Hoehe + e.Raum;
        }
        // Nothing cut at the foot, the working room of the last entry included.
        EXPECT_LE(oben, mass.Hoehe - mass.Fuss + 1e-9);
        // No page half empty unless its entries have all the room they may take.
        const double inhalt = mass.Hoehe - mass.Fuss - seite.InhaltOben;
        if (seite.Eintraege.front().Raum < mass.HoechsteLuecke) {
            EXPECT_GE(oben - seite.InhaltOben, 0.5 * inhalt);
        }
    }
    EXPECT_EQ(naechstes, hoehen.size());
    // As few pages as the least room allows: as many as filling each to the brim takes.
    std::size_t seiten = 1;
    double belegt = 0;
    for (double h : hoehen) {
        const double platz =
            mass.Hoehe - mass.Fuss - (seiten == 1 ? mass.ErsterKopf : mass.Folgekopf);
        if (belegt > 0 && belegt + h + mass.Luecke > platz) {
            ++seiten;
            belegt = 0;
        }
        belegt += h + mass.Luecke;
    }
    EXPECT_EQ(blatt.size(), seiten);
}

TEST(AufgabenSeiten, JedesBlattPasst) {
    // Formulas as the window sets them: one-line terms, fractions, a tall stack.
    const std::vector<double> arten[] = {{8}, {8, 15}, {8, 8, 22, 8, 15}};
    for (const TSeitenmass& mass : {Aufgaben, Loesungen})
        for (const std::vector<double>& art : arten)
            for (std::size_t n : {1u, 4u, 5u, 12u, 13u, 30u, 50u}) {
                std::vector<double> hoehen;
                for (std::size_t i = 0; i < n; ++i)
                    hoehen.push_back(art[i % art.size()]);
                SCOPED_TRACE(std::to_string(n) + " Einträge, Lücke " + std::to_string(mass.Luecke));
                BlattPruefen(hoehen, mass);
            }
}

// Twelve exercises spread over their pages with room to work, not five, five and two.
TEST(AufgabenSeiten, VerteiltGleichmaessig) {
    const std::vector<TBlattseite> blatt =
        SeitenAufteilen(std::vector<double>(12, 10), Aufgaben, "Übungsblatt");
    ASSERT_EQ(blatt.size(), 3u);
    for (const TBlattseite& seite : blatt)
        EXPECT_EQ(seite.Eintraege.size(), 4u) << seite.SeitenText;
    EXPECT_EQ(blatt[1].SeitenText, "Seite 2 von 3");
}

TEST(AufgabenSeiten, RandFaelle) {
    // No entries: one page with its heading.
    const std::vector<TBlattseite> leer = SeitenAufteilen({}, Aufgaben, "Blatt");
    ASSERT_EQ(leer.size(), 1u);
    EXPECT_TRUE(leer[0].Eintraege.empty());
    EXPECT_EQ(leer[0].SeitenText, "Seite 1 von 1");
    // An entry higher than a page stands alone, its neighbours on pages of their own.
    const std::vector<TBlattseite> hoch = SeitenAufteilen({10, 400, 10}, Aufgaben, "Blatt");
    ASSERT_EQ(hoch.size(), 3u);
    EXPECT_EQ(hoch[1].Eintraege.size(), 1u);
    EXPECT_EQ(hoch[1].Eintraege[0].Index, 1u);
    EXPECT_EQ(hoch[1].Eintraege[0].Oben, Aufgaben.Folgekopf);
}

} // namespace
