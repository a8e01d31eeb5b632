#pragma once
// The scripted early outcomes keyed by the number of spins completed. A fixed, sorted table
// with the lookups of an ordered map, so it can be a compile-time constant.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "rules/PredeterminedWinnings.h"

namespace glim {

class PredeterminedWinningsMap {
public:
    static constexpr std::size_t kCapacity = 20;
    using value_type = std::pair<std::int32_t, PredeterminedWinnings>;
    using const_iterator = const value_type*;

    // Entries must come in ascending key order with no key twice.
    constexpr explicit PredeterminedWinningsMap(const std::array<value_type, kCapacity>& entries)
        : entries_(entries) {}

    [[nodiscard]] constexpr const_iterator begin() const { return entries_.data(); }
    [[nodiscard]] constexpr const_iterator end() const { return entries_.data() + entries_.size(); }
    [[nodiscard]] constexpr std::size_t size() const { return entries_.size(); }

    [[nodiscard]] constexpr const_iterator find(std::int32_t numberOfSpins) const {
        const_iterator it = std::lower_bound(begin(), end(), numberOfSpins,
                                             [](const value_type& e, std::int32_t key) { return e.first < key; });
        return (it != end() && it->first == numberOfSpins) ? it : end();
    }
    [[nodiscard]] constexpr bool contains(std::int32_t numberOfSpins) const { return find(numberOfSpins) != end(); }
    [[nodiscard]] constexpr const PredeterminedWinnings& at(std::int32_t numberOfSpins) const {
        const_iterator it = find(numberOfSpins);
        assert(it != end() && "no scripted outcome for this spin");
        return it->second;
    }

private:
    std::array<value_type, kCapacity> entries_;
};

} // namespace glim
