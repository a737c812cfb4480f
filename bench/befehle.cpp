// Benchmarks of the worksheet command "Differenzieren" over the textbook corpus, of
// the engine's parts one by one, of the scaling families and of the stress table.
#include "Ableit.h"
#include "Arbeitsblatt.h"
#include "Belastung.h"
#include "Einlesen.h"
#include "Heftschreibweise.h"
#include "Hinweise.h"
#include "Knotengrenze.h"
#include "Korpus.h"
#include "Speicher.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Korpus() {
    static const std::vector<std::string> korpus = KorpusLaden();
    return korpus;
}

TermZeiger Lesen(std::string text) {
    TermZeiger t(TermEinlesen(text));
    if (!t) throw std::runtime_error("corpus term rejected: " + text);
    return t;
}

// The corpus as read, as simplified (the input of the derivative) and the raw
// derivatives (the input of the second simplification).
struct Stufen {
    std::vector<TermZeiger> gelesen, vereinfacht, roh;
};

const Stufen& KorpusStufen() {
    static const Stufen stufen = [] {
        Stufen s;
        for (const std::string& text : Korpus()) {
            s.gelesen.push_back(Lesen(text));
            s.vereinfacht.push_back(Lesen(text));
            TermVereinfachen(s.vereinfacht.back().get());
            s.roh.emplace_back(Ableitung(s.vereinfacht.back().get(), "x"));
        }
        return s;
    }();
    return stufen;
}

