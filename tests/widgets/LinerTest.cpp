// A line's button toggles its tooltip, but only when there is something to explain.
#include <gtest/gtest.h>

#include "WidgetScene.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "widgets/Liner.h"

namespace glim::test {
namespace {

// Clicks a line's button and checks whether its tooltip is shown or hidden. SetUp starts with the
// tooltip hidden and sets no text on it, so a test that expects a click to open it must set the
// text first. The parts are all wired before the first frame runs.
class LinerTest : public WidgetScene {
protected:
    void SetUp() override {
        SceneObject& line = engine.root().createChild("liner");
        button = &line.addComponent<Button>();
        tooltip = &line.createChild("tooltip");
        tooltipText = &tooltip->createChild("text").addComponent<Text>();
        tooltip->setActive(false);
        liner = &line.addComponent<Liner>();
        liner->tooltip = tooltip;
        liner->tooltipText = tooltipText;
        liner->label = &line.createChild("label").addComponent<Text>();
        liner->button = button;
        frames(1);
    }

    Button* button = nullptr;
    SceneObject* tooltip = nullptr;
    Text* tooltipText = nullptr;
    Liner* liner = nullptr;
};

TEST_F(LinerTest, ClicksToggleATooltipWithText) {
    tooltipText->setText("Coins won in a single spin");
    button->click();
    EXPECT_TRUE(tooltip->activeSelf());
    button->click();
    EXPECT_FALSE(tooltip->activeSelf());
    button->click();
    EXPECT_TRUE(tooltip->activeSelf());
}

TEST_F(LinerTest, AnEmptyTooltipIgnoresClicks) {
    button->click();
    EXPECT_FALSE(tooltip->activeSelf());
    // Nor does it close one left open.
    tooltip->setActive(true);
    // The tooltip was opened directly, not by a click, so a toggle that did not look at the text
    // would hide it here.
    button->click();
    EXPECT_TRUE(tooltip->activeSelf());
}

} // namespace
} // namespace glim::test
