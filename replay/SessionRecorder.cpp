#include "replay/SessionRecorder.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/TextInput.h"
#include "replay/ReplayFormat.h"
#include "scene/ScenePath.h"

namespace glim::replay {

namespace {

// The float's shortest decimal form as a double: it reads back as the same float and is half
// the length of the float widened to a double, in every window frame's line.
double shortestOf(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

} // namespace

void SessionRecorder::start(const Prefs& save) {
    save_ = &save;
    header_["save"] = saveToJson(save);
    for (const auto& [key, value] : header_["save"].items()) known_.emplace(key, value);
    stopped_ = !sink_->write(header_.dump(), 0);
    header_ = nullptr;
    open("build");
}

void SessionRecorder::sceneBuilt() {
    if (depth_ > 0) close();
}

std::string SessionRecorder::endLine() const {
    return nlohmann::json{{"end", "save"}, {"frames", frames_}, {"save", save_ ? saveToJson(*save_) : nlohmann::json::object()}}.dump();
}

void SessionRecorder::finish() {
    if (stopped_) return;
    stopped_ = true;
    sink_->finish(endLine());
}

nlohmann::json& SessionRecorder::line() {
    if (line_.is_null()) line_ = nlohmann::json::object();
    return line_;
}

void SessionRecorder::answer(const char* service, nlohmann::json value) {
    if (!inStep()) return;
    line()[service].push_back(std::move(value));
}

void SessionRecorder::pollBetweenSteps() {
    if (depth_ > 0 || stopped_) return;
    open("poll");
    pollOpen_ = true;
}

void SessionRecorder::endPollBetweenSteps() {
    if (!pollOpen_) return;
    pollOpen_ = false;
    close();
}

void SessionRecorder::written(std::string_view key) {
    if (stopped_) return;
    if (depth_ > 0) {
        if (std::find(dirty_.begin(), dirty_.end(), key) == dirty_.end()) dirty_.emplace_back(key);
        return;
    }
    // A write from outside the game (the protocol's prefs set-int): the replay makes it too.
    const nlohmann::json value = prefValueToJson(save_->find(key));
    nlohmann::json out{{"f", frames_ + 1}, {"do", "pref"}, {"key", key}, {"value", value}};
    known_[std::string(key)] = value;
    write(out);
}

void SessionRecorder::open(const char* what) {
    step_ = what;
    depth_ = 1;
    line_ = nullptr;
}

void SessionRecorder::close() {
    depth_ = 0;
    if (stopped_) return;
    for (const auto& key : dirty_) {
        nlohmann::json value = prefValueToJson(save_->find(key));
        auto known = known_.find(key);
        if (known != known_.end() && known->second == value) continue;
        line()["save"][key] = value;
        if (known != known_.end()) known->second = std::move(value);
        else known_.emplace(key, std::move(value));
    }
    dirty_.clear();
    const bool frame = step_ == std::string_view("frame");
    // A frame like the one before with nothing from outside costs nothing; a poll that
    // delivered nothing neither.
    if (line_.is_null()) {
        if (frame && dt_ == lastDt_ && passed_.empty()) return;
        if (step_ == std::string_view("poll")) return;
    }
    nlohmann::json& out = line();
    out["f"] = frame ? frames_ : frames_ + 1;
    if (frame) {
        out["dt"] = shortestOf(dt_);
        lastDt_ = dt_;
    } else {
        out["do"] = step_;
    }
    if (!passed_.empty()) {
        out["p"] = passed_;
        passed_.clear();
    }
    write(out);
    line_ = nullptr;
}

void SessionRecorder::write(const nlohmann::json& out) {
    if (!sink_->write(out.dump(), frames_)) stopped_ = true;
}

void SessionRecorder::stepStarting(Step step, float dt) {
    if (stopped_) return;
    if (depth_ > 0) {
        // Input handed out inside a frame belongs to it.
        ++depth_;
        return;
    }
    switch (step) {
    case Step::Frame:
        ++frames_;
        sink_->frameStarted(frames_);
        dt_ = dt;
        open("frame");
        break;
    case Step::Dispatch: open("dispatch"); break;
    case Step::Pause: open("pause"); break;
    case Step::Resume: open("resume"); break;
    case Step::Focus: open("focus"); break;
    }
}

void SessionRecorder::stepEnded() {
    if (stopped_ || depth_ == 0) return;
    if (--depth_ == 0) {
        depth_ = 1;
        close();
    }
}

void SessionRecorder::inputDispatching(const std::vector<Input::Pending>& events) {
    if (!inStep()) return;
    auto& in = line()["in"];
    for (const auto& e : events) in.push_back(inputToJson(e));
}

void SessionRecorder::focusing(const TextInput* input) {
    // Only a focus given from outside (the protocol's type) is a step of its own.
    if (!inStep() || depth_ > 1) return;
    line()["path"] = input ? nlohmann::json(ScenePath::of(input->object())) : nlohmann::json();
}

void SessionRecorder::timePassed(double seconds) {
    if (stopped_) return;
    passed_.push_back(seconds);
}

} // namespace glim::replay
