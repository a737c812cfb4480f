// Texts in school notation for comparing two builds of the exercise book's reading: the
// written form of a reading (its text and every record, one line), and random texts,
// well-formed and broken, from a seed of their own so that every build draws the same.
#pragma once

#include "Heftschreibweise.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace heftzufall {

// The bytes as they are, with the separators and every byte outside printable ASCII
// escaped, so that a line holds one reading.
inline std::string Zeile(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string aus;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '|' || b < 0x20 || b >= 0x7f) {
            aus += '\\';
            aus += Hex[b >> 4];
            aus += Hex[b & 15];
        } else {
            aus += c;
        }
    }
    return aus;
}

// The text in Tirak's notation ("-" for none), then each record.
inline std::string Lesung(const THeftLesung& lesung) {
    std::string aus = lesung.Text ? "=" + Zeile(*lesung.Text) : "-";
    for (const THeftLesart& l : lesung.Lesarten) {
        aus += " |" + std::to_string(static_cast<int>(l.Art)) + ' ' + std::to_string(l.Stelle) +
               ' ' + std::to_string(l.Laenge) + ' ' + Zeile(l.Text) + '|' + Zeile(l.Gelesen) + '|' +
               Zeile(l.Anders);
    }
    return aus;
}

// splitmix64: the same numbers with every compiler and library.
class TZufall {
  public:
    explicit TZufall(std::uint64_t saat) : z_(saat) {}
    std::uint64_t Naechste() {
        std::uint64_t z = (z_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::size_t Bis(std::size_t n) { return static_cast<std::size_t>(Naechste() % n); }
    bool Mal(std::size_t von) { return Bis(von) == 0; }

  private:
    std::uint64_t z_;
};

class TErzeuger {
  public:
    explicit TErzeuger(std::uint64_t saat) : z_(saat) {}

    // One text: mostly a term in school notation, now and then with a flaw put in, and
    // one in eight a soup of the pieces.
    std::string Text() {
        std::string t;
        if (z_.Mal(8)) {
            const std::size_t n = 1 + z_.Bis(12);
            for (std::size_t i = 0; i < n; ++i)
                t += Stueck();
        } else {
            Summe(t, z_.Mal(2) ? 2 : 0);
            if (z_.Mal(6)) Verderben(t);
        }
        return t;
    }

  private:
    static constexpr std::array<std::string_view, 62> Stuecke{
        "x",      "a",      "b",      "k",      "e",      "t",           "y",      "z",
        "pi",     "sin",    "cos",    "tan",    "ln",     "sqrt",        "exp",    "log",
        "arcsin", "abs",    "sinh",   "lg",     "xsin",   "sinx",        "0",      "1",
        "2",      "3",      "10",     "0.5",    "2,25",   ".5",          "1.",     "007",
        "(",      ")",      "[",      "]",      "{",      "}",           "^",      "+",
        "-",      "*",      "/",      " ",      "\u00b2", "\u00b3",      "\u207b", "\u00b9",
        "\u2070", "\u221a", "\u00b7", "\u00d7", "\u22c5", ":",           "\u00f7", "\u2212",
        "\u2013", "|",      "!",      "\u00e4", "\xc3",   "\u2074\u2075"};

    std::string_view Stueck() { return Stuecke[z_.Bis(Stuecke.size())]; }

    void Leer(std::string& t) {
        if (z_.Mal(6)) t += ' ';
    }

    void Zahl(std::string& t) {
        static constexpr std::array<std::string_view, 12> Zahlen{
            "1", "2", "3", "4", "5", "10", "12", "0", "0.5", "0,25", "1.5", "2,125"};
        t += Zahlen[z_.Bis(Zahlen.size())];
    }

    void Hochzahl(std::string& t) {
        static constexpr std::array<std::string_view, 7> Hoch{
            "\u00b2", "\u00b3", "\u2074", "\u207b\u00b9", "\u207b\u00b2", "\u00b9\u2070", "\u2070"};
        t += Hoch[z_.Bis(Hoch.size())];
    }

    void Operand(std::string& t, int tiefe) {
        static constexpr std::array<std::string_view, 9> Namen{"x",  "a", "b",   "k", "e",
                                                               "pi", "t", "abc", "xy"};
        static constexpr std::array<std::string_view, 11> Funktionen{
            "sin",   "cos",       "tan", "ln",     "sqrt", "exp",
            "sin^2", "cos\u00b2", "log", "sin^-1", "tan^2"};
        switch (tiefe > 2 ? z_.Bis(2) : z_.Bis(7)) {
        case 0: Zahl(t); break;
        case 1: t += Namen[z_.Bis(Namen.size())]; break;
        case 2:
        case 3:
            t += z_.Mal(4) ? "[" : "(";
            Summe(t, tiefe + 1);
            if (!z_.Mal(10)) t += ")";
            break;
        case 4:
            t += Funktionen[z_.Bis(Funktionen.size())];
            if (z_.Mal(3)) {
                t += ' ';
                Potenz(t, tiefe + 1);
            } else {
                t += '(';
                Summe(t, tiefe + 1);
                t += ')';
            }
            break;
        case 5:
            t += "\u221a";
            if (z_.Mal(2)) {
                Operand(t, tiefe + 1);
            } else {
                t += '(';
                Summe(t, tiefe + 1);
                t += ')';
            }
            break;
        default: t += "x"; break;
        }
    }

    void Potenz(std::string& t, int tiefe) {
        Operand(t, tiefe);
        if (z_.Mal(4)) Hochzahl(t);
        if (z_.Mal(3)) {
            t += '^';
            if (z_.Mal(5)) t += z_.Mal(2) ? "-" : "\u2212";
            Operand(t, tiefe + 1);
            if (z_.Mal(6)) {
                t += '^';
                Operand(t, tiefe + 1);
            }
        }
    }

    void Produkt(std::string& t, int tiefe) {
        if (z_.Mal(6)) t += '-';
        Potenz(t, tiefe);
        for (std::size_t n = z_.Bis(tiefe > 0 ? 2 : 4); n > 0; --n) {
            static constexpr std::array<std::string_view, 10> Mal{
                "", "", "", " ", "*", "/", "\u00b7", "\u00d7", ":", "\u00f7"};
            t += Mal[z_.Bis(Mal.size())];
            Potenz(t, tiefe);
        }
    }

    void Summe(std::string& t, int tiefe) {
        Leer(t);
        Produkt(t, tiefe);
        for (std::size_t n = z_.Bis(tiefe > 0 ? 2 : 4); n > 0; --n) {
            static constexpr std::array<std::string_view, 6> Plus{"+",   "-",      " + ",
                                                                  " - ", "\u2212", "\u2013"};
            t += Plus[z_.Bis(Plus.size())];
            Produkt(t, tiefe);
        }
        Leer(t);
    }

    // A flaw: a piece put in, a byte dropped or the end cut off.
    void Verderben(std::string& t) {
        const std::size_t stelle = z_.Bis(t.size() + 1);
        switch (z_.Bis(3)) {
        case 0: t.insert(stelle, Stueck()); break;
        case 1:
            if (stelle < t.size()) t.erase(stelle, 1);
            break;
        default: t.resize(stelle); break;
        }
    }

    TZufall z_;
};

} // namespace heftzufall
