#pragma once
// An engine with in-memory services, and a behaviour that writes what happens to it into a
// shared journal, so a test can read the order of a frame back as text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"

namespace glim::test {

using Journal = std::vector<std::string>;

class Probe : public Behaviour {
public:
    Probe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    void awake() override { note("awake"); }
    void start() override { note("start"); if (onStart) onStart(); }
    void update() override { note("update"); if (onUpdate) onUpdate(); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onDestroy() override { note("destroy"); }

    std::function<void()> onStart;
    std::function<void()> onUpdate;

private:
    void note(const char* what) { journal_->push_back(label_ + "." + what); }
    Journal* journal_;
    std::string label_;
};

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    Probe& probe(SceneObject& parent, const std::string& label) {
        return parent.createChild(label).addComponent<Probe>(journal, label);
    }
    Probe& probe(const std::string& label) { return probe(engine.root(), label); }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.frame(dt);
    }

    MemoryPrefs prefs;
    ScriptedRandom random;
    NullAudioBackend audio;
    Engine engine{Services{&prefs, &random, nullptr, &audio}};
    Journal journal;
};

} // namespace glim::test
