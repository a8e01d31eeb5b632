#include "rules/PrefKeys.h"

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace glim::PrefKeys {
namespace {

// A composed key and the text it views. Kept in a deque, which never moves what it holds, so
// the view stays valid for the whole run.
struct MadeKey {
    explicit MadeKey(std::string madeText) : text(std::move(madeText)), key(text) {}
    std::string text;
    PrefKey key;
};

// Every key composed so far, made once each.
const PrefKey& madeKey(std::string text) {
    static std::mutex mutex;
    static std::deque<MadeKey> made;
    const std::scoped_lock lock(mutex);
    for (const MadeKey& known : made)
        if (known.text == text) return known.key;
    return made.emplace_back(std::move(text)).key;
}

// The keys of the values 0 .. count-1 of a part, made on first use; others are made as asked.
template <typename Compose>
const PrefKey& tableKey(std::int32_t index, std::int32_t count, Compose compose) {
    static const std::vector<const PrefKey*> table = [&] {
        std::vector<const PrefKey*> keys;
        for (std::int32_t i = 0; i < count; ++i) keys.push_back(&madeKey(compose(i)));
        return keys;
    }();
    if (index >= 0 && index < count) return *table[static_cast<std::size_t>(index)];
    return madeKey(compose(index));
}

} // namespace

const PrefKey& coinCountKey(eCryptoCurrency currency) {
    return tableKey(static_cast<std::int32_t>(currency), kCryptoCurrencyCount, [](std::int32_t i) {
        return toString(static_cast<eCryptoCurrency>(i)) + "coinCount";
    });
}

const PrefKey& numberOfCoinsKey(eSexPosition symbol) {
    return tableKey(static_cast<std::int32_t>(symbol), kSexPositionCount, [](std::int32_t i) {
        return "numberOfCoins" + toString(static_cast<eSexPosition>(i));
    });
}

const PrefKey& collectedRewardKey(std::int32_t star, eCryptoCurrency currency) {
    // Stars 1 to 3 of each currency; a star outside them is made as asked.
    const auto index = static_cast<std::int32_t>(currency);
    if (star < 1 || star > 3 || index < 0 || index >= kCryptoCurrencyCount)
        return madeKey("hasCollectedReward" + std::to_string(star) + "Star" + toString(currency));
    return tableKey((star - 1) * kCryptoCurrencyCount + index, 3 * kCryptoCurrencyCount, [](std::int32_t i) {
        return "hasCollectedReward" + std::to_string(i / kCryptoCurrencyCount + 1) + "Star" +
               toString(static_cast<eCryptoCurrency>(i % kCryptoCurrencyCount));
    });
}

} // namespace glim::PrefKeys
