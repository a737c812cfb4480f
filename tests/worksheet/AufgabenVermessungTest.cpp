// The measure of the exercises, off by default (it takes minutes):
//   worksheet_tests --gtest_also_run_disabled_tests --gtest_filter='*Vermessung*'
// Over 8 topics x 3 levels x 20 seeds x 10 exercises: every domain mark checked by Arb
// balls over [-10, 10] (the term and its school form derivative proven defined on every
// cell inside
// the mark, undefined at the points it leaves out), duplicates in commuted form on a
// sheet, the levels by the Rechenweg's steps and the term's length, exercises at two
// levels, the plain rules of the first level, and the variety of each topic and level.
#include "Aufgaben.h"
#include "Befehl.h"
#include "Kugelwert.h"
#include "Rechenweg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int Saaten = 20;
constexpr std::size_t Blatt = 10;

TermZeiger Gelesen(std::string text, TBefehlsweg weg) {
    std::optional<TBefehlsterme> t = BefehlsTermeBilden(text, "x", weg);
    return t ? std::move(t->Term) : nullptr;
}

// A value of a mark's text ("7/2", "e^(-2)", "π/4") as a term, π read as pi.
TermZeiger Markenwert(std::string text) {
    for (std::size_t i; (i = text.find("π")) != std::string::npos;)
        text.replace(i, std::string("π").size(), "pi");
    for (std::size_t i; (i = text.find("·")) != std::string::npos;)
        text.replace(i, std::string("·").size(), "*");
    return Gelesen(text, TBefehlsweg::Lesen);
}

double Zahl(const TWurzel* t) {
    TKugel x, w;
    arb_zero(*x);
    if (!kugelwert::Wert(t, *x, *w, 128)) return NAN;
    return arf_get_d(arb_midref(*w), ARF_RND_NEAR);
}

// The set a mark states, as far as the test reads it: an open interval, points left
// out, and a family a + k*b left out.
struct TMarke {
    bool Lesbar = true;
    double Unten = -INFINITY, Oben = INFINITY;
    std::vector<TermZeiger> Punkte;
    TermZeiger A, B;
};

TMarke MarkeLesen(const std::string& bereich) {
    TMarke m;
    std::size_t anfang = 0;
    while (anfang < bereich.size()) {
        std::size_t ende = bereich.find(", ", anfang);
        if (ende == std::string::npos) ende = bereich.size();
        const std::string teil = bereich.substr(anfang, ende - anfang);
        anfang = ende + 2;
        const std::string ungleich = "x ≠ ";
        if (teil.rfind("x > ", 0) == 0 || teil.rfind("x < ", 0) == 0) {
            TermZeiger w = Markenwert(teil.substr(4));
            const double z = w ? Zahl(w.get()) : NAN;
            (teil[2] == '>' ? m.Unten : m.Oben) = z;
            m.Lesbar = m.Lesbar && std::isfinite(z);
        } else if (teil.rfind(ungleich, 0) == 0) {
            const std::string wert = teil.substr(ungleich.size());
            const std::size_t k = wert.find(" + k·");
            if (k != std::string::npos) {
                m.A = Markenwert(wert.substr(0, k));
                m.B = Markenwert(wert.substr(k + std::string(" + k·").size()));
                m.Lesbar = m.Lesbar && m.A && m.B;
            } else {
                m.Punkte.push_back(Markenwert(wert));
                m.Lesbar = m.Lesbar && m.Punkte.back();
            }
        } else if (teil != "k ∈ ℤ") {
            m.Lesbar = false;
        }
    }
    return m;
}

// The points the mark leaves out inside [-10, 10], as numbers.
std::vector<double> Ausnahmen(const TMarke& m) {
    std::vector<double> p;
    for (const TermZeiger& t : m.Punkte)
        p.push_back(Zahl(t.get()));
    if (m.A) {
        const double a = Zahl(m.A.get()), b = Zahl(m.B.get());
        for (int k = -200; k <= 200; ++k)
            if (std::fabs(a + k * b) <= 10) p.push_back(a + k * b);
    }
    return p;
}

// Whether the term or its derivative is undefined at the exact point `t`.
bool UndefiniertBei(const TWurzel* f, const TWurzel* d, const TWurzel* t) {
    TKugel x, w;
    arb_zero(*x);
    if (!kugelwert::Wert(t, *x, *x, 256)) return false;
    for (const TWurzel* g : {f, d})
        if (!kugelwert::Wert(g, *x, *w, 256) || !w.Endlich()) return true;
    return false;
}

