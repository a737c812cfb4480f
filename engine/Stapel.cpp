#include "Stapel.h"

#include "Knotenvorrat.h"
#include "Term.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <pthread.h>
#include <system_error>

namespace stapel {

namespace {

// Enough for the deepest term the input field can hold, also with the larger
// frames of a sanitizer build. Only the pages actually used are backed by memory.
constexpr std::size_t StapelGroesse = std::size_t{1} << 30;

// Up to this size a term or text cannot nest deeply enough to matter.
constexpr std::size_t KleinGrenze = 2000;

// A command on a text up to this length runs where it is called. The raw derivative
// of a power tower nests about three levels for each of the text's; the deepest such
// terms stay far within a thread's usual stack of 8 MB, also in a sanitizer build.
constexpr std::size_t BefehlGrenze = 1000;

struct Start {
    void (*arbeit)(void*);
    void* daten;
    // The waiting thread's, so that its terms may be made and released here, under its
    // node limit and work bound.
    TMotorKontext* kontext;
};

void* Starten(void* p) {
    auto* s = static_cast<Start*>(p);
    motorkontext::Bereich bereich(*s->kontext);
    s->arbeit(s->daten);
    return nullptr;
}

} // namespace

bool ImMotor() {
    return motorkontext::Jetzt().ImMotor;
}

MotorBereich::MotorBereich() : vorher_(motorkontext::Jetzt().ImMotor) {
    motorkontext::Jetzt().ImMotor = true;
}
MotorBereich::~MotorBereich() {
    motorkontext::Jetzt().ImMotor = vorher_;
}

bool ImKleinenBefehl() {
    return motorkontext::Jetzt().ImKleinenBefehl;
}

Befehlsbereich::Befehlsbereich(std::string_view text)
    : vorher_(motorkontext::Jetzt().ImKleinenBefehl) {
    motorkontext::Jetzt().ImKleinenBefehl = text.size() <= BefehlGrenze;
}
Befehlsbereich::~Befehlsbereich() {
    motorkontext::Jetzt().ImKleinenBefehl = vorher_;
}

void AufEigenemStapel(void (*arbeit)(void*), void* daten) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, StapelGroesse);
    knotenvorrat::Bereitstellen();
    Start start{arbeit, daten, &motorkontext::Jetzt()};
    pthread_t faden;
    int fehler = pthread_create(&faden, &attr, Starten, &start);
    pthread_attr_destroy(&attr);
    // Without room for the stack (a cap on the address space) the term is too large
    // for this process, as when its nodes find no memory.
    if (fehler == EAGAIN || fehler == ENOMEM) throw std::bad_alloc();
    if (fehler != 0) throw std::system_error(fehler, std::generic_category(), "pthread_create");
    pthread_join(faden, nullptr);
}

bool Gross(const TWurzel* term) {
    // Counts nodes until the limit: a term with fewer nodes has a smaller depth. The
    // list of nodes still to visit lives on the stack, since this runs on every call.
    std::array<const TWurzel*, KleinGrenze> offen;
    std::size_t oben = 0, anzahl = 0;
    offen[oben++] = term;
    while (oben > 0) {
        const TWurzel* k = offen[--oben];
        if (++anzahl > KleinGrenze) return true;
        for (const TWurzel* s = k->Sohn; s; s = s->Bruder) {
            if (oben == offen.size()) return true;
            offen[oben++] = s;
        }
    }
    return false;
}

bool Gross(std::string_view text) {
    return text.size() > KleinGrenze;
}

} // namespace stapel
