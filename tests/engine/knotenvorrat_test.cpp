// The node records' storage, the leaf texts kept in the record, and the fingerprints
// the nodes keep.
#include "Baum.h"
#include "Knotenvorrat.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TermZeiger Gelesen(std::string text) {
    TermZeiger t(TermEinlesen(text));
    EXPECT_TRUE(t) << text;
    return t;
}

// Every record of a command's terms goes back, also when a deep term was built on the
// large stack's thread, which works with the caller's pool.
TEST(Knotenvorrat, LebendeSaetzeKehrenZurueck) {
    for (const std::string& text :
         {std::string("x^2*sin(x)+ln(x)/x"), baum::Verschachtelt(3000, "sin(", "x", ")")}) {
        const std::size_t vorher = knotenvorrat::Lebend();
        {
            TermZeiger t = Gelesen(text);
            EXPECT_GT(knotenvorrat::Lebend(), vorher);
            TermVereinfachen(t.get());
            TermZeiger d(Ableitung(t.get(), "x"));
            TermVereinfachen(d.get());
        }
        EXPECT_EQ(knotenvorrat::Lebend(), vorher) << text.substr(0, 20);
    }
}

TEST(Blatttext, KurzUndLang) {
    for (const std::string text : {"", "x", "abcdefghij", "abcdefghijk", "123456789012345678"}) {
        Blatttext t(text);
        EXPECT_EQ(t.Text(), text);
        Blatttext kopie(t);
        Blatttext verschoben(std::move(t));
        EXPECT_EQ(kopie.Text(), text);
        EXPECT_EQ(verschoben.Text(), text);
        // A piece of its own text.
        if (!text.empty()) {
            kopie = kopie.Text().substr(1);
            EXPECT_EQ(kopie.Text(), text.substr(1));
        }
    }
}

// The fingerprint of a term taken afresh: of a copy without kept ones.
std::uint32_t Frisch(const TWurzel* k) {
    TermZeiger kopie(KnotenKopieren(k));
    JederKnoten(kopie.get(), [](const TWurzel* n) {
        n->Abdruck = 0;
        return true;
    });
    return Abdruck(kopie.get());
}

// Every fingerprint that simplifying leaves in a term is still true: no rule left one
// behind that its change made false.
TEST(Abdruck, GehalteneStimmen) {
    for (const char* text :
         {"(x+1)*(x+2)*(x+3)*(x+4)*(x+5)*(x+6)*(x+7)*(x+8)*(x+9)*(x+10)",
          "x*x^2*x^3*sin(x)*sin(x)^2*x^a*x/x^4*e^x*e^x*cos(x)^2*cos(x)",
          "(a+b)/(x*y*z*x*a*b*c*d*x^2*y^2)*x*y*z*a*b*c*d*e*f*g",
          "x/(x+1)/(x+2)/(x+3)/(x+4)/(x+5)/(x+6)/(x+7)/(x+8)/(x+9)",
          "cos(cos(cos(cos(cos(cos(cos(cos(cos(cos(x))))))))))",
          "sin(x)*cos(x)*tan(x)*ln(x)*x*(x+1)*(x+2)*x^x*e^x*sin(x)^2*tan(x)/cos(x)"}) {
        TermZeiger t = Gelesen(text);
        // Every node keeps its fingerprint from the start, so that each change must
        // clear them on its way up.
        Abdruck(t.get());
        TermVereinfachen(t.get());
        TermZeiger d(Ableitung(t.get(), "x"));
        Abdruck(d.get());
        TermVereinfachen(d.get());
        std::size_t gehalten = 0;
        for (const TWurzel* term : {t.get(), d.get()}) {
            JederKnoten(term, [&](const TWurzel* k) {
                if (GehaltenerAbdruck(k) != 0) {
                    ++gehalten;
                    EXPECT_EQ(GehaltenerAbdruck(k), Frisch(k)) << text << ": " << TermAlsText(k);
                }
                return true;
            });
        }
        EXPECT_GT(gehalten, 0u) << text;
    }
}

// A subtree the simplifier has marked as settled is a fixed point with true
// fingerprints: a copy of it without marks comes out of the simplifier as it went in,
// so that skipping it cannot change a result. The terms go through the changes of each
// rule, every one of which must clear the marks on its way up; simplifying the
// derivative twice has the second walk skip what the first settled.
TEST(Abdruck, BeruhigteSindFixpunkte) {
    for (const char* text :
         {"-(-(x+0))*ln(e^(y*1))*ln(e)*sin(x)+ln(1)",
          "((x^2)^3)^y+(e^x)^(2*x)+(x^a)^1+(2^x)^0+(e^x)^y",
          "a/(b/(c/d))+(-x)/(-y)+(x*y)/(y*x)+x/x^3", "(x+y+0)*(x-x)+z*(w+0)+sin(x)*sin(x)",
          "sin(x)*sin(x)*sin(x)^2/sin(x)^4*e^x*e^(-x)", "e^(e^(e^(e^(e^(e^(x))))))",
          "x^(x^(x^(x^x)))", "1/(x+1/(x+1/(x+1/(x+x))))",
          "(x+1)*(x+2)*(x+3)*(x+4)*(x+5)*(x+6)*(x+7)*(x+8)*(x+9)"}) {
        TermZeiger t = Gelesen(text);
        Abdruck(t.get());
        TermVereinfachen(t.get());
        TermZeiger d(Ableitung(t.get(), "x"));
        Abdruck(d.get());
        TermVereinfachen(d.get());
        TermVereinfachen(d.get());
        std::size_t beruhigt = 0;
        for (const TWurzel* term : {t.get(), d.get()}) {
            JederKnoten(term, [&](const TWurzel* k) {
                if (GehaltenerAbdruck(k) != 0) {
                    EXPECT_EQ(GehaltenerAbdruck(k), Frisch(k)) << text << ": " << TermAlsText(k);
                }
                if (!(k->Abdruck & AbdruckBeruhigt)) return true;
                ++beruhigt;
                TermZeiger kopie(KnotenKopieren(k));
                JederKnoten(kopie.get(), [](const TWurzel* n) {
                    n->Abdruck = 0;
                    return true;
                });
                TermVereinfachen(kopie.get());
                EXPECT_EQ(TermAlsText(kopie.get()), TermAlsText(k)) << text;
                return true;
            });
        }
        EXPECT_GT(beruhigt, 0u) << text;
    }
}

} // namespace
