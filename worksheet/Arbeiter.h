// A window's dear work on a thread of its own, so that the window keeps answering while
// a school form, a typeset formula or a Rechenweg is formed. One job at a time: a new
// job takes the place of the one waiting, and the one running learns from Veraltet that
// its answer is no longer wanted; the engine cannot be stopped midway, so a job checks
// between its steps.
//
// Node records must go back to the pool of the thread that made them (Knotenvorrat.h).
// A job hands its window only data without term trees, or a result shared by Teilen,
// whose release is queued back to this thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class TArbeiter {
  public:
    // Runs on the worker, with its job's number.
    using TAuftrag = std::function<void(std::uint64_t nummer)>;

    TArbeiter();
    // Drops the waiting job and waits for the running one to end. The thread itself
    // lasts until the last result shared by Teilen has been released.
    ~TArbeiter();
    TArbeiter(const TArbeiter&) = delete;
    TArbeiter& operator=(const TArbeiter&) = delete;

    // Starts the job in place of any waiting one; gives its number, counted from 1.
    std::uint64_t Beauftragen(TAuftrag auftrag);
    // Whether a newer job has been given since this one (or the worker is ending).
    bool Veraltet(std::uint64_t nummer) const;
    // Drops the waiting job; the running one counts as stale from now on.
    void Verwerfen();

    // On the worker: the value shared, destroyed on this worker whichever thread lets
    // go of it last.
    template <class T> std::shared_ptr<const T> Teilen(T wert) const {
        return std::shared_ptr<const T>(new T(std::move(wert)), [kern = kern_](const T* objekt) {
            Freigeben(kern, [objekt] { delete objekt; });
        });
    }

  private:
    struct TKern;
    static void Freigeben(const std::shared_ptr<TKern>& kern, std::function<void()> freigabe);

    std::shared_ptr<TKern> kern_;
};
