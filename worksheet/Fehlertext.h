// The text shown to the user for an error that ended a command. The engine's own
// errors carry German texts; a failed allocation (a line or term too large for the
// memory the process may use) gets one here, and nothing else reaches the user in
// the words of the run-time library.
#pragma once

#include "Knotengrenze.h"
#include "Zahlen.h"

#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

inline constexpr const char* SpeicherMeldung = "Term zu groß: der Speicher reicht nicht aus";
inline constexpr const char* ZeileZuLangMeldung = "Zeile zu lang: der Speicher reicht nicht aus";

// How a command ended early: the user's text, and whether its terms outgrew the
// bounds or the memory (the check's "Nicht entscheidbar: Term zu groß").
struct TBefehlsabbruch {
    std::string Text;
    bool ZuGross;
};

// Runs f and tells how it ended when an error of a command (TBefehlsfehler) or memory
// running out (std::bad_alloc, a container beyond its largest size) ended it; nothing
// when f ran to its end. Every other error is no error of a command and passes on.
// The one place where the front ends turn a command's error into their text.
template <class F> std::optional<TBefehlsabbruch> Befehlsabbruch(F&& f) {
    try {
        f();
    } catch (const TBefehlsfehler& fehler) {
        return TBefehlsabbruch{fehler.Meldung(),
                               dynamic_cast<const TermZuGross*>(&fehler) != nullptr};
    } catch (const std::bad_alloc&) {
        return TBefehlsabbruch{SpeicherMeldung, true};
    } catch (const std::length_error&) {
        return TBefehlsabbruch{SpeicherMeldung, true};
    }
    return std::nullopt;
}

// The same, with its text only.
template <class F> std::optional<std::string> BefehlsfehlerText(F&& f) {
    if (std::optional<TBefehlsabbruch> abbruch = Befehlsabbruch(std::forward<F>(f)))
        return std::move(abbruch->Text);
    return std::nullopt;
}
