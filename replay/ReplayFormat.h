#pragma once
// The replay file: JSON, one object a line. The first line is the header (what the game was
// started with, the save included); then one line per step that brought something from outside
// (a frame, input handed out between frames, a trip to the background and back, a poll of the
// network between frames, a write to the save from outside the game); the last line is the save
// at the end, or says the size limit was reached. The layout is written out in README.md.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Input.h"
#include "platform/Prefs.h"

namespace glim::replay {

inline constexpr int kFormatVersion = 1;
// What the header's first member is called, so a file is known for what it is.
inline constexpr const char* kMagic = "glimmerhold-replay";

// The services' names in a line, which also name them in messages.
inline constexpr const char* kClock = "clock";
inline constexpr const char* kHttpRequest = "get";
inline constexpr const char* kHttpAnswer = "http";
inline constexpr const char* kAds = "ads";
inline constexpr const char* kNotifications = "notify";
inline constexpr const char* kShare = "share";

[[nodiscard]] nlohmann::json inputToJson(const Input::Pending& event);
// Throws nlohmann::json::exception (or std::invalid_argument) on a malformed event.
[[nodiscard]] Input::Pending inputFromJson(const nlohmann::json& event);
// The input as a person reads it: "down 540,1200; up 540,1200".
[[nodiscard]] std::string describeInput(const nlohmann::json& events);

[[nodiscard]] nlohmann::json prefValueToJson(const std::optional<PrefValue>& value);
[[nodiscard]] std::optional<PrefValue> prefValueFromJson(const nlohmann::json& value);
[[nodiscard]] std::string describePrefValue(const std::optional<PrefValue>& value);

// Every key of the save with its value.
[[nodiscard]] nlohmann::json saveToJson(const Prefs& save);

} // namespace glim::replay
