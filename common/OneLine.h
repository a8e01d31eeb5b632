#pragma once
// A text written on one line of a line-based listing or answer, reversibly for what matters: a
// backslash becomes "\\", a line feed "\n" and a carriage return "\r"; any other control
// character becomes a space, so no answer carries a terminal control code.
#include <string>
#include <string_view>

namespace glim {

[[nodiscard]] std::string oneLine(std::string_view text);

} // namespace glim
