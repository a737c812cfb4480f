#include "Fehlertext.h"

#include "Knotengrenze.h"
#include "Zahlen.h"

#include <new>
#include <stdexcept>

namespace {

// A string or vector beyond its largest size is as much a matter of memory as a
// failed allocation.
bool OhneSpeicher(const std::exception& fehler) {
    return !dynamic_cast<const TermZuGross*>(&fehler) &&
           (dynamic_cast<const std::bad_alloc*>(&fehler) ||
            dynamic_cast<const std::length_error*>(&fehler));
}

} // namespace

std::string FehlerText(const std::exception& fehler) {
    if (dynamic_cast<const TermZuGross*>(&fehler) ||
        dynamic_cast<const Gleitkommaueberlauf*>(&fehler))
        return fehler.what();
    if (OhneSpeicher(fehler)) return SpeicherMeldung;
    return std::string("Interner Fehler: ") + fehler.what();
}

bool ZuGross(const std::exception& fehler) {
    return dynamic_cast<const TermZuGross*>(&fehler) || OhneSpeicher(fehler);
}
