/*
 * Builds each protocol line as one string and records offsets beside it, so that variable and term
 * can later be cut out as views. Anhaengen fills two parallel lists, which must grow and shrink
 * together; Zeile and Eintrag map a position in the whole protocol onto them. When only the last
 * line is kept, the count still runs on, and earlier positions yield nothing.
 */
#include "Protokoll.h"

#include <functional>
#include <utility>

namespace zeile {

std::string Vorsatz(TZeilenArt art, std::string_view variable) {
    std::string aus;
    VorsatzAnfuegen(art, variable, aus);
    return aus;
}

void VorsatzAnfuegen(TZeilenArt art, std::string_view variable, std::string& aus) {
    switch (art) {
    case TZeilenArt::Eingabe:
    case TZeilenArt::VereinfachenEingabe:
        aus += "f(";
        aus += variable;
        aus += ")=";
        break;
    case TZeilenArt::Rohableitung:
    case TZeilenArt::Ableitung:
        aus += "f '(";
        aus += variable;
        aus += ")=";
        break;
    case TZeilenArt::VereinfachenErgebnis: aus += ErgebnisVorsatz; break;
    case TZeilenArt::Trenner:
    case TZeilenArt::Fehler: break;
    }
}

} // namespace zeile

namespace {

// Whether the view points into the string's storage.
bool Innerhalb(const std::string& s, std::string_view teil) {
    // std::less_equal orders pointers into unrelated storage too, where a plain <= is unspecified.
    std::less_equal<const char*> le;
    return !teil.empty() && le(s.data(), teil.data()) && le(teil.data(), s.data() + s.capacity());
}

} // namespace

void TProtokoll::Anhaengen(TZeilenArt art, std::string_view variable, std::string_view term) {
    std::string text;
    // A variable or term that views the last line, as one from Eintrag does, would be wiped before
    // it is copied, so that storage is then left alone.
    if (!alleBehalten_ && !zeilen_.empty() && !Innerhalb(zeilen_.back(), variable) &&
        !Innerhalb(zeilen_.back(), term)) {
        // The line that goes lends its storage to the new one.
        text = std::move(zeilen_.back());
        text.clear();
    }
    if (art == TZeilenArt::Fehler) {
        text = zeile::FehlerText;
    } else if (art != TZeilenArt::Trenner) {
        zeile::VorsatzAnfuegen(art, variable, text);
        text += term;
    }
    // The variable stands between "f(" or "f '(" and ")=".
    const bool mitVariable = art != TZeilenArt::Trenner && art != TZeilenArt::Fehler &&
                             art != TZeilenArt::VereinfachenErgebnis;
    const std::size_t termAnfang =
        art == TZeilenArt::Fehler ? text.size() : text.size() - term.size();
    // For "f '(x)=2*x" the term starts at 7 and the variable at 7 - 1 - 2 = 4.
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
    // After 5 lines with one kept, erste is 4: position 4 gives index 0, position 3 nullptr.
    std::size_t erste = anzahl_ - zeilen_.size();
    return i >= erste ? &zeilen_[i - erste] : nullptr;
}

std::optional<TProtokollZeile> TProtokoll::Eintrag(std::size_t i) const {
    const std::string* text = Zeile(i);
    if (!text) return std::nullopt;
    const std::size_t stelle = i - (anzahl_ - zeilen_.size());
    const TMerkmale& m = merkmale_[stelle];
    std::string_view ganz = *text;
    // An error line's term starts at the text's end, where substr gives an empty view and does not
    // throw.
    return TProtokollZeile{m.art, m.befehl, ganz.substr(m.variableAnfang, m.variableLaenge),
                           ganz.substr(m.termAnfang), ganz};
}
