#pragma once
// Shares and links kept in memory, never passed on: tests and the headless game, which must not
// open a browser. The listing has one line a request, in order:
//   text Free coins in Glimmerhold | You got free coins ...
//   link market://details?id=com.glimmerhold.gamble
// Written through oneLine (line breaks as "\n", backslashes as "\\"), so each request stays one line.
#include <string>
#include <vector>

#include "platform/Share.h"

namespace glim {

class MemoryShare final : public Share {
public:
    Result<void> shareText(std::string_view subject, std::string_view text) override;
    Result<void> openLink(std::string_view url) override;

    struct Request {
        bool link = false;
        std::string subject;
        std::string text;  // the text shared, or the link
    };
    [[nodiscard]] const std::vector<Request>& requests() const { return requests_; }
    [[nodiscard]] std::vector<std::string> lines() const;

private:
    std::vector<Request> requests_;
};

} // namespace glim