// One step per iteration on the items of `liste` in turn, counted as items processed.
template <class T, class Schritt>
void Reihum(benchmark::State& state, const std::vector<T>& liste, Schritt schritt) {
    std::size_t i = 0;
    for (auto _ : state) {
        schritt(liste[i]);
        if (++i == liste.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// One "Differenzieren" command per iteration, the corpus terms in turn. The protocol
// keeps only its last line, as in the stream front end, so memory stays flat.
void Differenzieren(benchmark::State& state) {
    const auto& korpus = Korpus();
    TArbeitsblatt blatt(false);
    Reihum(state, korpus, [&](const std::string& text) {
        blatt.FunktionEdit = text;
        blatt.Differenzieren();
    });
    state.counters["Terme"] = static_cast<double>(korpus.size());
}
BENCHMARK(Differenzieren);

// The same command for one corpus term, to find the slow ones.
void DifferenzierenTerm(benchmark::State& state, std::string text) {
    TArbeitsblatt blatt(false);
    for (auto _ : state) {
        blatt.FunktionEdit = text;
        blatt.Differenzieren();
    }
    state.SetItemsProcessed(state.iterations());
}

void Vereinfachen(benchmark::State& state) {
    TArbeitsblatt blatt(false);
    Reihum(state, Korpus(), [&](const std::string& text) {
        blatt.FunktionEdit = text;
        blatt.Vereinfachen();
    });
}
BENCHMARK(Vereinfachen);

// Reading a corpus text, including the release of the term.
void Einlesen(benchmark::State& state) {
    Reihum(state, Korpus(), [](std::string text) {
        TermZeiger t(TermEinlesen(text));
        benchmark::DoNotOptimize(t.get());
    });
}
BENCHMARK(Einlesen);

// The corpus as learners type it: blanks around the operators and a point in every
// number with two digits or more, which sends each text through the filter.
const std::vector<std::string>& GetippterKorpus() {
    static const std::vector<std::string> korpus = [] {
        std::vector<std::string> aus;
        for (const std::string& text : Korpus()) {
            std::string t;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char c = text[i];
                if (c == '+' || c == '-' || c == '*')
                    t += std::string(" ") + c + " ";
                else
                    t += c;
                if (c >= '0' && c <= '9' && i + 1 < text.size() && text[i + 1] >= '0' &&
                    text[i + 1] <= '9')
                    t += '.';
            }
            aus.push_back(t);
        }
        return aus;
    }();
    return korpus;
}

// The corpus as pupils write it in an exercise book: no "*" before a letter or a
// parenthesis (3x^2, 2sin(x), (x+1)(x-1)), with x² for x^2.
const std::vector<std::string>& HeftKorpus() {
    static const std::vector<std::string> korpus = [] {
        std::vector<std::string> aus;
        for (const std::string& text : Korpus()) {
            std::string t;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char weiter = i + 1 < text.size() ? text[i + 1] : ' ';
                if (text[i] == '*' &&
                    (std::isalpha(static_cast<unsigned char>(weiter)) || weiter == '('))
                    continue;
                if (text[i] == '^' && weiter == '2' &&
                    (i + 2 >= text.size() ||
                     !std::isdigit(static_cast<unsigned char>(text[i + 2])))) {
                    t += "\u00b2";
                    ++i;
                    continue;
                }
                t += text[i];
            }
            aus.push_back(t);
        }
        return aus;
    }();
    return korpus;
}

// Reading the corpus in school notation: the exercise book's reading, then the reader's.
void EinlesenWieImHeft(benchmark::State& state) {
    Reihum(state, HeftKorpus(), [](const std::string& text) {
        std::string gelesen = HeftLesen(text, "x").Text.value_or("");
        TermZeiger t(TermEinlesen(gelesen));
        benchmark::DoNotOptimize(t.get());
    });
}
BENCHMARK(EinlesenWieImHeft);

// The exercise book's reading alone.
void HeftLesenAllein(benchmark::State& state) {
    Reihum(state, HeftKorpus(), [](const std::string& text) {
        THeftLesung lesung = HeftLesen(text, "x");
        benchmark::DoNotOptimize(lesung.Text);
    });
}
BENCHMARK(HeftLesenAllein);

// What the exercise book's reading cannot do without: its result built from a copy of
// the finished one, the text and every record with their strings, and released.
void HeftLesungBauen(benchmark::State& state) {
    static const std::vector<THeftLesung> lesungen = [] {
        std::vector<THeftLesung> aus;
        for (const std::string& text : HeftKorpus())
            aus.push_back(HeftLesen(text, "x"));
        return aus;
    }();
    Reihum(state, lesungen, [](const THeftLesung& fertig) {
        THeftLesung lesung = fertig;
        benchmark::DoNotOptimize(lesung.Text);
    });
}
BENCHMARK(HeftLesungBauen);

// The reader on the exercise book's readings of the corpus, read beforehand: what
// EinlesenWieImHeft costs besides HeftLesen.
void EinlesenGelesen(benchmark::State& state) {
    static const std::vector<std::string> gelesen = [] {
        std::vector<std::string> aus;
        for (const std::string& text : HeftKorpus())
            aus.push_back(HeftLesen(text, "x").Text.value_or(""));
        return aus;
    }();
    Reihum(state, gelesen, [](std::string text) {
        TermZeiger t(TermEinlesen(text));
        benchmark::DoNotOptimize(t.get());
    });
}
BENCHMARK(EinlesenGelesen);

// The exercise book's reading of the corpus as Tirak writes it: the reading without
// its records.
void HeftLesenTirakschreibweise(benchmark::State& state) {
    Reihum(state, Korpus(), [](const std::string& text) {
        THeftLesung lesung = HeftLesen(text, "x");
        benchmark::DoNotOptimize(lesung.Text);
    });
}
BENCHMARK(HeftLesenTirakschreibweise);

// Reading texts that the filter cleans, without and with the reader's records.
void EinlesenGetippt(benchmark::State& state) {
    Reihum(state, GetippterKorpus(), [](std::string text) {
        TermZeiger t(TermEinlesen(text));
        benchmark::DoNotOptimize(t.get());
    });
}
BENCHMARK(EinlesenGetippt);

void EinlesenMitLesarten(benchmark::State& state) {
    Reihum(state, GetippterKorpus(), [](std::string text) {
        TLeseprotokoll protokoll;
        TermZeiger t(TermEinlesen(text, &protokoll));
        benchmark::DoNotOptimize(t.get());
        benchmark::DoNotOptimize(protokoll.Lesarten.data());
    });
}
BENCHMARK(EinlesenMitLesarten);

// The reading hints of a typed text: one reading with records, and their texts.
void HinweiseLesen(benchmark::State& state) {
    Reihum(state, GetippterKorpus(), [](const std::string& text) {
        std::vector<THinweis> hinweise = Lesehinweise(text);
        benchmark::DoNotOptimize(hinweise.data());
    });
}
BENCHMARK(HinweiseLesen);

// Writing a raw derivative of the corpus (the longest texts that a command writes).
void Ausgabe(benchmark::State& state) {
    Reihum(state, KorpusStufen().roh, [](const TermZeiger& t) {
        std::string text = TermAlsText(t.get());
        benchmark::DoNotOptimize(text.data());
    });
}
BENCHMARK(Ausgabe);

// Forming the derivative of a simplified corpus term, including its release.
void AbleitungBilden(benchmark::State& state) {
    Reihum(state, KorpusStufen().vereinfacht, [](const TermZeiger& t) {
        TermZeiger d(Ableitung(t.get(), "x"));
        benchmark::DoNotOptimize(d.get());
    });
}
BENCHMARK(AbleitungBilden);

// Copying a raw derivative and releasing the copy: the overhead within
// RohableitungVereinfachen, which needs a fresh term each time.
void RohableitungKopieren(benchmark::State& state) {
    Reihum(state, KorpusStufen().roh, [](const TermZeiger& r) {
        TermZeiger t(KnotenKopieren(r.get()));
        benchmark::DoNotOptimize(t.get());
    });
}
BENCHMARK(RohableitungKopieren);

// Simplifying a copy of a term, copy and release included.
void KopieVereinfachen(const TermZeiger& term) {
    TermZeiger t = VereinfachteKopie(term.get());
    benchmark::DoNotOptimize(t.get());
}

// Simplifying a copy of a raw derivative of the corpus.
void RohableitungVereinfachen(benchmark::State& state) {
    Reihum(state, KorpusStufen().roh, KopieVereinfachen);
}
BENCHMARK(RohableitungVereinfachen);

// Simplifying a copy of a corpus term as read.
void EingabeVereinfachen(benchmark::State& state) {
    Reihum(state, KorpusStufen().gelesen, KopieVereinfachen);
}
BENCHMARK(EingabeVereinfachen);

// Runs one "Differenzieren" command on `text` and reports the peak heap in use
// of the blocks allocated during it, and the lengths of its lines.
struct Messung {
    std::size_t spitze = 0;        // bytes
    std::size_t eingabeLaenge = 0; // characters of the input line
    std::size_t rohLaenge = 0;     // characters of the raw derivative's line
    std::size_t ergebnisLaenge = 0;
    bool ueberlauf = false;
    bool zuGross = false; // ended by the node limit
};

Messung EinBefehl(TArbeitsblatt& blatt, const std::string& text) {
    Messung m;
    std::vector<std::size_t> laengen;
    blatt.ProtokollBox.ZeileAngehaengt = [&](const std::string& z) { laengen.push_back(z.size()); };
    laengen.reserve(8);
    blatt.FunktionEdit = text;
    speicher::Beginnen();
    try {
        blatt.Differenzieren();
    } catch (const Gleitkommaueberlauf&) {
        m.ueberlauf = true;
    } catch (const TermZuGross&) {
        m.zuGross = true;
    }
    m.spitze = speicher::Beenden();
    blatt.ProtokollBox.ZeileAngehaengt = nullptr;
    // Lines of a command: [separator], input, raw derivative, simplified derivative.
    if (!laengen.empty() && laengen.front() == 0) laengen.erase(laengen.begin());
    if (!laengen.empty()) m.eingabeLaenge = laengen[0];
    if (laengen.size() >= 2) m.rohLaenge = laengen[1];
    if (laengen.size() >= 3) m.ergebnisLaenge = laengen[2];
    return m;
}

void Berichten(benchmark::State& state, const Messung& m) {
    state.counters["Spitze_KiB"] = static_cast<double>(m.spitze) / 1024.0;
    state.counters["Roh_Zeichen"] = static_cast<double>(m.rohLaenge);
    state.counters["Ergebnis_Zeichen"] = static_cast<double>(m.ergebnisLaenge);
    // Memory against the size of what the command reads and writes: bytes per
    // character of the input line and the raw derivative's line.
    if (m.eingabeLaenge + m.rohLaenge > 0)
        state.counters["Spitze_je_Zeichen"] =
            static_cast<double>(m.spitze) / static_cast<double>(m.eingabeLaenge + m.rohLaenge);
    if (m.ueberlauf) state.SetLabel("Ueberlauf");
    if (m.zuGross) state.SetLabel("Knotengrenze");
}

// A scaling family: the whole command on the family's term for n.
void FamilieDifferenzieren(benchmark::State& state, std::string (*erzeugen)(std::size_t)) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::string text = erzeugen(n);
    TArbeitsblatt blatt(false);
    Messung m = EinBefehl(blatt, text);
    for (auto _ : state) {
        blatt.FunktionEdit = text;
        try {
            blatt.Differenzieren();
        } catch (const Gleitkommaueberlauf&) {
        } catch (const TermZuGross&) {
        }
    }
    state.SetComplexityN(static_cast<int64_t>(n));
    Berichten(state, m);
}

