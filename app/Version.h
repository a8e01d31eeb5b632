/*
 * Holds the version that --version prints and a recording's header is given.
 */
#pragma once

namespace glim {
inline constexpr const char* kVersion = "0.1.0";
}
