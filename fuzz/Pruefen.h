// The invariants that the fuzz targets assert on every input. A broken invariant
// prints what broke and aborts, so libFuzzer keeps the input as a crash.
#pragma once

#include "Ableit.h"
#include "Arbeitsblatt.h"
#include "Baum.h"

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace pruefen {

[[noreturn]] inline void Verletzt(const char* was, std::string_view wo) {
    std::fprintf(stderr, "\n*** invariant broken: %s\n*** at: %.*s\n", was,
                 static_cast<int>(std::min<std::size_t>(wo.size(), 2000)), wo.data());
    std::abort();
}

inline void Sicher(bool gilt, const char* was, std::string_view wo = {}) {
    if (!gilt) Verletzt(was, wo);
}

// The term alphabet: what a cleaned input text may hold.
inline bool ImAlphabet(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '(' || c == ')' || c == '+' ||
           c == '-' || c == '*' || c == '/' || c == '^';
}

// A cleaned text: only the alphabet, balanced parentheses, no two signs side by side.
inline void Bereinigt(const std::string& text) {
    int tiefe = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        Sicher(ImAlphabet(c), "cleaned text holds a character outside the alphabet", text);
        tiefe += c == '(' ? 1 : c == ')' ? -1 : 0;
        Sicher(tiefe >= 0, "cleaned text closes a parenthesis that is not open", text);
        bool zeichen = c == '+' || c == '-';
        Sicher(!(zeichen && i > 0 && (text[i - 1] == '+' || text[i - 1] == '-')),
               "cleaned text holds two signs side by side", text);
    }
    Sicher(tiefe == 0, "cleaned text leaves a parenthesis open", text);
}

// A written term text: not empty, no space, never "+-", only the alphabet and the
// characters of folded numbers (the decimal separator and E).
inline void Geschrieben(const std::string& text) {
    Sicher(!text.empty(), "written term text is empty");
    Sicher(text.find(' ') == std::string::npos, "written term text holds a space", text);
    Sicher(text.find("+-") == std::string::npos, "written term text holds +-", text);
    for (char c : text)
        Sicher(ImAlphabet(c) || c == '.' || c == 'E',
               "written term text holds a character outside the alphabet", text);
}

// A term handed on: valid shape and every node in exactly one place. A term from the
// reader passes the shape check itself; the simplifier's and the derivative's may hold
// the one-operand products that the cancelling of quotients leaves.
inline void Term(const TWurzel* t, bool einfachproduktErlaubt, const char* wer) {
    Sicher(t != nullptr, wer);
    bool gueltig = einfachproduktErlaubt ? TermFertig(t) : TermGueltig(t);
    if (!gueltig) Verletzt("term fails the shape check", wer);
    std::string geteilt = baum::Geteilt(t);
    if (!geteilt.empty()) Verletzt(geteilt.c_str(), wer);
}

// Heap bytes in use, for the check that a failed command left nothing behind.
inline std::size_t Belegt() {
    return __sanitizer_get_current_allocated_bytes();
}

// Splits a fuzz input into the input field's text and the variable name: the bytes
// before the first newline are the term, the bytes after it the variable (x when there
// is no newline).
struct Eingabe {
    std::string term;
    std::string variable;
};

inline Eingabe Zerlegen(const unsigned char* daten, std::size_t groesse) {
    std::string_view alles(reinterpret_cast<const char*>(daten), groesse);
    std::size_t zeilenende = alles.find('\n');
    if (zeilenende == std::string_view::npos) return {std::string(alles), "x"};
    return {std::string(alles.substr(0, zeilenende)), std::string(alles.substr(zeilenende + 1))};
}

// Runs the command's engine steps a second time when they ended in the overflow error,
// and checks that this left no heap memory behind.
template <class Schritte>
void OhneRestBeiUeberlauf(bool ueberlauf, Schritte schritte, const std::string& term) {
    if (!ueberlauf) return;
    std::size_t vorher = Belegt();
    schritte();
    Sicher(Belegt() == vorher, "a command ended by the overflow error left memory behind", term);
}

// One run of a worksheet command on the fuzz input; an odd-sized input meets a
// protocol that already holds a line.
struct Befehlslauf {
    TArbeitsblatt blatt;
    std::vector<std::string> alt; // the protocol's lines before the command
    bool geworfen = false;        // the overflow error ended the command
};

template <class Befehl>
Befehlslauf Ausfuehren(const Eingabe& e, std::size_t groesse, Befehl befehl) {
    Befehlslauf lauf;
    if (groesse % 2 == 1) lauf.blatt.ProtokollBox.Anhaengen(TZeilenArt::Eingabe, "x", "x");
    lauf.alt = lauf.blatt.ProtokollBox.Zeilen();
    lauf.blatt.FunktionEdit = e.term;
    lauf.blatt.VarEdit = e.variable;
    try {
        befehl(lauf.blatt);
    } catch (const Gleitkommaueberlauf&) {
        lauf.geworfen = true;
    }
    return lauf;
}

} // namespace pruefen
