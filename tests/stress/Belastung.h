// Worst-case inputs of the input field's length (32767 characters) and the scaling
// families of the benchmarks. Shared by the stress test, which runs them
// through both commands, and the benchmarks, which report their time and memory.
#pragma once

#include "Testtexte.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace belastung {

// The most characters the input field holds.
inline constexpr std::size_t FeldLaenge = 32767;

// kopf^k + mitte + fuss^k with the largest k that keeps the text within `laenge`.
inline std::string Geschachtelt(const std::string& kopf, const std::string& mitte,
                                const std::string& fuss, std::size_t laenge) {
    std::size_t k = (laenge - mitte.size()) / (kopf.size() + fuss.size());
    return baum::Verschachtelt(k, kopf, mitte, fuss);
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

// What marks a worst case. `Schwer`: its raw derivative grows with the square of the
// length (every rule copies its operand), or the simplifier compares its many
// operands pair by pair, so that at the field's full length it is large or slow; the
// suite runs it to its result at a shorter length. `Ueberlauf`: its numbers exceed the
// range of the folding, so both commands end with the overflow error. `Grenze`: at the
// field's full length its derivative would have more nodes than the node limit, so
// "Differenzieren" ends with that error.
enum Merkmal : unsigned { Schwer = 1u, Ueberlauf = 2u, Grenze = 4u };

// A worst case: its text for a length (the field's length, or less), as long as its
// pattern permits.
struct Fall {
    const char* name;
    std::string (*text)(std::size_t laenge);
    unsigned merkmale = 0;
    // For a heavy case whose result takes long even at the suite's usual shorter
    // length (the simplifier walks its nested levels again and again): the length the
    // suite runs it at instead; 0 for the usual one.
    std::size_t kurz = 0;
    bool Hat(Merkmal m) const { return (merkmale & m) != 0; }
};

inline const std::vector<Fall>& Faelle() {
    using L = std::size_t;
    static const std::vector<Fall> f{
        {"SinGeschachtelt", [](L l) { return Geschachtelt("sin(", "x", ")", l); }, Schwer | Grenze},
        {"LnGeschachtelt", [](L l) { return Geschachtelt("ln(", "x", ")", l); }, Schwer | Grenze},
        {"FunktionenGemischt", [](L l) { return Geschachtelt("sin(cos(tan(ln(", "x", "))))", l); },
         Schwer | Grenze},
        // Function names without parentheses apply to the whole rest of the text.
        {"SinOhneKlammern", [](L l) { return baum::Wiederholt("sin", (l - 1) / 3) + "x"; },
         Schwer | Grenze},
        {"LnOhneKlammern", [](L l) { return baum::Wiederholt("ln", (l - 1) / 2) + "x"; },
         Schwer | Grenze},
        // Every divisor is the rest of the text: x/x/x reads as x/(x*x).
        {"QuotientenOhneKlammern", [](L l) { return baum::Wiederholt("x/", (l - 1) / 2) + "x"; }},
        {"Klammern", [](L l) { return Geschachtelt("(", "x", ")", l); }},
        {"KlammernOffen", [](L l) { return std::string(l - 1, '(') + "x"; }},
        {"KlammernZu",
         [](L l) {
             std::string t(l, ')');
             t[0] = 'x';
             return t;
         }},
        {"PotenzenLinks", [](L l) { return Geschachtelt("(", "x", "^2)", l); }},
        {"PotenzenRechts", [](L l) { return Geschachtelt("x^(", "x", ")", l); }, Schwer | Grenze},
        {"CosGeschachtelt", [](L l) { return Geschachtelt("cos(", "x", ")", l); }, Schwer | Grenze},
        {"TanGeschachtelt", [](L l) { return Geschachtelt("tan(", "x", ")", l); }, Schwer | Grenze},
        {"ExpGeschachtelt", [](L l) { return Geschachtelt("e^(", "x", ")", l); }, Schwer | Grenze,
         1024},
        // Nests of e^ at the lengths where the simplifier's walks over the growing
        // exponent sums cost most before the node limit is reached.
        {"ExpGeschachtelt2000",
         [](L l) { return Geschachtelt("e^(", "x", ")", std::min<L>(l, 1997)); }, Schwer, 1024},
        {"ExpGeschachtelt3000",
         [](L l) { return Geschachtelt("e^(", "x", ")", std::min<L>(l, 2997)); }, Schwer, 1024},
        {"PotenzSinus", [](L l) { return Geschachtelt("x^sin(", "x", ")", l); }, Schwer | Grenze},
        {"LnQuadrate", [](L l) { return Geschachtelt("ln(", "x", ")^2", l); }, Schwer | Grenze},
        {"Kettenbruch", [](L l) { return Geschachtelt("1/(x+", "x", ")", l); }, Schwer | Grenze},
        {"CosPotenzturm", [](L l) { return Geschachtelt("(", "cos(x)", "^2)", l); }},
        {"GeschachteltGemischt",
         [](L l) { return Geschachtelt("cos(x^sin(e^(1/(x+ln(", "x", ")^2))))", l); },
         Schwer | Grenze},
        {"Negationen", [](L l) { return Geschachtelt("-(", "x", ")", l); }},
        {"Vorzeichenfolge", [](L l) { return std::string(l - 1, '-') + "x"; }},
        {"VorzeichenGemischt", [](L l) { return baum::Wiederholt("-+", (l - 1) / 2) + "x"; }},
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
         Schwer | Grenze},
        {"ProduktFunktionen",
         [](L l) {
             return Verkettet(
                 '*', [](L i) { return Mit("sin(", i, "*x)"); }, l);
         },
         Schwer},
        {"ProduktGrosseExponenten",
         [](L l) {
             return Verkettet(
                 '*', [](L i) { return Mit("(x+", i, ")^") + std::to_string(999 + i); }, l);
         },
         Schwer},
        {"ProduktXhochX",
         [](L l) {
             return Verkettet(
                 '*', [](L) { return std::string("x^x"); }, l);
         }},
        {"ProduktXhochXVerschieden",
         [](L l) {
             return Verkettet(
                 '*', [](L i) { return Mit("(x+", i, ")^x"); }, l);
         },
         Schwer | Grenze},
        {"CosPotenzen",
         [](L l) {
             return Verkettet(
                 '*', [](L i) { return Mit("cos(x)^", i); }, l);
         }},
        {"ProduktGemischt",
         [](L l) {
             return Verkettet(
                 '*',
                 [](L i) {
                     switch (i % 4) {
                     case 0: return std::string("x^x");
                     case 1: return Mit("cos(x)^", i);
                     case 2: return Mit("ln(ln(x)^2+", i, ")");
                     default: return Mit("tan(e^(x/", i, "))");
                     }
                 },
                 l);
         },
         Schwer},
        {"Quotientenkette",
         [](L l) {
             return Verkettet(
                 '/', [](L i) { return Mit("(x+", i, ")"); }, l);
         },
         Schwer | Grenze},
        {"Ziffern", [](L l) { return std::string(l, '9'); }},
        {"ZiffernMalX", [](L l) { return std::string(l - 2, '9') + "*x"; }, Ueberlauf},
        {"ZiffernSumme",
         [](L l) {
             return Verkettet(
                 '+', [](L) { return std::string(4000, '9'); }, l);
         }},
        {"ExponentenProdukt",
         [](L l) {
             return Verkettet(
                 '*', [](L) { return std::string("9e4000"); }, l);
         },
         Ueberlauf},
        {"ZahlenProdukt",
         [](L l) {
             return Verkettet(
                 '*', [](L i) { return std::to_string(i); }, l);
         },
         Ueberlauf},
        {"PotenzZiffern", [](L l) { return std::string("x^") + std::string(l - 2, '9'); },
         Ueberlauf},
    };
    return f;
}

// The scaling families of the benchmarks, for n from 10 to 1000.
struct Familie {
    const char* name;
    std::string (*text)(std::size_t n);
};

// operand(1) to operand(n) joined by `op`.
template <class F> std::string Gereiht(std::size_t n, char op, F operand) {
    std::string aus;
    for (std::size_t k = 1; k <= n; ++k) {
        if (k > 1) aus += op;
        aus += operand(k);
    }
    return aus;
}

inline std::string ProduktFamilie(std::size_t n) {
    return Gereiht(n, '*', [](std::size_t k) { return Mit("(x+", k, ")"); });
}

inline std::string SinusFamilie(std::size_t n) {
    return baum::Verschachtelt(n, "sin(", "x", ")");
}

inline std::string PotenzsummenFamilie(std::size_t n) {
    return Gereiht(n, '+', [](std::size_t k) { return Mit("", k, "*x^") + std::to_string(k); });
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
    return baum::Verschachtelt(n, "(", "x", "^2)");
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
