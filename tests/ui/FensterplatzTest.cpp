// The rule where a window opens, without a display: the main window and the four
// windows it opens, at their designed sizes with a window manager's frame, opened in
// every order on the screens a classroom has.
#include "Fensterplatz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// A frame of one pixel and a title bar of 24.
constexpr int RandBreite = 2, RandHoehe = 26, Titel = 25;

struct TArt {
    const char* Name;
    TFensterWunsch Wunsch;
};

TFensterWunsch Wunsch(int breite, int hoehe, int minBreite, int minHoehe, int kopf, int fuss) {
    return {breite + RandBreite,  hoehe + RandHoehe, minBreite + RandBreite,
            minHoehe + RandHoehe, kopf + Titel,      fuss};
}

// The windows' designed and least sizes and their input fields as the windows report
// them: the graph's term field at the top and its answer field at the bottom, the
// practice window's exercise and answer field, the title bars of the others. The least
// size is two thirds of the designed width and four fifths of its height (nine tenths
// for the graph), or the layout's least where it is larger; the practice window's
// solution pane takes what is left, down to the layout's least.
const std::array<TArt, 4> Arten{{
    {"Rechenweg", Wunsch(640, 480, 427, 384, 0, 0)},
    {"Üben", Wunsch(740, 600, 638, 252, 137, 0)},
    {"Graph", Wunsch(820, 760, 547, 684, 37, 35)},
    {"Formel", Wunsch(560, 240, 373, 192, 0, 0)},
}};

TFensterLage Hauptfenster(const TRechteck& frei) {
    const int breite = 604 + RandBreite, hoehe = 563 + RandHoehe;
    // Centred, as it starts.
    return {{frei.Links + (frei.Breite - breite) / 2, frei.Oben + (frei.Hoehe - hoehe) / 2, breite,
             hoehe},
            hoehe,
            0};
}

// Counted here again, not by the rule's own functions.
bool Schneiden(const TRechteck& a, const TRechteck& b) {
    return a.Breite > 0 && a.Hoehe > 0 && b.Breite > 0 && b.Hoehe > 0 && a.Links < b.Rechts() &&
           b.Links < a.Rechts() && a.Oben < b.Unten() && b.Oben < a.Unten();
}

bool Enthalten(const TRechteck& frei, const TRechteck& r) {
    return r.Links >= frei.Links && r.Oben >= frei.Oben && r.Rechts() <= frei.Rechts() &&
           r.Unten() <= frei.Unten();
}

// Whether `oben` covers a field of `unten`: its band at the top or at the foot.
bool Bedeckt(const TRechteck& oben, const TFensterLage& unten) {
    const TRechteck& r = unten.Rahmen;
    return Schneiden(oben, {r.Links, r.Oben, r.Breite, unten.Kopf}) ||
           Schneiden(oben, {r.Links, r.Unten() - unten.Fuss, r.Breite, unten.Fuss});
}

std::string Text(const TRechteck& r) {
    return std::to_string(r.Links) + "," + std::to_string(r.Oben) + " " + std::to_string(r.Breite) +
           "x" + std::to_string(r.Hoehe);
}

struct TSchirm {
    const char* Name;
    TRechteck Frei;
    bool Nebeneinander; // whether every window fits beside the others
};

// 3840x2160 at scale factor 2 is 1920x1080 in the windows' pixels; a panel takes a strip.
const TSchirm Schirme[] = {
    {"1280x900", {0, 0, 1280, 900}, false},
    {"1920x1080", {0, 0, 1920, 1080}, true},
    {"3840x2160 bei 2x, mit Leiste", {0, 0, 1920, 1080 - 32}, false},
};

} // namespace

// Whatever the order, each window opens on the screen, on top of the others without
// covering an input field of theirs; the main window, when it goes aside, goes where no
// window is; on 1920x1080 no window overlaps another.
TEST(Fensterplatz, JedeReihenfolgeAufJedemSchirm) {
    for (const TSchirm& schirm : Schirme) {
        std::array<int, 4> reihe{0, 1, 2, 3};
        do {
            TFensterLage haupt = Hauptfenster(schirm.Frei);
            std::vector<TOffenesFenster> offene;
            // The open windows from the bottom up.
            std::vector<std::size_t> stapel;
            std::string weg = schirm.Name;
            for (int i : reihe) {
                const TArt& art = Arten[static_cast<std::size_t>(i)];
                const TAnordnung a = FensterAnordnen(schirm.Frei, haupt, false, offene, art.Wunsch);
                const TPlatzierung& p = a.Neu;
                weg += std::string(" → ") + art.Name + " " + Text(p.Rahmen);
                ASSERT_EQ(a.Offene.size(), offene.size());
                for (std::size_t j = 0; j < offene.size(); ++j)
                    if (a.Offene[j]) {
                        offene[j].Lage.Rahmen = *a.Offene[j];
                        weg += " (" + std::to_string(j) + " nach " + Text(*a.Offene[j]) + ")";
                    }
                if (p.Haupt) {
                    haupt.Rahmen = *p.Haupt;
                    weg += " (Hauptfenster " + Text(*p.Haupt) + ")";
                }
                for (std::size_t j : a.Stapel) {
                    stapel.erase(std::find(stapel.begin(), stapel.end(), j));
                    stapel.push_back(j);
                }
                EXPECT_FALSE(p.Bedeckt) << weg;
                stapel.push_back(offene.size());
                offene.push_back({{p.Rahmen, art.Wunsch.Kopf, art.Wunsch.Fuss}, art.Wunsch, false});
                // Every window covers none of the fields below it, nor the main window.
                std::vector<TFensterLage> darunter{haupt};
                for (std::size_t j : stapel) {
                    const TOffenesFenster& f = offene[j];
                    EXPECT_TRUE(Enthalten(schirm.Frei, f.Lage.Rahmen)) << weg;
                    for (const TFensterLage& g : darunter)
                        EXPECT_FALSE(Bedeckt(f.Lage.Rahmen, g))
                            << weg << ": " << Text(f.Lage.Rahmen) << " über " << Text(g.Rahmen);
                    EXPECT_GE(f.Lage.Rahmen.Breite, f.Wunsch.MinBreite) << weg;
                    EXPECT_GE(f.Lage.Rahmen.Hoehe, f.Wunsch.MinHoehe) << weg;
                    if (schirm.Nebeneinander) {
                        for (const TFensterLage& g : darunter)
                            EXPECT_FALSE(Schneiden(f.Lage.Rahmen, g.Rahmen)) << weg;
                    }
                    darunter.push_back(f.Lage);
                }
            }
        } while (std::next_permutation(reihe.begin(), reihe.end()));
    }
}

