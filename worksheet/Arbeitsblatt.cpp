#include "Arbeitsblatt.h"

#include "Ableit.h"
#include "Knotengrenze.h"
#include "Stapel.h"
#include "Zeilenbefehle.h"

#include <algorithm>
#include <utility>

namespace {

// A separator goes only behind an existing line.
void Trennen(TProtokoll& protokoll) {
    if (!protokoll.Leer()) protokoll.Anhaengen(TZeilenArt::Trenner);
}

// The input term, or nullptr when the reader rejects the text: that ends the command
// with the error line.
TermZeiger Eingelesen(std::string& text, TProtokoll& protokoll) {
    TermZeiger term(TermEinlesen(text));
    if (!term) {
        protokoll.NeuerBefehl();
        protokoll.Anhaengen(TZeilenArt::Fehler);
    }
    return term;
}

} // namespace

std::string_view TArbeitsblatt::Text(const TWurzel* term) {
    puffer_.clear();
    TermSchreiben(term, puffer_);
    return puffer_;
}

void TArbeitsblatt::Differenzieren() {
    const TKnotenGrenze grenze("die Ableitung");
    std::string text = FunktionEdit;
    stapel::Befehlsbereich bereich(text);
    TermZeiger term = Eingelesen(text, ProtokollBox);
    if (!term) return;
    const std::string variable = VarEdit;
    ProtokollBox.NeuerBefehl();
    Trennen(ProtokollBox);
    ProtokollBox.Anhaengen(TZeilenArt::Eingabe, variable, Text(term.get()));
    if (!ProtokollBox.AlleBehalten()) bloecke_.clear();
    bloecke_.push_back(
        {ProtokollBox.Eintrag(ProtokollBox.Anzahl() - 1)->Befehl, {FunktionEdit, variable}});
    TermVereinfachen(term.get());
    TermZeiger ableitung(Ableitung(term.get(), variable));
    if (!ableitung) {
        ProtokollBox.Anhaengen(TZeilenArt::Fehler);
        return;
    }
    ProtokollBox.Anhaengen(TZeilenArt::Rohableitung, variable, Text(ableitung.get()));
    TermVereinfachen(ableitung.get());
    ProtokollBox.Anhaengen(TZeilenArt::Ableitung, variable, Text(ableitung.get()));
}

void TArbeitsblatt::Vereinfachen() {
    const TKnotenGrenze grenze("der Term");
    std::string text = FunktionEdit;
    stapel::Befehlsbereich bereich(text);
    TermZeiger term = Eingelesen(text, ProtokollBox);
    if (!term) return;
    TermVereinfachen(term.get());
    // The input field forces lower case, and the result line shows what it holds.
    FunktionEdit = Kleinschreibung(TermAlsText(term.get()));
    ProtokollBox.NeuerBefehl();
    Trennen(ProtokollBox);
    ProtokollBox.Anhaengen(TZeilenArt::VereinfachenEingabe, zeile::VereinfachenVariable, text);
    ProtokollBox.Anhaengen(TZeilenArt::VereinfachenErgebnis, {}, FunktionEdit);
}

void TArbeitsblatt::UebernehmenClick() {
    const std::optional<std::size_t> nummer = BetroffeneZeile(ProtokollBox);
    if (!nummer) return;
    const std::string* zeile = ProtokollBox.Zeile(*nummer);
    if (!zeile) zeile = &ProtokollBox.LetzteZeile();
    std::string uebernommen = *zeile;
    ProtokollBox.Auswahl.reset();
    if (auto gleich = uebernommen.find('='); gleich != std::string::npos)
        uebernommen.erase(0, gleich + 1);
    FunktionEdit = std::move(uebernommen);
}

void TArbeitsblatt::VarEditChange() {
    AbleitButEnabled = !VarEdit.empty();
}

std::optional<TDifferenzierBlock> TArbeitsblatt::DifferenzierBlock(std::size_t i) const {
    const std::optional<TProtokollZeile> zeile = ProtokollBox.Eintrag(i);
    if (!zeile) return std::nullopt;
    auto block =
        std::lower_bound(bloecke_.begin(), bloecke_.end(), zeile->Befehl,
                         [](const auto& b, std::size_t befehl) { return b.first < befehl; });
    if (block == bloecke_.end() || block->first != zeile->Befehl) return std::nullopt;
    return block->second;
}

std::optional<TDifferenzierBlock> TArbeitsblatt::LetzterDifferenzierBlock() const {
    if (bloecke_.empty()) return std::nullopt;
    return bloecke_.back().second;
}
