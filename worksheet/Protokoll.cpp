#include "Protokoll.h"

#include <utility>

namespace zeile {

std::string Vorsatz(TZeilenArt art, std::string_view variable) {
    switch (art) {
    case TZeilenArt::Eingabe:
    case TZeilenArt::VereinfachenEingabe: return "f(" + std::string(variable) + ")=";
    case TZeilenArt::Rohableitung:
    case TZeilenArt::Ableitung: return "f '(" + std::string(variable) + ")=";
    case TZeilenArt::VereinfachenErgebnis: return std::string(ErgebnisVorsatz);
    case TZeilenArt::Trenner:
    case TZeilenArt::Fehler: break;
    }
    return {};
}

} // namespace zeile

void TProtokoll::Anhaengen(TZeilenArt art, std::string_view variable, std::string_view term) {
    std::string text;
    if (art == TZeilenArt::Fehler) {
        text = zeile::FehlerText;
    } else if (art != TZeilenArt::Trenner) {
        text = zeile::Vorsatz(art, variable);
        text.reserve(text.size() + term.size());
        text += term;
    }
    // The variable stands between "f(" or "f '(" and ")=".
    const bool mitVariable = art != TZeilenArt::Trenner && art != TZeilenArt::Fehler &&
                             art != TZeilenArt::VereinfachenErgebnis;
    const std::size_t termAnfang =
        art == TZeilenArt::Fehler ? text.size() : text.size() - term.size();
    TMerkmale merkmale{art, befehl_, mitVariable ? termAnfang - variable.size() - 2 : 0,
                       mitVariable ? variable.size() : 0, termAnfang};
    if (!alleBehalten_) {
        zeilen_.clear();
        merkmale_.clear();
    }
    zeilen_.push_back(std::move(text));
    merkmale_.push_back(merkmale);
    ++anzahl_;
    if (ZeileAngehaengt) ZeileAngehaengt(zeilen_.back());
}

const std::string* TProtokoll::Zeile(std::size_t i) const {
    if (i >= anzahl_) return nullptr;
    std::size_t erste = anzahl_ - zeilen_.size();
    return i >= erste ? &zeilen_[i - erste] : nullptr;
}

std::optional<TProtokollZeile> TProtokoll::Eintrag(std::size_t i) const {
    const std::string* text = Zeile(i);
    if (!text) return std::nullopt;
    const std::size_t stelle = i - (anzahl_ - zeilen_.size());
    const TMerkmale& m = merkmale_[stelle];
    std::string_view ganz = *text;
    return TProtokollZeile{m.art, m.befehl, ganz.substr(m.variableAnfang, m.variableLaenge),
                           ganz.substr(m.termAnfang), ganz};
}
