// The worksheet behind the main window, free of any widget toolkit: the input field,
// the variable field, the protocol and the differentiate button's state, with the four
// commands that work on them. The window and the command-line front end both drive it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* FehlerZeile = "Fehler im Term !";

// The lower-case form of a UTF-8 text, as the edit fields force it: ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic capitals become small letters; every other
// character, and every byte that is not valid UTF-8, stays as it is.
std::string Kleinschreibung(const std::string& text);

// The protocol: lines are only ever appended. It keeps all lines for a window; a
// stream front end that prints each line as it comes keeps only the last one, so that
// its memory does not grow with the number of lines.
class TProtokoll {
  public:
    explicit TProtokoll(bool alleBehalten = true) : alleBehalten_(alleBehalten) {}

    void Anhaengen(std::string zeile);

    std::size_t Anzahl() const { return anzahl_; }
    bool Leer() const { return anzahl_ == 0; }
    bool AlleBehalten() const { return alleBehalten_; }
    // All lines in order; only the last line when not all are kept.
    const std::vector<std::string>& Zeilen() const { return zeilen_; }
    // Requires a non-empty protocol.
    const std::string& LetzteZeile() const { return zeilen_.back(); }
    // The line at position i of the whole protocol, or nullptr when it is not kept.
    const std::string* Zeile(std::size_t i) const;

    // At most one selected line, by its position; none when empty.
    std::optional<std::size_t> Auswahl;

    // Called with every line right after it has been appended.
    std::function<void(const std::string&)> ZeileAngehaengt;

  private:
    bool alleBehalten_;
    std::size_t anzahl_ = 0;
    std::vector<std::string> zeilen_;
};

class TArbeitsblatt {
  public:
    explicit TArbeitsblatt(bool alleZeilenBehalten = true) : ProtokollBox(alleZeilenBehalten) {}

    std::string FunktionEdit;
    std::string VarEdit = "x";
    bool AbleitButEnabled = true;
    TProtokoll ProtokollBox;

    // The commands. An engine error (Gleitkommaueberlauf) leaves them at the failing
    // step and travels on to the caller; the command's terms are released, the lines
    // appended so far stay.
    void Differenzieren();
    void Vereinfachen();
    void UebernehmenClick();
    void VarEditChange();
};
