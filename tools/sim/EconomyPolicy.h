#pragma once
// The model players of glimmer-sim economy: when each visits the game. What a visit does is
// the same for all of them (EconomyPlayer): collect everything due, open the next currency when
// it can be paid, play the highest bet the mana covers until the mana is gone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glim::sim {

enum class EconomyPolicy { Idle, Casual, Engaged };

inline constexpr EconomyPolicy kAllPolicies[] = {EconomyPolicy::Idle, EconomyPolicy::Casual, EconomyPolicy::Engaged};

[[nodiscard]] std::string_view policyName(EconomyPolicy policy);
[[nodiscard]] std::optional<EconomyPolicy> policyNamed(std::string_view name);
// "idle, casual, engaged": for help and error texts.
[[nodiscard]] std::string policyNames();

// The hours of the day (UTC, 0-23, ascending) at which the player opens the game:
//   idle     one visit, in the evening (20:00);
//   casual   morning, lunch and evening (08:00, 13:00, 20:00);
//   engaged  every waking hour, 07:00 to 22:00 (16 visits).
[[nodiscard]] const std::vector<int>& visitHours(EconomyPolicy policy);

} // namespace glim::sim
