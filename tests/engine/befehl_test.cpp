// The commands' one road: what it shows at each point, how far it goes, its guard.
#include "Befehl.h"

#include "Ableit.h"
#include "Baum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The points of the road as "stage: text" and the terms kept.
struct TLauf {
    // One entry per call of the callback, in call order, so a missing or repeated stage shows as a
    // difference.
    std::vector<std::string> gesehen;
    std::vector<std::string> behalten;
    bool gelesen = false;
};

// Takes the text by value because BefehlsTermeBilden rewrites its argument. The callback turns
// each term into text at once, so no pointer to a term is held after the call that showed it.
TLauf Laufen(std::string text, TBefehlsweg weg) {
    TLauf lauf;
    // Indexed by the number of the stage, so the order must follow the enumerators of
    // TBefehlsstufe.
    const char* namen[] = {"gelesen", "vereinfacht", "roh", "abgeleitet"};
    auto blick = [&](TBefehlsstufe stufe, const TWurzel* term) {
        lauf.gesehen.push_back(std::string(namen[static_cast<int>(stufe)]) + ": " +
                               TermAlsText(term));
    };
    std::optional<TBefehlsterme> terme = BefehlsTermeBilden(text, "x", weg, blick);
    if (!terme) return lauf;
    lauf.gelesen = true;
    lauf.behalten.push_back(TermAlsText(terme->Term.get()));
    for (const TermZeiger& a : terme->Ableitungen)
        lauf.behalten.push_back(TermAlsText(a.get()));
    return lauf;
}

struct TWegfall {
    TBefehlsweg weg;
    std::vector<std::string> gesehen, behalten;
};

TEST(Befehlsweg, ZeigtJedeStufeUndBehaeltDieVereinfachten) {
    // Each road repeats the shorter one and goes on. The second derivative starts from the
    // simplified 2*x, hence the raw 0*x+2*1 and then 2. Raw derivatives are shown but not kept.
    const TWegfall faelle[] = {
        {TBefehlsweg::Lesen, {"gelesen: x*x"}, {"x*x"}},
        {TBefehlsweg::Vereinfachen, {"gelesen: x*x", "vereinfacht: x^2"}, {"x^2"}},
        {TBefehlsweg::Ableiten,
         {"gelesen: x*x", "vereinfacht: x^2", "roh: x^2*(1/x*2+ln(x)*0)", "abgeleitet: 2*x"},
         {"x^2", "2*x"}},
        {TBefehlsweg::ZweimalAbleiten,
         {"gelesen: x*x", "vereinfacht: x^2", "roh: x^2*(1/x*2+ln(x)*0)", "abgeleitet: 2*x",
          "roh: 0*x+2*1", "abgeleitet: 2"},
         {"x^2", "2*x", "2"}},
    };
    for (const TWegfall& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.weg));
        const TLauf lauf = Laufen("x*x", f.weg);
        EXPECT_TRUE(lauf.gelesen);
        EXPECT_EQ(lauf.gesehen, f.gesehen);
        EXPECT_EQ(lauf.behalten, f.behalten);
    }
}

TEST(Befehlsweg, AbgelehnterTextOhneTerme) {
    for (const char* text : {"", "(", "x+"}) {
        // Rejection ends the road before its first point: the callback is not called even for the
        // reading stage.
        const TLauf lauf = Laufen(text, TBefehlsweg::Ableiten);
        EXPECT_FALSE(lauf.gelesen) << text;
        EXPECT_TRUE(lauf.gesehen.empty()) << text;
    }
}

// The text is cleaned in place, as the reader cleans it.
TEST(Befehlsweg, TextGereinigt) {
    std::string text = "((2 * x))";
    ASSERT_TRUE(BefehlsTermeBilden(text, "x", TBefehlsweg::Lesen));
    EXPECT_EQ(text, "(2*x)");
}

// The guard arms the limit, named by how far the road goes, within the room an
// enclosing region leaves; the error passes on with the terms released.
TEST(Befehlsweg, GrenzeUndFehlerGehenWeiter) {
    const std::ptrdiff_t vorher = knotengrenze::stand.lebend;
    {
        // Room for six nodes. The first text needs nine: +, *, sin, x, cos, x, ^, x and 2. The
        // second, sin(x)*x, fits with four, but its raw derivative (cos(x)*1)*x+sin(x)*1 has
        // eleven.
        const TKnotenGrenze aussen("aussen", 6);
        std::string text = "sin(x)*cos(x)+x^2";
        try {
            BefehlsTermeBilden(text, "x", TBefehlsweg::Vereinfachen);
            ADD_FAILURE() << "no error";
        } catch (const TermZuGross& e) {
            EXPECT_STREQ(e.what(), "Term zu groß: der Term hätte mehr als 6 Knoten");
        }
        text = "sin(x)*x";
        try {
            BefehlsTermeBilden(text, "x", TBefehlsweg::Ableiten);
            ADD_FAILURE() << "no error";
        } catch (const TermZuGross& e) {
            EXPECT_STREQ(e.what(), "Term zu groß: die Ableitung hätte mehr als 6 Knoten");
        }
        // Checked while the region is still open, so nodes left behind by either throw would be
        // counted here.
        EXPECT_EQ(knotengrenze::stand.lebend, 0);
    }
    // Both factors pass as numbers by their form, so reading succeeds and the overflow comes only
    // after the first stage.
    std::string text = "1e4000*1e4000*x";
    std::vector<TBefehlsstufe> gesehen;
    EXPECT_THROW(BefehlsTermeBilden(text, "x", TBefehlsweg::Ableiten,
                                    [&](TBefehlsstufe s, const TWurzel*) { gesehen.push_back(s); }),
                 Gleitkommaueberlauf);
    EXPECT_EQ(gesehen, std::vector<TBefehlsstufe>{TBefehlsstufe::Gelesen});
    EXPECT_EQ(knotengrenze::stand.lebend, vorher);
}

} // namespace
