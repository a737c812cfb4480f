// The solutions of f '(x) = 0 over the textbook corpus' polynomials and rational
// functions: what the function analysis asks of the solver for every exercise.
#include "Korpus.h"

#include "Befehl.h"
#include "Loesen.h"
#include "Polynombruch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

struct TAbleitungen {
    std::vector<TBefehl> Befehle;
};

const TAbleitungen& Ableitungen() {
    static const std::unique_ptr<TAbleitungen> a = [] {
        auto aus = std::make_unique<TAbleitungen>();
        for (const std::string& text : KorpusLaden()) {
            TBefehl b(text, "x", TBefehlsweg::Ableiten);
            if (!b.Term() || b.AnzahlAbleitungen() == 0) continue;
            if (!b.Darin([&] { return AlsPolynomBruch(b.Term(), "x").has_value(); })) continue;
            aus->Befehle.push_back(std::move(b));
        }
        return aus;
    }();
    return *a;
}

// One iteration: every f ' = 0 of the corpus once; the time per equation is the
// counter "je Gleichung".
void BM_AbleitungNullLoesen(benchmark::State& state) {
    const TAbleitungen& a = Ableitungen();
    for (auto _ : state)
        for (const TBefehl& b : a.Befehle) {
            const TKnotenGrenze grenze("die Lösung");
            benchmark::DoNotOptimize(Loesen(b.Ableitung(0), "x"));
        }
    state.counters["Gleichungen"] = static_cast<double>(a.Befehle.size());
    state.counters["je Gleichung"] = benchmark::Counter(
        static_cast<double>(a.Befehle.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AbleitungNullLoesen)->Unit(benchmark::kMillisecond);

// The median over the equations, each solved alone.
void BM_AbleitungNullMedian(benchmark::State& state) {
    const TAbleitungen& a = Ableitungen();
    std::vector<double> zeiten(a.Befehle.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < a.Befehle.size(); ++i) {
            const auto anfang = std::chrono::steady_clock::now();
            const TKnotenGrenze grenze("die Lösung");
            benchmark::DoNotOptimize(Loesen(a.Befehle[i].Ableitung(0), "x"));
            zeiten[i] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang)
                    .count();
        }
    }
    std::sort(zeiten.begin(), zeiten.end());
    state.counters["Median ms"] = zeiten.empty() ? 0 : zeiten[zeiten.size() / 2];
    state.counters["Hoechstens ms"] = zeiten.empty() ? 0 : zeiten.back();
}
BENCHMARK(BM_AbleitungNullMedian)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
