// The exercises: thousands per topic and level checked for what a textbook asks of
// them, each property judged by the engine independently of how the generator chose.
#include "Aufgaben.h"
#include "Ausgabe.h"
#include "Befehl.h"
#include "Kugelwert.h"
#include "Rechenweg.h"
#include "Wert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace {

// The names the Rechenweg may give the first step of an exercise of each topic: the
// chain rule goes by the name of its outer function where that has a rule of its own.
const std::map<TThema, std::set<std::string>> Regeln = {
    {TThema::PotenzSumme, {"Summenregel", "Potenzregel"}},
    {TThema::Faktor, {"Faktorregel"}},
    {TThema::Produkt, {"Produktregel"}},
    {TThema::Quotient, {"Quotientenregel"}},
    {TThema::Kette, {"Kettenregel", "Potenzregel", "Exponentialregel"}},
    {TThema::ExpLn,
     {"Kettenregel", "Exponentialregel", "Ableitung des Logarithmus", "Ableitung der e-Funktion"}},
    {TThema::Trigonometrie,
     {"Kettenregel", "Ableitung des Sinus", "Ableitung des Kosinus", "Ableitung des Tangens"}},
};

// The first level of trigonometry and of e- and ln-functions sets their plain rules,
// beside the factor and sum rules.
const std::set<std::string> SchlichteRegeln = {"Summenregel", "Faktorregel"};
bool Schlicht(TThema thema, int stufe) {
    return stufe == 1 && (thema == TThema::Trigonometrie || thema == TThema::ExpLn);
}

// Null when the text can't be read, so callers assert on the result before they use it. The
// default way simplifies; number checks ask for the plain reading instead.
TermZeiger Gelesen(std::string text, TBefehlsweg weg = TBefehlsweg::Vereinfachen) {
    std::optional<TBefehlsterme> terme = BefehlsTermeBilden(text, "x", weg);
    return terme ? std::move(terme->Term) : nullptr;
}

// True if x occurs anywhere in the subtree. The visitor answers false at a node that is x, so a
// walk that comes back false has found one, and the negation turns that into a yes.
bool HaengtAb(const TWurzel* k) {
    return !JederKnoten(k, [](const TWurzel* n) { return !(n->Art == 'K' && n->Wert == "x"); });
}

// What a level adds to its topic's rule, read off the Rechenweg's names: how many chain,
// product and quotient rules it takes, and whether a chain's inner function needs a
// function's rule of its own (a chain, a product, a quotient, a basic function).
struct TRegelzahl {
    int Ketten = 0, Produkte = 0;
    bool Verschachtelt = false;
};
bool Funktionsregel(const std::string& name) {
    return name == "Kettenregel" || name == "Produktregel" || name == "Quotientenregel" ||
           name == "Allgemeine Potenzregel" || name.rfind("Ableitung ", 0) == 0;
}
bool HatFunktionsregel(const TRechenschritt& s) {
    for (const TRechenschritt& k : s.Schritte)
        if (Funktionsregel(std::string(RegelName(k.Regel, k.Funktion))) || HatFunktionsregel(k))
            return true;
    return false;
}
void Zaehlen(const TRechenschritt& s, TRegelzahl& z) {
    const std::string name(RegelName(s.Regel, s.Funktion));
    if (name == "Kettenregel") {
        ++z.Ketten;
        z.Verschachtelt = z.Verschachtelt || HatFunktionsregel(s);
    }
    z.Produkte += name == "Produktregel";
    for (const TRechenschritt& k : s.Schritte)
        Zaehlen(k, z);
}

// Level 3 of the power and sum rules: a power of x that is no whole one from 1.
bool BesonderePotenz(const TWurzel* t) {
    return !JederKnoten(t, [](const TWurzel* k) {
        if (k->Art == '/' && HaengtAb(k->Sohn->Bruder)) return false;
        if (k->Art != '^' || !HaengtAb(k->Sohn) || HaengtAb(k->Sohn->Bruder)) return true;
        const double e = TermWert(k->Sohn->Bruder, "x", 0, {});
        return e >= 1 && e == std::floor(e);
    });
}

