// The layout of a term as a textbook sets it, into boxes with a baseline: fractions
// stacked, exponents raised and smaller, roots, growing parentheses, upright function
// names and numbers, italic symbols. Free of any toolkit: the sizes come from a small
// font-metrics interface, and a painter of the front end draws the boxes.
#pragma once

#include "Mathetabelle.h"
#include "Term.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TSchnitt : char { Aufrecht, Kursiv };

// What the layout needs to know of a font, for a font size in the painter's units (the
// size of an em). The front end answers from its font, the tests from fixed figures.
class TSchriftmass {
  public:
    virtual ~TSchriftmass() = default;
    virtual double Breite(std::string_view text, TSchnitt schnitt, double groesse) const = 0;
    // Above and below the baseline, for the letters and digits of a line.
    virtual double Oberlaenge(double groesse) const = 0;
    virtual double Unterlaenge(double groesse) const = 0;
    // How far a text's glyphs reach above and below the baseline, as a typesetter
    // measures its boxes: x no taller than its x-height, 2 not below the baseline. By
    // default the line's.
    struct TAusdehnung {
        double Hoehe = 0, Tiefe = 0;
    };
    virtual TAusdehnung Ausdehnung(std::string_view text, TSchnitt schnitt, double groesse) const;
    // The mathematics face's constants: axis, shifts, gaps, rules, script sizes.
    virtual const TMathKonstanten& Konstanten() const;
    // The size variants and pieces of a parenthesis, "(" or ")"; none where the face
    // has none, and the painter draws the parenthesis itself.
    virtual const TDehnbar* Dehnbar(char zeichen) const;
};

enum class TKastenArt : char {
    Gruppe,        // only its parts
    Text,          // Text in Schnitt at Groesse, its baseline on the box's
    Strich,        // a filled bar: the whole box, from Hoehe above to Tiefe below
    Wurzelzeichen, // the root's hook, filling the box
    KlammerAuf,    // a parenthesis as tall as the box: its Glyphe parts, or drawn
    KlammerZu,
    Rahmen, // a thin frame round the box, about its parts
    Glyphe, // the glyph Glyph of the mathematics face at Groesse, its baseline on the box's
};

struct TKastenTeil;

// One box: its width, its height above and depth below its baseline, and its parts,
// each at a place relative to the box's left end on the baseline.
struct TKasten {
    TKastenArt Art = TKastenArt::Gruppe;
    double Breite = 0, Hoehe = 0, Tiefe = 0;
    std::string Text; // UTF-8
    TSchnitt Schnitt = TSchnitt::Aufrecht;
    double Groesse = 0; // the font size of a text, and the size a sign is drawn for
    unsigned Glyph = 0;
    std::vector<TKastenTeil> Teile;
};

// X to the right of the parent's left end, Y below the parent's baseline (a raised
// exponent has a negative Y).
struct TKastenTeil {
    double X = 0, Y = 0;
    TKasten Kasten;
};

// Terms beyond this many nodes are shown as their one-line text: their layout would
// take long and be too wide to read anyway.
inline constexpr std::size_t SatzGrenze = 4000;
inline constexpr const char* SatzHinweis =
    "Der Term ist zu groß für den Formelsatz und wird als Zeile gezeigt.";

// Of a term shown as its line, the first this many characters: a formula window or a
// tooltip is no place to read more.
inline constexpr std::size_t ZeilenKopf = 300;

// The first ZeilenKopf characters of a text, with "…" when there are more.
std::string Zeilenkopf(std::string_view text);

struct TFormel {
    TKasten Kasten;
    bool AlsZeile = false; // the term was beyond SatzGrenze: the box holds its text
};

// The layout of a finished term at this font size; the term is not changed.
TFormel FormelSetzen(const TWurzel* term, const TSchriftmass& mass, double groesse);

// Combinators for lines around a formula, at a font size: a text, a gap, a row of
// boxes on one baseline, a box in growing parentheses.
TKasten TextSetzen(std::string text, TSchnitt schnitt, const TSchriftmass& mass, double groesse);
TKasten Luecke(double breite);
TKasten Nebeneinander(std::vector<TKasten> teile);
TKasten InKlammern(TKasten inhalt, const TSchriftmass& mass, double groesse);
// Two boxes as a fraction, the numerator over the bar.
TKasten BruchSetzen(TKasten zaehler, TKasten nenner, const TSchriftmass& mass, double groesse);
// The box with a prime raised after it as an exponent: (u/v)′, f′.
TKasten Gestrichen(TKasten basis, const TSchriftmass& mass, double groesse);
// Lines one below the other, left-aligned, `abstand` apart; the first line's baseline
// is the box's.
TKasten Untereinander(std::vector<TKasten> zeilen, double abstand);
