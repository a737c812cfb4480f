/*
 * Runs one job at a time on a thread whose state the owner and its shared results hold jointly.
 * Beauftragen fills a single waiting slot, and the loop takes the job out and runs it unlocked.
 * Releases of results come through a queue of their own, served before the next job. One mutex
 * guards both, and one condition variable wakes the loop and the waiting destructor.
 */
#include "Arbeiter.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

struct TArbeiter::TKern {
    std::mutex schloss;
    std::condition_variable wecker;
    std::optional<TAuftrag> offen;
    std::uint64_t offenNummer = 0;
    // The number of the newest job; 0 once the owner is gone.
    std::atomic<std::uint64_t> neueste{0};
    bool laeuft = false;
    bool ende = false;
    std::vector<std::function<void()>> freigaben;
    std::thread faden;

    // The thread starts here and uses the other members at once, so faden must stay declared last.
    TKern() : faden([this] { Arbeiten(); }) {}

    // Once the owner and every shared result are gone.
    ~TKern() {
        {
            const std::lock_guard sperre(schloss);
            ende = true;
        }
        wecker.notify_all();
        faden.join();
    }

    void Arbeiten() {
        std::unique_lock sperre(schloss);
        for (;;) {
            wecker.wait(sperre, [this] { return ende || offen || !freigaben.empty(); });
            if (!freigaben.empty()) {
                std::vector<std::function<void()>> jetzt = std::move(freigaben);
                freigaben.clear();
                sperre.unlock();
                for (const auto& freigabe : jetzt)
                    freigabe();
                jetzt.clear();
                sperre.lock();
                continue;
            }
            if (ende) return;
            TAuftrag auftrag = std::move(*offen);
            // A moved-from optional still holds a value; without the reset the loop would run an
            // emptied job.
            offen.reset();
            const std::uint64_t nummer = offenNummer;
            laeuft = true;
            sperre.unlock();
            auftrag(nummer);
            // What the job holds goes here, on the thread that may have made it.
            auftrag = nullptr;
            sperre.lock();
            laeuft = false;
            wecker.notify_all();
        }
    }
};

TArbeiter::TArbeiter() : kern_(std::make_shared<TKern>()) {}

TArbeiter::~TArbeiter() {
    // Declared outside the lock's scope: destroying the job may release a shared result, and
    // Freigeben takes the same mutex.
    std::optional<TAuftrag> wartend;
    {
        std::unique_lock sperre(kern_->schloss);
        wartend = std::move(kern_->offen);
        kern_->offen.reset();
        // Job numbers start at 1, so 0 makes the running job stale whatever its number.
        kern_->neueste = 0;
        kern_->wecker.wait(sperre, [this] { return !kern_->laeuft; });
    }
}

std::uint64_t TArbeiter::Beauftragen(TAuftrag auftrag) {
    std::uint64_t nummer;
    std::optional<TAuftrag> ersetzt;
    {
        const std::lock_guard sperre(kern_->schloss);
        // With job 1 running and 2 waiting, a new job gets 3: 2 is dropped unrun and 1 turns
        // stale.
        nummer = ++kern_->offenNummer;
        ersetzt = std::move(kern_->offen);
        kern_->offen = std::move(auftrag);
        kern_->neueste = nummer;
    }
    kern_->wecker.notify_all();
    return nummer;
}

bool TArbeiter::Veraltet(std::uint64_t nummer) const {
    return kern_->neueste.load() != nummer;
}

void TArbeiter::Verwerfen() {
    std::optional<TAuftrag> wartend;
    const std::lock_guard sperre(kern_->schloss);
    wartend = std::move(kern_->offen);
    kern_->offen.reset();
    // Uses up a number without a job: after job 3, neueste becomes 4 and the next job gets 5.
    kern_->neueste = ++kern_->offenNummer;
}

void TArbeiter::Freigeben(const std::shared_ptr<TKern>& kern, std::function<void()> freigabe) {
    if (std::this_thread::get_id() == kern->faden.get_id()) return freigabe();
    {
        const std::lock_guard sperre(kern->schloss);
        kern->freigaben.push_back(std::move(freigabe));
    }
    kern->wecker.notify_all();
}
