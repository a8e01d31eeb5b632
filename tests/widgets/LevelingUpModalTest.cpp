// The level-up modal's timing: taps ignored for two seconds, closed by a tap after that or
// by itself at six, and onEnded raised exactly once a showing.
#include <gtest/gtest.h>

#include "WidgetScene.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "widgets/LevelingUpModal.h"

namespace glim::test {
namespace {

class LevelingUpModalTest : public WidgetScene {
protected:
    void SetUp() override {
        SceneObject& object = engine.root().createChild("levelUp");
        modal = &object.addComponent<LevelingUpModal>();
        modal->tapArea = &object.addComponent<Button>();
        modal->nextLevelText = &object.createChild("level").addComponent<Text>();
        modal->coinsWonText = &object.createChild("coins").addComponent<Text>();
        modal->maxBetIncreasedText = &object.createChild("notice").addComponent<Text>();
        modal->onEnded.addListener([this] { ++ended; });
        object.setActive(false);
    }
    bool open() const { return modal->object().activeSelf(); }

    LevelingUpModal* modal = nullptr;
    int ended = 0;
};

TEST_F(LevelingUpModalTest, ATapIsIgnoredForTwoSecondsThenClosesItOnce) {
    modal->UpdateData(1500, 3, true);
    advance(1.0);
    modal->tapArea->click();
    EXPECT_TRUE(open());
    advance(2.0);
    modal->tapArea->click();
    EXPECT_FALSE(open());
    EXPECT_EQ(ended, 1);
    // The timer that fires after the tap only resets the flag.
    advance(4.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(modal->hasSkipped);
}

TEST_F(LevelingUpModalTest, WithoutATapItClosesAtSixSecondsOnce) {
    modal->UpdateData(0, 2, false);
    advance(5.9);
    EXPECT_TRUE(open());
    advance(0.2);
    EXPECT_FALSE(open());
    EXPECT_EQ(ended, 1);
    modal->tapArea->click();
    EXPECT_EQ(ended, 1);
}

TEST_F(LevelingUpModalTest, ItFillsTheLevelCoinsAndNotice) {
    modal->UpdateData(12500, 4, true);
    EXPECT_EQ(modal->nextLevelText->text(), "4");
    EXPECT_EQ(modal->coinsWonText->text(), "Earned 12,500 Coins");
    EXPECT_TRUE(modal->maxBetIncreasedText->object().activeSelf());
    EXPECT_EQ(modal->maxBetIncreasedText->text(), "Max bet increased!");
    modal->UpdateData(0, 5, false);
    EXPECT_FALSE(modal->maxBetIncreasedText->object().activeSelf());
}

} // namespace
} // namespace glim::test
