// Storage for the node records. Commands create and release millions of records of
// one size; the pool of the calling thread hands them out from large blocks and takes
// them back onto a free list, far cheaper than the general heap. When the last record
// of a pool is released, the pool gives its blocks back but the first.
//
// A thread that works for another one while that waits (the engine's large stack)
// uses the waiting thread's pool, so that records may be released by either.
//
// Records are released by the thread that made them or by one working for it.
//
// In builds with AddressSanitizer every record comes from the general heap, so that
// a record used after its release is still caught there; the count of live records
// is kept there too.
#pragma once

#include <cstddef>

namespace knotenvorrat {

// Storage for one record, uninitialised; throws std::bad_alloc when none is left.
void* Holen();
// Takes back storage from Holen whose record has been destroyed.
void Zurueckgeben(void* speicher) noexcept;
// The records of the calling thread's pool in use now: one per node of every term
// that thread (or a thread working for it) holds. Costs one load.
std::size_t Lebend() noexcept;

class Pool;

// The calling thread's pool, to be lent to a thread that works on its behalf.
Pool* Eigener();

// While it exists, the calling thread uses the pool of another thread.
class Leihe {
  public:
    explicit Leihe(Pool* pool) noexcept;
    ~Leihe();
    Leihe(const Leihe&) = delete;
    Leihe& operator=(const Leihe&) = delete;

  private:
    Pool* vorher_;
};

} // namespace knotenvorrat
