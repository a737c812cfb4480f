#include "GraphRechner.h"

#include <exception>

TGraphRechner::TGraphRechner(TFertig fertig)
    : fertig_(std::move(fertig)), faden_([this] { Arbeiten(); }) {}

TGraphRechner::~TGraphRechner() {
    {
        const std::lock_guard sperre(schloss_);
        ende_ = true;
        neueste_ = 0;
    }
    wecker_.notify_one();
    faden_.join();
}

std::uint64_t TGraphRechner::Rechnen(TGraphAnfrage anfrage) {
    std::uint64_t nummer;
    {
        const std::lock_guard sperre(schloss_);
        nummer = ++offenNummer_;
        offen_ = std::move(anfrage);
        neueste_ = nummer;
    }
    wecker_.notify_one();
    return nummer;
}

void TGraphRechner::Arbeiten() {
    for (;;) {
        TGraphAnfrage anfrage;
        std::uint64_t nummer;
        {
            std::unique_lock sperre(schloss_);
            wecker_.wait(sperre, [this] { return ende_ || offen_; });
            if (ende_) return;
            anfrage = std::move(*offen_);
            offen_.reset();
            nummer = offenNummer_;
        }
        const auto abbruch = [this, nummer] { return neueste_.load() != nummer; };
        std::optional<TGraphErgebnis> ergebnis;
        try {
            ergebnis = GraphBerechnen(anfrage, abbruch);
        } catch (const std::exception& fehler) {
            // Memory ran out for this view: nothing is drawn, the window says why.
            ergebnis = TGraphErgebnis{};
            ergebnis->Fehler = fehler.what();
        }
        if (ergebnis && !abbruch()) fertig_(nummer, std::move(*ergebnis));
    }
}
