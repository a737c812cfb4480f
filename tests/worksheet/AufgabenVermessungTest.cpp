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

using kugelwert::Gelesen;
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

// Seeds 0 to 19 are asked of each topic and level, so a level is measured on up to 20 x 10 = 200
// exercises. The shapes per sheet are averaged by dividing by this number.
constexpr int Saaten = 20;
constexpr std::size_t Blatt = 10;

// The shape: every number a #.
std::string Gestalt(const std::string& term) {
    // A run of digits leaves a single #, so 12*x^3 and 7*x^45 both give #*x^#, while 0.5 gives #.#
    // because the point stays. An empty term stays empty. The cast is needed because isdigit is
    // undefined for negative char values, as the bytes of an umlaut can be.
    std::string g;
    for (char c : term)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            g += c;
        else if (g.empty() || g.back() != '#')
            g += '#';
    return g;
}

// Gathered over all sheets of one topic and level. Schwere keeps an entry for each exercise,
// repeats included, so medians and shares are weighted by frequency; the sets count a repeated
// term or shape once.
struct TStufe {
    std::vector<std::pair<int, std::size_t>> Schwere; // steps and length, each exercise
    std::set<std::string> Terme, Gestalten;
    double GestaltenJeBlatt = 0;
};

// Takes a copy, so sorting leaves the caller's order alone. With an even count it picks the upper
// middle element, 3 for {1, 2, 3, 4}, and never an average; the result is therefore a value that
// occurs in the data.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Holds no expectation: the outcome is the printed report, and wrong marks or duplicates do not
// make the test fail.
TEST(AufgabenVermessung, DISABLED_Bericht) {
    // Each exercise counts in either marken or leer, with its failures in falsch or falschLeer;
    // the X counters are a subset of the marked ones.
    int marken = 0, markenX = 0, falsch = 0, falschX = 0, falschLeer = 0, leer = 0, doppelt = 0;
    std::map<std::string, int> markenArten;
    for (TThema thema : AlleThemen) {
        // Indexed by level less one, so HoechsteStufe must not exceed 3 unless this size and the
        // report loop below change with it.
        std::array<TStufe, 3> stufen;
        int ketteStufe1 = 0, schlichtStufe1 = 0;
        for (int stufe = 1; stufe <= HoechsteStufe; ++stufe) {
            TStufe& st = stufen[static_cast<std::size_t>(stufe - 1)];
            for (int saat = 0; saat < Saaten; ++saat) {
                const std::vector<TAufgabe> satz =
                    AufgabenBilden(thema, stufe, Blatt, static_cast<std::uint64_t>(saat));
                // Fresh for each sheet: a term that returns under another seed is no duplicate
                // here, only inside the same ten.
                std::set<std::string> schluessel, gestalten;
                for (const TAufgabe& a : satz) {
                    ++markenArten[Gestalt(a.Bereich)];
                    const std::string fehler =
                        kugelwert::MarkenFehler(a.Term, a.Bereich, a.Ableitung);
                    if (a.Bereich.empty()) {
                        ++leer;
                        falschLeer += !fehler.empty();
                    } else {
                        ++marken;
                        falsch += !fehler.empty();
                        // Compared with the exact text, since the shape table merges this mark
                        // with x > 2 and the like as "x > #".
                        if (a.Bereich == "x > 0") {
                            ++markenX;
                            falschX += !fehler.empty();
                        }
                    }
                    if (!fehler.empty())
                        std::printf("  falsche Marke: %s für [%s]: %s\n", a.Term.c_str(),
                                    a.Bereich.c_str(), fehler.c_str());
                    TermZeiger t = Gelesen(a.Term, TBefehlsweg::Vereinfachen);
                    // A term that yields no tree is left out of the duplicate check. A key met
                    // three times on a sheet counts as two duplicates.
                    if (t && !schluessel.insert(VertauschungsSchluessel(t.get())).second) {
                        ++doppelt;
                        std::printf("  vertauscht doppelt: %s\n", a.Term.c_str());
                    }
                    gestalten.insert(Gestalt(a.Term));
                    st.Gestalten.insert(Gestalt(a.Term));
                    st.Terme.insert(a.Term);
                    std::optional<TRechenweg> weg = RechenwegBilden(a.Term, "x");
                    // An exercise without a Rechenweg enters as 0 steps and still counts in the
                    // averages and medians.
                    const int n = weg ? RechenwegSchritte(weg->Anfang) : 0;
                    st.Schwere.emplace_back(n, a.Term.size());
                    if (stufe == 1 && weg) {
                        bool kette = false;
                        // A std::function rather than auto, because the lambda calls itself by
                        // name to descend into the nested steps.
                        std::function<void(const TRechenschritt&)> suchen =
                            [&](const TRechenschritt& s) {
                                kette = kette || s.Regel == TRegel::Kettenregel;
                                for (const TRechenschritt& k : s.Schritte)
                                    suchen(k);
                            };
                        suchen(weg->Anfang);
                        ketteStufe1 += kette;
                        // Counts an exercise once at most, hence the break. For e^x the next
                        // character decides: 3*e^x ends there and counts, e^x^2 goes on with ^ and
                        // does not.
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
                // Each sheet adds a twentieth of its number of shapes, so the sum after the last
                // seed is already the mean.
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
            // Leaves the line open: levels 2 and 3 append their comparison, and the newline before
            // the step distribution closes it.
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
                // With medians of 3 steps and 12 characters below, 4 steps count at any length, 3
                // steps with 14 characters count, and 3 steps with 12 do not. The equality test is
                // exact because the median is one of the whole step counts.
                int schwerer = 0;
                for (auto [sn, sl] : st.Schwere)
                    schwerer += sn > mn || (sn == mn && static_cast<double>(sl) > ml);
                std::vector<std::string> beide;
                // Needs both ranges sorted, which std::set provides. Terms match by their exact
                // text, so a commuted form is not found here.
                std::set_intersection(st.Terme.begin(), st.Terme.end(), stufen[s - 1].Terme.begin(),
                                      stufen[s - 1].Terme.end(), std::back_inserter(beide));
                // s counts from 0, so printed as it is it names the level below: at s = 2 the line
                // is for level 3 and compares with level 2.
                std::printf(", schwerer als Stufe %zu: %.0f %%, auf beiden Stufen: %zu", s,
                            100.0 * schwerer / anzahl, beide.size());
            }
            // The map prints the step counts in ascending order; 3:41 would mean 41 exercises of
            // three steps.
            std::map<int, int> verteilung;
            for (auto [sn, sl] : st.Schwere)
                ++verteilung[sn];
            std::printf("\n    Schritte:");
            for (auto [sn, zahl] : verteilung)
                std::printf(" %d:%d", sn, zahl);
            std::printf("\n");
        }
        std::printf("  Stufe 1: %d mit Kettenregel, %d mit einer Grundfunktion von x\n",
                    ketteStufe1, schlichtStufe1);
    }
    std::printf("Marken: %d (davon x > 0: %d), falsch: %d (x > 0: %d); ohne Marke: %d, "
                "davon falsch (nicht überall definiert): %d\n",
                marken, markenX, falsch, falschX, leer, falschLeer);
    std::printf("vertauscht doppelt auf einem Blatt: %d\n", doppelt);
    // Unmarked exercises appear here too, under the empty shape, so these counts add up to marken
    // plus leer.
    for (const auto& [art, n] : markenArten)
        std::printf("  Marke \"%s\": %d\n", art.c_str(), n);
}

} // namespace
