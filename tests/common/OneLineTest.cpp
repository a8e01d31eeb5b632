// One line of a listing or answer: backslashes and line breaks escaped, other control
// characters as spaces, everything else as it was.
#include <gtest/gtest.h>

#include "common/OneLine.h"

namespace glim {
namespace {

TEST(OneLine, EscapesBackslashesAndLineBreaksAndBlanksOtherControls) {
    struct Case {
        std::string_view text;
        const char* line;
    };
    const Case cases[] = {
        {"plain text, é and all", "plain text, é and all"},
        {"two\nlines", R"(two\nlines)"},
        {"dos\r\nend", R"(dos\r\nend)"},
        {R"(a\n is not a break)", R"(a\\n is not a break)"},
        {"tab\tbell\a\x7f", "tab bell  "},
        {std::string_view("nul\0end", 7), "nul end"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(oneLine(c.text), c.line) << c.line;
}

} // namespace
} // namespace glim
