// Where a window opens on the screen, free of any widget toolkit: beside the main
// window where there is room, else where it covers no other window's input fields,
// moving the main window aside when that gives room.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A rectangle in screen pixels, its right and bottom edges excluded.
struct TRechteck {
    int Links = 0, Oben = 0, Breite = 0, Hoehe = 0;
    int Rechts() const { return Links + Breite; }
    int Unten() const { return Oben + Hoehe; }
    bool operator==(const TRechteck&) const = default;
};

std::int64_t Schnittflaeche(const TRechteck& a, const TRechteck& b);

// An open window's frame, and the bands across its width that no window opened over it
// may cover: from its top edge down to its last input field near the top (at least its
// title bar), and from its bottom edge up to its first input field near the bottom. A
// band of the whole height keeps the window whole.
struct TFensterLage {
    TRechteck Rahmen;
    int Kopf = 0, Fuss = 0;
};

// The window to be placed: its frame at the size it was designed for, the least size it
// may be made, and its bands at the top and bottom.
struct TFensterWunsch {
    int Breite = 0, Hoehe = 0;
    int MinBreite = 0, MinHoehe = 0;
    int Kopf = 0, Fuss = 0;
};

struct TPlatzierung {
    TRechteck Rahmen;
    // Where the main window goes aside to make room; empty when it stays.
    std::optional<TRechteck> Haupt;
    // Whether the window covers another's input field all the same: the screen had no
    // room without.
    bool Bedeckt = false;
    // Whether it overlaps another window.
    bool Ueberlappt = false;
    // What the place costs: a covered field weighs most, then overlapping a window,
    // then what the window loses of its size.
    std::int64_t Kosten = 0;
};

// An open window and what it asked for when it opened; one the user has moved stays.
struct TOffenesFenster {
    TFensterLage Lage;
    TFensterWunsch Wunsch;
    bool Fest = false;
};

struct TAnordnung {
    TPlatzierung Neu;
    // The open windows' new frames, in their order, where they make room.
    std::vector<std::optional<TRechteck>> Offene;
    // The open windows tiled anew, to be raised in this order before the new window
    // comes on top of them all; empty when none was.
    std::vector<std::size_t> Stapel;
};

constexpr int FensterAbstand = 8;

// `haupt` is the main window, which may move aside unless the user has put it where it
// is (`hauptFest`); `offene` are the other open windows. The new window comes on top:
// it covers none of their bands where the screen allows, then overlaps them as little
// as it can, keeps as much of its size as it can and stands near the main window. The
// main window goes aside only to where it overlaps no window, and only when that gains
// the new window room.
TPlatzierung FensterPlatzieren(const TRechteck& frei, const TFensterLage& haupt, bool hauptFest,
                               const std::vector<TFensterLage>& offene, const TFensterWunsch& neu);

// As FensterPlatzieren; where the new window would cover an input field or overlap a
// window, the windows that Tirak placed are tiled anew, each on top of the ones
// before and the new one last, when that covers fewer fields or costs less.
TAnordnung FensterAnordnen(const TRechteck& frei, const TFensterLage& haupt, bool hauptFest,
                           const std::vector<TOffenesFenster>& offene, const TFensterWunsch& neu);

// Whether a window the user has placed can still be reached: its title bar on the screen.
bool AufDemSchirm(const TRechteck& frei, const TFensterLage& fenster);

// Whether the window at its place covers none of the bands of the windows below it and
// stays on the screen.
bool PlatzFrei(const TRechteck& frei, const TFensterLage& fenster,
               const std::vector<TFensterLage>& darunter);
