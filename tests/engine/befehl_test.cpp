// The commands' one road: what it shows at each point, how far it goes, its guard.
#include "Befehl.h"

#include "Ableit.h"
#include "Baum.h"
#include "Knotenvorrat.h"
#include "Stapel.h"
#include "Zahlen.h"

#include <cmath>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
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
    const std::ptrdiff_t vorher = knotengrenze::Jetzt().lebend;
    {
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
        EXPECT_EQ(knotengrenze::Jetzt().lebend, 0);
    }
    std::string text = "1e4000*1e4000*x";
    std::vector<TBefehlsstufe> gesehen;
    EXPECT_THROW(BefehlsTermeBilden(text, "x", TBefehlsweg::Ableiten,
                                    [&](TBefehlsstufe s, const TWurzel*) { gesehen.push_back(s); }),
                 Gleitkommaueberlauf);
    EXPECT_EQ(gesehen, std::vector<TBefehlsstufe>{TBefehlsstufe::Gelesen});
    EXPECT_EQ(knotengrenze::Jetzt().lebend, vorher);
}

// Numbers that long double cannot hold keep their values through the command: whole
// numbers of 10^18 and more came out with 18 digits, so that x^2e18 got the even
// exponent 2E18 in its derivative (the wrong sign for x < 0), and 2e19+1-2e19 was 0.
TEST(Befehlsweg, GrosseZahlenBehaltenIhrenWert) {
    struct {
        const char* term;
        const char* ableitung;
    } faelle[] = {
        {"x^2e18", "2E18*x^1999999999999999999"},
        {"x^(1e18+1)", "1000000000000000001*x^1E18"},
        {"x^(9223372036854775807+1)", "9223372036854775808*x^9223372036854775807"},
        {"x*(2e19+1-2e19)", "1"},
        {"x*1e18", "1E18"},
        {"x^3*12345678901234567890123", "37037036703703703670369*x^2"},
    };
    for (const auto& f : faelle) {
        const TLauf lauf = Laufen(f.term, TBefehlsweg::Ableiten);
        ASSERT_EQ(lauf.behalten.size(), 2u) << f.term;
        EXPECT_EQ(lauf.behalten[1], f.ableitung) << f.term;
    }
    // ((x^2)^2)… 249 deep, 997 characters: x^(2^249) has the odd exponent 2^249-1 in its
    // derivative, so that it is negative at x = -1.
    std::string turm = std::string(249, '(') + "x";
    for (int i = 0; i < 249; ++i)
        turm += "^2)";
    std::string hoch = GanzzahlZiffern(std::ldexp(1.0L, 249));
    std::string weniger = hoch;
    --weniger.back(); // 2^249 ends in 2
    const TLauf lauf = Laufen(turm, TBefehlsweg::Ableiten);
    ASSERT_EQ(lauf.behalten.size(), 2u);
    EXPECT_EQ(lauf.behalten[1], hoch + "*x^" + weniger);
}

// e^(e^(...x...)) 1500 deep, 6001 characters, ends with its derivative e^(sum of every
// inner nest) within the command's bounds: the simplifier walked every summand of the
// growing exponent sum again at each level and ended at the work bound from about 550
// deep.
TEST(Befehlsweg, TiefesEHochGibtErgebnis) {
    const int tiefe = 1500;
    std::string text;
    for (int i = 0; i < tiefe; ++i)
        text += "e^(";
    text += 'x';
    text.append(tiefe, ')');
    std::vector<std::string> nester{"x", "e^x"};
    for (int k = 2; k < tiefe; ++k)
        nester.push_back("e^(" + nester.back() + ")");
    std::string erwartet = "e^(";
    for (int k = tiefe - 1; k >= 0; --k)
        erwartet += nester[static_cast<std::size_t>(k)] + (k > 0 ? "+" : ")");
    const TLauf lauf = Laufen(text, TBefehlsweg::Ableiten);
    ASSERT_EQ(lauf.behalten.size(), 2u);
    EXPECT_TRUE(lauf.behalten[1] == erwartet) << lauf.behalten[1].substr(0, 200);
}

