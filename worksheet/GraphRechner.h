// The graph's work on a thread of its own, so that a front end stays answering while
// a term's curves are formed and a view is computed. One job at a time: a new one
// supersedes the one waiting and the running computation of a view, which drops its
// work at its next check; forming a term's curves runs to its end, and its answer is
// dropped when a newer job came meanwhile.
#pragma once

#include "Kurven.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

class TGraphRechner {
  public:
    // Called on the worker thread with a job's number and its answer, for the newest
    // job only; a front end hands it over to its own thread.
    using TFertig = std::function<void(std::uint64_t nummer, TGraphErgebnis ergebnis)>;
    using TTermeFertig =
        std::function<void(std::uint64_t nummer, std::shared_ptr<const TGraphTerme> terme)>;

    explicit TGraphRechner(TFertig fertig, TTermeFertig termeFertig = {});
    // Drops the running work at its next check and waits for the thread to end.
    ~TGraphRechner();
    TGraphRechner(const TGraphRechner&) = delete;
    TGraphRechner& operator=(const TGraphRechner&) = delete;

    // Starts computing the request in place of any job before it; gives its number.
    std::uint64_t Rechnen(TGraphAnfrage anfrage);
    // Starts forming the curves of a term (GraphTermeBilden), likewise: of a text, or
    // going on from a command's value (which kept its term as read).
    std::uint64_t Bilden(std::string text, std::string variable);
    std::uint64_t Bilden(std::shared_ptr<const TBefehl> befehl);

  private:
    struct TTermAuftrag {
        std::string Text, Variable;
        std::shared_ptr<const TBefehl> Befehl; // when given, Text and Variable are its own
    };
    using TAuftrag = std::variant<TGraphAnfrage, TTermAuftrag>;

    std::uint64_t Einreihen(TAuftrag auftrag);
    void Arbeiten();

    TFertig fertig_;
    TTermeFertig termeFertig_;
    std::mutex schloss_;
    std::condition_variable wecker_;
    std::optional<TAuftrag> offen_;
    std::uint64_t offenNummer_ = 0;
    // The number of the newest job; a computation whose number differs stops.
    std::atomic<std::uint64_t> neueste_{0};
    bool ende_ = false;
    std::thread faden_;
};
