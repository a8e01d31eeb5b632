// One trophy row: numbers, trophy and symbol art, and how many symbol images show.
#include <gtest/gtest.h>

#include "WidgetScene.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "rules/SpriteManager.h"
#include "widgets/StatLine.h"

namespace glim::test {
namespace {

// Wires one row by hand beside a SpriteManager, which the row needs for its art but not for its
// numbers. Sprites are compared with the manager's own fields, so the tests don't name any picture
// themselves.
class StatLineTest : public WidgetScene {
protected:
    void SetUp() override {
        sprites = &engine.root().createChild("spriteManager").addComponent<SpriteManager>();
        SceneObject& row = engine.root().createChild("statLine");
        line = &row.addComponent<StatLine>();
        line->symbolImage1 = &row.createChild("symbolImage1").addComponent<Image>();
        line->symbolImage2 = &row.createChild("symbolImage2").addComponent<Image>();
        line->symbolImage3 = &row.createChild("symbolImage3").addComponent<Image>();
        line->trophyImage = &row.createChild("trophyImage").addComponent<Image>();
        line->placementText = &row.createChild("placementText").addComponent<Text>();
        line->winningsText = &row.createChild("winningsText").addComponent<Text>();
        frames(1);
    }

    // Reads the image's own switch, whatever its sprite is.
    [[nodiscard]] static bool shown(const Image* image) { return image->object().activeSelf(); }

    SpriteManager* sprites = nullptr;
    StatLine* line = nullptr;
};

TEST_F(StatLineTest, FillsNumbersAndArt) {
    line->UpdateData(eSexPosition::Position3, 2, 1234567, 3);
    EXPECT_EQ(line->placementText->text(), "2");
    EXPECT_EQ(line->winningsText->text(), "1,234,567");
    EXPECT_EQ(line->trophyImage->sprite(), sprites->trophySprite2);
    for (const Image* image : {line->symbolImage1, line->symbolImage2, line->symbolImage3})
        EXPECT_EQ(image->sprite(), sprites->position3);
    EXPECT_EQ(line->symbolsWon, 3);
}

TEST_F(StatLineTest, TrophyByPlacement) {
    // Placements 1 to 3 have a trophy each; 0 and 7, outside that range, get the first one.
    const std::pair<int, const Sprite*> cases[] = {
        {1, &sprites->trophySprite1}, {2, &sprites->trophySprite2}, {3, &sprites->trophySprite3},
        {0, &sprites->trophySprite1}, {7, &sprites->trophySprite1},
    };
    for (const auto& [placement, trophy] : cases) {
        line->UpdateData(eSexPosition::Position1, placement, 0, 1);
        EXPECT_EQ(line->trophyImage->sprite(), *trophy) << placement;
    }
}

TEST_F(StatLineTest, ShowsOneSymbolImagePerSymbolWon) {
    struct Case { int symbolsWon; bool second, third; };
    // One row is reused, so the order matters: going from 3 to 1 must switch off the second and
    // third images, and 2 must switch the second back on. The first stays on even at 0, while
    // symbolsWon keeps the 0 as given.
    const Case cases[] = {{3, true, true}, {1, false, false}, {2, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbolsWon);
        line->UpdateData(eSexPosition::Position4, 1, 500, c.symbolsWon);
        EXPECT_TRUE(shown(line->symbolImage1));
        EXPECT_EQ(shown(line->symbolImage2), c.second);
        EXPECT_EQ(shown(line->symbolImage3), c.third);
        EXPECT_EQ(line->symbolsWon, c.symbolsWon);
    }
}

TEST_F(StatLineTest, WithoutTheRulesServiceTheNumbersStillShow) {
    sprites->object().destroy();
    // A frame passes so that the destroyed manager is gone and Instance() gives null before the
    // row is filled.
    frames(1);
    ASSERT_EQ(SpriteManager::Instance(), nullptr);
    line->UpdateData(eSexPosition::Position2, 3, 42000, 2);
    EXPECT_EQ(line->placementText->text(), "3");
    EXPECT_EQ(line->winningsText->text(), "42,000");
    // The trophy stays unset, as there is no manager to take it from; the symbol images still
    // follow the count, so 2 has the second one on.
    EXPECT_TRUE(line->trophyImage->sprite().empty());
    EXPECT_TRUE(shown(line->symbolImage2));
}

} // namespace
} // namespace glim::test