// Each level's own rule: the first levels of the chain topics one chain of an inner
// function of sums, factors and powers (the plain first levels none), their third a
// chain of a function of functions; products, quotients and factors no chain below the
// third, one there; the third level of powers a negative or broken exponent.
bool StufenregelGilt(TThema thema, int stufe, const TRechenweg& weg, const TWurzel* t) {
    TRegelzahl z;
    Zaehlen(weg.Anfang, z);
    const bool drei = stufe == 3;
    switch (thema) {
    case TThema::PotenzSumme: return !drei || BesonderePotenz(t);
    case TThema::Faktor:
    case TThema::Produkt: return drei ? z.Ketten > 0 : z.Ketten == 0;
    case TThema::Quotient: return drei ? z.Ketten + z.Produkte > 0 : z.Ketten == 0;
    case TThema::Gemischt: return false;
    default:
        if (Schlicht(thema, stufe)) return z.Ketten == 0;
        return drei ? z.Verschachtelt : z.Ketten == 1 && !z.Verschachtelt;
    }
}

// Every number a whole one up to 12; every constant exponent of a power of x whole
// from 2 to 6 at level 1, a multiple of 1/2 up to 8 in size above.
void ZahlenPruefen(const TAufgabe& a) {
    TermZeiger gelesen = Gelesen(a.Term, TBefehlsweg::Lesen);
    // A fatal assertion returns from this helper alone; the calling test carries on with its next
    // check.
    ASSERT_TRUE(gelesen) << a.Term;
    JederKnoten(gelesen.get(), [&](const TWurzel* k) {
        if (k->Art == 'Z') {
            const long double z = ZahlWert(k);
            EXPECT_TRUE(z == std::floor(z) && z <= 12) << a.Term;
        }
        return true;
    });
    TermZeiger t = Gelesen(a.Term);
    JederKnoten(t.get(), [&](const TWurzel* k) {
        // Sohn is the base and its Bruder the exponent. Powers such as 2^3 (no x in the base) or
        // e^x (x in the exponent) are passed over; x^3 is judged.
        if (k->Art != '^' || !HaengtAb(k->Sohn) || HaengtAb(k->Sohn->Bruder)) return true;
        // The exponent is free of x here, so the 0 put in for x has no influence on its value.
        const double e = TermWert(k->Sohn->Bruder, "x", 0, {});
        // Above level 1, doubling tests for halves: 5/2 gives 5 and passes, 1/3 gives 0.67 and
        // fails. Negative exponents down to -8 pass there, but not at level 1.
        if (a.Stufe == 1)
            EXPECT_TRUE(e == std::floor(e) && e >= 2 && e <= 6) << a.Term << " hoch " << e;
        else
            EXPECT_TRUE(2 * e == std::floor(2 * e) && std::fabs(e) <= 8) << a.Term << " hoch " << e;
        return true;
    });
}

// The solution has the derivative's values wherever the term is defined.
void WertePruefen(const TAufgabe& a) {
    TermZeiger t = Gelesen(a.Term);
    TermZeiger d = Gelesen(a.Ableitung);
    ASSERT_TRUE(t && d) << a.Term << " ; " << a.Ableitung;
    const TWertProgramm pt = WertProgramm(t.get(), "x");
    const TWertProgramm pd = WertProgramm(d.get(), "x");
    for (double x = -9.87; x < 10; x += 0.173) {
        const TWerte w = Werte(pt, x, {});
        if (!std::isfinite(w.f) || !std::isfinite(w.f1)) continue;
        const double loesung = Werte(pd, x, {}).f;
        EXPECT_NEAR(loesung, w.f1, 1e-7 * (1 + std::fabs(w.f1))) << a.Term << " bei " << x;
    }
}

class AufgabenJeThema : public testing::TestWithParam<TThema> {};

