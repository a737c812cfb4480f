// The graph's computation on a thread of its own, so that a front end stays answering
// while a view is computed. One request at a time: a new one supersedes the running
// one, which drops its work at its next check.
#pragma once

#include "Kurven.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class TGraphRechner {
  public:
    // Called on the worker thread with a request's number and its answer, for the
    // newest request only; a front end hands it over to its own thread.
    using TFertig = std::function<void(std::uint64_t nummer, TGraphErgebnis ergebnis)>;

    explicit TGraphRechner(TFertig fertig);
    // Drops the running work at its next check and waits for the thread to end.
    ~TGraphRechner();
    TGraphRechner(const TGraphRechner&) = delete;
    TGraphRechner& operator=(const TGraphRechner&) = delete;

    // Starts computing the request in place of any before it; gives its number.
    std::uint64_t Rechnen(TGraphAnfrage anfrage);

  private:
    void Arbeiten();

    TFertig fertig_;
    std::mutex schloss_;
    std::condition_variable wecker_;
    std::optional<TGraphAnfrage> offen_;
    std::uint64_t offenNummer_ = 0;
    // The number of the newest request; a computation whose number differs stops.
    std::atomic<std::uint64_t> neueste_{0};
    bool ende_ = false;
    std::thread faden_;
};
