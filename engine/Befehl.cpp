/*
 * Turns a line of user text into its simplified term and up to two simplified derivatives, each
 * formed from the simplified term before it. One guard covers the reading and all later steps, and
 * the optional callback sees every term as soon as it is formed. The caller owns what is returned.
 */
#include "Befehl.h"

#include "Ableitung.h"
#include "Einlesen.h"
#include "Vereinfachen.h"

TBefehlsschutz::TBefehlsschutz(std::string_view text, const char* was)
    : grenze_(was), bereich_(text) {}

std::optional<TBefehlsterme> BefehlsTermeBilden(std::string& text, const std::string& variable,
                                                TBefehlsweg weg, const TBefehlsblick& blick) {
    // The comparison relies on the order of the enumerators. The guard is declared before the
    // terms, so an error releases them while it still lives.
    const TBefehlsschutz schutz(text,
                                weg <= TBefehlsweg::Vereinfachen ? "der Term" : "die Ableitung");
    auto zeigen = [&](TBefehlsstufe stufe, const TermZeiger& term) {
        if (blick) blick(stufe, term.get());
    };
    TBefehlsterme terme;
    terme.Term = TermEinlesen(text);
    if (!terme.Term) return std::nullopt;
    zeigen(TBefehlsstufe::Gelesen, terme.Term);
    if (weg == TBefehlsweg::Lesen) return terme;
    TermVereinfachen(terme.Term.get());
    zeigen(TBefehlsstufe::Vereinfacht, terme.Term);
    const std::size_t anzahl = weg == TBefehlsweg::ZweimalAbleiten ? 2
                               : weg == TBefehlsweg::Ableiten      ? 1
                                                                   : 0;
    const TWurzel* letzter = terme.Term.get();
    while (terme.Ableitungen.size() < anzahl) {
        TermZeiger ableitung = Ableitung(letzter, variable);
        if (!ableitung) break;
        zeigen(TBefehlsstufe::Roh, ableitung);
        TermVereinfachen(ableitung.get());
        zeigen(TBefehlsstufe::Abgeleitet, ableitung);
        // Moving the owner into the vector leaves the node where it is, so this pointer stays
        // valid for the next round.
        letzter = ableitung.get();
        terme.Ableitungen.push_back(std::move(ableitung));
    }
    return terme;
}