TEST_P(AufgabenJeThema, HabenDieEigenschaftenEinesLehrbuchs) {
    const TThema thema = GetParam();
    for (int stufe = 1; stufe <= HoechsteStufe; ++stufe) {
        std::set<TThema> themen;
        for (std::uint64_t saat = 0; saat < 50; ++saat) {
            const std::vector<TAufgabe> satz = AufgabenBilden(thema, stufe, 20, saat);
            ASSERT_EQ(satz.size(), 20u) << ThemaName(thema) << " Stufe " << stufe;
            std::set<std::string> terme, vertauscht;
            for (const TAufgabe& a : satz) {
                SCOPED_TRACE(a.Term);
                EXPECT_TRUE(terme.insert(a.Term).second) << "doppelt";
                EXPECT_EQ(a.Stufe, stufe);
                themen.insert(a.Thema);
                if (thema != TThema::Gemischt) {
                    EXPECT_EQ(a.Thema, thema);
                }
                EXPECT_LE(a.Ableitung.size(),
                          AbleitungsLaenge[static_cast<std::size_t>(stufe - 1)]);
                std::optional<TRechenweg> weg = RechenwegBilden(a.Term, "x");
                ASSERT_TRUE(weg);
                EXPECT_EQ(weg->Anfang.Regel, a.Regel);
                EXPECT_EQ(weg->Anfang.Funktion, a.Funktion);
                EXPECT_EQ(FormelText(weg->Anfang), a.Formel);
                const std::string name(RegelName(a.Regel, a.Funktion));
                EXPECT_TRUE(Regeln.at(a.Thema).count(name) ||
                            (Schlicht(a.Thema, stufe) && SchlichteRegeln.count(name)))
                    << name;
                TermZeiger t = Gelesen(a.Term);
                EXPECT_TRUE(StufenregelGilt(a.Thema, stufe, *weg, t.get()))
                    << "ohne die Regel der Stufe";
                EXPECT_TRUE(vertauscht.insert(VertauschungsSchluessel(t.get())).second)
                    << "vertauscht doppelt";
                if (Schlicht(a.Thema, stufe)) {
                    // Every function of x itself: no chain rule yet.
                    JederKnoten(t.get(), [&](const TWurzel* k) {
                        if (IstFunktion(k->Art)) {
                            EXPECT_EQ(TermAlsText(k->Sohn), "x");
                        }
                        if (k->Art == '^' && k->Sohn->Wert == "e") {
                            EXPECT_EQ(TermAlsText(k->Sohn->Bruder), "x");
                        }
                        return true;
                    });
                }
                ZahlenPruefen(a);
                if (saat % 5 == 0) WertePruefen(a);
                // The mark proven true by balls: defined wherever it says, undefined at
                // what it leaves out.
                if (saat % 10 == 0) {
                    EXPECT_EQ(kugelwert::MarkenFehler(a.Term, a.Bereich, a.Ableitung), "")
                        << a.Bereich;
                }
            }
        }
        if (thema == TThema::Gemischt) {
            EXPECT_EQ(themen.size(), 7u) << "Stufe " << stufe;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Alle, AufgabenJeThema, testing::ValuesIn(AbleitungsThemen),
                         [](const testing::TestParamInfo<TThema>& p) {
                             return "Thema" + std::to_string(static_cast<int>(p.param));
                         });

// Each level harder than the one below: nine in ten of its exercises take more steps than
// the median of the level below, or as many and a longer term; none is set at both.
TEST(Aufgaben, StufenSteigen) {
    for (TThema thema : AbleitungsThemen)
        for (std::uint64_t saat : {1u, 12u, 40u}) {
            std::vector<std::pair<int, std::size_t>> vorher;
            std::set<std::string> vorherTerme;
            for (int stufe = 1; stufe <= HoechsteStufe; ++stufe) {
                std::vector<std::pair<int, std::size_t>> schwere;
                std::set<std::string> terme;
                for (const TAufgabe& a : AufgabenBilden(thema, stufe, 20, saat)) {
                    std::optional<TRechenweg> weg = RechenwegBilden(a.Term, "x");
                    ASSERT_TRUE(weg) << a.Term;
                    schwere.emplace_back(RechenwegSchritte(weg->Anfang), a.Term.size());
                    terme.insert(a.Term);
                    EXPECT_FALSE(vorherTerme.count(a.Term)) << a.Term << " auf zwei Stufen";
                }
                if (!vorher.empty()) {
                    std::vector<int> n;
                    std::vector<std::size_t> l;
                    for (auto [vn, vl] : vorher) {
                        n.push_back(vn);
                        l.push_back(vl);
                    }
                    std::sort(n.begin(), n.end());
                    std::sort(l.begin(), l.end());
                    const int mn = n[n.size() / 2];
                    const std::size_t ml = l[l.size() / 2];
                    int schwerer = 0;
                    for (auto [sn, sl] : schwere)
                        schwerer += sn > mn || (sn == mn && sl > ml);
                    EXPECT_GE(schwerer * 10, static_cast<int>(schwere.size()) * 9)
                        << ThemaName(thema) << " Stufe " << stufe << " Saat " << saat;
                }
                vorher = schwere;
                vorherTerme = terme;
            }
        }
}

TEST(Aufgaben, GleicheSaatGleicherSatz) {
    auto terme = [](std::uint64_t saat) {
        std::vector<std::string> t;
        for (const TAufgabe& a : AufgabenBilden(TThema::Gemischt, 2, 15, saat))
            t.push_back(a.Term);
        return t;
    };
    EXPECT_EQ(terme(7), terme(7));
    EXPECT_NE(terme(7), terme(8));
}

TEST(Aufgaben, JedesThemaReichtFuerEinBlattVonFuenfzig) {
    for (TThema thema : AbleitungsThemen)
        for (int stufe = 1; stufe <= HoechsteStufe; ++stufe)
            EXPECT_EQ(AufgabenBilden(thema, stufe, 50, 3).size(), 50u)
                << ThemaName(thema) << " Stufe " << stufe;
}

TEST(Aufgaben, ThemenNachNamen) {
    for (TThema thema : AbleitungsThemen)
        EXPECT_EQ(ThemaAusName(ThemaName(thema)), thema);
    EXPECT_EQ(ThemaAusName("produktregel"), TThema::Produkt);
    EXPECT_EQ(ThemaAusName("Produkt"), std::nullopt);
}

TEST(Aufgaben, FormelLesbar) {
    // Signs between summands get spaces, also inside a parenthesised numerator; the minus in the
    // exponent n-1 and a leading minus stay tight.
    const std::pair<const char*, const char*> faelle[] = {
        {"(u*v)' = u'*v+u*v'", "(u·v)' = u'·v + u·v'"},
        {"(u/v)' = (u'*v-u*v')/v^2", "(u/v)' = (u'·v - u·v')/v^2"},
        {"(u^n)' = n*u^(n-1)*u'", "(u^n)' = n·u^(n-1)·u'"},
        {"(cos(u))' = -sin(u)*u'", "(cos(u))' = -sin(u)·u'"},
    };
    for (const auto& [formel, lesbar] : faelle)
        EXPECT_EQ(FormelLesbar(formel), lesbar);
}

} // namespace

namespace {

// The LaTeX sheet as a hand-out: one name line, every page numbered within its sheet,
// the solutions numbered as a sheet of their own, every exercise once.
TEST(Aufgaben, LatexBlattHatSeitenUndNamenszeile) {
    const std::vector<TAufgabe> satz = AufgabenBilden(TThema::Gemischt, 2, 30, 4);
    const std::string tex = AufgabenblattLatex(satz, TThema::Gemischt, 2, true);
    auto Anzahl = [&](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t i = tex.find(text); i != std::string::npos; i = tex.find(text, i + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(Anzahl("Name: "), 1u);
    EXPECT_EQ(Anzahl("Klasse: "), 1u);
    const std::size_t loesungen = tex.find("\\setcounter{page}{1}");
    ASSERT_NE(loesungen, std::string::npos);
    for (const auto& [von, bis] :
         {std::pair{std::size_t{0}, loesungen}, std::pair{loesungen, tex.size()}}) {
        const std::string teil = tex.substr(von, bis - von);
        std::size_t n = 0;
        for (std::size_t i = teil.find("\\fancyfoot"); i != std::string::npos;
             i = teil.find("\\fancyfoot", i + 1))
            ++n;
        ASSERT_GT(n, 1u);
        for (std::size_t k = 1; k <= n; ++k) {
            const std::string seite = "Seite " + std::to_string(k) + " von " + std::to_string(n);
            EXPECT_NE(teil.find("\\fancyfoot[C]{\\small " + seite + "}"), std::string::npos)
                << seite;
            if (k > 1) {
                EXPECT_NE(teil.find("\\hfill " + seite + "}"), std::string::npos) << seite;
            }
        }
    }
    for (std::size_t i = 1; i <= satz.size(); ++i)
        EXPECT_EQ(Anzahl("{" + std::to_string(i) + ".}"), 2u) << i;
}

} // namespace

namespace {

// The whole numbers of a term from 2 outside its constant exponents, each once.
void Zahlen(const TWurzel* k, std::set<long long>& zahlen) {
    if (k->Art == 'Z') {
        const long double z = ZahlWert(k);
        if (z >= 2 && z == std::floor(z)) zahlen.insert(static_cast<long long>(z));
    }
    for (const TWurzel* o = k->Sohn; o; o = o->Bruder)
        if (!(k->Art == '^' && o != k->Sohn && !HaengtAb(o))) Zahlen(o, zahlen);
}

// A sheet of twelve varies its kinds and numbers, as far as its topic and level have
// kinds to vary: a kind comes back only when the sheet has used up the kinds the level
// has, most kinds of the level stand on a sheet, and no number stands on far more of its
// exercises than the others do.
TEST(Aufgaben, EinBlattVariiert) {
    for (TThema thema : AbleitungsThemen)
        for (int stufe = 1; stufe <= HoechsteStufe; ++stufe) {
            SCOPED_TRACE(std::string(ThemaName(thema)) + " Stufe " + std::to_string(stufe));
            std::set<std::string> alle;
            std::vector<std::map<std::string, int>> blaetter;
            for (std::uint64_t saat = 0; saat < 30; ++saat) {
                std::map<std::string, int> arten;
                std::map<long long, std::size_t> zahlen;
                for (const TAufgabe& a : AufgabenBilden(thema, stufe, 12, saat)) {
                    TermZeiger t = Gelesen(a.Term, TBefehlsweg::Lesen);
                    ASSERT_TRUE(t) << a.Term;
                    ++arten[AufgabenArt(t.get())];
                    alle.insert(AufgabenArt(t.get()));
                    std::set<long long> z;
                    Zahlen(t.get(), z);
                    for (long long n : z)
                        ++zahlen[n];
                }
                blaetter.push_back(arten);
                std::size_t summe = 0, meist = 0;
                for (const auto& [zahl, n] : zahlen) {
                    summe += n;
                    meist = std::max(meist, n);
                }
                EXPECT_LE(static_cast<double>(meist * zahlen.size()),
                          2.7 * static_cast<double>(summe))
                    << "Saat " << saat << ": eine Zahl auf " << meist << " Aufgaben";
            }
            const int vorrat = static_cast<int>(std::min<std::size_t>(alle.size(), 12));
            double mittel = 0;
            for (std::size_t saat = 0; saat < blaetter.size(); ++saat) {
                int meist = 0;
                for (const auto& [art, n] : blaetter[saat])
                    meist = std::max(meist, n);
                EXPECT_LE(meist, (12 + vorrat - 1) / vorrat + 2) << "Saat " << saat;
                mittel += static_cast<double>(blaetter[saat].size()) /
                          static_cast<double>(blaetter.size());
            }
            EXPECT_GE(mittel, 0.55 * vorrat) << alle.size() << " Arten";
        }
}

} // namespace
