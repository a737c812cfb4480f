// The node limit of a command: its count, the derivative's count made beforehand, and
// that every step of the engine releases what it has made when the limit stops it.
#include "Baum.h"
#include "Knotengrenze.h"
#include "Lehrbuch.h"
#include "Rechenweg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

std::ptrdiff_t Lebend() {
    return knotengrenze::Jetzt().lebend;
}

// The texts of "Differenzieren": the term as read, simplified, its raw derivative, and
// that simplified; the last ones missing where the limit stopped it.
std::vector<std::string> Befehl(std::string text) {
    std::vector<std::string> aus;
    TermZeiger term(TermEinlesen(text));
    if (!term) return aus;
    aus.push_back(TermAlsText(term.get()));
    TermVereinfachen(term.get());
    aus.push_back(TermAlsText(term.get()));
    TermZeiger ableitung(Ableitung(term.get(), "x"));
    aus.push_back(TermAlsText(ableitung.get()));
    TermVereinfachen(ableitung.get());
    aus.push_back(TermAlsText(ableitung.get()));
    return aus;
}

// Terms that reach every place where the reader, the derivative, the copies and the
// simplifier make nodes: negated operands of a sum, quotients in products with power
// and other denominators, merged powers with negated exponents, equal operands
// collected, negative folded numbers, (b^f)^E and u/v^e.
const char* const Proben[] = {
    "x-sin(x)-3",      "x/y*z/x^2*w/(x+1)",       "z*(x/y)*sin(x)/w*(1/x^2)",
    "x^2*x^a/x^b/x",   "x+x+y*y*y-2*x*x",         "2-5*x-7",
    "(x^a)^b/(x+1)^c", "ln(e^x)*tan(x)/cos(x)^2", "(-(x*y))/(-(x^2))",
};

// The lines of the Rechenweg and its last word; nothing when the reader rejects.
std::vector<std::string> Rechenweg(std::string text) {
    std::optional<TRechenweg> weg = RechenwegBilden(std::move(text), "x");
    if (!weg) return {};
    std::vector<std::string> aus = SchrittZeilen(weg->Anfang);
    aus.push_back(weg->Ableitung);
    return aus;
}

// Stops `befehl` at each node it makes in turn: whichever node the limit denies, the
// error comes through and every node made is released; with room enough the texts
// are those of a run without a limit.
template <class F> void JedeStelle(const char* probe, F befehl, bool grenzeGenannt) {
    SCOPED_TRACE(probe);
    const std::vector<std::string> frei = befehl(probe);
    ASSERT_FALSE(frei.empty());
    bool fertig = false;
    for (std::ptrdiff_t grenze = 0; !fertig && grenze < 100000; ++grenze) {
        const std::ptrdiff_t vorher = Lebend();
        try {
            const TKnotenGrenze g("die Ableitung", grenze, TZaehlung::Gemacht);
            EXPECT_EQ(befehl(probe), frei);
            fertig = true;
        } catch (const TermZuGross& e) {
            const std::string anfang = "Term zu groß: die Ableitung hätte mehr als ";
            EXPECT_EQ(std::string(e.what()).substr(0, anfang.size()), anfang);
            // A region armed within names the room it had left.
            if (grenzeGenannt) {
                EXPECT_EQ(std::string(e.what()), anfang + std::to_string(grenze) + " Knoten");
            }
        }
        ASSERT_EQ(Lebend(), vorher) << "limit " << grenze;
    }
    EXPECT_TRUE(fertig);
}

TEST(Knotengrenze, JedeStelleGibtAllesFrei) {
    for (const char* probe : Proben)
        JedeStelle(probe, Befehl, true);
}

// The Rechenweg builds its steps under the command's limit: a step stopped half-built
// releases its pieces.
TEST(Knotengrenze, RechenwegGibtAnJederStelleAllesFrei) {
    for (const char* probe : {"x^2*sin(x)", "(x+1)/(x-1)", "sin(x^2)^3", "x^x", "3*x*cos(x)",
                              "2*x*y/(x+1)", "e^(2*x)-3^x+tan(ln(x))"})
        JedeStelle(probe, Rechenweg, false);
}

