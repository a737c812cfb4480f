// Worst-case inputs of the input field's length (32767 characters) and the scaling
// families of the benchmarks. Shared by the stress test, which runs them
// through both commands, and the benchmarks, which report their time and memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace belastung {

// The most characters the input field holds.
inline constexpr std::size_t FeldLaenge = 32767;

// Repeats `muster` as often as it fits into `platz` characters.
inline std::string Wiederholt(const std::string& muster, std::size_t platz) {
    std::string aus;
    aus.reserve(platz);
    while (aus.size() + muster.size() <= platz)
        aus += muster;
    return aus;
}

// kopf^k + mitte + fuss^k with the largest k that keeps the text within `laenge`.
inline std::string Geschachtelt(const std::string& kopf, const std::string& mitte,
                                const std::string& fuss, std::size_t laenge) {
    std::size_t k = (laenge - mitte.size()) / (kopf.size() + fuss.size());
    std::string aus;
    aus.reserve(laenge);
    for (std::size_t i = 0; i < k; ++i)
        aus += kopf;
    aus += mitte;
    for (std::size_t i = 0; i < k; ++i)
        aus += fuss;
    return aus;
}

// vor, the decimal digits of i, nach.
inline std::string Mit(const char* vor, std::size_t i, const char* nach = "") {
    std::string aus(vor);
    aus += std::to_string(i);
    aus += nach;
    return aus;
}

// Operands produced by `operand(i)` for i = 1, 2, ..., joined by `op`, as many as fit
// into `laenge`.
template <class F> std::string Verkettet(char op, F operand, std::size_t laenge) {
    std::string aus;
    for (std::size_t i = 1;; ++i) {
        std::string naechster = operand(i);
        std::size_t noetig = naechster.size() + (aus.empty() ? 0 : 1);
        if (aus.size() + noetig > laenge) return aus;
        if (!aus.empty()) aus += op;
        aus += naechster;
    }
}

// A worst case: its text for a length (the field's length, or less), as long as its
// pattern permits. `schwer` marks the cases that the present engine cannot finish at
// the field's full length within seconds or within a few GiB: their raw derivative
// grows with the square of the length (every rule copies its operand), or the
// simplifier compares their many operands pair by pair.
struct Fall {
    const char* name;
    std::string (*text)(std::size_t laenge);
    bool schwer = false;
};

inline const std::vector<Fall>& Faelle() {
    using L = std::size_t;
    static const std::vector<Fall> f{
        {"SinGeschachtelt", [](L l) { return Geschachtelt("sin(", "x", ")", l); }, true},
        {"LnGeschachtelt", [](L l) { return Geschachtelt("ln(", "x", ")", l); }, true},
        {"FunktionenGemischt", [](L l) { return Geschachtelt("sin(cos(tan(ln(", "x", "))))", l); },
         true},
        {"Klammern", [](L l) { return Geschachtelt("(", "x", ")", l); }},
        {"KlammernOffen", [](L l) { return std::string(l - 1, '(') + "x"; }},
        {"KlammernZu", [](L l) { return std::string("x") + std::string(l - 1, ')'); }},
        {"PotenzenLinks", [](L l) { return Geschachtelt("(", "x", "^2)", l); }},
        {"PotenzenRechts", [](L l) { return Geschachtelt("x^(", "x", ")", l); }, true},
        {"Negationen", [](L l) { return Geschachtelt("-(", "x", ")", l); }},
        {"Vorzeichenfolge", [](L l) { return std::string(l - 1, '-') + "x"; }},
        {"VorzeichenGemischt", [](L l) { return Wiederholt("-+", l - 1) + "x"; }},
        {"SummeGleich",
         [](L l) {
             return Verkettet(
                 '+', [](L) { return std::string("x"); }, l);
         }},
        {"SummeVerschieden",
         [](L l) {
             return Verkettet(
                 '+', [](L i) { return Mit("x^", i); }, l);
         }},
        {"SummeKonstanten",
         [](L l) {
             return Verkettet(
                 '+', [](L i) { return Mit("a", i); }, l);
         }},
        {"ProduktGleich",
         [](L l) {
             return Verkettet(
                 '*', [](L) { return std::string("x"); }, l);
         }},
        {"ProduktVerschieden",
         [](L l) {
             return Verkettet(
                 '*', [](L i) { return Mit("(x+", i, ")"); }, l);
         },
         true},
        {"ProduktFunktionen",
         [](L l) {
             return Verkettet(
                 '*', [](L i) { return Mit("sin(", i, "*x)"); }, l);
         },
         true},
        {"Quotientenkette",
         [](L l) {
             return Verkettet(
                 '/', [](L i) { return Mit("(x+", i, ")"); }, l);
         },
         true},
        {"Ziffern", [](L l) { return std::string(l, '9'); }},
        {"ZiffernMalX", [](L l) { return std::string(l - 2, '9') + "*x"; }},
        {"ZiffernSumme",
         [](L l) {
             return Verkettet(
                 '+', [](L) { return std::string(4000, '9'); }, l);
         }},
        {"ExponentenProdukt",
         [](L l) {
             return Verkettet(
                 '*', [](L) { return std::string("9e4000"); }, l);
         }},
        {"ZahlenProdukt",
         [](L l) {
             return Verkettet(
                 '*', [](L i) { return std::to_string(i); }, l);
         }},
        {"PotenzZiffern", [](L l) { return std::string("x^") + std::string(l - 2, '9'); }},
    };
    return f;
}

// The scaling families of the benchmarks, for n from 10 to 1000.
struct Familie {
    const char* name;
    std::string (*text)(std::size_t n);
};

inline std::string ProduktFamilie(std::size_t n) {
    std::string aus;
    for (std::size_t k = 1; k <= n; ++k) {
        if (k > 1) aus += '*';
        aus += "(x+";
        aus += std::to_string(k);
        aus += ')';
    }
    return aus;
}

inline std::string SinusFamilie(std::size_t n) {
    std::string aus;
    for (std::size_t k = 0; k < n; ++k)
        aus += "sin(";
    aus += "x";
    aus.append(n, ')');
    return aus;
}

inline std::string PotenzsummenFamilie(std::size_t n) {
    std::string aus;
    for (std::size_t k = 1; k <= n; ++k) {
        if (k > 1) aus += '+';
        aus += std::to_string(k);
        aus += "*x^";
        aus += std::to_string(k);
    }
    return aus;
}

inline std::string QuotientenFamilie(std::size_t n) {
    std::string aus = "x";
    for (std::size_t k = 1; k <= n; ++k) {
        aus += "/(x+";
        aus += std::to_string(k);
        aus += ')';
    }
    return aus;
}

inline std::string PotenzturmFamilie(std::size_t n) {
    std::string aus(n, '(');
    aus += "x";
    for (std::size_t k = 0; k < n; ++k)
        aus += "^2)";
    return aus;
}

inline const std::vector<Familie>& Familien() {
    static const std::vector<Familie> f{
        {"Produkt", ProduktFamilie},          {"Sinus", SinusFamilie},
        {"Potenzsumme", PotenzsummenFamilie}, {"Quotientenkette", QuotientenFamilie},
        {"Potenzturm", PotenzturmFamilie},
    };
    return f;
}

} // namespace belastung
