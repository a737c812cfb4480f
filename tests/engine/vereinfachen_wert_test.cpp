// The simplifier keeps the value of a term: at sample points where both are defined,
// the simplified term has the value of the term as read, and the simplified derivative
// that of the raw one. A few rules change values by design; terms that contain their
// shapes are named and left out, every other term is compared.
#include "Baum.h"
#include "Lehrbuch.h"
#include "Wert.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

const double Stellen[] = {-1.7, -0.6, 0.3, 1.1, 2.6};

// The rules that change values on purpose.
enum class TAusnahme {
    Keine,
    NullHoch,      // 0^E becomes 0, also 0^0 (value 1) and 0^(negative) (undefined)
    GerundeteZahl, // a number text with a fraction, 5e-1, is rounded to a whole number
};

const char* Name(TAusnahme a) {
    switch (a) {
    case TAusnahme::Keine: return "none";
    case TAusnahme::NullHoch: return "0^E is 0";
    case TAusnahme::GerundeteZahl: return "number texts rounded to whole numbers";
    }
    return "";
}

bool NullIrgendwo(const TWurzel* term, const TParameter& parameter) {
    for (double x : Stellen)
        if (TermWert(term, "x", x, parameter) == 0) return true;
    return false;
}

// Which value-changing rule the term gives the simplifier a shape for, if any.
TAusnahme WertAenderndeRegel(const TWurzel* term, const TParameter& parameter) {
    std::vector<const TWurzel*> offen{term};
    while (!offen.empty()) {
        const TWurzel* k = offen.back();
        offen.pop_back();
        if (k->Art == 'Z' && TextAlsZahl(k->Wert) != std::floor(TextAlsZahl(k->Wert)))
            return TAusnahme::GerundeteZahl;
        if (k->Art == '^' && NullIrgendwo(k->Sohn, parameter)) return TAusnahme::NullHoch;
        for (const TWurzel* s = k->Sohn; s; s = s->Bruder)
            offen.push_back(s);
    }
    return TAusnahme::Keine;
}

// Counts of the terms checked, per exception left out.
struct TBilanz {
    int verglichen = 0;
    std::map<TAusnahme, int> ausgelassen;
};

// Compares the value of `vorher` with that of `nachher`, which has been simplified from
// it, wherever both are defined, unless the term has the shape of a known exception.
void WertBleibt(const TWurzel* vorher, const TWurzel* nachher, const TParameter& parameter,
                const std::string& text, TBilanz& bilanz) {
    if (TAusnahme a = WertAenderndeRegel(vorher, parameter); a != TAusnahme::Keine) {
        ++bilanz.ausgelassen[a];
        return;
    }
    TWertProgramm p = WertProgramm(vorher, "x"), q = WertProgramm(nachher, "x");
    bool verglichen = false;
    for (double x : Stellen) {
        double soll = Werte(p, x, parameter).f, ist = Werte(q, x, parameter).f;
        if (!std::isfinite(soll) || !std::isfinite(ist)) continue;
        verglichen = true;
        EXPECT_NEAR(ist, soll, 1e-9 * std::max(1.0, std::fabs(soll)))
            << text << " -> " << TermAlsText(nachher) << " at x = " << x;
    }
    bilanz.verglichen += verglichen;
}

// The term, and its derivative, as "Differenzieren" forms them.
void TermPruefen(const std::string& text, const TParameter& parameter, TBilanz& bilanz) {
    TermZeiger gelesen = baum::Lesen(text);
    ASSERT_NE(gelesen, nullptr) << text;
    TermZeiger term(KnotenKopieren(gelesen.get()));
    TermVereinfachen(term.get());
    WertBleibt(gelesen.get(), term.get(), parameter, text, bilanz);
    TermZeiger roh(Ableitung(term.get(), "x"));
    TermZeiger ableitung(KnotenKopieren(roh.get()));
    TermVereinfachen(ableitung.get());
    WertBleibt(roh.get(), ableitung.get(), parameter, "(" + text + ")'", bilanz);
}

std::string Bericht(const TBilanz& b) {
    std::string text = std::to_string(b.verglichen) + " compared";
    for (auto [ausnahme, anzahl] : b.ausgelassen)
        text += ", " + std::to_string(anzahl) + " left out (" + Name(ausnahme) + ")";
    return text;
}

// Each known exception is recognised, and does change the value somewhere.
TEST(VereinfachenWert, BekannteAusnahmen) {
    const TParameter parameter{{"a", 1.5}};
    const std::pair<const char*, TAusnahme> faelle[] = {
        {"x+0^0", TAusnahme::NullHoch},
        {"(0*x)^0", TAusnahme::NullHoch},
        {"(x*x)^a", TAusnahme::Keine}, // a power of a power keeps its value
        {"((x-1)^2)^a", TAusnahme::Keine},
        {"(x^2)^(1/2)", TAusnahme::Keine},
        {"x*(5e-1)*3", TAusnahme::GerundeteZahl},
        {"((x+3)^2)^a+x^0", TAusnahme::Keine}, // x+3 > 0 at every sample point
    };
    for (auto [text, ausnahme] : faelle) {
        TermZeiger gelesen = baum::Lesen(text);
        EXPECT_EQ(WertAenderndeRegel(gelesen.get(), parameter), ausnahme) << text;
        TermZeiger term(KnotenKopieren(gelesen.get()));
        TermVereinfachen(term.get());
        bool anders = false;
        for (double x : Stellen) {
            double vorher = TermWert(gelesen.get(), "x", x, parameter);
            double nachher = TermWert(term.get(), "x", x, parameter);
            anders =
                anders || (std::isfinite(vorher) && std::isfinite(nachher) &&
                           std::fabs(vorher - nachher) > 1e-9 * std::max(1.0, std::fabs(vorher)));
        }
        EXPECT_EQ(anders, ausnahme != TAusnahme::Keine)
            << text << " -> " << TermAlsText(term.get());
    }
}

TEST(VereinfachenWert, Zufallsterme) {
    // b negative, so that negative bases meet non-integer exponents.
    const TParameter parameter{{"a", 1.5}, {"b", -0.7}};
    std::mt19937 zufall(8);
    TBilanz bilanz;
    const int anzahl = 4000;
    for (int i = 0; i < anzahl; ++i)
        TermPruefen(baum::Zufallsterm(zufall, 4), parameter, bilanz);
    RecordProperty("Bilanz", Bericht(bilanz));
    SCOPED_TRACE(Bericht(bilanz));
    // Of 2 * anzahl terms and derivatives, some are undefined at every sample point.
    EXPECT_GT(bilanz.verglichen, anzahl * 3 / 4);
}

TEST(VereinfachenWert, Lehrbuch) {
    const std::vector<std::string> terme = baum::Lehrbuch();
    ASSERT_GT(terme.size(), 300u) << TIRAK_KORPUS;
    TBilanz bilanz;
    int anzahl = 0;
    for (const std::string& zeile : terme) {
        TermZeiger term = baum::Lesen(zeile);
        ASSERT_NE(term, nullptr) << zeile;
        TParameter parameter;
        for (const std::string& name : TermSymbole(term.get(), "x"))
            parameter[name] = 1.3;
        TermPruefen(zeile, parameter, bilanz);
        ++anzahl;
    }
    RecordProperty("Bilanz", Bericht(bilanz));
    SCOPED_TRACE(Bericht(bilanz));
    EXPECT_GT(bilanz.verglichen, 2 * anzahl * 9 / 10);
}

} // namespace
