/*
 * Checks the primitives of the term tree: binding order, structural equality, validity, bounded
 * node counts, number conversion, and copying, editing and freeing nodes. Most trees are built
 * from bracket notation with baum::Bauen; shapes that need exact control are put together node by
 * node. A TermZeiger owns the root and with it the operands, which hang on Sohn and are chained
 * through Bruder. Edited trees are written back as notation, so a lost or misplaced operand shows
 * up in the text.
 */
#include "Baum.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

// Not a strict order: '+' against '+' and 'L' against 'L' give true, and 'K' against 'Z' gives
// false.
TEST(BindetSchwaecher, Tabelle) {
    struct {
        char a, b;
        bool erwartet;
    } faelle[] = {{'+', '+', true},  {'+', '*', true},  {'*', '+', false}, {'N', '*', true},
                  {'N', '-', false}, {'N', '^', true},  {'^', 'S', true},  {'S', '^', false},
                  {'*', 'K', true},  {'K', '*', false}, {'K', 'Z', false}, {'L', 'L', true}};
    for (auto& f : faelle)
        EXPECT_EQ(BindetSchwaecher(f.a, f.b), f.erwartet) << f.a << f.b;
}

// Equality goes by structure and text, not by value: operand order counts, and 2, 02 and 2e0 all
// differ. A shorter chain is tried on either side, so running out of operands first must not pass
// as equal.
TEST(TermeGleich, Tabelle) {
    struct {
        const char *a, *b;
        bool erwartet;
    } faelle[] = {{"+[a, b]", "+[b, a]", false},
                  {"+[a, b]", "+[a, b, c]", false},
                  {"+[a, b, c]", "+[a, b]", false},
                  {"x", "x", true},
                  {"2", "02", false},
                  {"2", "2e0", false},
                  {"S[+[x, 1]]", "S[+[x, 1]]", true},
                  {"S[x]", "C[x]", false}};
    for (auto& f : faelle) {
        EXPECT_EQ(TermeGleich(baum::Bauen(f.a).get(), baum::Bauen(f.b).get()), f.erwartet)
            << f.a << " / " << f.b;
    }
    // A symbol and a number with the same text differ by kind.
    TermZeiger zahl(NeueZahl("2"));
    TermZeiger symbol(NeuerKnoten('K', "2", nullptr, nullptr));
    EXPECT_FALSE(TermeGleich(zahl.get(), symbol.get()));
}

TEST(TermGueltig, FehlerIrgendwoImBaum) {
    for (const char* falsch : {"/[x]", "^[x, y, z]", "+[x]", "N[x, y]", "*[a, /[b]]",
                               "S[+[x, E[]]]", "-[a, b]", "A[a, b]", "I[a, b]"})
        EXPECT_FALSE(TermGueltig(baum::Bauen(falsch).get())) << falsch;
    // A leaf needs a text and must not have a child.
    TermZeiger leer(NeuerKnoten('K', "", nullptr, nullptr));
    EXPECT_FALSE(TermGueltig(leer.get()));
    TermZeiger blattMitSohn(NeuerKnoten('K', "x", NeueZahl("1"), nullptr));
    EXPECT_FALSE(TermGueltig(blattMitSohn.get()));

    // Two operands are the least a sum may have; twenty are still valid.
    std::string zwanzig = "+[";
    for (int i = 0; i < 20; ++i)
        zwanzig += (i ? ", x" : "x");
    EXPECT_TRUE(TermGueltig(baum::Bauen(zwanzig + "]").get()));
}

// The count stops one past its bound, so that a bound on a huge term is checked at
// the bound's cost; operands count, the term's siblings do not.
TEST(Knotenzahl, ZaehltBisEinsUeberDieGrenze) {
    const TermZeiger term = baum::Bauen("+[*[2, x], S[x], 1]"); // 7 nodes
    struct {
        std::size_t grenze, erwartet;
    } faelle[] = {{SIZE_MAX, 7}, {7, 7}, {6, 7}, {3, 4}, {0, 1}};
    for (auto& f : faelle)
        EXPECT_EQ(Knotenzahl(term.get(), f.grenze), f.erwartet) << f.grenze;
    // The first operand *[2, x] has 3 nodes; S[x] and 1 hang on its Bruder and stay out.
    EXPECT_EQ(Knotenzahl(term->Sohn), 3u);

    // Built in a loop: the bracket notation's reader recurses, which a sanitizer
    // build's stack does not hold at this depth.
    TermZeiger tief(NeuerKnoten('K', "x", nullptr, nullptr));
    for (int i = 0; i < 100000; ++i) {
        TWurzel* sinus = NeuerOperator('S', tief.get());
        // The new sine already holds the old tree as its operand, so ownership is given up first;
        // otherwise reset would free that operand.
        tief.release();
        tief.reset(sinus);
    }
    EXPECT_EQ(Knotenzahl(tief.get()), 100001u);
}