// The large stack is for deep terms: a wide one of a few levels runs where it is called
// (a thread with a stack of 1 GiB for each step cost a sum of a thousand powers a
// quarter of its time), and so does a nest of 2000 levels, but not one of 2001 nor a
// term of more than 100000 nodes.
TEST(Stapel, NurTiefeTermeAufDenGrossen) {
    std::string breit, tief, riesig;
    for (int k = 1; k <= 1000; ++k)
        breit += (k > 1 ? "+" : "") + std::to_string(k) + "*x^" + std::to_string(k);
    for (int k = 0; k < 1999; ++k)
        tief += "sin(";
    tief += "x" + std::string(1999, ')');
    for (int k = 0; k < 100000; ++k)
        riesig += "x+";
    riesig += "x";
    const struct {
        std::string text;
        bool gross;
    } faelle[] = {{breit, false}, {"sin(" + tief + ")", true}, {tief, false}, {riesig, true}};
    for (const auto& f : faelle) {
        std::string text = f.text;
        TermZeiger t(TermEinlesen(text));
        ASSERT_TRUE(t);
        EXPECT_EQ(stapel::Gross(t.get()), f.gross) << f.text.substr(0, 40);
    }
}

// A nest deeper than the reader goes ends with the size message: 9 million nested
// sines ran the reader out of its stack before the node limit could fire.
TEST(Befehlsweg, ZuTiefeVerschachtelungMeldetGroesse) {
    std::string text;
    const std::size_t tiefe = static_cast<std::size_t>(LeseTiefe) + 1;
    text.reserve(5 * tiefe + 1);
    for (std::size_t i = 0; i < tiefe; ++i)
        text += "sin(";
    text += 'x';
    text.append(tiefe, ')');
    try {
        BefehlsTermeBilden(text, "x", TBefehlsweg::Vereinfachen);
        FAIL() << "read";
    } catch (const TermZuGross& fehler) {
        EXPECT_STREQ(fehler.what(),
                     "Term zu groß: der Term ist tiefer als 1000000 Ebenen geschachtelt");
    }
}

} // namespace

namespace {

// A command's value owns its store: made on one thread, read and released on another,
// it leaves both threads' counts and pools as they were. A term read on one thread and
// released on another made the releasing thread's live count wrap and put the other
// pool's storage on its free list.
TEST(Befehlswert, WandertZwischenFaeden) {
    const std::size_t vorher = knotenvorrat::Lebend();
    const std::ptrdiff_t gezaehlt = knotengrenze::Jetzt().lebend;
    std::optional<TBefehl> befehl;
    std::thread([&] {
        befehl.emplace("x^2*sin(x)", "x", TBefehlsweg::ZweimalAbleiten);
        EXPECT_EQ(knotengrenze::Jetzt().lebend, 0);
    }).join();
    ASSERT_TRUE(befehl->Gelesen());
    EXPECT_EQ(TermAlsText(befehl->Term()), "x^2*sin(x)");
    ASSERT_EQ(befehl->AnzahlAbleitungen(), 2u);
    EXPECT_EQ(TermAlsText(befehl->Ableitung(0)), "2*x*sin(x)+x^2*cos(x)");
    EXPECT_EQ(TermAlsText(befehl->Schulform(1)), "2*x*sin(x)+x^2*cos(x)");
    befehl.reset();
    EXPECT_EQ(knotenvorrat::Lebend(), vorher);
    EXPECT_EQ(knotengrenze::Jetzt().lebend, gezaehlt);

    // And the other way: made here, released on another thread.
    auto hier = std::make_unique<TBefehl>("ln(x)/x", "x", TBefehlsweg::Ableiten);
    EXPECT_EQ(knotenvorrat::Lebend(), vorher);
    std::thread([wert = std::move(hier)]() mutable {
        const std::size_t dort = knotenvorrat::Lebend();
        EXPECT_EQ(TermAlsText(wert->Ableitung(0)), "(1-ln(x))*x^(-2)");
        wert.reset();
        EXPECT_EQ(knotenvorrat::Lebend(), dort);
    }).join();
}

TEST(Befehlswert, FehlerUndAbgelehnterText) {
    const TBefehl abgelehnt("x+", "x", TBefehlsweg::Ableiten);
    EXPECT_FALSE(abgelehnt.Gelesen());
    EXPECT_FALSE(abgelehnt.Fehler());
    const TBefehl ueberlauf("x*1e3000*1e3000", "x", TBefehlsweg::Ableiten);
    EXPECT_TRUE(ueberlauf.Gelesen());
    EXPECT_EQ(ueberlauf.Fehler().value_or("-"), "Überlauf bei Fließkommaoperation");
    EXPECT_FALSE(ueberlauf.ZuGross());
    EXPECT_EQ(ueberlauf.Term(), nullptr);
    // The value's command runs under its own bounds, not those of a guard around it.
    const TKnotenGrenze eng("der Term", 5);
    const TBefehl befehl("sin(x)*cos(x)*tan(x)", "x", TBefehlsweg::Ableiten);
    EXPECT_FALSE(befehl.Fehler());
    EXPECT_EQ(befehl.AnzahlAbleitungen(), 1u);
}

// A bound on the reading alone: a text beyond it ends the command there, and below it
// the steps after the reading may grow past it under the command's bounds.
TEST(Befehlswert, LesegrenzeNurFuersLesen) {
    const TBefehl zuGross("x+x+x+x+x", "x", TBefehlsweg::Ableiten, {},
                          TBefehlswunsch().MitLesarten().MitLesegrenze(5));
    EXPECT_FALSE(zuGross.Lesung().Gelesen);
    EXPECT_TRUE(zuGross.ZuGross());
    EXPECT_EQ(zuGross.Fehler().value_or("-"), "Term zu groß: der Term hätte mehr als 5 Knoten");
    const TBefehl gelesen("sin(x)*cos(x)", "x", TBefehlsweg::Ableiten, {},
                          TBefehlswunsch().MitLesegrenze(5));
    EXPECT_FALSE(gelesen.Fehler());
    ASSERT_EQ(gelesen.AnzahlAbleitungen(), 1u);
    EXPECT_GT(baum::Knoten(gelesen.Ableitung(0)), 5u);
}

// The rule that a record goes back to the store that made it is checked in the normal
// build: a tree of this thread's pool released into a value's store stops the program.
TEST(BefehlswertDeathTest, FremderSatzHaeltAn) {
    if (!knotenvorrat::RueckgabeGeprueft()) GTEST_SKIP() << "no checks in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TBefehl befehl("x", "x", TBefehlsweg::Lesen);
            TermZeiger fremd(NeuerKnoten('K', "y", nullptr, nullptr));
            befehl.Darin([&] { fremd.reset(); });
        },
        "released into a store that did not make it");
}

} // namespace

