/*
 * Carries out the worksheet's commands on the text fields and appends their lines to the protocol.
 * Differenzieren and Vereinfachen hand TBefehl a callback that sees the term at each stage: the
 * first writes lines from it at once, the second keeps the simplified text and writes only after
 * success. Both drop the previous reading and value first and store the new reading before an
 * error is thrown. Differenzieren also records its input under the command's number, so that a
 * protocol line leads back to its term.
 */
#include "Arbeitsblatt.h"

#include "Ableit.h"
#include "Befehl.h"
#include "Zeilenbefehle.h"

#include <algorithm>
#include <utility>

namespace {

// A separator goes only behind an existing line.
void Trennen(TProtokoll& protokoll) {
    if (!protokoll.Leer()) protokoll.Anhaengen(TZeilenArt::Trenner);
}

// A text that the reader rejects ends the command with the error line.
void Abgelehnt(TProtokoll& protokoll) {
    protokoll.NeuerBefehl();
    protokoll.Anhaengen(TZeilenArt::Fehler);
}

} // namespace

// The view points into puffer_, so the next call invalidates it; use it up before asking for
// another text.
std::string_view TArbeitsblatt::Text(const TWurzel* term) {
    puffer_.clear();
    TermSchreiben(term, puffer_);
    return puffer_;
}

// Each line is written as soon as its term is formed, so that the lines before a
// failing step stand.
void TArbeitsblatt::Gesehen(TBefehlsstufe stufe, const TWurzel* term, const std::string& variable) {
    switch (stufe) {
    case TBefehlsstufe::Gelesen:
        ProtokollBox.NeuerBefehl();
        Trennen(ProtokollBox);
        ProtokollBox.Anhaengen(TZeilenArt::Eingabe, variable, Text(term));
        if (!ProtokollBox.AlleBehalten()) bloecke_.clear();
        // The number is read back from the line just appended. Entries must stay in ascending
        // order, since DifferenzierBlock searches them by bisection.
        bloecke_.push_back(
            {ProtokollBox.Eintrag(ProtokollBox.Anzahl() - 1)->Befehl, {FunktionEdit, variable}});
        break;
    case TBefehlsstufe::Vereinfacht: break;
    case TBefehlsstufe::Roh:
        ProtokollBox.Anhaengen(TZeilenArt::Rohableitung, variable, Text(term));
        break;
    case TBefehlsstufe::Abgeleitet:
        ProtokollBox.Anhaengen(TZeilenArt::Ableitung, variable, Text(term));
        break;
    }
}

void TArbeitsblatt::Differenzieren(bool gelesenBehalten) {
    const std::string variable = VarEdit;
    auto blick = [&](TBefehlsstufe stufe, const TWurzel* term) { Gesehen(stufe, term, variable); };
    lesung_.reset();
    befehl_.reset();
    auto befehl =
        std::make_shared<const TBefehl>(FunktionEdit, variable, TBefehlsweg::Ableiten, blick,
                                        TBefehlswunsch().MitLesarten().MitGelesen(gelesenBehalten));
    // Stored before FehlerWerfen, so that the reading and the value remain available when the
    // command fails.
    lesung_ = befehl->Lesung();
    befehl_ = befehl;
    befehl->FehlerWerfen();
    if (!befehl->Gelesen()) return Abgelehnt(ProtokollBox);
    // The text was read, so Gesehen has already begun the command and the error line joins its
    // input line. A rejected text has no such line, which is why Abgelehnt begins a command
    // itself.
    if (befehl->AnzahlAbleitungen() == 0) ProtokollBox.Anhaengen(TZeilenArt::Fehler);
}

std::optional<TRechenweg> TArbeitsblatt::DifferenzierenMitRechenweg() {
    Differenzieren();
    // The steps go on from the command's road.
    return RechenwegBilden(*befehl_);
}

void TArbeitsblatt::Vereinfachen() {
    std::string ergebnis;
    auto blick = [&](TBefehlsstufe stufe, const TWurzel* term) {
        // The input field forces lower case, and the result line shows what it holds.
        if (stufe == TBefehlsstufe::Vereinfacht) ergebnis = Kleinschreibung(TermAlsText(term));
    };
    lesung_.reset();
    befehl_.reset();
    const TBefehl befehl(FunktionEdit, VarEdit, TBefehlsweg::Vereinfachen, blick,
                         TBefehlswunsch().MitLesarten());
    lesung_ = befehl.Lesung();
    befehl.FehlerWerfen();
    if (!befehl.Gelesen()) return Abgelehnt(ProtokollBox);
    const std::string& text = befehl.Text();
    // The field changes only once errors and rejection are ruled out; until then it keeps what was
    // typed.
    FunktionEdit = std::move(ergebnis);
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
    // Cuts up to the first equals sign: "a=b=c" leaves "b=c", and a line without one is taken
    // whole.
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
    // Not every command has a block, so the search may land on a later one: with blocks 2, 5 and
    // 7, command 6 finds 7 and gives nothing, as does 8, which finds the end.
    if (block == bloecke_.end() || block->first != zeile->Befehl) return std::nullopt;
    return block->second;
}

std::optional<TDifferenzierBlock> TArbeitsblatt::LetzterDifferenzierBlock() const {
    if (bloecke_.empty()) return std::nullopt;
    return bloecke_.back().second;
}
