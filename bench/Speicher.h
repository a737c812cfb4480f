// Heap accounting for the benchmarks: the bench binary replaces the global operator
// new and delete. While a measurement is open, every block allocated is counted with
// its size until it is released, and the high-water mark of the counted bytes is kept;
// outside a measurement allocation costs no more than a plain malloc.
#pragma once

#include <cstddef>

namespace speicher {

// Opens a measurement: counts from zero from here on.
void Beginnen();
// Closes it and returns the highest number of counted bytes in use while it was open.
std::size_t Beenden();

} // namespace speicher