namespace {

// The terms of a value as texts, or its error.
std::vector<std::string> Terme(const TBefehl& befehl) {
    if (befehl.Fehler()) return {*befehl.Fehler()};
    if (!befehl.Gelesen()) return {"-"};
    std::vector<std::string> texte{TermAlsText(befehl.Term())};
    for (std::size_t i = 0; i < befehl.AnzahlAbleitungen(); ++i)
        texte.push_back(TermAlsText(befehl.Ableitung(i)));
    return texte;
}

} // namespace

// Taken on to f '', a value ends where a road to f '' in one go ends: the same terms,
// or the same error where only f '' outgrows the node limit; the term as read goes
// with it, and the value it came from stays as it was.
TEST(Befehlswert, WeiterWieInEinemZug) {
    for (const std::string& text :
         {std::string("x^3*sin(x)"), std::string("x^(5e-1)"), std::string("x+"),
          std::string("x*1e3000*1e3000"), baum::Verschachtelt(3000, "sin(", "x", ")")}) {
        const TBefehl ganz(text, "x", TBefehlsweg::ZweimalAbleiten);
        const TBefehl erst(text, "x", TBefehlsweg::Ableiten, {}, TBefehlswunsch().MitGelesen());
        const std::vector<std::string> vorher = Terme(erst);
        const TBefehl weiter = erst.Weiter(TBefehlsweg::ZweimalAbleiten);
        EXPECT_EQ(Terme(weiter), Terme(ganz)) << text.substr(0, 20);
        EXPECT_EQ(Terme(erst), vorher);
        EXPECT_EQ(weiter.Gelesen(), ganz.Gelesen());
        EXPECT_EQ(weiter.ZuGross(), ganz.ZuGross());
        if (erst.TermGelesen()) {
            EXPECT_EQ(TermAlsText(weiter.TermGelesen()), TermAlsText(erst.TermGelesen()));
        }
        if (text.starts_with("sin(")) {
            EXPECT_FALSE(erst.Fehler());
            EXPECT_TRUE(ganz.ZuGross());
        }
        // From the term as read, simplified first.
        const TBefehl gelesen(text, "x", TBefehlsweg::Lesen);
        EXPECT_EQ(Terme(gelesen.Weiter(TBefehlsweg::Ableiten)), Terme(erst)) << text.substr(0, 20);
    }
    // Kept unasked, the term as read is not.
    EXPECT_EQ(TBefehl("x^2", "x", TBefehlsweg::Ableiten).TermGelesen(), nullptr);
    EXPECT_EQ(TermAlsText(
                  TBefehl("x^(5e-1)", "x", TBefehlsweg::Ableiten, {}, TBefehlswunsch().MitGelesen())
                      .TermGelesen()),
              "x^(5e-1)");
}
