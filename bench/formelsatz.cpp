// Benchmarks of the typeset views: the box layout and the LaTeX of terms of about
// 1,000 nodes, the size of a large derivative that a window still sets.
#include "Formelsatz.h"
#include "Ableit.h"
#include "Latex.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

// Fixed figures: the layout's own work is measured, not a font's.
class TFesteSchrift : public TSchriftmass {
  public:
    double Breite(std::string_view text, TSchnitt, double groesse) const override {
        return 0.5 * groesse * static_cast<double>(text.size());
    }
    double Oberlaenge(double g) const override { return 0.7 * g; }
    double Unterlaenge(double g) const override { return 0.2 * g; }
};

// The simplified derivative of a product of quotients, powers and functions, grown
// until it has at least `knoten` nodes.
TermZeiger GrosserTerm(std::size_t knoten) {
    std::string text = "sin(x)/(x^2+1)";
    for (int i = 0;; ++i) {
        text =
            "(" + text + ")*(ln(x+" + std::to_string(i) + ")^(1/2)/(x-" + std::to_string(i) + "))";
        TermZeiger term(TermEinlesen(text));
        if (!term) throw std::runtime_error("term rejected");
        TermVereinfachen(term.get());
        TermZeiger ableitung(Ableitung(term.get(), "x"));
        TermVereinfachen(ableitung.get());
        std::size_t n = 0;
        JederKnoten(ableitung.get(), [&](const TWurzel*) { return ++n < knoten; });
        if (n >= knoten) return ableitung;
    }
}

std::size_t Knoten(const TWurzel* term) {
    return Knotenzahl(term);
}

void Formelsatz(benchmark::State& state) {
    const TermZeiger term = GrosserTerm(static_cast<std::size_t>(state.range(0)));
    const TFesteSchrift schrift;
    for (auto _ : state) {
        TFormel formel = FormelSetzen(term.get(), schrift, 16);
        if (formel.AlsZeile) throw std::runtime_error("shown as a line");
        benchmark::DoNotOptimize(formel.Kasten.Breite);
    }
    state.counters["Knoten"] = static_cast<double>(Knoten(term.get()));
}
BENCHMARK(Formelsatz)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void Latex(benchmark::State& state) {
    const TermZeiger term = GrosserTerm(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TermAlsLatex(term.get()));
    state.counters["Knoten"] = static_cast<double>(Knoten(term.get()));
}
BENCHMARK(Latex)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
