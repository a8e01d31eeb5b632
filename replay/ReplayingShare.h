#pragma once
// The share sheet and link handler of a replay: each answer is the recorded one; nothing is
// passed on. After the replay's end, everything is handed over.
#include "platform/Share.h"
#include "replay/ReplayFeed.h"
#include "replay/ReplayFormat.h"

namespace glim::replay {

class ReplayingShare final : public Share {
public:
    explicit ReplayingShare(ReplayFeed& feed) : feed_(feed) {}

    Result<void> shareText(std::string_view, std::string_view) override { return recorded("a share's result"); }
    Result<void> openLink(std::string_view) override { return recorded("an opened link's result"); }

private:
    Result<void> recorded(const char* what) {
        if (feed_.ended()) return {};
        const nlohmann::json answer = feed_.take(kShare, what);
        if (answer.is_string()) return fail(answer.get<std::string>());
        return {};
    }

    ReplayFeed& feed_;
};

} // namespace glim::replay
