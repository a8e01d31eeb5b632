// The rating prompt opening its first window.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/MemoryPrefs.h"
#include "services/Rater.h"

namespace glim {
namespace {

TEST(Rater, RateShowsTheRaterAndOnlyItsRateWindow) {
    MemoryPrefs prefs;
    Engine engine{Services{&prefs, nullptr, nullptr, nullptr}};
    SceneObject& raterObject = engine.root().createChild("rater");
    Rater& rater = raterObject.addComponent<Rater>();
    rater.rateWindow = &raterObject.createChild("rateWindow");
    rater.reviewWindow = &raterObject.createChild("reviewWindow");
    rater.feedbackWindow = &raterObject.createChild("feedbackWindow");
    for (SceneObject* o : {&raterObject, rater.rateWindow, rater.reviewWindow, rater.feedbackWindow})
        o->setActive(false);

    rater.Rate();

    EXPECT_TRUE(raterObject.activeSelf());
    EXPECT_TRUE(rater.rateWindow->activeInHierarchy());
    EXPECT_FALSE(rater.reviewWindow->activeSelf());
    EXPECT_FALSE(rater.feedbackWindow->activeSelf());

    // Opening it again while it shows keeps it as it is.
    rater.Rate();
    EXPECT_TRUE(rater.rateWindow->activeInHierarchy());
}

} // namespace
} // namespace glim