// The same with the work bound: whichever step it stops, the error comes through
// with its own message and every node made is released.
TEST(Knotengrenze, JederSchrittGibtAllesFrei) {
    for (const char* probe : Proben) {
        SCOPED_TRACE(probe);
        const std::vector<std::string> frei = Befehl(probe);
        bool fertig = false;
        for (std::ptrdiff_t arbeit = 0; !fertig && arbeit < 100000; ++arbeit) {
            const std::ptrdiff_t vorher = Lebend();
            try {
                const TKnotenGrenze g("die Ableitung", KnotenGrenze, TZaehlung::Gehalten, arbeit);
                EXPECT_EQ(Befehl(probe), frei);
                fertig = true;
            } catch (const TermZuGross& e) {
                EXPECT_EQ(std::string(e.what()), "Term zu groß: die Ableitung bräuchte mehr als " +
                                                     std::to_string(arbeit) + " Rechenschritte");
            }
            ASSERT_EQ(Lebend(), vorher) << "work " << arbeit;
        }
        EXPECT_TRUE(fertig);
    }
}

// The count made beforehand is the count of the derivative the rules build.
TEST(Knotengrenze, AbleitungsGroesseIstDieDerAbleitung) {
    std::vector<std::string> texte{
        "x", "-x", "x*y*z*w", "sin(cos(tan(ln(x))))", "x^x^x", "(x+1)/(x-1)/x", "e^(2*x)*x^3"};
    std::mt19937 zufall(7);
    for (int i = 0; i < 300; ++i)
        texte.push_back(baum::Zufallsterm(zufall, 5));
    for (const std::string& zeile : baum::Lehrbuch())
        texte.push_back(zeile);
    for (const std::string& text : texte) {
        TermZeiger term = baum::Lesen(text);
        if (!term) continue;
        for (bool vereinfacht : {false, true}) {
            try {
                if (vereinfacht) TermVereinfachen(term.get());
            } catch (const std::exception&) {
                continue;
            }
            TermZeiger abl(Ableitung(term.get(), "x"));
            EXPECT_EQ(AbleitungsGroesse(term.get()), baum::Knoten(abl.get())) << text;
        }
    }
    // A product left with a single factor, as cancelling leaves it.
    TermZeiger einzeln = baum::Bauen("*[S[x]]");
    TermZeiger abl(Ableitung(einzeln.get(), "x"));
    EXPECT_EQ(AbleitungsGroesse(einzeln.get()), baum::Knoten(abl.get()));
}

// A large term's derivative that would outgrow the limit is refused before a node is
// made, also when the term is too shallow for the large stack; with exactly enough room
// it is built.
TEST(Knotengrenze, GrosseAbleitungVorabAbgelehnt) {
    TermZeiger term = baum::Lesen(baum::Kette(1500, "sin(x)", "+"));
    ASSERT_NE(term, nullptr);
    const auto noetig = static_cast<std::ptrdiff_t>(AbleitungsGroesse(term.get()));
    {
        // Counting the nodes made: each one released lowers the limit by one.
        const TKnotenGrenze g("die Ableitung", noetig - 1, TZaehlung::Gemacht);
        EXPECT_THROW((void)TermZeiger(Ableitung(term.get(), "x")), TermZuGross);
        EXPECT_EQ(Lebend(), 0);
        EXPECT_EQ(knotengrenze::Jetzt().grenze, noetig - 1) << "nodes made before the refusal";
    }
    {
        const TKnotenGrenze g("die Ableitung", noetig);
        TermZeiger abl(Ableitung(term.get(), "x"));
        EXPECT_EQ(Lebend(), noetig);
    }
}

// Large terms are worked on a thread of their own: the count made there is the
// command's, and an error raised there releases what was made.
TEST(Knotengrenze, ZaehltAufDemEigenenStapel) {
    const std::string text = baum::Kette(3000, "x", "+");
    {
        const TKnotenGrenze g("der Term");
        TermZeiger term = baum::Lesen(text);
        ASSERT_NE(term, nullptr);
        EXPECT_EQ(Lebend(), 3001);
    }
    const std::ptrdiff_t vorher = Lebend();
    {
        const TKnotenGrenze g("der Term", 2000);
        EXPECT_THROW(baum::Lesen(text), TermZuGross);
        EXPECT_EQ(Lebend(), 0);
    }
    EXPECT_EQ(Lebend(), vorher);
}

// A command inside a region with less room keeps to that room, and the region counts
// what the command leaves.
TEST(Knotengrenze, InnereGrenzeHaeltDieAeussere) {
    const TKnotenGrenze aussen("die Ableitung", 10);
    TermZeiger x = baum::Lesen("x");
    TermZeiger gelassen;
    {
        const TKnotenGrenze innen("der Term", 1000);
        try {
            baum::Lesen("x+y+z+w+v+u+t+s+r");
            ADD_FAILURE() << "no error";
        } catch (const TermZuGross& e) {
            EXPECT_STREQ(e.what(), "Term zu groß: der Term hätte mehr als 9 Knoten");
        }
        gelassen = baum::Lesen("y+z");
    }
    EXPECT_EQ(Lebend(), 4);
}

} // namespace
