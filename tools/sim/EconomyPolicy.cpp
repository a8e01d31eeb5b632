/*
 * Ties each policy to its name in texts and to its list of visit hours. Parsing and listing both
 * walk kAllPolicies and go through policyName, so a spelling is kept in one switch.
 */
#include "tools/sim/EconomyPolicy.h"

namespace glim::sim {

std::string_view policyName(EconomyPolicy policy) {
    switch (policy) {
    case EconomyPolicy::Idle: return "idle";
    case EconomyPolicy::Casual: return "casual";
    case EconomyPolicy::Engaged: return "engaged";
    }
    return "idle";
}

// Matches the whole name, case included; "Idle" or an empty string gives nullopt.
std::optional<EconomyPolicy> policyNamed(std::string_view name) {
    for (const EconomyPolicy policy : kAllPolicies)
        if (policyName(policy) == name) return policy;
    return std::nullopt;
}

std::string policyNames() {
    std::string names;
    for (const EconomyPolicy policy : kAllPolicies) {
        if (!names.empty()) names += ", ";
        names += policyName(policy);
    }
    return names;
}

// The lists are built on first use and live until the program ends, so callers may keep the
// reference.
const std::vector<int>& visitHours(EconomyPolicy policy) {
    static const std::vector<int> idle{20};
    static const std::vector<int> casual{8, 13, 20};
    static const std::vector<int> engaged = [] {
        std::vector<int> hours;
        for (int h = 7; h <= 22; ++h) hours.push_back(h);
        return hours;
    }();
    switch (policy) {
    case EconomyPolicy::Idle: return idle;
    case EconomyPolicy::Casual: return casual;
    case EconomyPolicy::Engaged: return engaged;
    }
    return idle;
}

} // namespace glim::sim
