// Heap accounting for the benchmarks: the bench binary replaces the global operator
// new and delete with versions that count the bytes in use and their high-water mark.
#pragma once

#include <cstddef>

namespace speicher {

// Bytes allocated through operator new and not yet released.
std::size_t Belegt();
// Sets the high-water mark to the present use; returns the present use.
std::size_t SpitzeZuruecksetzen();
// The highest use since the last reset.
std::size_t Spitze();

} // namespace speicher
