// The context the engine works in on a thread: the store its node records come from
// and go back to, the node limit and work bound of the command it runs, and whether it
// is inside an entry point on the stack it stands on. Every thread has one of its own;
// a command's value (Befehl.h) brings its own store and context, which its guard makes
// current, so that its terms can move to another thread with it and be released there.
// The thread that runs a deep term on the large stack for a waiting one works in the
// waiting thread's context.
#pragma once

#include <cstddef>
#include <cstdint>

namespace knotenvorrat {
class Pool;
}

namespace knotengrenze {

// The count of one context. While no limit is armed the count still runs, and the
// limit is out of reach.
struct Stand {
    std::ptrdiff_t lebend = 0; // made minus released since the limit was armed
    std::ptrdiff_t grenze = PTRDIFF_MAX;
    const char* was = nullptr;           // the subject of the message; nullptr: not armed
    std::ptrdiff_t schwund = 0;          // 1 while the limit counts the nodes made, see TZaehlung
    std::ptrdiff_t genannt = 0;          // the limit as armed, which the message names
    std::ptrdiff_t arbeit = PTRDIFF_MAX; // steps left; below 0 the bound is reached
    std::ptrdiff_t arbeitGenannt = 0;    // the work bound as armed
};

} // namespace knotengrenze

struct TMotorKontext {
    // Where records come from and go back to; nullptr in a thread's own context until
    // its first record, when the thread's own store is made.
    knotenvorrat::Pool* Vorrat = nullptr;
    knotengrenze::Stand Grenze{};
    bool ImMotor = false;         // inside an entry point of the engine
    bool ImKleinenBefehl = false; // inside the guard of a command on a short text
};

namespace motorkontext {

// The thread's own context, and the one in use when another is current. Both are
// initialised as constants, so that a look at them costs one load.
inline thread_local TMotorKontext eigener{};
inline thread_local TMotorKontext* anderer = nullptr;

inline TMotorKontext& Jetzt() {
    TMotorKontext* k = anderer;
    return k ? *k : eigener;
}

// Makes a context current on this thread while it lives.
class Bereich {
  public:
    explicit Bereich(TMotorKontext& kontext) noexcept : vorher_(anderer) { anderer = &kontext; }
    ~Bereich() { anderer = vorher_; }
    Bereich(const Bereich&) = delete;
    Bereich& operator=(const Bereich&) = delete;

  private:
    TMotorKontext* vorher_;
};

} // namespace motorkontext
