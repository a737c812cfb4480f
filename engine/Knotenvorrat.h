// Storage for the node records. Commands create and release millions of records of
// one size; the pool of the calling thread hands them out from large blocks and takes
// them back onto a free list, far cheaper than the general heap. When the last record
// of a pool is released, the pool gives its blocks back but the first.
//
// The pool in use is the current engine context's (Motorkontext.h): a thread's own,
// made on its first record, or the store of a command's value, which moves between
// threads with the value. A thread that works for another one while that waits (the
// engine's large stack) works in the waiting thread's context.
//
// A record goes back to the pool that made it. Builds with checks (every build but
// Release) stop the program when one is handed to another pool: that would put the
// other pool's storage on this one's free list.
//
// In builds with AddressSanitizer every record comes from the general heap, so that
// a record used after its release is still caught there; the count of live records
// is kept there too.
#pragma once

#include "Motorkontext.h"

#include <cstddef>

namespace knotenvorrat {

// Storage for one record from the context's pool, uninitialised; throws std::bad_alloc
// when none is left.
void* Holen(TMotorKontext& kontext);
// Takes back storage from Holen whose record has been destroyed, into the same context.
void Zurueckgeben(TMotorKontext& kontext, void* speicher) noexcept;
// The records of the calling thread's pool in use now: one per node of every term
// that thread (or a thread working for it) holds. Costs one load.
std::size_t Lebend() noexcept;

class Pool;

// Makes sure the current context has its pool, so that a thread working for this
// one finds it there.
void Bereitstellen();

// Whether a record handed to another pool than the one that made it stops the program
// (not in Release builds, and not where the sanitizers take every record from the heap).
bool RueckgabeGeprueft() noexcept;

// A pool of its own, for a command's value; released with its last record.
Pool* NeuerPool();
// Gives back a pool from NeuerPool whose records have all been released.
void PoolFreigeben(Pool* pool) noexcept;

} // namespace knotenvorrat
