#pragma once
// What a replay's header says the game was started with, and the game made again from it: the
// settings in effect, the house ads' timings, the seed, and the flags given (paths left out: a
// replay names nothing of the machine it was made on).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/desktop/HouseAdsSdk.h"
#include "common/Result.h"
#include "scene/MainScreen.h"

namespace glim {

struct ReplayStart {
    std::uint64_t seed = 0;
    MainScreenSettings settings;
    HouseAdsOptions houseAds;
    std::string gameVersion;
};

[[nodiscard]] nlohmann::json replayHeader(const ReplayStart& start, const std::vector<std::string>& flags, bool window);
[[nodiscard]] Result<ReplayStart> replayStartFrom(const nlohmann::json& header);

// The command line without the program's name and with every path replaced by "PATH".
[[nodiscard]] std::vector<std::string> flagsWithoutPaths(int argc, char** argv);

} // namespace glim
