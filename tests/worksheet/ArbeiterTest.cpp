// The windows' worker: a newer job overtakes the one waiting, and what a job shares is
// released on the worker, whichever thread lets go of it.
#include "Arbeiter.h"

#include "Term.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Tells the thread it was destroyed on.
struct TProbe {
    std::shared_ptr<std::promise<std::thread::id>> ende;
    TermZeiger term;
    ~TProbe() {
        if (ende) ende->set_value(std::this_thread::get_id());
    }
    TProbe(std::shared_ptr<std::promise<std::thread::id>> e, TermZeiger t)
        : ende(std::move(e)), term(std::move(t)) {}
    TProbe(TProbe&& andere) noexcept = default;
};

} // namespace

TEST(Arbeiter, GeteiltesWirdAufDemArbeiterFreigegeben) {
    auto ende = std::make_shared<std::promise<std::thread::id>>();
    std::future<std::thread::id> freigabe = ende->get_future();
    std::promise<std::shared_ptr<const TProbe>> ergebnis;
    std::promise<std::thread::id> faden;
    {
        auto arbeiter = std::make_unique<TArbeiter>();
        arbeiter->Beauftragen([&](std::uint64_t) {
            faden.set_value(std::this_thread::get_id());
            ergebnis.set_value(arbeiter->Teilen(
                TProbe{ende, TermZeiger(NeuerKnoten('K', "x", nullptr, nullptr))}));
        });
        std::shared_ptr<const TProbe> probe = ergebnis.get_future().get();
        EXPECT_EQ(probe->term->Wert, "x");
        const std::thread::id arbeiterFaden = faden.get_future().get();
        ASSERT_NE(arbeiterFaden, std::this_thread::get_id());
        // The worker's owner goes first; the shared result keeps its thread.
        arbeiter.reset();
        probe.reset();
        ASSERT_EQ(freigabe.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(freigabe.get(), arbeiterFaden);
    }
}

TEST(Arbeiter, NeuererAuftragUeberholt) {
    TArbeiter arbeiter;
    std::promise<void> laeuft, weiter;
    std::atomic<bool> ersterVeraltet{false};
    std::vector<std::uint64_t> gelaufen;
    std::mutex schloss;
    const std::uint64_t erster = arbeiter.Beauftragen([&](std::uint64_t nummer) {
        laeuft.set_value();
        weiter.get_future().wait();
        ersterVeraltet = arbeiter.Veraltet(nummer);
        const std::lock_guard sperre(schloss);
        gelaufen.push_back(nummer);
    });
    laeuft.get_future().wait();
    // The second waits behind the running one and is overtaken by the third.
    std::promise<void> dritterFertig;
    arbeiter.Beauftragen([&](std::uint64_t nummer) {
        const std::lock_guard sperre(schloss);
        gelaufen.push_back(nummer);
    });
    const std::uint64_t dritter = arbeiter.Beauftragen([&](std::uint64_t nummer) {
        {
            const std::lock_guard sperre(schloss);
            gelaufen.push_back(nummer);
        }
        dritterFertig.set_value();
    });
    EXPECT_TRUE(arbeiter.Veraltet(erster));
    EXPECT_FALSE(arbeiter.Veraltet(dritter));
    weiter.set_value();
    dritterFertig.get_future().wait();
    EXPECT_TRUE(ersterVeraltet);
    const std::lock_guard sperre(schloss);
    EXPECT_EQ(gelaufen, (std::vector<std::uint64_t>{erster, dritter}));
}