// Where the screen has room beside the main window, the window opens there at its
// designed size and the main window stays; where it has not, the main window goes to a
// side of the screen, unless the user put it where it is.
TEST(Fensterplatz, HauptfensterGehtBeiseite) {
    const TFensterWunsch graph = Arten[2].Wunsch;
    struct TFall {
        const char* Name;
        TRechteck Frei;
        TRechteck Haupt;
        bool Fest;
        bool Beiseite;
    };
    const TFall faelle[] = {
        {"links auf breitem Schirm", {0, 0, 1920, 1080}, {0, 100, 606, 589}, false, false},
        {"mittig auf breitem Schirm", {0, 0, 1920, 1080}, {657, 245, 606, 589}, false, true},
        {"mittig auf schmalem Schirm", {0, 0, 1280, 900}, {337, 155, 606, 589}, false, true},
        {"vom Nutzer mittig gestellt", {0, 0, 1280, 900}, {337, 155, 606, 589}, true, false},
        {"Schirm rechts vom ersten", {1920, 0, 1280, 900}, {2257, 155, 606, 589}, false, true},
    };
    for (const TFall& f : faelle) {
        const TFensterLage haupt{f.Haupt, f.Haupt.Hoehe, 0};
        const TPlatzierung p = FensterPlatzieren(f.Frei, haupt, f.Fest, {}, graph);
        EXPECT_EQ(p.Haupt.has_value(), f.Beiseite) << f.Name;
        const TRechteck h = p.Haupt.value_or(f.Haupt);
        EXPECT_EQ(h.Oben, f.Haupt.Oben) << f.Name; // it keeps its height on the screen
        if (f.Fest) {
            // The user's place is kept though the window now has no room beside it.
            EXPECT_TRUE(p.Bedeckt) << f.Name;
            continue;
        }
        EXPECT_FALSE(Schneiden(p.Rahmen, h)) << f.Name << " " << Text(p.Rahmen);
        EXPECT_TRUE(Enthalten(f.Frei, p.Rahmen)) << f.Name;
        if (f.Frei.Breite == 1920) {
            // Full size, beside it.
            EXPECT_EQ(p.Rahmen.Breite, graph.Breite) << f.Name;
            EXPECT_EQ(p.Rahmen.Hoehe, graph.Hoehe) << f.Name;
            EXPECT_EQ(p.Rahmen.Links, h.Rechts() + FensterAbstand) << f.Name;
        }
    }
}

// A screen too small for any free place: the window still opens on it, as little over
// the input fields as it can, and says so.
TEST(Fensterplatz, ZuKleinerSchirm) {
    const TRechteck frei{0, 0, 800, 600};
    const TFensterLage haupt{{97, 5, 606, 589}, 589, 0};
    const TPlatzierung p = FensterPlatzieren(frei, haupt, true, {}, Arten[2].Wunsch);
    EXPECT_TRUE(p.Bedeckt);
    EXPECT_TRUE(Enthalten(frei, p.Rahmen));
    EXPECT_LE(p.Rahmen.Hoehe, 600);
}

// A window the user has put somewhere stays there while its title bar can be reached.
TEST(Fensterplatz, AufDemSchirm) {
    const TRechteck frei{0, 0, 1280, 900};
    struct TFall {
        TRechteck Rahmen;
        bool Erreichbar;
    };
    const TFall faelle[] = {
        {{100, 100, 640, 480}, true},   {{1150, 100, 640, 480}, true},
        {{1250, 100, 640, 480}, false}, {{100, 890, 640, 480}, false},
        {{100, -10, 640, 480}, false},  {{-600, 100, 640, 480}, false},
        {{-500, 100, 640, 480}, true},  {{3000, 3000, 640, 480}, false},
    };
    for (const TFall& f : faelle)
        EXPECT_EQ(AufDemSchirm(frei, {f.Rahmen, Titel, 0}), f.Erreichbar) << Text(f.Rahmen);
}
