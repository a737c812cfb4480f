#include "Stapel.h"

#include "Knotenvorrat.h"
#include "Term.h"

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

// Up to this size a term or text cannot nest deeply enough to matter, and a term that
// nests no deeper runs where it is called however wide it is.
constexpr std::size_t KleinGrenze = 2000;
// Beyond this many nodes a term takes the large stack without measuring its depth
// further: a thread costs less than walking that many.
constexpr std::size_t MessGrenze = 100000;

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
    // Every node with its depth until a limit is passed. A sum of a thousand powers
    // (some 5000 nodes, 4 levels) started a thread with a stack of 1 GiB at each entry
    // point, a millisecond of a command that takes four.
    struct TOffen {
        const TWurzel* knoten;
        std::size_t tiefe;
    };
    TKurzerStapel<TOffen> offen;
    offen.Legen({term, 1});
    std::size_t anzahl = 0;
    while (!offen.Leer()) {
        const TOffen o = offen.Nehmen();
        if (++anzahl > MessGrenze || o.tiefe > KleinGrenze) return true;
        for (const TWurzel* s = o.knoten->Sohn; s; s = s->Bruder)
            offen.Legen({s, o.tiefe + 1});
    }
    return false;
}

bool Gross(std::string_view text) {
    return text.size() > KleinGrenze;
}

} // namespace stapel