// One stress case of the field's full length through "Differenzieren".
void StressDifferenzieren(benchmark::State& state, std::string text) {
    TArbeitsblatt blatt(false);
    Messung m;
    for (auto _ : state)
        m = EinBefehl(blatt, text);
    Berichten(state, m);
    state.counters["Eingabe_Zeichen"] = static_cast<double>(text.size());
}

// One stress case through "Vereinfachen".
void StressVereinfachen(benchmark::State& state, std::string text) {
    TArbeitsblatt blatt(false);
    std::size_t spitze = 0, laenge = 0;
    bool ueberlauf = false, zuGross = false;
    for (auto _ : state) {
        blatt.FunktionEdit = text;
        speicher::Beginnen();
        try {
            blatt.Vereinfachen();
        } catch (const Gleitkommaueberlauf&) {
            ueberlauf = true;
        } catch (const TermZuGross&) {
            zuGross = true;
        }
        spitze = speicher::Beenden();
        laenge = blatt.FunktionEdit.size();
    }
    state.counters["Spitze_KiB"] = static_cast<double>(spitze) / 1024.0;
    state.counters["Ergebnis_Zeichen"] = static_cast<double>(laenge);
    if (ueberlauf) state.SetLabel("Ueberlauf");
    if (zuGross) state.SetLabel("Knotengrenze");
}

