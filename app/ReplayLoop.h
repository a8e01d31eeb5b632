#pragma once
// --replay FILE: the recorded game made again from its header and played headless as fast as
// the machine goes, every service answering from the recording. Without --until it prints one
// line (the replay matches, or where it first differs or stopped) and returns 0 or 1. With
// --until FRAME it stops after that frame and reads automation commands on in, so a tester can
// look at that moment.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/HeadlessLoop.h"

namespace glim {

int runReplay(const std::filesystem::path& file, std::optional<std::uint64_t> until, std::istream& in, std::ostream& out,
              std::ostream& err, const OffscreenSettings& screenshots);

} // namespace glim
