// The text shown to the user for an error that ended a command. The engine's own
// errors carry German texts; a failed allocation (a line or term too large for the
// memory the process may use) gets one here, and nothing else reaches the user in
// the words of the run-time library.
#pragma once

#include <exception>
#include <string>

// "Term zu groß: …" for a failed allocation, the engine's text for its own errors.
std::string FehlerText(const std::exception& fehler);

// Whether the error says that the terms outgrew the node limit, the work bound or the
// memory.
bool ZuGross(const std::exception& fehler);

inline constexpr const char* SpeicherMeldung = "Term zu groß: der Speicher reicht nicht aus";
inline constexpr const char* ZeileZuLangMeldung = "Zeile zu lang: der Speicher reicht nicht aus";