TEST(ZahlWert, WerteUndUeberlauf) {
    EXPECT_EQ(ZahlWert(baum::Bauen("N[3]").get()), -3.0L);
    EXPECT_EQ(ZahlWert(baum::Bauen("2e3").get()), 2000.0L);
    // This is 2^64-1, which a 53-bit double would round up to 2^64.
    EXPECT_EQ(ZahlWert(baum::Bauen("18446744073709551615").get()), 18446744073709551615.0L);
    // Underflow quietly gives 0; only overflow throws.
    EXPECT_EQ(ZahlWert(baum::Bauen("1e-99999").get()), 0.0L);
    EXPECT_THROW(ZahlWert(baum::Bauen("1e99999").get()), Gleitkommaueberlauf);
    // Caught by hand to compare the message; the overflow arises in the operand of the negation.
    try {
        ZahlWert(baum::Bauen("N[1e5000]").get());
        FAIL();
    } catch (const Gleitkommaueberlauf& e) {
        EXPECT_STREQ(e.what(), "Überlauf bei Fließkommaoperation");
    }
    TermZeiger text(NeueZahl("1.5E20"));
    EXPECT_EQ(ZahlWert(text.get()), 1.5e20L);
}

// A Qt application sets the C locale from the environment; a German one writes the
// decimal separator as a comma. The number conversions must not follow it.
TEST(ZahlWert, UnabhaengigVomGebietsschema) {
    const char* gesetzt = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!gesetzt) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    TermZeiger text(NeueZahl("1.5E20"));
    EXPECT_EQ(ZahlWert(text.get()), 1.5e20L);
    EXPECT_EQ(GanzzahlZiffern(1e20L), "100000000000000000000");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

// The operand is lifted into the node itself, whose address stays the same, so the links from a
// and to c still hold.
TEST(Knoten, SohnHochziehenBehaeltPlatz) {
    TermZeiger summe = baum::Bauen("+[a, N[x], c]");
    TWurzel* zweiter = summe->Sohn->Bruder;
    SohnHochziehen(zweiter);
    EXPECT_EQ(summe->Sohn->Bruder, zweiter);
    EXPECT_EQ(baum::Notation(summe.get()), "+[a, x, c]");
}

TEST(Knoten, KopienUndLoeschen) {
    TermZeiger summe = baum::Bauen("+[S[x], b, c]");
    TermZeiger eins(KnotenKopieren(summe->Sohn));
    EXPECT_EQ(baum::Notation(eins.get()), "S[x]");
    EXPECT_EQ(eins->Bruder, nullptr);
    // KetteKopieren takes the node with its following siblings, whereas KnotenKopieren above takes
    // one operand alone.
    TermZeiger kette(NeuerOperator('+', KetteKopieren(summe->Sohn)));
    EXPECT_TRUE(TermeGleich(kette.get(), summe.get()));
    EXPECT_EQ(baum::Geteilt(kette.get()), "");

    // Removes the sibling after S[x], which is b, and links S[x] to c.
    BruderLoeschen(summe->Sohn);
    EXPECT_EQ(baum::Notation(summe.get()), "+[S[x], c]");
    ErstenSohnLoeschen(summe.get());
    EXPECT_EQ(baum::Notation(summe.get()), "+[c]");
    SoehneLoeschen(summe.get());
    EXPECT_EQ(summe->Art, '+');
    EXPECT_EQ(summe->Sohn, nullptr);
    EXPECT_FALSE(TermGueltig(summe.get()));
}

TEST(Knoten, FreigebenBeliebigTief) {
    // A raw pointer, so the explicit TermFreigeben is the only release; a walk recursing once per
    // level could exhaust the stack at a million levels.
    TWurzel* t = NeuerKnoten('K', "x", nullptr, nullptr);
    for (int i = 0; i < 1'000'000; ++i)
        t = NeuerOperator(i % 2 ? 'S' : 'N', t);
    EXPECT_TRUE(TermGueltig(t));
    TermFreigeben(t);
}

} // namespace
