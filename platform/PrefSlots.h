#pragma once
// Where a store's entry for each PrefKey sits, so a key known when the game is built is looked
// up by its text once. For stores whose entries stay put while others are added (node-based
// maps); a store that drops or replaces entries calls forget().
#include <cstddef>
#include <vector>

#include "platform/Prefs.h"

namespace glim {

template <typename Map>
class PrefSlots {
public:
    using Entry = typename Map::value_type;

    // The key's entry, or nullptr when the store has none.
    [[nodiscard]] Entry* find(Map& map, const PrefKey& key) {
        // Most reads are of a key looked for before, there or not: that path stays short, the
        // first look is out of line.
        const std::size_t slot = key.slot();
        if (slot < slots_.size()) [[likely]] {
            const Slot& s = slots_[slot];
            if (s.entry) return s.entry;
            // A missing key stays missing until the store grows.
            if (s.missingAtSize == map.size() + 1) return nullptr;
        }
        return look(map, key, slot);
    }
    void forget() { slots_.clear(); }

private:
    [[gnu::noinline]] Entry* look(Map& map, const PrefKey& key, std::size_t slot) {
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        Slot& s = slots_[slot];
        if (s.entry) return s.entry;
        const auto it = map.find(key.text());
        if (it == map.end()) {
            s.missingAtSize = map.size() + 1;
            return nullptr;
        }
        s.entry = &*it;
        return s.entry;
    }

    struct Slot {
        Entry* entry = nullptr;
        // The store's size plus one when the key was looked for and not found; 0: not looked for.
        std::size_t missingAtSize = 0;
    };
    std::vector<Slot> slots_;
};

} // namespace glim
