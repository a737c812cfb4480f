// Fuzz target: the "Differenzieren" command on arbitrary input text and variable name
// (the fuzz input is the text, a newline and the variable name; x when there is none).
//
// The command's steps are also run directly on the engine, so that every term they
// hand on can be checked: the shape check (a one-operand product allowed after the
// simplifier), no node reached twice, the derivative leaves its input unchanged, every
// written text holds no space and no "+-"; the derivative's school form is a finished
// term that reads back. The worksheet must then have appended
// exactly the lines that these steps give, in their formats, behind the lines it held
// (the protocol only grows); the input field keeps its text. A command that ends in the
// overflow error must leave no heap memory behind.
#include "Arbeitsblatt.h"
#include "Pruefen.h"
#include "Schulform.h"

#include <cstdint>

namespace {

using namespace pruefen;

// The command's steps on the engine; the lines go to `zeilen` unless it is null.
// Returns whether the overflow error ended them.
bool Schritte(const std::string& eingabe, const std::string& variable,
              std::vector<std::string>* zeilen) {
    auto anhaengen = [&](std::string z) {
        if (zeilen) zeilen->push_back(std::move(z));
    };
    std::string text = eingabe;
    TermZeiger term(TermEinlesen(text));
    if (!term) {
        anhaengen(FehlerZeile);
        return false;
    }
    Term(term.get(), false, "term from the reader");
    std::string gelesen = TermAlsText(term.get());
    Geschrieben(gelesen);
    anhaengen("f(" + variable + ")=" + gelesen);
    try {
        TermVereinfachen(term.get());
        Term(term.get(), true, "simplified input term");
        TermZeiger vorher(KnotenKopieren(term.get()));
        TermZeiger ableitung(Ableitung(term.get(), variable));
        Term(ableitung.get(), true, "raw derivative");
        Sicher(TermeGleich(vorher.get(), term.get()), "the derivative changed its input");
        std::string roh = TermAlsText(ableitung.get());
        Geschrieben(roh);
        anhaengen("f '(" + variable + ")=" + roh);
        TermVereinfachen(ableitung.get());
        Term(ableitung.get(), true, "simplified derivative");
        std::string ergebnis = TermAlsText(ableitung.get());
        Geschrieben(ergebnis);
        anhaengen("f '(" + variable + ")=" + ergebnis);
        // The school form of the result: a finished term whose text reads back.
        TermZeiger schule = Schulform(ableitung.get(), variable);
        Term(schule.get(), false, "school form of the derivative");
        std::string schultext = TermAlsText(schule.get());
        Geschrieben(schultext);
        TermZeiger zurueck(TermEinlesen(schultext));
        Sicher(zurueck != nullptr, "the school form does not read back", eingabe);
    } catch (const Gleitkommaueberlauf&) {
        return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const Eingabe e = Zerlegen(daten, groesse);
    std::vector<std::string> erwartet;
    const bool ueberlauf = Schritte(e.term, e.variable, &erwartet);
    OhneRestBeiUeberlauf(
        ueberlauf, [&] { Schritte(e.term, e.variable, nullptr); }, e.term);

    Befehlslauf lauf = Ausfuehren(e, groesse, [](TArbeitsblatt& b) { b.Differenzieren(); });
    TArbeitsblatt& blatt = lauf.blatt;
    const std::vector<std::string>& alt = lauf.alt;
    Sicher(lauf.geworfen == ueberlauf, "the command and its steps disagree on the overflow",
           e.term);
    Sicher(blatt.FunktionEdit == e.term, "Differenzieren changed the input field");

    const auto& zeilen = blatt.ProtokollBox.Zeilen();
    Sicher(zeilen.size() >= alt.size() && std::equal(alt.begin(), alt.end(), zeilen.begin()),
           "the protocol lost or changed a line");
    std::vector<std::string> neu(zeilen.begin() + static_cast<std::ptrdiff_t>(alt.size()),
                                 zeilen.end());
    if (erwartet.size() == 1 && erwartet[0] == FehlerZeile) {
        Sicher(neu == erwartet, "a rejected term did not give the error line alone", e.term);
    } else {
        if (!alt.empty()) {
            Sicher(!neu.empty() && neu.front().empty(), "no separator line", e.term);
            neu.erase(neu.begin());
        }
        Sicher(neu == erwartet, "the protocol lines differ from the command's steps", e.term);
    }

    // The take-over of the last line puts the text behind its first "=" into the field.
    blatt.ProtokollBox.Auswahl = std::nullopt;
    const std::string letzte = blatt.ProtokollBox.LetzteZeile();
    const std::size_t anzahl = blatt.ProtokollBox.Anzahl();
    blatt.UebernehmenClick();
    std::size_t gleich = letzte.find('=');
    Sicher(blatt.FunktionEdit == (gleich == std::string::npos ? letzte : letzte.substr(gleich + 1)),
           "the take-over did not give the text behind the first =", letzte);
    Sicher(blatt.ProtokollBox.Anzahl() == anzahl, "the take-over changed the protocol");
    return 0;
}
