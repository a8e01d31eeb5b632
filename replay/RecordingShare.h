#pragma once
// The share sheet and the link handler, each answer written down: true, or the error's text.
#include <memory>

#include "platform/Share.h"
#include "replay/SessionRecorder.h"

namespace glim::replay {

class RecordingShare final : public Share {
public:
    RecordingShare(std::unique_ptr<Share> inner, SessionRecorder& recorder) : inner_(std::move(inner)), recorder_(recorder) {}

    Result<void> shareText(std::string_view subject, std::string_view text) override { return note(inner_->shareText(subject, text)); }
    Result<void> openLink(std::string_view url) override { return note(inner_->openLink(url)); }

private:
    Result<void> note(Result<void> result) {
        recorder_.answer("share", result ? nlohmann::json(true) : nlohmann::json(result.error()));
        return result;
    }

    std::unique_ptr<Share> inner_;
    SessionRecorder& recorder_;
};

} // namespace glim::replay