// A place where the mark is false, or empty: a point inside the mark where the term or
// its derivative is not proven defined down to cells of 1e-9, a point left out where
// both are defined, or the mark narrower than where both are defined.
std::string Fehler(const TAufgabe& a) {
    TMarke m = MarkeLesen(a.Bereich);
    if (!m.Lesbar) return "unlesbar";
    // The derivative as the sheet prints it, read as written.
    TermZeiger ft = Gelesen(a.Term, TBefehlsweg::Lesen);
    TermZeiger dt = Gelesen(a.Ableitung, TBefehlsweg::Lesen);
    if (!ft || !dt) return "nicht lesbar";
    const TWurzel* f = ft.get();
    const TWurzel* d = dt.get();
    auto beide = [&](double von, double bis) {
        return kugelwert::Definiert(f, von, bis) && kugelwert::Definiert(d, von, bis);
    };
    const std::vector<double> aus = Ausnahmen(m);
    constexpr double Abstand = 1e-7;
    auto nahe = [&](double von, double bis) {
        for (double p : aus)
            if (p > von - Abstand && p < bis + Abstand) return true;
        for (double r : {m.Unten, m.Oben})
            if (std::isfinite(r) && r > von - Abstand && r < bis + Abstand) return true;
        return false;
    };
    // Proven on [von, bis], or the cell split down to 1e-9 around what is near.
    std::function<double(double, double)> beweisen = [&](double von, double bis) -> double {
        if (bis <= m.Unten || von >= m.Oben) return NAN;
        if (!nahe(von, bis) && von > m.Unten && bis < m.Oben && beide(von, bis)) return NAN;
        if (bis - von < 1e-9) return nahe(von, bis) ? NAN : von;
        const double mitte = (von + bis) / 2;
        const double links = beweisen(von, mitte);
        return std::isnan(links) ? beweisen(mitte, bis) : links;
    };
    constexpr int Zellen = 2000;
    int aussen = 0, aussenDefiniert = 0;
    for (int i = 0; i < Zellen; ++i) {
        const double von = -10 + 20.0 * i / Zellen, bis = -10 + 20.0 * (i + 1) / Zellen;
        if (const double x = beweisen(von, bis); !std::isnan(x))
            return "undefiniert bei " + std::to_string(x);
        const double mitte = (von + bis) / 2;
        if (mitte <= m.Unten || mitte >= m.Oben) {
            ++aussen;
            aussenDefiniert += beide(mitte, mitte);
        }
    }
    if (aussen > 0 && aussenDefiniert == aussen) return "zu eng";
    for (const TermZeiger& p : m.Punkte)
        if (!UndefiniertBei(f, d, p.get())) return "definiert bei ausgelassenem Punkt";
    return {};
}

// The canonical form up to the order of summands and factors.
std::string Schluessel(const TWurzel* k) {
    std::string s(1, k->Art);
    s += k->Wert.Text();
    std::vector<std::string> kinder;
    for (const TWurzel* o = k->Sohn; o; o = o->Bruder)
        kinder.push_back(Schluessel(o));
    if (k->Art == '+' || k->Art == '*') std::sort(kinder.begin(), kinder.end());
    s += '(';
    for (const std::string& c : kinder)
        s += c + ',';
    return s + ')';
}

// The shape: every number a #.
std::string Gestalt(const std::string& term) {
    std::string g;
    for (char c : term)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            g += c;
        else if (g.empty() || g.back() != '#')
            g += '#';
    return g;
}

int Schritte(const TRechenschritt& s) {
    int n = 1;
    for (const TRechenschritt& k : s.Schritte)
        n += Schritte(k);
    return n;
}

