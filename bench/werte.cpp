// Benchmarks of the numeric values: what a graph of f, f ' and f '' costs for one view
// of 3000 points, with the term compiled once.
#include "Ableit.h"
#include "Genauwert.h"
#include "Wert.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t Punkte = 3000;

TermZeiger Lesen(std::string text) {
    TermZeiger t(TermEinlesen(text));
    if (!t) throw std::runtime_error("term rejected: " + text);
    return t;
}

std::vector<double> Sicht() {
    std::vector<double> x(Punkte);
    for (std::size_t i = 0; i < Punkte; ++i)
        x[i] = -10 + 20 * static_cast<double>(i) / (Punkte - 1);
    return x;
}

const TParameter Parameter{{"a", 1.5}, {"b", -0.5}};

// The three curves of one view from one pass: compiling the term, then f, f ' and f ''
// at every point.
void DreiKurven(benchmark::State& state, std::string text) {
    TermZeiger term = Lesen(text);
    const std::vector<double> x = Sicht();
    std::vector<TWerte> aus(Punkte);
    for (auto _ : state) {
        TWertProgramm programm = WertProgramm(term.get(), "x");
        WerteReihe(programm, x, Parameter, aus);
        benchmark::DoNotOptimize(aus.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Punkte));
}

// The same view the long way: each curve its own term (the term and its simplified
// first and second derivative), evaluated for its value alone.
void DreiTerme(benchmark::State& state, std::string text) {
    TermZeiger term = Lesen(text);
    TermVereinfachen(term.get());
    TermZeiger erste(Ableitung(term.get(), "x"));
    TermVereinfachen(erste.get());
    TermZeiger zweite(Ableitung(erste.get(), "x"));
    TermVereinfachen(zweite.get());
    const std::vector<double> x = Sicht();
    std::vector<TWerte> aus(Punkte);
    for (auto _ : state) {
        for (const TWurzel* t : {term.get(), erste.get(), zweite.get()}) {
            WerteReihe(WertProgramm(t, "x"), x, Parameter, aus);
            benchmark::DoNotOptimize(aus.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 3 * Punkte));
}

// f, f ' and f '' at one point in numbers of high precision, the check's way; the
// precision in bits is the benchmark's argument.
void Genau(benchmark::State& state, std::string text) {
    TermZeiger term = Lesen(text);
    TWertProgramm programm = WertProgramm(term.get(), "x");
    const auto genauigkeit = static_cast<mpfr_prec_t>(state.range(0));
    TGenauAuswertung auswertung(programm, genauigkeit);
    const TLangzahl x = TLangzahl::Dezimal(37, -1, genauigkeit);
    for (auto _ : state)
        benchmark::DoNotOptimize(auswertung.Werte(x, Parameter));
}

const char* const Terme[] = {
    "x",
    "x^3-3*x",
    "a*x^2+b*x+1",
    "tan(x)",
    "sin(x)*e^(-x^2/10)",
    "ln(x^2+1)/(x-a)",
    "x^x",
    "(x^3+2*x)/(x^2+1)*cos(2*x)-ln(sin(x)^2+1)",
};

const bool registriert = [] {
    for (const char* text : Terme) {
        benchmark::RegisterBenchmark((std::string("DreiKurven/") + text).c_str(), DreiKurven, text)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("DreiTerme/") + text).c_str(), DreiTerme, text)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Genau/") + text).c_str(), Genau, text)
            ->Arg(128)
            ->Arg(256)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
