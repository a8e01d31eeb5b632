#pragma once
// Progress of a long run on stderr, only when stderr is a terminal: a pipe, a file or CI gets
// nothing. One line rewritten in place, at most once per whole per cent, ended when done.
#include <cstdint>
#include <string>

namespace glim::sim {

class TerminalProgress {
public:
    explicit TerminalProgress(std::string label);
    // done out of total; safe to call from one thread at a time.
    void operator()(std::int64_t done, std::int64_t total);
    [[nodiscard]] bool shown() const { return enabled_; }

private:
    std::string label_;
    bool enabled_ = false;
    int lastPercent_ = -1;
};

} // namespace glim::sim
