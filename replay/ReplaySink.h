#pragma once
// Where a recording's lines go: a file (--record) or memory (the window's flight recorder).
#include <cstdint>
#include <string>

namespace glim::replay {

class ReplaySink {
public:
    virtual ~ReplaySink() = default;
    // One line, without its newline, after `frames` frames. False once the sink is full: it
    // has then written the line that says so, and takes nothing more.
    virtual bool write(const std::string& line, std::uint64_t frames) = 0;
    // A frame began: the count so far, this one included.
    virtual void frameStarted(std::uint64_t /*frames*/) {}
    // The last line: the save at the end.
    virtual void finish(const std::string& line) = 0;
};

} // namespace glim::replay
