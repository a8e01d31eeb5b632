// The pay table: what each card shows (the label named twoWinnings carries the three-symbol
// reward) and either button toggling the panel.
#include <gtest/gtest.h>

#include "WidgetScene.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "widgets/PayTable.h"
#include "widgets/PayTableCard.h"

namespace glim::test {
namespace {

// Builds a pay table with seven cards and two buttons, then checks the card texts and the panel's
// open state. SetUp gives every card its own pair of labels and hands all the parts to the table
// before the first frame. The tests read the results from the labels, from isShown() and from the
// animator's current state.
class PayTableTest : public WidgetScene {
protected:
    void SetUp() override {
        SceneObject& object = engine.root().createChild("payTable");
        // Both states share one default clip, because the tests look only at which state is
        // current.
        AnimationClip still;
        animator = &object.addComponent<Animator>();
        animator->addState("open", still);
        animator->addState("close", still);
        table = &object.addComponent<PayTable>();
        table->openingButton = &engine.root().createChild("open").addComponent<Button>();
        table->closingButton = &object.createChild("close").addComponent<Button>();
        // Holds the addresses of the table's own card fields, so the loop below can fill position1
        // to position7 by index.
        PayTableCard** cards[7] = {&table->position1, &table->position2, &table->position3, &table->position4,
                                   &table->position5, &table->position6, &table->position7};
        for (int i = 0; i < 7; ++i) {
            SceneObject& row = object.createChild("card" + std::to_string(i + 1));
            PayTableCard& card = row.addComponent<PayTableCard>();
            card.twoWinnings = &row.createChild("two").addComponent<Text>();
            card.threeWinnings = &row.createChild("three").addComponent<Text>();
            *cards[i] = &card;
        }
        // No test asks for the texts to be filled, so the cards must have them once this frame has
        // run.
        frames(1);
    }

    Animator* animator = nullptr;
    PayTable* table = nullptr;
};

TEST_F(PayTableTest, CardsShowThreeInTwoWinningsAndTwoInThreeWinnings) {
    const struct {
        PayTableCard* card;
        const char *two, *three;
    } cases[] = {
        {table->position1, "3k", "600"},  {table->position2, "6", "2"},      {table->position3, "10k", "2k"},
        {table->position4, "100k", "6k"}, {table->position5, "300", "50"},   {table->position6, "15k", "300"},
        {table->position7, "200k", "1.2k"},
    };
    // The larger amount of each pair belongs in twoWinnings, so exchanging the two labels fails on
    // every card.
    for (const auto& c : cases) {
        EXPECT_EQ(c.card->twoWinnings->text(), c.two);
        EXPECT_EQ(c.card->threeWinnings->text(), c.three);
    }
}

// Each button is clicked once in each direction, which shows that the shared open state decides
// the outcome and not which button was used.
TEST_F(PayTableTest, EitherButtonOpensWhenClosedAndClosesWhenOpen) {
    table->openingButton->click();
    EXPECT_TRUE(table->isShown());
    EXPECT_EQ(animator->currentState(), "open");
    table->openingButton->click();
    EXPECT_FALSE(table->isShown());
    EXPECT_EQ(animator->currentState(), "close");
    table->closingButton->click();
    EXPECT_TRUE(table->isShown());
    table->closingButton->click();
    EXPECT_FALSE(table->isShown());
}

} // namespace
} // namespace glim::test
