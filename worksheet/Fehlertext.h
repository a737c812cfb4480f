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

// "Term zu groß: …" for a failed allocation, the engine's text for its own errors.
std::string FehlerText(const std::exception& fehler);

// Whether the error says that the terms outgrew the node limit, the work bound or the
// memory.
bool ZuGross(const std::exception& fehler);

inline constexpr const char* SpeicherMeldung = "Term zu groß: der Speicher reicht nicht aus";
inline constexpr const char* ZeileZuLangMeldung = "Zeile zu lang: der Speicher reicht nicht aus";

// Runs f and gives the user's text of the error that ended it, when it was an error of
// a command (Befehl.h) or memory running out; nothing when f ran to its end. Every
// other error passes on.
template <class F> std::optional<std::string> BefehlsfehlerText(F&& f) {
    try {
        f();
    } catch (const TermZuGross& fehler) {
        return FehlerText(fehler);
    } catch (const Gleitkommaueberlauf& fehler) {
        return FehlerText(fehler);
    } catch (const std::bad_alloc& fehler) {
        return FehlerText(fehler);
    } catch (const std::length_error& fehler) {
        return FehlerText(fehler);
    }
    return std::nullopt;
}
