#include "Speicher.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> belegt{0};
std::atomic<std::size_t> spitze{0};

void* Holen(std::size_t groesse) {
    void* p = std::malloc(groesse ? groesse : 1);
    if (!p) throw std::bad_alloc();
    std::size_t jetzt =
        belegt.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t alt = spitze.load(std::memory_order_relaxed);
    while (jetzt > alt && !spitze.compare_exchange_weak(alt, jetzt, std::memory_order_relaxed)) {
    }
    return p;
}

void Geben(void* p) noexcept {
    if (!p) return;
    belegt.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

} // namespace

namespace speicher {

std::size_t Belegt() {
    return belegt.load();
}

std::size_t SpitzeZuruecksetzen() {
    std::size_t jetzt = belegt.load();
    spitze.store(jetzt);
    return jetzt;
}

std::size_t Spitze() {
    return spitze.load();
}

} // namespace speicher

void* operator new(std::size_t groesse) {
    return Holen(groesse);
}
void* operator new[](std::size_t groesse) {
    return Holen(groesse);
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
