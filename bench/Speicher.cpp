/*
 * Replaces the global operator new and delete with two helpers over malloc and free that keep a
 * running byte count and its peak. Holen notes the counted size in front of the block and Geben
 * reads it back, so a release needs no size argument and an uncounted block takes nothing off the
 * count. Beginnen zeroes both counters before it raises the flag that Holen checks.
 */
#include "Speicher.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Every block carries a header in front: its counted size, or 0 when it was allocated
// outside a measurement. 16 bytes keep the alignment that malloc gives.
constexpr std::size_t Kopf = 16;

std::atomic<bool> messen{false};
std::atomic<std::ptrdiff_t> belegt{0};
std::atomic<std::ptrdiff_t> spitze{0};

void* Holen(std::size_t groesse) {
    auto* p = static_cast<unsigned char*>(std::malloc(groesse + Kopf));
    if (!p) throw std::bad_alloc();
    std::size_t gezaehlt = 0;
    if (messen.load(std::memory_order_relaxed)) {
        gezaehlt = groesse;
        // fetch_add returns the count before the addition, so the size is added once more: with
        // 100 bytes in use, a block of 50 gives 150.
        auto jetzt =
            belegt.fetch_add(static_cast<std::ptrdiff_t>(groesse), std::memory_order_relaxed) +
            static_cast<std::ptrdiff_t>(groesse);
        auto alt = spitze.load(std::memory_order_relaxed);
        // A failed exchange reloads alt with the current peak, so the loop ends once another
        // thread has stored one at least as high.
        while (jetzt > alt &&
               !spitze.compare_exchange_weak(alt, jetzt, std::memory_order_relaxed)) {
        }
    }
    *reinterpret_cast<std::size_t*>(p) = gezaehlt;
    return p + Kopf;
}

void Geben(void* q) noexcept {
    if (!q) return;
    auto* p = static_cast<unsigned char*>(q) - Kopf;
    std::size_t gezaehlt = *reinterpret_cast<std::size_t*>(p);
    // The header decides, not messen: a counted block released after Beenden is still subtracted.
    if (gezaehlt)
        belegt.fetch_sub(static_cast<std::ptrdiff_t>(gezaehlt), std::memory_order_relaxed);
    std::free(p);
}

} // namespace

namespace speicher {

void Beginnen() {
    belegt.store(0);
    spitze.store(0);
    messen.store(true);
}

std::size_t Beenden() {
    messen.store(false);
    auto s = spitze.load();
    return s > 0 ? static_cast<std::size_t>(s) : 0;
}

} // namespace speicher

void* operator new(std::size_t groesse) {
    return Holen(groesse);
}
void* operator new[](std::size_t groesse) {
    return Holen(groesse);
}
// The nothrow form has to report failure as a null pointer, so the bad_alloc from Holen ends here.
void* operator new(std::size_t groesse, const std::nothrow_t&) noexcept {
    try {
        return Holen(groesse);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t groesse, const std::nothrow_t&) noexcept {
    try {
        return Holen(groesse);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    Geben(p);
}
void operator delete[](void* p) noexcept {
    Geben(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Geben(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Geben(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Geben(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Geben(p);
}
