#include "Knotenvorrat.h"

#include "Motorkontext.h"
#include "Term.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define TIRAK_VORRAT_AUS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIRAK_VORRAT_AUS 1
#endif
#endif

namespace knotenvorrat {

namespace {

constexpr std::size_t Satz = sizeof(TWurzel);
// Records in the first block and in the largest one; each further block doubles.
constexpr std::size_t ErsterBlock = 512;
constexpr std::size_t GroessterBlock = std::size_t{1} << 20;
constexpr std::size_t GrosseSeite = std::size_t{2} << 20;

// A released record holds the link to the next free one.
struct Frei {
    Frei* naechster;
};

// A block: its predecessor in the pool and the storage it lies in, then its records.
struct Block {
    Block* vorheriger;
    std::size_t saetze;
    void* roh;
    char* Anfang() { return reinterpret_cast<char*>(this) + Kopf(); }
    static constexpr std::size_t Kopf() {
        return (sizeof(Block) + alignof(TWurzel) - 1) / alignof(TWurzel) * alignof(TWurzel);
    }
};

} // namespace

class Pool {
  public:
    ~Pool() { BloeckeFreigeben(nullptr); }

    void* Holen() {
#ifdef TIRAK_VORRAT_AUS
        void* p = ::operator new(Satz);
        ++belegt_;
        return p;
#else
        // Fresh space first, released records when the newest block is used up: records
        // made one after the other then lie side by side, which the walks over them
        // feel far more than the few blocks kept longer.
        if (naechster_ == ende_) {
            if (frei_) {
                Frei* f = frei_;
                frei_ = f->naechster;
                ++belegt_;
                return f;
            }
            NeuerBlock();
        }
        void* p = naechster_;
        naechster_ += Satz;
        ++belegt_;
        return p;
#endif
    }

    void Zurueckgeben(void* speicher) noexcept {
#ifdef TIRAK_VORRAT_AUS
        ::operator delete(speicher);
        --belegt_;
#else
#ifdef TIRAK_VORRAT_PRUEFEN
        if (!Enthaelt(speicher)) Fremd();
#endif
        auto* f = static_cast<Frei*>(speicher);
        f->naechster = frei_;
        frei_ = f;
        if (--belegt_ == 0) Leeren();
#endif
    }

    std::size_t Belegt() const noexcept {
        return belegt_;
    }

  private:
    // Whether the record lies in one of the pool's blocks: the newest first, where
    // most records are.
    bool Enthaelt(const void* speicher) const noexcept {
        const char* p = static_cast<const char*>(speicher);
        for (Block* b = bloecke_; b; b = b->vorheriger) {
            const char* anfang = b->Anfang();
            if (p >= anfang && p < anfang + b->saetze * Satz) return true;
        }
        return false;
    }

    [[noreturn]] static void Fremd() noexcept {
        std::fputs("tirak: a node record was released into a store that did not make it\n", stderr);
        std::abort();
    }

    void NeuerBlock() {
        const std::size_t saetze =
            bloecke_ ? std::min(bloecke_->saetze * 2, GroessterBlock) : ErsterBlock;
        const std::size_t bytes = Block::Kopf() + saetze * Satz;
        // From operator new, like every other storage, so that heap accounting sees it.
        // Large blocks begin at a large page and are marked for whole large pages: a
        // fraction of the page faults; the pages before the start are never touched.
        const bool gross = bytes >= GrosseSeite;
        void* roh = ::operator new(gross ? bytes + GrosseSeite : bytes);
        void* anfang = roh;
        if (gross) {
            const auto adresse = reinterpret_cast<std::uintptr_t>(roh);
            anfang = reinterpret_cast<void*>((adresse + GrosseSeite - 1) & ~(GrosseSeite - 1));
#ifdef MADV_HUGEPAGE
            madvise(anfang, bytes, MADV_HUGEPAGE);
#endif
        }
        auto* b = new (anfang) Block{bloecke_, saetze, roh};
        bloecke_ = b;
        naechster_ = b->Anfang();
        ende_ = naechster_ + saetze * Satz;
    }

    // Every record is free again: all blocks but the first go back to the heap, and
    // the first is handed out from its start.
    void Leeren() noexcept {
        Block* erster = bloecke_;
        while (erster->vorheriger)
            erster = erster->vorheriger;
        BloeckeFreigeben(erster);
        bloecke_ = erster;
        frei_ = nullptr;
        naechster_ = erster->Anfang();
        ende_ = naechster_ + erster->saetze * Satz;
    }

    void BloeckeFreigeben(Block* bleibt) noexcept {
        while (bloecke_ && bloecke_ != bleibt) {
            Block* b = bloecke_;
            bloecke_ = b->vorheriger;
            ::operator delete(b->roh);
        }
    }

    Frei* frei_ = nullptr;
    char* naechster_ = nullptr; // the next record never handed out, in the newest block
    char* ende_ = nullptr;
    Block* bloecke_ = nullptr; // the newest block
    std::size_t belegt_ = 0;
};

namespace {

// The thread's own pool goes with the thread, unless records of it are still in use
// then (they may belong to objects released later): its blocks are left to them.
struct Eigentum {
    Pool* pool = nullptr;
    ~Eigentum() {
        if (pool && pool->Belegt() == 0) {
            if (motorkontext::eigener.Vorrat == pool) motorkontext::eigener.Vorrat = nullptr;
            delete pool;
            pool = nullptr;
        }
    }
};

thread_local Eigentum eigentum;

// Only a thread's own context is without a pool, until its first record.
[[gnu::noinline]] Pool& Anlegen() {
    if (!eigentum.pool) eigentum.pool = new Pool;
    motorkontext::eigener.Vorrat = eigentum.pool;
    return *eigentum.pool;
}

inline Pool& Aktuell(TMotorKontext& kontext) {
    Pool* pool = kontext.Vorrat;
    return pool ? *pool : Anlegen();
}

inline Pool& Aktuell() {
    return Aktuell(motorkontext::Jetzt());
}

} // namespace

void* Holen(TMotorKontext& kontext) {
    return Aktuell(kontext).Holen();
}
void Zurueckgeben(TMotorKontext& kontext, void* speicher) noexcept {
    Aktuell(kontext).Zurueckgeben(speicher);
}
std::size_t Lebend() noexcept {
    return Aktuell().Belegt();
}

bool RueckgabeGeprueft() noexcept {
#if defined(TIRAK_VORRAT_PRUEFEN) && !defined(TIRAK_VORRAT_AUS)
    return true;
#else
    return false;
#endif
}

void Bereitstellen() {
    Aktuell();
}

Pool* NeuerPool() {
    return new Pool;
}

void PoolFreigeben(Pool* pool) noexcept {
    delete pool;
}

} // namespace knotenvorrat
