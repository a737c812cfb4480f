// The worksheet behind the main window, free of any widget toolkit: the input field,
// the variable field, the protocol and the differentiate button's state, with the four
// commands that work on them. The window and the command-line front end both drive it.
#pragma once

#include "Kleinschreibung.h"
#include "Protokoll.h"
#include "Rechenweg.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a "Differenzieren" command derived: the input field's text as it was then, and
// the variable. Reading the text again gives the same term, so the same derivative.
struct TDifferenzierBlock {
    std::string Term;
    std::string Variable;
};

struct TWurzel;

class TArbeitsblatt {
  public:
    explicit TArbeitsblatt(bool alleZeilenBehalten = true) : ProtokollBox(alleZeilenBehalten) {}

    std::string FunktionEdit;
    std::string VarEdit = "x";
    bool AbleitButEnabled = true;
    // The term field read as pupils write it (Heftschreibweise.h) instead of Tirak's way.
    bool WieImHeft = false;
    TProtokoll ProtokollBox;

    // The commands, on the one road of Befehl.h. An engine error (Gleitkommaueberlauf,
    // or TermZuGross when the command's terms would outgrow the node limit) leaves
    // them at the failing step and travels on to the caller; the command's terms are
    // released, the lines appended so far stay.
    // With `gelesenBehalten` the command's value keeps the term as read as well, for a
    // window that goes on from it (the graph's values come from the term as typed).
    void Differenzieren() { Differenzieren(false); }
    void Differenzieren(bool gelesenBehalten);
    // "Differenzieren" with the derivation step by step formed on the same road: the
    // same lines, and the Rechenweg when the command wrote its derivative. Throws as
    // Differenzieren does, and as RechenwegBilden does for the steps after the lines.
    std::optional<TRechenweg> DifferenzierenMitRechenweg();
    void Vereinfachen();
    void UebernehmenClick();
    void VarEditChange();

    // The "Differenzieren" block that the protocol line at position i belongs to, if the
    // line is kept and its command derived a term.
    std::optional<TDifferenzierBlock> DifferenzierBlock(std::size_t i) const;
    // The last "Differenzieren" command that derived a term.
    std::optional<TDifferenzierBlock> LetzterDifferenzierBlock() const;
    // How the reader read the text of the last "Differenzieren" or "Vereinfachen", with
    // its records: the hints come from it, without reading the text again.
    const std::optional<TLesung>& LetzteLesung() const { return lesung_; }
    // The value of the last "Differenzieren", with its terms, for the windows that go on
    // from it without reading its text again; nullptr after "Vereinfachen" or when the
    // command ended before it had one (memory running out). Only read from then on.
    const std::shared_ptr<const TBefehl>& LetzterBefehl() const { return befehl_; }

  private:
    std::optional<TLesung> lesung_;
    std::shared_ptr<const TBefehl> befehl_;
    // By the number of the command, in order; only the last one when the protocol keeps
    // only its last line.
    std::vector<std::pair<std::size_t, TDifferenzierBlock>> bloecke_;
    // Holds each term's text while its protocol line is appended.
    std::string puffer_;
    std::string_view Text(const TWurzel* term);
    // Writes the line of a "Differenzieren" term as the road forms it.
    void Gesehen(TBefehlsstufe stufe, const TWurzel* term, const std::string& variable);
};