void Registrieren() {
    const auto& korpus = Korpus();
    for (std::size_t i = 0; i < korpus.size(); ++i) {
        std::string nummer = std::to_string(i + 1);
        nummer.insert(0, 3 - std::min<std::size_t>(3, nummer.size()), '0');
        benchmark::RegisterBenchmark(("DifferenzierenTerm/" + nummer + ":" + korpus[i]).c_str(),
                                     DifferenzierenTerm, korpus[i])
            ->MinTime(0.02);
    }
    for (const auto& f : belastung::Familien())
        benchmark::RegisterBenchmark((std::string("Familie/") + f.name).c_str(),
                                     FamilieDifferenzieren, f.text)
            ->RangeMultiplier(10)
            ->Range(10, 1000)
            ->Arg(30)
            ->Arg(300)
            ->Complexity()
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    // The stress table at the field's full length. The heavy cases run at 1024, 2048
    // and 4096 characters too, so that their growth shows; those whose derivative
    // outgrows the node limit at full length end there at once. The others run at full
    // length only when the environment variable TIRAK_STRESS_VOLL is set (their
    // results take seconds and about 1 GB).
    const bool voll = std::getenv("TIRAK_STRESS_VOLL") != nullptr;
    for (const auto& fall : belastung::Faelle()) {
        std::vector<std::size_t> laengen{belastung::FeldLaenge};
        if (fall.Hat(belastung::Schwer)) {
            laengen = {1024, 2048, 4096};
            if (voll || fall.Hat(belastung::Grenze)) laengen.push_back(belastung::FeldLaenge);
        }
        for (std::size_t laenge : laengen) {
            std::string text = fall.text(laenge);
            std::string name = std::string(fall.name) + "/" + std::to_string(laenge);
            benchmark::RegisterBenchmark(("Stress/Differenzieren/" + name).c_str(),
                                         StressDifferenzieren, text)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Stress/Vereinfachen/" + name).c_str(),
                                         StressVereinfachen, text)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Registrieren();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