struct TStufe {
    std::vector<std::pair<int, std::size_t>> Schwere; // steps and length, each exercise
    std::set<std::string> Terme, Gestalten;
    double GestaltenJeBlatt = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

TEST(AufgabenVermessung, DISABLED_Bericht) {
    int marken = 0, markenX = 0, falsch = 0, falschX = 0, falschLeer = 0, leer = 0, doppelt = 0;
    std::map<std::string, int> markenArten;
    for (TThema thema : AlleThemen) {
        std::array<TStufe, 3> stufen;
        int ketteStufe1 = 0, schlichtStufe1 = 0;
        for (int stufe = 1; stufe <= HoechsteStufe; ++stufe) {
            TStufe& st = stufen[static_cast<std::size_t>(stufe - 1)];
            for (int saat = 0; saat < Saaten; ++saat) {
                const std::vector<TAufgabe> satz =
                    AufgabenBilden(thema, stufe, Blatt, static_cast<std::uint64_t>(saat));
                std::set<std::string> schluessel, gestalten;
                for (const TAufgabe& a : satz) {
                    ++markenArten[Gestalt(a.Bereich)];
                    const std::string fehler = Fehler(a);
                    if (a.Bereich.empty()) {
                        ++leer;
                        falschLeer += !fehler.empty();
                    } else {
                        ++marken;
                        falsch += !fehler.empty();
                        if (a.Bereich == "x > 0") {
                            ++markenX;
                            falschX += !fehler.empty();
                        }
                    }
                    if (!fehler.empty())
                        std::printf("  falsche Marke: %s für [%s]: %s\n", a.Term.c_str(),
                                    a.Bereich.c_str(), fehler.c_str());
                    TermZeiger t = Gelesen(a.Term, TBefehlsweg::Vereinfachen);
                    if (t && !schluessel.insert(Schluessel(t.get())).second) {
                        ++doppelt;
                        std::printf("  vertauscht doppelt: %s\n", a.Term.c_str());
                    }
                    gestalten.insert(Gestalt(a.Term));
                    st.Gestalten.insert(Gestalt(a.Term));
                    st.Terme.insert(a.Term);
                    std::optional<TRechenweg> weg = RechenwegBilden(a.Term, "x");
                    const int n = weg ? Schritte(weg->Anfang) : 0;
                    st.Schwere.emplace_back(n, a.Term.size());
                    if (stufe == 1 && weg) {
                        bool kette = false;
                        std::function<void(const TRechenschritt&)> suchen =
                            [&](const TRechenschritt& s) {
                                kette = kette || s.Regel == TRegel::Kettenregel;
                                for (const TRechenschritt& k : s.Schritte)
                                    suchen(k);
                            };
                        suchen(weg->Anfang);
                        ketteStufe1 += kette;
                        for (const char* g : {"sin(x)", "cos(x)", "tan(x)", "ln(x)", "e^x"})
                            if (a.Term.find(g) != std::string::npos &&
                                (std::string(g) != "e^x" ||
                                 a.Term.find("e^x") + 3 == a.Term.size() ||
                                 a.Term[a.Term.find("e^x") + 3] != '^')) {
                                ++schlichtStufe1;
                                break;
                            }
                    }
                }
                st.GestaltenJeBlatt += static_cast<double>(gestalten.size()) / Saaten;
            }
        }
        std::printf("%s\n", ThemaName(thema));
        for (std::size_t s = 0; s < 3; ++s) {
            TStufe& st = stufen[s];
            double schritte = 0, laenge = 0;
            for (auto [n, l] : st.Schwere) {
                schritte += n;
                laenge += static_cast<double>(l);
            }
            const double anzahl = static_cast<double>(st.Schwere.size());
            std::printf("  Stufe %zu: %.1f Schritte, %.1f Zeichen, %zu verschiedene in %zu "
                        "Gestalten, %.1f Gestalten je Blatt",
                        s + 1, schritte / anzahl, laenge / anzahl, st.Terme.size(),
                        st.Gestalten.size(), st.GestaltenJeBlatt);
            if (s > 0) {
                // Harder than the level below: more steps than its median, or as many
                // and longer than its median.
                std::vector<double> n, l;
                for (auto [sn, sl] : stufen[s - 1].Schwere) {
                    n.push_back(sn);
                    l.push_back(static_cast<double>(sl));
                }
                const double mn = Median(n), ml = Median(l);
                int schwerer = 0;
                for (auto [sn, sl] : st.Schwere)
                    schwerer += sn > mn || (sn == mn && static_cast<double>(sl) > ml);
                std::vector<std::string> beide;
                std::set_intersection(st.Terme.begin(), st.Terme.end(), stufen[s - 1].Terme.begin(),
                                      stufen[s - 1].Terme.end(), std::back_inserter(beide));
                std::printf(", schwerer als Stufe %zu: %.0f %%, auf beiden Stufen: %zu", s,
                            100.0 * schwerer / anzahl, beide.size());
            }
            std::printf("\n");
        }
        std::printf("  Stufe 1: %d mit Kettenregel, %d mit einer Grundfunktion von x\n",
                    ketteStufe1, schlichtStufe1);
    }
    std::printf("Marken: %d (davon x > 0: %d), falsch: %d (x > 0: %d); ohne Marke: %d, "
                "davon falsch (nicht überall definiert): %d\n",
                marken, markenX, falsch, falschX, leer, falschLeer);
    std::printf("vertauscht doppelt auf einem Blatt: %d\n", doppelt);
    for (const auto& [art, n] : markenArten)
        std::printf("  Marke \"%s\": %d\n", art.c_str(), n);
}

} // namespace
