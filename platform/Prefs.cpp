#include "platform/Prefs.h"

namespace glim {

std::size_t PrefKey::takeSlot() const {
    static std::atomic<std::size_t> taken{0};
    std::size_t expected = 0;
    const std::size_t mine = taken.fetch_add(1, std::memory_order_relaxed) + 1;
    // Another thread may have numbered this key first; its number stands.
    if (slot_.compare_exchange_strong(expected, mine, std::memory_order_acq_rel)) return mine;
    return expected;
}

} // namespace glim
