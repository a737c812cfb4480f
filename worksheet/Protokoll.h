// The protocol: the growing list of lines that the commands leave, each kept as the
// text the user sees and as what it is (which command wrote it, which kind of line,
// for which variable, where its term text stands). The line formats live here, in
// one place.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kinds of protocol lines.
enum class TZeilenArt {
    Trenner,              // the empty line between two commands' lines
    Eingabe,              // "f(x)=" + the term as read, by Differenzieren
    Rohableitung,         // "f '(x)=" + the raw derivative
    Ableitung,            // "f '(x)=" + the simplified derivative
    VereinfachenEingabe,  // "f(x)=" + the cleaned input text, by Vereinfachen
    VereinfachenErgebnis, // "    =" + the simplified term as the input field holds it
    Fehler,               // "Fehler im Term !"
};

// The line of a text that the reader rejects.
inline constexpr const char* FehlerZeile = "Fehler im Term !";

namespace zeile {

inline constexpr std::string_view FehlerText = FehlerZeile;
// Vereinfachen's input line names x whatever the variable field holds.
inline constexpr std::string_view VereinfachenVariable = "x";
inline constexpr std::string_view ErgebnisVorsatz = "    =";

// The text in front of the term in a line of this kind: "f(" + variable + ")=" for the
// input lines, "f '(" + variable + ")=" for the derivatives, "    =" for a result.
std::string Vorsatz(TZeilenArt art, std::string_view variable);
// The same text appended to `aus`.
void VorsatzAnfuegen(TZeilenArt art, std::string_view variable, std::string& aus);

} // namespace zeile

// One line as the protocol keeps it. The views point into the protocol and stay valid
// until the next line is appended.
struct TProtokollZeile {
    TZeilenArt Art;
    std::size_t Befehl;        // the command that wrote it: 1 for the first, and so on;
                               // a separator belongs to the command it introduces
    std::string_view Variable; // empty for separator and error lines
    std::string_view Term;     // the term text behind the prefix; empty when there is none
    std::string_view Text;     // the whole line as shown
};

// Lines are only ever appended. The protocol keeps all lines for a window; a stream
// front end that prints each line as it comes keeps only the last one, so that its
// memory does not grow with the number of lines.
class TProtokoll {
  public:
    explicit TProtokoll(bool alleBehalten = true) : alleBehalten_(alleBehalten) {}

    // Appends a line of this kind; separator and error lines take no variable or term.
    void Anhaengen(TZeilenArt art, std::string_view variable = {}, std::string_view term = {});
    // Counts the lines appended from now on as the lines of the next command.
    void NeuerBefehl() { ++befehl_; }

    std::size_t Anzahl() const { return anzahl_; }
    bool Leer() const { return anzahl_ == 0; }
    bool AlleBehalten() const { return alleBehalten_; }
    // The texts of all lines in order; only the last line when not all are kept.
    const std::vector<std::string>& Zeilen() const { return zeilen_; }
    // Requires a non-empty protocol.
    const std::string& LetzteZeile() const { return zeilen_.back(); }
    // The text of the line at position i of the whole protocol, or nullptr when it is
    // not kept.
    const std::string* Zeile(std::size_t i) const;
    // What the line at position i is, or nothing when it is not kept.
    std::optional<TProtokollZeile> Eintrag(std::size_t i) const;

    // At most one selected line, by its position; none when empty.
    std::optional<std::size_t> Auswahl;

    // Called with every line's text right after it has been appended.
    std::function<void(const std::string&)> ZeileAngehaengt;

  private:
    // What is kept beside each text: the variable and the term are pieces of it.
    struct TMerkmale {
        TZeilenArt art;
        std::size_t befehl;
        std::size_t variableAnfang, variableLaenge;
        std::size_t termAnfang;
    };

    bool alleBehalten_;
    std::size_t anzahl_ = 0;
    std::size_t befehl_ = 0;
    std::vector<std::string> zeilen_;
    std::vector<TMerkmale> merkmale_;
};
