// Benchmarks of the graph window's computation: one view of f, f ' and f '' sampled,
// broken at poles, clipped and thinned, with every mark found and listed, for the
// fast oscillations and for the stress shapes at a length whose terms form quickly;
// the first view (with its wide scan) and a view zoomed in on the middle.
#include "Kurven.h"
#include "Belastung.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The plot area of the window at its usual size.
constexpr int Spalten = 760, Zeilen = 430;
constexpr std::size_t StressLaenge = 400;

void Ansicht(benchmark::State& state, std::string text, bool erste) {
    TGraphAnfrage anfrage;
    anfrage.Terme = std::make_shared<TGraphTerme>(GraphTermeBilden(text, "x"));
    if (!anfrage.Terme->Gelesen || !anfrage.Terme->Fehler.empty()) {
        state.SkipWithError("keine Kurven für diesen Term");
        return;
    }
    anfrage.TermText = text;
    anfrage.Variable = "x";
    anfrage.Spalten = Spalten;
    anfrage.Zeilen = Zeilen;
    anfrage.ErsteAnsicht = erste;
    anfrage.X = {-1, 1};
    anfrage.Y = {-2, 2};
    std::size_t punkte = 0, marken = 0;
    for (auto _ : state) {
        const std::optional<TGraphErgebnis> ergebnis = GraphBerechnen(anfrage);
        punkte = ergebnis->F.X.size() + ergebnis->F1.X.size() + ergebnis->F2.X.size();
        marken = ergebnis->Marken.size();
        benchmark::DoNotOptimize(ergebnis->MarkenZeilen.data());
    }
    state.counters["Punkte"] = static_cast<double>(punkte);
    state.counters["Marken"] = static_cast<double>(marken);
}

const char* const Schwingungen[] = {"sin(x^3)", "sin(1/x)", "sin(x^2)^3", "tan(x)",
                                    "x^3-3*x",  "ln(x)",    "x^x"};

const bool registriert = [] {
    for (const char* text : Schwingungen)
        for (bool erste : {true, false})
            benchmark::RegisterBenchmark(
                (std::string(erste ? "Graph/ErsteAnsicht/" : "Graph/Ausschnitt/") + text).c_str(),
                Ansicht, std::string(text), erste)
                ->Unit(benchmark::kMillisecond);
    for (const belastung::Fall& fall : belastung::Faelle())
        benchmark::RegisterBenchmark((std::string("Graph/Stress/") + fall.name).c_str(), Ansicht,
                                     fall.text(StressLaenge), true)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
