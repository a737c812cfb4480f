// Terms as deep as the input field allows (thousands of nested functions or
// parentheses) need more stack than a thread has by default, since the reader, the
// writer, the derivative and the simplifier recurse along the depth of the term.
// The entry points run such terms on a thread with a stack of its own; small terms,
// the usual case, run where they are called.
#pragma once

#include "Knotengrenze.h"

#include <exception>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

struct TWurzel;

namespace stapel {

// Runs arbeit(daten) on a fresh thread with a large stack and waits for it.
void AufEigenemStapel(void (*arbeit)(void*), void* daten);

// True while this thread is inside an entry point of the engine.
bool ImMotor();

class MotorBereich {
  public:
    MotorBereich();
    ~MotorBereich();
    MotorBereich(const MotorBereich&) = delete;
    MotorBereich& operator=(const MotorBereich&) = delete;

  private:
    bool vorher_;
};

// Whether a term or text may be deep enough to need the large stack.
bool Gross(const TWurzel* term);
bool Gross(std::string_view text);

// True while a Befehlsbereich for a short text is open on this thread.
bool ImKleinenBefehl();

// One command on one input text, say differentiating it and simplifying the
// derivative. While it exists, the entry points that this thread calls take their
// terms as small without measuring them when the text is short: the terms a command
// builds from a short text (its derivative nests a few levels for each of the text's)
// fit the thread's own stack. A long text leaves every entry point to measure.
class Befehlsbereich {
  public:
    explicit Befehlsbereich(std::string_view text);
    ~Befehlsbereich();
    Befehlsbereich(const Befehlsbereich&) = delete;
    Befehlsbereich& operator=(const Befehlsbereich&) = delete;

  private:
    bool vorher_;
};

// Runs f() and returns its result, on the large stack when `gross` holds and the
// thread is not already inside the engine. Exceptions reach the caller either way,
// and the calling thread's engine context (pool, node limit, work bound) holds there too.
template <class F> decltype(auto) Ausfuehren(bool gross, F&& f) {
    using R = std::invoke_result_t<F&>;
    if (!gross || ImMotor()) {
        MotorBereich bereich;
        return f();
    }
    struct Auftrag {
        F& f;
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> ergebnis{};
        std::exception_ptr fehler;
    } auftrag{f, {}, nullptr};
    // The thread on the large stack works in this thread's context: its pool, its
    // node limit and work bound.
    AufEigenemStapel(
        [](void* p) {
            auto& a = *static_cast<Auftrag*>(p);
            MotorBereich bereich;
            try {
                if constexpr (std::is_void_v<R>)
                    a.f();
                else
                    a.ergebnis.emplace(a.f());
            } catch (...) {
                a.fehler = std::current_exception();
            }
        },
        &auftrag);
    if (auftrag.fehler) std::rethrow_exception(auftrag.fehler);
    if constexpr (!std::is_void_v<R>) return R(std::move(*auftrag.ergebnis));
}

// Whether an entry point called with this term works on the large stack: the size is
// measured only on the outermost call, so the recursive calls inside the engine cost
// one flag test.
inline bool AufGrossemStapel(const TWurzel* term) {
    return !ImMotor() && !ImKleinenBefehl() && Gross(term);
}

// The guard of an entry point.
template <class F> decltype(auto) FuerTerm(const TWurzel* term, F&& f) {
    return Ausfuehren(AufGrossemStapel(term), f);
}
template <class F> decltype(auto) FuerText(std::string_view text, F&& f) {
    return Ausfuehren(!ImMotor() && !ImKleinenBefehl() && Gross(text), f);
}

} // namespace stapel
