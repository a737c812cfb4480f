// The grammar of the exercises' terms: for each topic and level the shapes a textbook
// prints, their numbers drawn by a seeded die. What the engine makes of a term is
// judged elsewhere (Aufgaben.cpp); here the terms are only written.
#pragma once

#include "Aufgaben.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The draws of one set. The numbers come straight from the 64-bit engine, whose
// sequence the standard fixes, so a seed gives the same set with every library.
class TWuerfel {
  public:
    explicit TWuerfel(std::uint64_t saat) : z_(saat) {}
    int Zahl(int von, int bis) {
        return von + static_cast<int>(z_() % static_cast<std::uint64_t>(bis - von + 1));
    }
    bool Muenze() { return Zahl(0, 1) == 1; }
    template <class T> const T& Wahl(const std::vector<T>& aus) {
        return aus[static_cast<std::size_t>(Zahl(0, static_cast<int>(aus.size()) - 1))];
    }

  private:
    std::mt19937_64 z_;
};

// A term of the topic at the level (1 to 3) as the reader reads it, drawn by `w`.
std::string TermZiehen(TWuerfel& w, TThema thema, int stufe);
