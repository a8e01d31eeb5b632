/*
 * Numbers requests as they are made and writes each answer down with that number before the game's
 * callback sees it.
 */
#include "replay/RecordingHttpClient.h"

#include "replay/ReplayFormat.h"

namespace glim::replay {

HttpRequestId RecordingHttpClient::get(const std::string& url, HttpCallback done) {
    const std::uint64_t number = ++requests_;
    recorder_.answer(kHttpRequest, url);
    return inner_->get(url, [this, number, done = std::move(done)](HttpReply reply) {
        if (pollingBetweenSteps_) recorder_.pollBetweenSteps();
        recorder_.answer(kHttpAnswer, reply ? nlohmann::json::array({number, true, reply.value()})
                                            : nlohmann::json::array({number, false, reply.error()}));
        done(std::move(reply));
    });
}

void RecordingHttpClient::poll() {
    // Set before the inner poll, whose callbacks read it: outside a step, an answer has to call
    // pollBetweenSteps before it is written down.
    pollingBetweenSteps_ = !recorder_.inStep();
    inner_->poll();
    if (pollingBetweenSteps_) recorder_.endPollBetweenSteps();
    pollingBetweenSteps_ = false;
}

} // namespace glim::replay
