/*
 * Checks the reader from cleaned text to finished tree. Each table row passes through
 * TermEinlesen, which rewrites the caller's string in place and yields a tree or null, and both
 * parameterised tests share those rows, the second with a record object passed along. The
 * remaining tests check leaf kinds, number forms and the stripping of outer parentheses, then feed
 * in very long, deep or wide texts.
 */
#include "Baum.h"
#include "Einlesen.h"
#include "Zahlen.h"

#include <gtest/gtest.h>

namespace {

struct Lesefall {
    const char* eingabe;
    // Filled for rejected rows too, because the cleaning has changed the text by the time the
    // reader gives up: "X + Y" leaves "+".
    const char* bereinigt;
    // Operands stand in stored order, not typed order, so a+b is +[b, a]. A chain of quotients
    // gathers its divisors: a/b/c is /[a, *[b, c]], and 12/3/2 gives 12/(3*2) = 2.
    const char* baum; // nullptr: the text is rejected
};

// Input, the cleaned text left in the caller's variable, and the tree read.
const Lesefall Lesefaelle[] = {
    {"-x^2", "-x^2", "N[^[x, 2]]"},
    {"-x^2+1", "-x^2+1", "+[N[^[x, 2]], 1]"},
    {"-2*x+3", "-2*x+3", "+[N[*[x, 2]], 3]"},
    {"a-b-c", "a-b-c", "+[a, N[b], N[c]]"},
    {"-a-b", "-a-b", "+[N[a], N[b]]"},
    {"a/b/c", "a/b/c", "/[a, *[b, c]]"},
    {"a/b/c/d", "a/b/c/d", "/[a, *[b, *[c, d]]]"},
    {"x/(y/z)", "x/(y/z)", "/[x, /[y, z]]"},
    {"a/b*c", "a/b*c", "*[/[a, b], c]"},
    {"a-b+c", "a-b+c", "+[+[a, N[b]], c]"},
    {"a+b-c", "a+b-c", "+[a, +[b, N[c]]]"},
    {"a*b/c", "a*b/c", "*[a, /[b, c]]"},
    {"a+b", "a+b", "+[b, a]"},
    {"a+b+c+d", "a+b+c+d", "+[b, a, c, d]"},
    {"2*x*3", "2*x*3", "*[x, 2, 3]"},
    {"x^2+x+1", "x^2+x+1", "+[^[x, 2], 1, x]"},
    {"3*x^2+2*x+1", "3*x^2+2*x+1", "+[*[3, ^[x, 2]], 1, *[x, 2]]"},
    {"sin(x)*a*b", "sin(x)*a*b", "*[S[x], b, a]"},
    {"x^2*sin(x)", "x^2*sin(x)", "*[^[x, 2], S[x]]"},
    {"sinx*y", "sinx*y", "*[S[x], y]"},
    {"x-(y+z)", "x-(y+z)", "+[x, N[+[z, y]]]"},
    {"x^(-1)", "x^(-1)", "^[x, N[1]]"},
    {"(-2)^2", "(-2)^2", "^[N[2], 2]"},
    {"-2^2", "-2^2", "N[^[2, 2]]"},
    {"sin x", "sinx", "S[x]"},
    {"sinx^2", "sinx^2", "^[S[x], 2]"},
    {"-sin(x)", "-sin(x)", "N[S[x]]"},
    {"ln(x)^2", "ln(x)^2", "^[L[x], 2]"},
    {"cost", "cost", "C[t]"},
    {"2x", "2x", "2x"},
    {"(x+1)(x-1)", "(x+1)(x-1)", "(x+1)(x-1)"},
    {")x(", "()x()", "()x()"},
    {"a+b)*c", "(a+b)*c", "*[+[b, a], c]"},
    {"((x))", "(x)", "x"},
    {"2*((x+1))", "2*((x+1))", "*[2, +[1, x]]"},
    {"[x+1]*2", "(x+1)*2", "*[+[1, x], 2]"},
    {"{x}", "x", "x"},
    {"2.5*x", "25*x", "*[x, 25]"},
    {"2e3", "2e3", "2e3"},
    {"x+2e-3", "x+2e-3", "+[2e-3, x]"},
    {"x*2e-3", "x*2e-3", "+[*[2e, x], N[3]]"},
    {"e5", "e5", "e5"},
    {"+x", "+x", "x"},
    {"----x", "+x", "x"},
    {"---x", "-x", "N[x]"},
    {"-+-x", "+x", "x"},
    {"2*(--3)", "2*(+3)", "*[3, 2]"},
    {"a+b+", "a+b+", "+[b, a]"},
    {"x^2^", "x^2^", "^[x, 2]"},
    {"x*(--y)", "x*(+y)", "*[y, x]"},
    {"((+x))", "(+x)", "x"},
    {"-5", "-5", "N[5]"},
    {"007", "007", "007"},
    {"X + Y", "+", nullptr},
    {"x^-1", "x^-1", nullptr},
    {"x*-y", "x*-y", nullptr},
    {"2^3^4", "2^3^4", nullptr},
    {"a**b", "a**b", nullptr},
    {"x+", "x+", nullptr},
    {"x-", "x-", nullptr},
    {"+", "+", nullptr},
    {"-", "-", nullptr},
    {"sin", "sin", nullptr},
    {"ln", "ln", nullptr},
    {"x*()", "x*()", nullptr},
    {"a/", "a/", nullptr},
    {"/a", "/a", nullptr},
    {"", "", nullptr},
    {"(", "", nullptr},
    {")", "", nullptr},
    {"()", "", nullptr},
    {".", "", nullptr},
    {"   ", "", nullptr},
};

class Lesen : public testing::TestWithParam<Lesefall> {};

TEST_P(Lesen, BereinigtUndBaum) {
    const Lesefall& fall = GetParam();
    // The reader writes to its argument, so it gets a copy and the shared row stays as it was.
    std::string text = fall.eingabe;
    TermZeiger term(TermEinlesen(text));
    EXPECT_EQ(text, fall.bereinigt);
    // A rejected row ends here, after its text was compared, since the checks below need a tree.
    if (!fall.baum) {
        EXPECT_EQ(term, nullptr) << baum::Notation(term.get());
        return;
    }
    ASSERT_NE(term, nullptr);
    EXPECT_EQ(baum::Notation(term.get()), fall.baum);
    EXPECT_TRUE(TermGueltig(term.get()));
    EXPECT_EQ(baum::Geteilt(term.get()), "");
}

// Asked for its records, the reader reads every text as it does without.
TEST_P(Lesen, MitLesartenGleich) {
    const Lesefall& fall = GetParam();
    std::string text = fall.eingabe;
    TLeseprotokoll protokoll;
    TermZeiger term(TermEinlesen(text, &protokoll));
    EXPECT_EQ(text, fall.bereinigt);
    // Null on either side becomes "", so a rejected row passes only without a tree, and no
    // std::string is compared with a null pointer.
    EXPECT_EQ(term ? baum::Notation(term.get()) : "", fall.baum ? fall.baum : "");
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Lesen, testing::ValuesIn(Lesefaelle));

// A plain TEST may reuse the name Lesen, as the parameterised suite is registered as
// Tabelle/Lesen.
TEST(Lesen, BlattArtNachText) {
    // An upper-case E is no letter of the alphabet: the filter drops it, 1E18 reads as 118.
    struct {
        const char* text;
        // 'Z' marks a leaf whose whole text is a number; 2x and e5 stay single leaves of kind 'K'.
        char art;
    } faelle[] = {{"2e3", 'Z'}, {"2x", 'K'}, {"e5", 'K'}, {"1E18", 'Z'}, {"12", 'Z'}};
    for (auto& f : faelle) {
        TermZeiger t = baum::Lesen(f.text);
        ASSERT_NE(t, nullptr) << f.text;
        EXPECT_EQ(t->Art, f.art) << f.text;
    }
}

TEST(IstZahl, Formen) {
    // One sign at most, then digits, then optionally e or E with its own sign and digits; leading
    // zeros are allowed.
    for (const char* ja : {"0", "12", "+3", "-3", "2e3", "2E3", "2e-3", "2e+3", "007"})
        EXPECT_TRUE(IstZahl(ja)) << ja;
    for (const char* nein : {"", "+", "-", "e5", "2e", "2e-", "2.5", "1x", "--1", "2e3e4"})
        EXPECT_FALSE(IstZahl(nein)) << nein;
}

// A pair goes only if the first and last characters belong together: (a)+(b) starts and ends with
// parentheses that are not partners, so it stays.
TEST(AussenklammernEntfernen, EinPaarProAufruf) {
    struct {
        const char* vorher;
        const char* nachher;
    } faelle[] = {{"((x))", "(x)"}, {"(a)+(b)", "(a)+(b)"}, {"()", ""},  {"(x", "(x"},
                  {"x", "x"},       {"(a+b)", "a+b"},       {")(", ")("}};
    for (auto& f : faelle) {
        std::string t = f.vorher;
        AussenklammernEntfernen(t);
        EXPECT_EQ(t, f.nachher) << f.vorher;
    }
}

// Texts of the length the input field allows: none may crash, leak or take long.
TEST(LangeTexte, NurKlammernOderZeichen) {
    for (char c : {'(', ')', '-', '+', '*'}) {
        std::string text(32767, c);
        EXPECT_EQ(TermZeiger(TermEinlesen(text)), nullptr) << c;
    }
    std::string minus(32767, '-');
    minus += 'x';
    TermZeiger t(TermEinlesen(minus));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(minus, "-x"); // an odd number of signs
}

TEST(LangeTexte, TiefeVerschachtelung) {
    const std::size_t tiefe = 6000;
    std::string sinus = baum::Verschachtelt(tiefe, "sin(", "x", ")");
    TermZeiger t = baum::Lesen(sinus);
    ASSERT_NE(t, nullptr);
    // Follows the only child downwards: 6000 sines and the x make 6001 nodes.
    std::size_t n = 0;
    for (const TWurzel* k = t.get(); k; k = k->Sohn)
        ++n;
    EXPECT_EQ(n, tiefe + 1);
    EXPECT_EQ(TermAlsText(t.get()), sinus);

    std::string neg = baum::Verschachtelt(10000, "-(", "x", ")");
    t = baum::Lesen(neg);
    ASSERT_NE(t, nullptr);
    // Nested minus signs are not folded while reading: 10000 negations plus the x.
    EXPECT_EQ(baum::Knoten(t.get()), 10001u);

    std::string potenz = baum::Verschachtelt(3000, "(x^", "2", ")");
    t = baum::Lesen(potenz);
    ASSERT_NE(t, nullptr);
    // Each level adds a power and its base x, and the innermost 2 is one more: 2*3000+1.
    EXPECT_EQ(baum::Knoten(t.get()), 6001u);
    std::string klammern = baum::Verschachtelt(16000, "(", "x", ")");
    t = baum::Lesen(klammern);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Wert, "x");
}

TEST(LangeTexte, VieleOperanden) {
    for (const char* op : {"+", "*", "-", "/"}) {
        std::string text = "x";
        for (int i = 0; i < 8000; ++i)
            text += op + std::string(i % 2 ? "x" : "sin(y)");
        TermZeiger t = baum::Lesen(text);
        ASSERT_NE(t, nullptr) << op;
        EXPECT_EQ(baum::Geteilt(t.get()), "");
        // The operands alone bring 1+4000+4000*2 = 12001 nodes, as every sin(y) counts twice, so
        // the bound holds however the operators are stored.
        EXPECT_EQ(baum::Knoten(t.get()) > 8000, true);
    }
}

TEST(LangeTexte, RiesigeZahl) {
    std::string ziffern(5000, '7');
    TermZeiger t = baum::Lesen(ziffern);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Art, 'Z');
    // Reading keeps the digits as text; only the conversion fails, as about 7.8E4999 exceeds the
    // roughly 1.19E4932 that an 80-bit long double can hold.
    EXPECT_THROW(ZahlWert(t.get()), Gleitkommaueberlauf);
}

} // namespace
