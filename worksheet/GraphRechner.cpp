/*
 * Runs graph jobs one after another on a single worker thread and reports each answer through a
 * callback on that thread. Callers put a job into a one-place slot under the mutex and get its
 * number. The worker empties the slot, computes without holding the lock, and reports only if its
 * number is still the newest. The atomic newest number thus serves both to cancel running work and
 * to filter late answers.
 */
#include "GraphRechner.h"

#include "Fehlertext.h"
#include "Formeltext.h"

#include <exception>

// The thread starts in the initialiser list, so faden_ must stay the last member: Arbeiten uses
// the mutex, slot and flags at once.
TGraphRechner::TGraphRechner(TFertig fertig, TTermeFertig termeFertig)
    : fertig_(std::move(fertig)), termeFertig_(std::move(termeFertig)),
      faden_([this] { Arbeiten(); }) {}

TGraphRechner::~TGraphRechner() {
    {
        const std::lock_guard sperre(schloss_);
        ende_ = true;
        // Job numbers start at 1, so 0 matches none and makes abbruch true for whatever is
        // running.
        neueste_ = 0;
    }
    wecker_.notify_one();
    faden_.join();
}

std::uint64_t TGraphRechner::Einreihen(TAuftrag auftrag) {
    std::uint64_t nummer;
    {
        const std::lock_guard sperre(schloss_);
        nummer = ++offenNummer_;
        // Overwrites a job still waiting: if 2 and 3 arrive while 1 runs, 2 is never started.
        offen_ = std::move(auftrag);
        neueste_ = nummer;
    }
    wecker_.notify_one();
    return nummer;
}

std::uint64_t TGraphRechner::Rechnen(TGraphAnfrage anfrage) {
    return Einreihen(std::move(anfrage));
}

std::uint64_t TGraphRechner::Bilden(std::string text, std::string variable) {
    return Einreihen(TTermAuftrag{std::move(text), std::move(variable), nullptr});
}

std::uint64_t TGraphRechner::Bilden(std::shared_ptr<const TBefehl> befehl) {
    // Both strings are taken before befehl is moved from in the next line.
    std::string text = befehl->Text(), variable = befehl->Variable();
    return Einreihen(TTermAuftrag{std::move(text), std::move(variable), std::move(befehl)});
}

void TGraphRechner::Arbeiten() {
    for (;;) {
        TAuftrag auftrag;
        std::uint64_t nummer;
        {
            std::unique_lock sperre(schloss_);
            wecker_.wait(sperre, [this] { return ende_ || offen_; });
            // Tested before the slot is read, so a job still waiting at shutdown is dropped.
            if (ende_) return;
            auftrag = std::move(*offen_);
            offen_.reset();
            // Read under the same lock as the slot, so the number belongs to the job just taken.
            nummer = offenNummer_;
        }
        const auto abbruch = [this, nummer] { return neueste_.load() != nummer; };
        if (auto* term = std::get_if<TTermAuftrag>(&auftrag)) {
            // GraphTermeBilden ends every error of the engine in its answer but memory
            // running out, which the answer tells as well.
            // The legend's school forms here too, not on the window's thread: one can take
            // a second.
            std::shared_ptr<TGraphTerme> terme;
            const TAbbruch schulformen = abbruch;
            if (std::optional<std::string> fehler = BefehlsfehlerText([&] {
                    std::shared_ptr<const TBefehl> befehl = std::move(term->Befehl);
                    if (!befehl)
                        befehl = std::make_shared<const TBefehl>(
                            term->Text, term->Variable, TBefehlsweg::Ableiten, TBefehlsblick{},
                            TBefehlswunsch().MitGelesen());
                    terme = std::make_shared<TGraphTerme>(GraphTermeBilden(*befehl, &schulformen));
                })) {
                terme = std::make_shared<TGraphTerme>();
                terme->Gelesen = true;
                terme->Fehler = std::move(*fehler);
            }
            // termeFertig_ is empty by default, and calling an empty std::function would throw.
            if (!abbruch() && termeFertig_) termeFertig_(nummer, std::move(terme));
            continue;
        }
        std::optional<TGraphErgebnis> ergebnis;
        if (std::optional<std::string> fehler = BefehlsfehlerText(
                [&] { ergebnis = GraphBerechnen(std::get<TGraphAnfrage>(auftrag), abbruch); })) {
            // Memory ran out for this view: nothing is drawn, the window says why.
            ergebnis = TGraphErgebnis{};
            ergebnis->Fehler = std::move(*fehler);
        }
        if (ergebnis && !abbruch()) fertig_(nummer, std::move(*ergebnis));
    }
}
