#pragma once
// The time server's reply as the JSON reader fills it: {"serverTime":"<ms since 1970 UTC>"}.
#include <string>

namespace glim {

struct ServerData {
    std::string serverTime;
};

} // namespace glim
