#pragma once
// Reads lines of at most a set length from a stream. A longer line is skipped to its end as it
// arrives, never held whole, so one endless line cannot fill the memory.
#include <cstddef>
#include <istream>
#include <string>

namespace glim {

class BoundedLineReader {
public:
    enum class Status { Line, TooLong, End };

    BoundedLineReader(std::istream& in, std::size_t maxBytes) : in_(in), maxBytes_(maxBytes) {}

    // The next line without its '\n' (a last line without one counts). TooLong leaves line
    // empty; End means nothing was left to read.
    Status next(std::string& line);

private:
    std::istream& in_;
    std::size_t maxBytes_ = 0;
};

} // namespace glim
