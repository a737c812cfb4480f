/*
 * Decides which menu entries apply to a protocol line and derives the terms and texts they use.
 * Lines are looked up by position through Eintrag, and a missing one leads to an empty result.
 * ImBlock leads from one line of a command to another; RechenwegTerm and GraphTerm build on it,
 * and Anwendbar asks these two, so drawing and the worked steps are offered just when their term
 * is found. The school form instead needs a single line, whose text is read into a tree again.
 */
#include "Zeilenbefehle.h"

#include "Ableit.h"
#include "Ausgabe.h"
#include "Kleinschreibung.h"
#include "Knotengrenze.h"
#include "Schulform.h"
#include "Stapel.h"

namespace {

// Tests by exclusion, so a new kind of line counts as having a term until it is named here.
bool HatTerm(TZeilenArt art) {
    return art != TZeilenArt::Trenner && art != TZeilenArt::Fehler;
}

bool AusDifferenzieren(TZeilenArt art) {
    return art == TZeilenArt::Eingabe || art == TZeilenArt::Rohableitung ||
           art == TZeilenArt::Ableitung;
}

bool AusVereinfachen(TZeilenArt art) {
    return art == TZeilenArt::VereinfachenEingabe || art == TZeilenArt::VereinfachenErgebnis;
}

// The line of the given kind in the command block of the line at `zeile`. A block's
// lines stand together, since the command numbers only grow.
std::optional<TProtokollZeile> ImBlock(const TProtokoll& protokoll, std::size_t zeile,
                                       TZeilenArt gesucht) {
    const std::optional<TProtokollZeile> eintrag = protokoll.Eintrag(zeile);
    if (!eintrag) return std::nullopt;
    // Go back to the block's first line, then search forward. With command numbers 4, 5, 5, 5, 6
    // and a start at position 3, the walk stops at 1 and the search covers 1 to 3.
    std::size_t anfang = zeile;
    while (anfang > 0) {
        const std::optional<TProtokollZeile> davor = protokoll.Eintrag(anfang - 1);
        if (!davor || davor->Befehl != eintrag->Befehl) break;
        --anfang;
    }
    for (std::size_t i = anfang; i < protokoll.Anzahl(); ++i) {
        std::optional<TProtokollZeile> kandidat = protokoll.Eintrag(i);
        if (!kandidat || kandidat->Befehl != eintrag->Befehl) break;
        if (kandidat->Art == gesucht) return kandidat;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> BetroffeneZeile(const TProtokoll& protokoll) {
    // Must come first: value_or works out its argument even when a line is selected, and Anzahl()
    // - 1 needs at least one line.
    if (protokoll.Leer()) return std::nullopt;
    // The selection is passed on unchecked; the functions that take a position cope with a missing
    // line themselves.
    return protokoll.Auswahl.value_or(protokoll.Anzahl() - 1);
}

bool Anwendbar(const TProtokoll& protokoll, std::size_t zeile, TZeilenBefehl befehl) {
    const std::optional<TProtokollZeile> eintrag = protokoll.Eintrag(zeile);
    switch (befehl) {
    case TZeilenBefehl::ProtokollKopieren:
    // These two ignore `zeile`, so they apply even if that position holds no line.
    case TZeilenBefehl::ProtokollSpeichern: return !protokoll.Leer();
    // An error line can be copied as a line, although it has no term.
    case TZeilenBefehl::ZeileKopieren: return eintrag && eintrag->Art != TZeilenArt::Trenner;
    case TZeilenBefehl::Uebernehmen:
    case TZeilenBefehl::TermKopieren:
    case TZeilenBefehl::SchulformKopieren:
    case TZeilenBefehl::FormelAnzeigen:
    case TZeilenBefehl::LatexKopieren: return eintrag && HatTerm(eintrag->Art);
    case TZeilenBefehl::GraphZeichnen: return GraphTerm(protokoll, zeile).has_value();
    case TZeilenBefehl::RechenwegAnzeigen: return RechenwegTerm(protokoll, zeile).has_value();
    }
    // The switch names every entry and has no default; a new entry without a case would end here
    // and never apply.
    return false;
}

std::optional<TTermMitVariable> GraphTerm(const TProtokoll& protokoll, std::size_t zeile) {
    const std::optional<TProtokollZeile> eintrag = protokoll.Eintrag(zeile);
    if (!eintrag) return std::nullopt;
    // A click on either derivative line still yields the input term, not the derivative.
    if (AusDifferenzieren(eintrag->Art)) return RechenwegTerm(protokoll, zeile);
    if (!AusVereinfachen(eintrag->Art)) return std::nullopt;
    const std::optional<TProtokollZeile> ergebnis =
        ImBlock(protokoll, zeile, TZeilenArt::VereinfachenErgebnis);
    if (!ergebnis) return std::nullopt;
    // The parameter `zeile` does not hide the namespace, because a name before :: is looked up
    // only among namespaces and types.
    return TTermMitVariable{ergebnis->Term, zeile::VereinfachenVariable};
}

std::optional<TTermMitVariable> RechenwegTerm(const TProtokoll& protokoll, std::size_t zeile) {
    const std::optional<TProtokollZeile> eintrag = protokoll.Eintrag(zeile);
    if (!eintrag || !AusDifferenzieren(eintrag->Art)) return std::nullopt;
    const std::optional<TProtokollZeile> eingabe = ImBlock(protokoll, zeile, TZeilenArt::Eingabe);
    if (!eingabe) return std::nullopt;
    return TTermMitVariable{eingabe->Term, eingabe->Variable};
}

// Carries over kind, variable and term, but not the rest of the block. On a lone derivative line
// ZeilenSchulform therefore still works, while RechenwegTerm finds no input line and returns
// nothing. A missing line gives an empty protocol.
TProtokoll ZeileAllein(const TProtokoll& protokoll, std::size_t zeile) {
    TProtokoll allein;
    if (const std::optional<TProtokollZeile> eintrag = protokoll.Eintrag(zeile))
        allein.Anhaengen(eintrag->Art, eintrag->Variable, eintrag->Term);
    return allein;
}

TermZeiger SchulformBaum(const TProtokollZeile& zeile) {
    if (!HatTerm(zeile.Art)) return nullptr;
    // The line's text came from a command under the node limit; reading it again
    // stays under it as well.
    const TKnotenGrenze grenze("der Term");
    // Read as the input field would take the line: a folded number's E (1E18) is a
    // capital the reader drops, which turned 1E18 into 118.
    std::string text = Kleinschreibung(std::string(zeile.Term));
    // Like `grenze`, this lives until the function returns, so both span the reading and the call
    // of Schulform. `term` is declared later and is destroyed before them.
    stapel::Befehlsbereich bereich(text);
    TermZeiger term(TermEinlesen(text));
    if (!term) return nullptr;
    // Only the result line of "Vereinfachen" takes the fixed variable; the other kinds use the one
    // stored with the line.
    const std::string variable(zeile.Art == TZeilenArt::VereinfachenErgebnis
                                   ? zeile::VereinfachenVariable
                                   : zeile.Variable);
    return Schulform(term.get(), variable);
}

std::optional<std::string> ZeilenSchulform(const TProtokoll& protokoll, std::size_t zeile) {
    const std::optional<TProtokollZeile> eintrag = protokoll.Eintrag(zeile);
    if (!eintrag || !HatTerm(eintrag->Art)) return std::nullopt;
    TermZeiger schulform = SchulformBaum(*eintrag);
    // Reached when the reader rejects the text, so callers cannot tell this from a line without a
    // term.
    if (!schulform) return std::nullopt;
    return TermAlsText(schulform.get());
}

std::optional<std::string> SchulformZeile(const TProtokoll& protokoll, std::size_t zeile) {
    const std::optional<TProtokollZeile> eintrag = protokoll.Eintrag(zeile);
    if (!eintrag) return std::nullopt;
    std::string vorsatz;
    // The kind is settled before the term is read, so other lines return without that work.
    if (eintrag->Art == TZeilenArt::Ableitung)
        vorsatz = "f '(" + std::string(eintrag->Variable) + ") = ";
    else if (eintrag->Art == TZeilenArt::VereinfachenErgebnis)
        vorsatz = "    = ";
    else
        return std::nullopt;
    std::optional<std::string> schulform = ZeilenSchulform(protokoll, zeile);
    if (!schulform) return std::nullopt;
    return vorsatz + *schulform;
}

bool ProtokollSchreiben(const TProtokoll& protokoll,
                        const std::function<bool(std::string_view)>& schreiben) {
    // Lines "a" and "b" make four calls: "a", a break, "b", a break. If "a" is refused, its break
    // is not offered; pieces taken earlier are not withdrawn. An empty protocol makes no call and
    // counts as success.
    for (const std::string& zeile : protokoll.Zeilen())
        if (!schreiben(zeile) || !schreiben("\n")) return false;
    return true;
}

std::string ProtokollText(const TProtokoll& protokoll) {
    // Sum the length first so that the text is allocated once: lines of 3 and 5 bytes need 10. The
    // 1 per line must match the break that ProtokollSchreiben adds.
    std::size_t groesse = 0;
    for (const std::string& zeile : protokoll.Zeilen())
        groesse += zeile.size() + 1;
    std::string text;
    text.reserve(groesse);
    // The result can be ignored because this receiver never refuses a piece.
    ProtokollSchreiben(protokoll, [&text](std::string_view stueck) {
        text += stueck;
        return true;
    });
    return text;
}
