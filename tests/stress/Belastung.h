// Worst-case inputs of the input field's full length (32767 characters) and the
// scaling families of the benchmarks. Shared by the stress test, which runs them
// through both commands, and the benchmarks, which report their time and memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace belastung {

// The most characters the input field holds.
inline constexpr std::size_t FeldLaenge = 32767;

struct Fall {
    std::string name;
    std::string text;
};

// Repeats `muster` as often as it fits into `platz` characters.
inline std::string Wiederholt(const std::string& muster, std::size_t platz) {
    std::string aus;
    aus.reserve(platz);
    while (aus.size() + muster.size() <= platz)
        aus += muster;
    return aus;
}

// kopf^k + mitte + fuss^k with the largest k that keeps the text within the field.
inline std::string Geschachtelt(const std::string& kopf, const std::string& mitte,
                                const std::string& fuss) {
    std::size_t k = (FeldLaenge - mitte.size()) / (kopf.size() + fuss.size());
    std::string aus;
    aus.reserve(FeldLaenge);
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

// Operands produced by `operand(i)` for i = 1, 2, ..., joined by `op`, as many as fit.
template <class F> std::string Verkettet(char op, F operand) {
    std::string aus;
    for (std::size_t i = 1;; ++i) {
        std::string naechster = operand(i);
        std::size_t noetig = naechster.size() + (aus.empty() ? 0 : 1);
        if (aus.size() + noetig > FeldLaenge) return aus;
        if (!aus.empty()) aus += op;
        aus += naechster;
    }
}

// Each case is exactly as long as the field allows or as close to it as its pattern
// permits.
inline std::vector<Fall> Faelle() {
    using std::to_string;
    std::vector<Fall> f;
    f.push_back({"sin geschachtelt", Geschachtelt("sin(", "x", ")")});
    f.push_back({"ln geschachtelt", Geschachtelt("ln(", "x", ")")});
    f.push_back({"Funktionen gemischt", Geschachtelt("sin(cos(tan(ln(", "x", "))))")});
    f.push_back({"Klammern", Geschachtelt("(", "x", ")")});
    f.push_back({"Klammern offen", std::string(FeldLaenge - 1, '(') + "x"});
    f.push_back({"Klammern zu", std::string("x") + std::string(FeldLaenge - 1, ')')});
    f.push_back({"Potenzen links", Geschachtelt("(", "x", "^2)")});
    f.push_back({"Potenzen rechts", Geschachtelt("x^(", "x", ")")});
    f.push_back({"Negationen", Geschachtelt("-(", "x", ")")});
    f.push_back({"Vorzeichenfolge", std::string(FeldLaenge - 1, '-') + "x"});
    f.push_back({"Vorzeichen gemischt", Wiederholt("-+", FeldLaenge - 1) + "x"});
    f.push_back({"Summe gleich", Verkettet('+', [](std::size_t) { return std::string("x"); })});
    f.push_back({"Summe verschieden", Verkettet('+', [](std::size_t i) { return Mit("x^", i); })});
    f.push_back({"Summe Konstanten", Verkettet('+', [](std::size_t i) { return Mit("a", i); })});
    f.push_back({"Produkt gleich", Verkettet('*', [](std::size_t) { return std::string("x"); })});
    f.push_back(
        {"Produkt verschieden", Verkettet('*', [](std::size_t i) { return Mit("(x+", i, ")"); })});
    f.push_back({"Produkt Funktionen",
                 Verkettet('*', [](std::size_t i) { return Mit("sin(", i, "*x)"); })});
    f.push_back(
        {"Quotientenkette", Verkettet('/', [](std::size_t i) { return Mit("(x+", i, ")"); })});
    f.push_back({"Ziffern", std::string(FeldLaenge, '9')});
    f.push_back({"Ziffern mal x", std::string(FeldLaenge - 2, '9') + "*x"});
    f.push_back(
        {"Ziffern Summe", Verkettet('+', [](std::size_t) { return std::string(4000, '9'); })});
    f.push_back(
        {"Exponenten Produkt", Verkettet('*', [](std::size_t) { return std::string("9e4000"); })});
    f.push_back({"Zahlen Produkt", Verkettet('*', [](std::size_t i) { return to_string(i); })});
    f.push_back({"Potenz Ziffern", std::string("x^") + std::string(FeldLaenge - 2, '9')});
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
