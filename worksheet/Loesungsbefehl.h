// The command "Lösen" on a line of user text: the equation read and simplified on the
// command's road, then solved under the same guard (Befehl.h), so that its node limit and
// work bound apply to the solver as to every step.
#pragma once

#include "Loesen.h"

#include <optional>
#include <string>

// Solves TEXT = 0, or LINKS = RECHTS for a text with one "="; nothing when the reader
// rejects the text. Throws the errors of a command (Befehl.h).
std::optional<TLoesung> TextLoesen(const std::string& text, const std::string& variable,
                                   const TLoesenWunsch& wunsch = {});
