// FLINT and Arb keep caches per thread (small whole numbers, constants such as pi): a
// thread that used them, such as a window's worker, gives them back when it ends.
#pragma once

namespace flintfaden {

// Called before a thread's first use of FLINT or Arb; cheap after that.
void Anmelden() noexcept;

} // namespace flintfaden
