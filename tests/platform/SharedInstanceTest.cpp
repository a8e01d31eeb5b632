// The shared instance of a run-long behaviour: the first to wake is kept, a duplicate removes
// its object, and the instance goes with its object or with an engine torn down whole.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/MemoryPrefs.h"
#include "platform/SharedInstance.h"

namespace glim {
namespace {

// The smallest behaviour that follows the pattern: claim on waking, release on being destroyed. A
// duplicate runs the same two steps, so its release must leave the place alone when another
// instance holds it.
class Keeper : public Behaviour, public SharedInstance<Keeper> {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Keeper"; }
    void awake() override { (void)claimInstance(); }
    void onDestroy() override { releaseInstance(); }
};

class SharedInstanceTest : public ::testing::Test {
protected:
    // Declared before the engine, which is given its address, so that it is destroyed after the
    // engine.
    MemoryPrefs prefs;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(Services{&prefs, nullptr, nullptr, nullptr});
};

TEST_F(SharedInstanceTest, TheFirstIsKeptADuplicateRemovesItsObjectAndDestroyingFreesThePlace) {
    Keeper& first = engine->root().createChild("first").addComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &first);
    SceneObject& later = engine->root().createChild("later");
    later.addComponent<Keeper>();
    // The duplicate's object is marked as destroyed already inside addComponent(), before a frame
    // has run.
    EXPECT_TRUE(later.isDestroyed());
    engine->frame(1.0f / 60.0f);
    EXPECT_EQ(engine->find("later"), nullptr);
    EXPECT_EQ(Keeper::Instance(), &first) << "the duplicate's removal kept the shared one";

    first.object().destroy();
    engine->frame(1.0f / 60.0f);
    // The place is free again once the holder is gone, so a later behaviour can claim it.
    EXPECT_EQ(Keeper::Instance(), nullptr);
    Keeper& next = engine->root().createChild("next").addComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &next);
}

TEST_F(SharedInstanceTest, AnInactiveObjectTakesThePlaceWhenItWakes) {
    SceneObject& holder = engine->root().createChild("holder");
    holder.setActive(false);
    // A component added to an inactive object does not wake yet, so it claims nothing until the
    // object is shown.
    Keeper& late = holder.addComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), nullptr);
    holder.setActive(true);
    EXPECT_EQ(Keeper::Instance(), &late);
}

TEST_F(SharedInstanceTest, AnEngineTornDownWithoutDestroyingLeavesNoInstance) {
    engine->root().createChild("keeper").addComponent<Keeper>();
    ASSERT_NE(Keeper::Instance(), nullptr);
    // No destroy() is called first, so freeing the place must not depend on one; otherwise
    // Instance() would point at freed memory for the next test.
    engine.reset();
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

} // namespace
} // namespace glim
