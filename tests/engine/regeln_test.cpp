// The rules' table: each formula as the derivation prints it, and true where its sides
// are terms of the language.
#include "Ableitung.h"
#include "Ausgabe.h"
#include "Funktionen.h"
#include "Regeln.h"
#include "Vereinfachen.h"
#include "Wert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TFormelFall {
    TRegel regel;
    char funktion;
    const char* buchstabe;
    const char* text;
};

// The letter goes where the variable or the inner function stands, and nowhere else:
// the a of a^x stays a when the variable is a.
const TFormelFall FormelFaelle[] = {
    {TRegel::Variable, 0, "abc", "(abc)' = 1"},
    {TRegel::Konstante, 0, "x", "(c)' = 0"},
    {TRegel::Faktorregel, 0, "", "(c*u)' = c*u'"},
    {TRegel::Summenregel, 0, "", "(u+v)' = u'+v'"},
    {TRegel::SummenregelViele, 0, "", "(u1+u2+\u2026+un)' = u1'+u2'+\u2026+un'"},
    {TRegel::Produktregel, 0, "", "(u*v)' = u'*v+u*v'"},
    {TRegel::Quotientenregel, 0, "", "(u/v)' = (u'*v-u*v')/v^2"},
    {TRegel::Potenzregel, 0, "t", "(t^n)' = n*t^(n-1)"},
    {TRegel::EFunktion, 0, "x", "(e^x)' = e^x"},
    {TRegel::Exponentialfunktion, 0, "a", "(a^a)' = a^a*ln(a)"},
    {TRegel::AllgemeinePotenzregel, 0, "", "(u^v)' = u^v*(v'*ln(u)+v*u'/u)"},
    {TRegel::Grundfunktion, 'S', "x", "(sin(x))' = cos(x)"},
    {TRegel::Grundfunktion, 'C', "t", "(cos(t))' = -sin(t)"},
    {TRegel::Grundfunktion, 'T', "x", "(tan(x))' = 1/cos(x)^2"},
    {TRegel::Grundfunktion, 'L', "x", "(ln(x))' = 1/x"},
    {TRegel::Kettenregel, 0, "z", "(f(z))' = f '(z)*z'"},
};

TEST(Regeln, FormelAlsText) {
    for (const TFormelFall& fall : FormelFaelle) {
        SCOPED_TRACE(fall.text);
        const TRegelformel formel = RegelFormel(fall.regel, fall.funktion, fall.buchstabe);
        ASSERT_NE(formel.Links, nullptr);
        EXPECT_EQ(FormelText(formel, false), fall.text);
    }
    // The chain rule's f '(u) is no term: that side is its text alone.
    EXPECT_EQ(RegelFormel(TRegel::Kettenregel, 0, "u").Rechts, nullptr);
}

double Wert(const TWurzel* t, double x) {
    return TermWert(t, "x", x, {{"n", 2.5}, {"u", 1.7}, {"v", 0.6}});
}

// Where both sides are terms in x, the formula holds: the right side is the engine's
// derivative of the left, a rewrite's sides agree in value.
TEST(Regeln, FormelnStimmen) {
    std::vector<std::pair<TRegel, char>> regeln = {{TRegel::Variable, 0},
                                                   {TRegel::Potenzregel, 0},
                                                   {TRegel::EFunktion, 0},
                                                   {TRegel::Kehrwert, 0},
                                                   {TRegel::Exponentialform, 0}};
    for (const TFunktion& f : Funktionen)
        regeln.emplace_back(TRegel::Grundfunktion, f.Art);
    for (const auto& [regel, funktion] : regeln) {
        const TRegelformel formel = RegelFormel(regel, funktion, "x");
        SCOPED_TRACE(FormelText(formel, IstUmformung(regel)));
        ASSERT_NE(formel.Rechts, nullptr);
        TermZeiger links = IstUmformung(regel) ? TermZeiger(KnotenKopieren(formel.Links))
                                               : Ableitung(formel.Links, "x");
        TermVereinfachen(links.get());
        for (double x : {0.4, 1.3, 2.7}) {
            const double soll = Wert(formel.Rechts, x);
            ASSERT_TRUE(std::isfinite(soll));
            EXPECT_NEAR(Wert(links.get(), x), soll, 1e-9 * std::max(1.0, std::fabs(soll)));
        }
    }
}

// Every function has its rule by its entry; the rewrites share one name.
TEST(Regeln, NamenNachschlagen) {
    for (const TFunktion& f : Funktionen)
        EXPECT_EQ(RegelName(TRegel::Grundfunktion, f.Art), f.Regel);
    EXPECT_EQ(RegelName(TRegel::Kehrwert), RegelName(TRegel::Exponentialform));
    EXPECT_TRUE(IstUmformung(TRegel::Kehrwert));
    EXPECT_FALSE(IstUmformung(TRegel::Kettenregel));
    EXPECT_THROW(RegelEintrag(TRegel::Grundfunktion, 'N'), std::logic_error);
}

} // namespace
