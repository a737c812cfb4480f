// Benchmarks of the derivation step by step: over the textbook corpus, and on the
// scaling families with the peak heap, the number of steps built and the lines.
#include "Belastung.h"
#include "Korpus.h"
#include "RechenwegText.h"
#include "Speicher.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::size_t Schritte(const TRechenschritt& s) {
    std::size_t anzahl = 1;
    for (const TRechenschritt& kind : s.Schritte)
        anzahl += Schritte(kind);
    return anzahl;
}

// The derivation of one term and its text lines, as tirak-cli --rechenweg prints them.
std::size_t Zeilen(const std::string& text) {
    std::optional<TRechenweg> weg = RechenwegBilden(text, "x");
    if (!weg) throw std::runtime_error("term rejected: " + text);
    return RechenwegZeilen(*weg).size();
}

// One derivation per iteration, the corpus terms in turn.
void Rechenweg(benchmark::State& state) {
    static const std::vector<std::string> korpus = KorpusLaden();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zeilen(korpus[i]));
        if (++i == korpus.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Rechenweg);

// A scaling family: the derivation of the family's term for n.
void RechenwegFamilie(benchmark::State& state, std::string (*erzeugen)(std::size_t)) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::string text = erzeugen(n);
    speicher::Beginnen();
    std::optional<TRechenweg> weg = RechenwegBilden(text, "x");
    const std::size_t spitze = speicher::Beenden();
    if (!weg) throw std::runtime_error("term rejected: " + text);
    for (auto _ : state)
        benchmark::DoNotOptimize(Zeilen(text));
    state.SetComplexityN(static_cast<int64_t>(n));
    state.counters["Spitze_KiB"] = static_cast<double>(spitze) / 1024.0;
    state.counters["Schritte"] = static_cast<double>(Schritte(weg->Anfang));
}

void Registrieren() {
    for (const auto& f : belastung::Familien())
        benchmark::RegisterBenchmark((std::string("RechenwegFamilie/") + f.name).c_str(),
                                     RechenwegFamilie, f.text)
            ->RangeMultiplier(10)
            ->Range(10, 1000)
            ->Arg(2000)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
}

const bool registriert = (Registrieren(), true);

} // namespace
