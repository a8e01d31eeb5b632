// Labels that ask for best fit: one line, shrunk into their box, never below their smallest
// size. Measured on the ink the software renderer leaves.
#include "SdlTestSupport.h"

#include "platform/Text.h"

namespace glim::test {
namespace {

struct Ink {
    int left = 1 << 20;
    int right = -1;
    int top = 1 << 20;
    int bottom = -1;
    [[nodiscard]] bool any() const { return right >= 0; }
    [[nodiscard]] int width() const { return right - left + 1; }
    [[nodiscard]] int height() const { return bottom - top + 1; }
};

class BestFitTest : public RenderFixture {
protected:
    // The label alone on black; its box in canvas units.
    Text& label(const std::string& text, float fontSize, Vec2 box) {
        SceneObject& o = place(engine.root(), "label", {540, 960}, box);
        Text& t = o.addComponent<Text>();
        t.setText(text);
        t.fontSize = fontSize;
        t.setColor({1, 1, 1, 1});
        return t;
    }
    [[nodiscard]] Ink ink() const {
        Ink found;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x) {
                const Rgb p = pixel(x, y);
                if (p.r + p.g + p.b < 3 * 96) continue;
                found.left = std::min(found.left, x);
                found.right = std::max(found.right, x);
                found.top = std::min(found.top, y);
                found.bottom = std::max(found.bottom, y);
            }
        return found;
    }
};

TEST_F(BestFitTest, ANumberShrinksOntoOneLineInsideItsBox) {
    if (!hasFont()) GTEST_SKIP() << "no font found through fontconfig";
    // 330 x 80 canvas units are 165 x 40 pixels here: the coin counter's box.
    struct Case {
        const char* text;
        float fontSize;
    };
    for (const Case& c : {Case{"99,999,999", 56.0f}, Case{"199999999/100", 48.0f}, Case{"2,147,483,647", 96.0f}}) {
        SCOPED_TRACE(c.text);
        Text& text = label(c.text, c.fontSize, {330, 80});
        // Without best fit the number wraps: taller than its box.
        draw();
        const Ink wrapped = ink();
        ASSERT_TRUE(wrapped.any());
        EXPECT_GT(wrapped.height(), 40);

        text.bestFit = true;
        draw();
        const Ink fitted = ink();
        ASSERT_TRUE(fitted.any());
        EXPECT_LE(fitted.width(), 165 + 1);
        EXPECT_GE(fitted.left, 270 - 83);
        EXPECT_LE(fitted.height(), 40);
        // Shrunk only as far as needed: it still fills most of the width.
        EXPECT_GE(fitted.width(), 165 * 3 / 4);
        text.object().destroy();
        engine.frame(0.0f);
    }
}

TEST_F(BestFitTest, ShortTextKeepsItsSizeAndLongTextStopsAtTheSmallest) {
    if (!hasFont()) GTEST_SKIP() << "no font found through fontconfig";
    Text& plain = label("X1", 64.0f, {260, 100});
    draw();
    const Ink natural = ink();
    plain.bestFit = true;
    draw();
    const Ink fitted = ink();
    EXPECT_EQ(fitted.width(), natural.width());
    EXPECT_EQ(fitted.height(), natural.height());
    plain.object().destroy();
    engine.frame(0.0f);

    // Far too long for its box: it stops shrinking at 40 units (20 px) and runs over, on one line.
    Text& longer = label("1,234,567,890,123,456,789", 64.0f, {100, 100});
    longer.bestFit = true;
    longer.minFontSize = 40.0f;
    draw();
    const Ink floor = ink();
    EXPECT_GT(floor.width(), 50);
    EXPECT_GE(floor.height(), 12);
    EXPECT_LE(floor.height(), 20);
}

} // namespace
} // namespace glim::test
