// The lower case that the input fields force, for the window and the command line alike.
#pragma once

#include <string>

// The lower-case form of a UTF-8 text: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic capitals become small letters; every other character, and every byte that
// is not valid UTF-8, stays as it is.
std::string Kleinschreibung(const std::string& text);
