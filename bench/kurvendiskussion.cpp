// The whole function analysis of every polynomial and rational function of the textbook
// corpus, as tirak-cli --kurvendiskussion and the window compute it: the command's
// terms, f ''', every equation solved, every point's value, the sign table.
#include "Korpus.h"

#include "Befehl.h"
#include "Kurvendiskussion.h"
#include "Polynombruch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Funktionen() {
    static const std::vector<std::string> f = [] {
        std::vector<std::string> aus;
        for (const std::string& text : KorpusLaden()) {
            TBefehl b(text, "x", TBefehlsweg::Vereinfachen);
            if (!b.Term()) continue;
            if (b.Darin([&] { return AlsPolynomBruch(b.Term(), "x").has_value(); }))
                aus.push_back(text);
        }
        return aus;
    }();
    return f;
}

// The median over the functions, each analysed alone.
void BM_KurvendiskussionMedian(benchmark::State& state) {
    const std::vector<std::string>& f = Funktionen();
    std::vector<double> zeiten(f.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < f.size(); ++i) {
            const auto anfang = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(Kurvendiskussion(f[i], "x"));
            zeiten[i] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang)
                    .count();
        }
    }
    std::sort(zeiten.begin(), zeiten.end());
    state.counters["Funktionen"] = static_cast<double>(f.size());
    state.counters["Median ms"] = zeiten.empty() ? 0 : zeiten[zeiten.size() / 2];
    state.counters["Hoechstens ms"] = zeiten.empty() ? 0 : zeiten.back();
}
BENCHMARK(BM_KurvendiskussionMedian)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
