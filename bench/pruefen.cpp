// Benchmark of the check of a derivative: every textbook term judged against its own
// simplified derivative, as "Differenzieren" prints it. The median and the largest time
// per line are reported as counters.
#include "Ableit.h"
#include "Korpus.h"
#include "Pruefung.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TZeile {
    std::string term, ableitung;
};

// Each corpus term with the simplified derivative of its simplified form.
std::vector<TZeile> Zeilen() {
    std::vector<TZeile> zeilen;
    for (std::string text : KorpusLaden()) {
        const std::string term = text;
        TermZeiger t(TermEinlesen(text));
        if (!t) throw std::runtime_error("corpus term rejected: " + term);
        TermVereinfachen(t.get());
        TermZeiger a(Ableitung(t.get(), "x"));
        TermVereinfachen(a.get());
        zeilen.push_back({term, TermAlsText(a.get())});
    }
    return zeilen;
}

void PruefenLehrbuch(benchmark::State& state) {
    const std::vector<TZeile> zeilen = Zeilen();
    std::vector<double> zeiten; // per line, in milliseconds, over all iterations
    for (auto _ : state) {
        for (const TZeile& z : zeilen) {
            const auto anfang = std::chrono::steady_clock::now();
            TUrteil urteil = AbleitungPruefen(z.term, z.ableitung, "x", {});
            benchmark::DoNotOptimize(urteil);
            const std::chrono::duration<double, std::milli> dauer =
                std::chrono::steady_clock::now() - anfang;
            zeiten.push_back(dauer.count());
        }
    }
    std::sort(zeiten.begin(), zeiten.end());
    state.counters["Median_ms"] = zeiten[zeiten.size() / 2];
    state.counters["Max_ms"] = zeiten.back();
    state.SetItemsProcessed(static_cast<int64_t>(zeiten.size()));
}
BENCHMARK(PruefenLehrbuch)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
