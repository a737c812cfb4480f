// Fuzz target: the exercise book's reading (HeftLesen) on arbitrary bytes, with the
// variable x and with a longer one.
//
// Asserts that every record lies within the text and shows the part it stands for;
// that a text meant two ways names both readings; that a text with an Unbekannt record
// reads as no term; and that a text read gives Tirak's notation, which reads again as
// itself without any record. (The reader may still reject it: it takes no x*-y.)
#include "Heftschreibweise.h"
#include "Pruefen.h"

#include <cstdint>
#include <string>

namespace {

void Pruefen(const std::string& text, std::string_view variable) {
    using namespace pruefen;
    const THeftLesung lesung = HeftLesen(text, variable);
    bool unbekannt = false;
    for (const THeftLesart& l : lesung.Lesarten) {
        Sicher(l.Stelle <= text.size() && l.Laenge <= text.size() - l.Stelle &&
                   l.Text == std::string_view(text).substr(l.Stelle, l.Laenge),
               "a record outside its text, or showing another part", l.Text);
        Sicher(l.Art != THeftArt::Mehrdeutig ||
                   (!l.Gelesen.empty() && !l.Anders.empty() && l.Gelesen != l.Anders),
               "a text meant two ways without both readings", l.Text);
        unbekannt = unbekannt || l.Art == THeftArt::Unbekannt;
    }
    Sicher(!(unbekannt && lesung.Text), "a text with an unknown part reads as a term", text);
    if (!lesung.Text || lesung.Text->empty()) return;
    const THeftLesung wieder = HeftLesen(*lesung.Text, variable);
    Sicher(wieder.Text == lesung.Text && wieder.Lesarten.empty(),
           "Tirak's notation does not read as itself", *lesung.Text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    Pruefen(text, "x");
    Pruefen(text, "zeit");
    return 0;
}
