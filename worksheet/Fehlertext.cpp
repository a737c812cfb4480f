#include "Fehlertext.h"

#include "Knotengrenze.h"
#include "Zahlen.h"

#include <new>
#include <stdexcept>

std::string FehlerText(const std::exception& fehler) {
    if (dynamic_cast<const TermZuGross*>(&fehler) ||
        dynamic_cast<const Gleitkommaueberlauf*>(&fehler))
        return fehler.what();
    // A string or vector beyond its largest size is as much a matter of memory as a
    // failed allocation.
    if (dynamic_cast<const std::bad_alloc*>(&fehler) ||
        dynamic_cast<const std::length_error*>(&fehler))
        return SpeicherMeldung;
    return std::string("Interner Fehler: ") + fehler.what();
}
