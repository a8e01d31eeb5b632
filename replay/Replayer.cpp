/*
 * Drives the game through a recording and compares its save with the recorded one as it goes.
 * beginBuild loads the answers for the game's construction and has to come before run, which reads
 * line after line, runs the frames that have no line, carries out the line's own step and checks
 * the save. expected_ is the save as the recording has it, started from the header and changed by
 * later lines; dirty_ holds the keys passed to written since the last check. Differences end the
 * run as an outcome, and mismatches thrown on the way are caught in run.
 */
#include "replay/Replayer.h"

#include <algorithm>
#include <set>

#include "platform/HttpClient.h"
#include "platform/TextInput.h"
#include "replay/ReplayFormat.h"

namespace glim::replay {

namespace {

void queueInput(Input& input, const nlohmann::json& events) {
    if (!events.is_array()) return;
    for (const auto& json : events) {
        const Input::Pending e = inputFromJson(json);
        switch (e.kind) {
        case Input::Kind::Down: input.pointerDown(e.event.position, e.event.pointerId); break;
        case Input::Kind::Move: input.pointerMove(e.event.position, e.event.pointerId); break;
        case Input::Kind::Up: input.pointerUp(e.event.position, e.event.pointerId); break;
        case Input::Kind::Key:
            if (e.key.down) input.keyDown(e.key.key);
            else input.keyUp(e.key.key);
            break;
        case Input::Kind::Wheel: input.wheel(e.event.position, e.wheel); break;
        case Input::Kind::Text: input.text(e.text); break;
        }
    }
}

std::string shown(const nlohmann::json& value) { return describePrefValue(prefValueFromJson(value)); }

const nlohmann::json kNoInput = nlohmann::json::array();

} // namespace

Replayer::Replayer(ReplayReader& reader, ReplayFeed& feed) : reader_(reader), feed_(feed) {
    const auto save = reader_.header().find("save");
    if (save != reader_.header().end() && save->is_object())
        for (const auto& [key, value] : save->items()) expected_.emplace(key, value);
}

// A null stands for an absent key, so it is left out of the starting save.
std::map<std::string, PrefValue, std::less<>> Replayer::startSave() const {
    std::map<std::string, PrefValue, std::less<>> out;
    for (const auto& [key, value] : expected_)
        if (auto v = prefValueFromJson(value)) out.emplace(key, std::move(*v));
    return out;
}

Result<void> Replayer::beginBuild() {
    auto first = reader_.next();
    if (!first) return fail(first.error());
    if (!first.value() || first.value()->value("do", "") != "build") return fail("the replay has no build step after its header");
    // Kept for run, which checks the save against this line once the game is built; its answers
    // are needed earlier, during the build.
    pending_ = std::move(*first.value());
    feed_.setStep(*pending_, 1, "build");
    return {};
}

void Replayer::written(std::string_view key) {
    if (std::find(dirty_.begin(), dirty_.end(), key) == dirty_.end()) dirty_.emplace_back(key);
}

// Compares the keys the line says changed and those the replay wrote. Say gold is 10 in expected_
// and the line has 12: a replay that wrote 12 passes, while one that wrote 15, or wrote nothing,
// is reported. A write the recording lacks is caught too, as expected_ still holds the old value;
// writing the same value again passes.
std::optional<std::string> Replayer::check(const Prefs& save, const nlohmann::json* line) {
    std::vector<std::string> keys;
    if (line) {
        if (const auto changed = line->find("save"); changed != line->end() && changed->is_object()) {
            for (const auto& [key, value] : changed->items()) {
                expected_[key] = value;
                keys.push_back(key);
            }
        }
    }
    for (auto& key : dirty_)
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    dirty_.clear();
    for (const auto& key : keys) {
        const nlohmann::json actual = prefValueToJson(save.find(key));
        const auto found = expected_.find(key);
        // An unknown key becomes null, which is also what a key missing from the save gives, so a
        // key absent on both sides is equal.
        const nlohmann::json& recorded = found == expected_.end() ? nlohmann::json() : found->second;
        if (actual == recorded) continue;
        const nlohmann::json* in = line && line->contains("in") ? &line->at("in") : &kNoInput;
        return feed_.where() + ": the save's " + key + " is " + describePrefValue(save.find(key)) +
               " in the replay but " + shown(recorded) + " in the recording; input in that step: " + describeInput(*in);
    }
    return std::nullopt;
}

std::optional<std::string> Replayer::compareAll(const Prefs& save, const nlohmann::json& finalSave) const {
    // Keys come from both sides, so one that exists on just one is noticed. This also catches a
    // change that was not reported through written.
    std::set<std::string> keys;
    for (const auto& key : save.keys()) keys.insert(key);
    for (const auto& [key, value] : finalSave.items()) keys.insert(key);
    for (const auto& key : keys) {
        const nlohmann::json actual = prefValueToJson(save.find(key));
        const nlohmann::json recorded = finalSave.contains(key) ? finalSave.at(key) : nlohmann::json();
        if (actual != recorded)
            return "at the end, after frame " + std::to_string(frames_) + ": the save's " + key + " is " +
                   describePrefValue(save.find(key)) + " in the replay but " + shown(recorded) + " in the recording";
    }
    return std::nullopt;
}

void Replayer::step(Engine& engine, Prefs& save, const nlohmann::json& line) {
    if (const auto passed = line.find("p"); passed != line.end())
        for (const auto& seconds : *passed) engine.addTimePassed(seconds.get<double>());
    const std::uint64_t f = line.at("f").get<std::uint64_t>();
    if (line.contains("dt")) {
        // run has already filled the gap before f, so this refuses a number that goes back: with 5
        // frames done, a line for frame 3 fails.
        if (f != frames_ + 1) throw ReplayMismatch("the recording's frame " + std::to_string(f) + " is out of order");
        // Kept for the frames that have no line of their own.
        dt_ = line.at("dt").get<float>();
        // Answers are loaded before the frame runs, since the services may ask for them during it.
        feed_.setStep(line, f, "frame");
        if (const auto in = line.find("in"); in != line.end()) queueInput(engine.input(), *in);
        engine.frame(dt_);
        ++frames_;
        return;
    }
    const std::string what = line.at("do").get<std::string>();
    // A step between frames belongs before the frame that is next, hence the added one.
    feed_.setStep(line, frames_ + 1, what);
    if (what == "dispatch") {
        queueInput(engine.input(), line.at("in"));
        engine.input().dispatch(engine.root());
    } else if (what == "pause") {
        engine.pause();
    } else if (what == "resume") {
        engine.resume();
    } else if (what == "focus") {
        const auto& path = line.at("path");
        if (path.is_null()) {
            engine.input().setFocus(nullptr);
        } else {
            SceneObject* object = engine.find(path.get<std::string>());
            TextInput* input = object ? object->getComponent<TextInput>() : nullptr;
            if (!input) throw ReplayMismatch(feed_.where() + ": the recording gives the focus to " + path.get<std::string>() +
                                             ", which is no text input in this game");
            input->focus();
        }
    } else if (what == "poll") {
        engine.http().poll();
    } else if (what == "pref") {
        const auto value = prefValueFromJson(line.at("value"));
        // The write came from outside the game, so both sides take it; otherwise the next check of
        // this key would blame the replay for it.
        expected_[line.at("key").get<std::string>()] = line.at("value");
        if (value && std::holds_alternative<std::int32_t>(*value)) save.setInt(line.at("key").get<std::string>(), std::get<std::int32_t>(*value));
        else if (value) save.setString(line.at("key").get<std::string>(), std::get<std::string>(*value));
    } else {
        throw ReplayMismatch("the recording holds a step this game does not know: " + what);
    }
}

ReplayOutcome Replayer::run(Engine& engine, Prefs& save, std::optional<std::uint64_t> until) {
    ReplayOutcome out;
    // With until at 10 this holds once 10 frames have run, and steps recorded between frames 10
    // and 11 are not carried out.
    const auto reached = [&] { return until && frames_ >= *until; };
    const auto stopHere = [&] {
        out.kind = ReplayOutcome::Kind::ReachedFrame;
        out.message = "replay stopped after frame " + std::to_string(frames_);
        out.frames = frames_;
        return out;
    };
    try {
        if (auto differs = check(save, pending_ ? &*pending_ : nullptr)) {
            out.kind = ReplayOutcome::Kind::Different;
            out.message = *differs;
            return out;
        }
        for (;;) {
            auto next = reader_.next();
            if (!next) throw ReplayMismatch(next.error());
            if (!next.value()) {
                out.kind = ReplayOutcome::Kind::Incomplete;
                out.message = "the recording ends after frame " + std::to_string(frames_) +
                              " without its last line (the game was stopped while recording); every step up to there matches";
                out.frames = frames_;
                return out;
            }
            const nlohmann::json& line = *next.value();
            const bool end = line.contains("end");
            // Frames that brought nothing from outside have no line. With 4 done and a line for
            // frame 8 the target is 7, so 5, 6 and 7 run first; an end line gives the total
            // itself.
            const std::uint64_t target = end ? line.at("frames").get<std::uint64_t>() : line.at("f").get<std::uint64_t>() - 1;
            while (frames_ < target) {
                if (reached()) return stopHere();
                // With no answers queued, a service that takes one here stops the replay.
                feed_.setEmptyFrame(frames_ + 1);
                engine.frame(dt_);
                ++frames_;
                // No line means no recorded change, so a reported write that alters a value is a
                // difference.
                if (auto differs = check(save, nullptr)) {
                    out.kind = ReplayOutcome::Kind::Different;
                    out.message = *differs;
                    return out;
                }
            }
            // Asked before the end line is looked at, so an until equal to the last frame stops
            // there without comparing the final save.
            if (reached()) return stopHere();
            if (end) {
                out.frames = frames_;
                // The crash line holds no save; the steps before it were checked as they ran, and
                // there is nothing more to compare.
                if (line.at("end") == "crash") {
                    out.kind = ReplayOutcome::Kind::Equal;
                    out.message = "replay matches up to frame " + std::to_string(frames_) +
                                  ", where the recorded game crashed (signal " + line.at("signal").dump() + ")";
                    return out;
                }
                if (line.at("end") == "limit reached") {
                    out.kind = ReplayOutcome::Kind::Equal;
                    out.message = "replay matches up to frame " + std::to_string(frames_) +
                                  ", where the recording reached its size limit";
                    return out;
                }
                if (auto differs = compareAll(save, line.at("save"))) {
                    out.kind = ReplayOutcome::Kind::Different;
                    out.message = *differs;
                    return out;
                }
                out.message = "replay matches: " + std::to_string(frames_) + " frames, " +
                              std::to_string(line.at("save").size()) + " keys of the save equal";
                return out;
            }
            step(engine, save, line);
            if (auto differs = check(save, &line)) {
                out.kind = ReplayOutcome::Kind::Different;
                out.message = *differs;
                return out;
            }
        }
    } catch (const ReplayMismatch& e) {
        out.kind = ReplayOutcome::Kind::Stopped;
        out.message = std::string("replay stopped: ") + e.what();
    } catch (const nlohmann::json::exception& e) {
        out.kind = ReplayOutcome::Kind::Stopped;
        // JSON errors do not know the step, so it is added here.
        out.message = feed_.where() + ": the recording is malformed: " + e.what();
    } catch (const std::invalid_argument& e) {
        out.kind = ReplayOutcome::Kind::Stopped;
        out.message = feed_.where() + ": the recording is malformed: " + e.what();
    }
    out.frames = frames_;
    return out;
}

} // namespace glim::replay
