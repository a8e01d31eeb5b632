/*
 * Holds the recorded answers of one step in a queue per service, refilled when the step changes
 * and drained by the replaying services. Answers left over are dropped at the next step without a
 * complaint.
 */
#include "replay/ReplayFeed.h"

#include "replay/ReplayFormat.h"

namespace glim::replay {

namespace {

// A service missing here would have its answers left out of the queues.
constexpr const char* kServices[] = {kClock, kHttpRequest, kHttpAnswer, kAds, kNotifications, kShare};

std::string serviceName(std::string_view service) {
    if (service == kClock) return "the device clock";
    if (service == kHttpRequest || service == kHttpAnswer) return "the HTTP client";
    if (service == kAds) return "the ads SDK";
    if (service == kNotifications) return "the notification service";
    if (service == kShare) return "the share sheet";
    return std::string(service);
}

} // namespace

void ReplayFeed::setStep(const nlohmann::json& line, std::uint64_t frame, std::string kind) {
    setEmptyFrame(frame);
    // Set after setEmptyFrame, which puts kind_ back to a frame and clears what the last step
    // left.
    kind_ = std::move(kind);
    for (const char* service : kServices) {
        const auto found = line.find(service);
        if (found == line.end() || !found->is_array()) continue;
        queue(service)->answers.assign(found->begin(), found->end());
    }
}

void ReplayFeed::setEmptyFrame(std::uint64_t frame) {
    frame_ = frame;
    kind_ = "frame";
    for (auto& q : queues_) q.answers.clear();
}

ReplayFeed::Queue* ReplayFeed::queue(const char* service) {
    for (auto& q : queues_)
        if (q.service == service) return &q;
    // This may move the queues, so a pointer from an earlier call must not be kept across it.
    queues_.push_back({service, {}});
    return &queues_.back();
}

nlohmann::json ReplayFeed::take(const char* service, std::string_view what) {
    Queue* q = queue(service);
    // mismatch throws, so front is not reached on an empty queue.
    if (q->answers.empty()) mismatch(service, "was asked for " + std::string(what) + ", which the recording does not hold");
    nlohmann::json out = std::move(q->answers.front());
    q->answers.pop_front();
    return out;
}

// An empty queue gives an empty vector here, where take would throw.
std::vector<nlohmann::json> ReplayFeed::takeAll(const char* service) {
    Queue* q = queue(service);
    std::vector<nlohmann::json> out(std::make_move_iterator(q->answers.begin()), std::make_move_iterator(q->answers.end()));
    q->answers.clear();
    return out;
}

std::string ReplayFeed::where() const {
    if (kind_ == "frame") return "frame " + std::to_string(frame_);
    if (kind_ == "build") return "the game's build, before frame 1";
    return "the " + kind_ + " before frame " + std::to_string(frame_);
}

void ReplayFeed::mismatch(const char* service, std::string_view why) const {
    throw ReplayMismatch(where() + ": " + serviceName(service) + " " + std::string(why));
}

} // namespace glim::replay
