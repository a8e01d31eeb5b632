/*
 * Draws small scenes with SceneRenderer and compares single pixels of the result with expected
 * colours. A rendering test builds objects under engine.root(), calls draw(), then reads back
 * through at() in canvas units or pixel() in surface pixels. Positions are centres, y grows
 * upwards and a child's offset counts from its parent's centre, so each expected point can be
 * worked out by adding offsets and half sizes. Pictures come through art_, which can load them,
 * stream them or only collect their names, and several tests check what the scene shows in each of
 * those states. The last test needs no scene and checks only the cache's size rounding.
 */
#include "SdlTestSupport.h"

#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Mask.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace glim::test {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
// Tints are floats from 0 to 1 and go into the scene; the Rgb values above are bytes and are what
// the surface is compared with.
constexpr Color kRedTint{1, 0, 0, 1};
constexpr Color kGreenTint{0, 1, 0, 1};
constexpr Color kBlueTint{0, 0, 1, 1};

class SceneRendererTest : public RenderFixture {
protected:
    // Without a sprite the image draws as a plain rectangle in its tint, so most tests need no
    // art. The returned reference lets a caller add a sprite, a fill amount or children
    // afterwards.
    Image& rect(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, Color tint) {
        Image& image = place(parent, name, position, size).addComponent<Image>();
        image.setColor(tint);
        return image;
    }
};

TEST_F(SceneRendererTest, AMaskClipsItsChildrenAndNestedMasksIntersect) {
    // Centre 540, 960 and size 400 give a mask of 340..740 x 760..1160; the strip below spans
    // 140..940 x 910..1010 and sticks out on both sides.
    SceneObject& window = place(engine.root(), "window", {540, 960}, {400, 400});
    window.addComponent<Image>().setColor(kBlueTint);  // the mask's own graphic stays hidden
    window.addComponent<Mask>();
    rect(window, "strip", {0, 0}, {800, 100}, kRedTint);
    SceneObject& inner = place(window, "inner", {150, 150}, {200, 200});
    inner.addComponent<Mask>();
    // Larger than both masks, so every edge it shows comes from clipping: what remains is 590..740
    // x 1010..1160.
    rect(inner, "wide", {0, 0}, {1000, 1000}, kGreenTint);
    draw();

    EXPECT_TRUE(near(at(540, 960), kRed));
    EXPECT_TRUE(near(at(720, 960), kRed));        // inside the mask's edge at 740
    EXPECT_TRUE(near(at(760, 960), kBlack));      // the strip's overflow
    EXPECT_TRUE(near(at(320, 960), kBlack));
    EXPECT_TRUE(near(at(540, 860), kBlack));      // inside the mask, no strip, no mask graphic
    EXPECT_TRUE(near(at(720, 1140), kGreen));     // both masks
    EXPECT_TRUE(near(at(560, 1100), kBlack));     // the inner mask spans 590..790 x 1010..1210 ...
    EXPECT_TRUE(near(at(720, 1180), kBlack));     // ... cut at the outer mask's top, 1160
    EXPECT_TRUE(near(at(720, 900), kBlack));      // the inner child is clipped below 1010 too
}

TEST_F(SceneRendererTest, AShownMaskGraphicIsDrawnUnderItsChildren) {
    SceneObject& window = place(engine.root(), "window", {540, 960}, {400, 400});
    window.addComponent<Image>().setColor(kBlueTint);
    window.addComponent<Mask>().showMaskGraphic = true;
    rect(window, "strip", {0, 0}, {800, 100}, kRedTint);
    draw();
    // The point below the strip that is black in the test above, where the graphic is hidden.
    EXPECT_TRUE(near(at(540, 860), kBlue));
    EXPECT_TRUE(near(at(540, 960), kRed));
}

TEST_F(SceneRendererTest, RotationTurnsCounterClockwiseOnTheCanvas) {
    // A bar along x turned 45 degrees runs from lower left to upper right.
    SceneObject& bar = place(engine.root(), "bar", {540, 960}, {600, 60});
    bar.addComponent<Image>().setColor(kGreenTint);
    bar.setLocalEulerAngles({0, 0, 45});
    draw();
    EXPECT_TRUE(near(at(540, 960), kGreen));
    // About 212 units along the turned bar, inside its half length of 300. A clockwise turn would
    // swap the results of this point and the one at 960 - 150.
    EXPECT_TRUE(near(at(540 + 150, 960 + 150), kGreen));
    EXPECT_TRUE(near(at(540 - 150, 960 - 150), kGreen));
    EXPECT_TRUE(near(at(540 + 150, 960 - 150), kBlack));
    EXPECT_TRUE(near(at(540 + 250, 960), kBlack));  // unturned, it would be here
}

TEST_F(SceneRendererTest, ChildrenFollowParentsAndLaterSiblingsDrawOnTop) {
    SceneObject& group = place(engine.root(), "group", {300, 300}, {0, 0});
    // The scale applies to the children's offsets as well as their sizes: the offset of 50 becomes
    // 100, so "over" is centred on 400.
    group.setLocalScale({2, 2, 1});
    rect(group, "under", {0, 0}, {100, 100}, kRedTint);
    rect(group, "over", {50, 0}, {100, 100}, kBlueTint);
    // The last sibling, so if it were drawn its scaled 40 x 40 square would turn the point at 300,
    // 300 green instead of blue.
    Image& hidden = rect(group, "hidden", {0, 0}, {20, 20}, kGreenTint);
    hidden.object().setActive(false);
    draw();
    EXPECT_TRUE(near(at(300 - 80, 300), kRed));   // scaled: under spans 200..400
    EXPECT_TRUE(near(at(300, 300), kBlue));       // over spans 300..500 and covers it
    EXPECT_TRUE(near(at(300 + 180, 300), kBlue));
    EXPECT_TRUE(near(at(300 + 220, 300), kBlack));
}

TEST_F(SceneRendererTest, AnimatorAlphaAndTintAlphaFadeEverythingBelow) {
    SceneObject& panel = place(engine.root(), "panel", {540, 960}, {0, 0});
    Animator& animator = panel.addComponent<Animator>();
    AnimationClip half;
    half.duration = 1.0f;
    // A single key at time 0 gives the clip one alpha, 0.5, so the expected greys don't depend on
    // how far the clip has played.
    half.alpha = {{0.0f, 0.5f}};
    animator.addState("half", half);
    animator.play("half");
    rect(panel, "white", {0, 0}, {200, 200}, Color{1, 1, 1, 1});
    rect(panel, "faint", {0, 300}, {200, 200}, Color{1, 1, 1, 0.5f});
    // A sibling of the panel rather than a child, so the animator's alpha must not reach it.
    rect(engine.root(), "outside", {540, 400}, {200, 200}, Color{1, 1, 1, 1});
    draw();
    // White at 0.5 over black gives 128; "faint" multiplies that by its own 0.5, and 0.25 of 255
    // gives 64.
    EXPECT_TRUE(near(at(540, 960), {128, 128, 128}));
    EXPECT_TRUE(near(at(540, 1260), {64, 64, 64}));
    EXPECT_TRUE(near(at(540, 400), kWhite));
}

TEST_F(SceneRendererTest, FillAmountShowsThePictureFromTheLeft) {
    Image& bar = rect(engine.root(), "bar", {540, 960}, {400, 100}, kRedTint);
    // The bar spans 340..740, so a quarter of it ends at 440, between the first two points
    // checked.
    bar.setFillAmount(0.25f);
    draw();
    EXPECT_TRUE(near(at(360, 960), kRed));
    EXPECT_TRUE(near(at(460, 960), kBlack));
    EXPECT_TRUE(near(at(700, 960), kBlack));
}

TEST_F(SceneRendererTest, ASliderDrawsItsFillOverItsImageUpToTheValue) {
    writeSvg(assets, "bar/fill", 40, 10, "#ff0000");
    SceneObject& mana = place(engine.root(), "mana", {540, 960}, {400, 100});
    mana.addComponent<Image>().setColor(kBlueTint);
    Slider& slider = mana.addComponent<Slider>();
    slider.fillSprite = Sprite{"bar/fill", 400, 100};
    // Half of 340..740 ends at 540; the points at 520 and 560 lie close on either side of that
    // edge.
    slider.setValue(0.5f);
    draw();
    EXPECT_TRUE(near(at(360, 960), kRed));
    EXPECT_TRUE(near(at(520, 960), kRed));
    EXPECT_TRUE(near(at(560, 960), kBlue));
    EXPECT_TRUE(near(at(720, 960), kBlue));
}

TEST_F(SceneRendererTest, ArtIsTintedAndKeepsItsProportionsWhenAsked) {
    writeSvg(assets, "icon/white", 20, 10, "#ffffff");
    Image& icon = rect(engine.root(), "icon", {540, 960}, {400, 400}, kGreenTint);
    icon.setSprite(Sprite{"icon/white", 20, 10});
    icon.preserveAspect = true;
    Image& stretched = rect(engine.root(), "stretched", {540, 400}, {200, 200}, Color{1, 1, 1, 1});
    stretched.setSprite(Sprite{"icon/white", 20, 10});
    draw();
    EXPECT_TRUE(near(at(540, 960), kGreen));
    EXPECT_TRUE(near(at(540, 960 + 150), kBlack));  // 2:1 in a square: 400 x 200
    EXPECT_TRUE(near(at(700, 960 + 80), kGreen));
    // Kept at 2:1 this picture would be only 100 high, 350..450, and the point at 490 would be
    // black.
    EXPECT_TRUE(near(at(540, 400 + 90), kWhite));   // without it, the square is filled
}

TEST_F(SceneRendererTest, MissingArtWarnsOnceAndDrawsAPlaceholder) {
    MemoryLogSink log;
    ScopedLogSink scoped(&log);
    // The placeholder takes the image's tint: red here, mid grey for the default Color{} below.
    rect(engine.root(), "tinted", {300, 960}, {200, 200}, kRedTint).setSprite(Sprite{"reel/none", 10, 10});
    rect(engine.root(), "plain", {800, 960}, {200, 200}, Color{}).setSprite(Sprite{"reel/none", 10, 10});
    draw();
    // Two images and two frames ask for the missing picture four times in all, yet one warning is
    // expected.
    draw();
    EXPECT_TRUE(near(at(300, 960), kRed));
    EXPECT_TRUE(near(at(800, 960), {128, 128, 128}));
    int warnings = 0;
    for (const auto& line : log.lines)
        if (line.message.find("reel/none") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(SceneRendererTest, APanelOnItsWayHoldsBackItsTextAndGrowsWithoutFlicker) {
    writeSvg(assets, "panel/red", 10, 10, "#ff0000");
    // Has to come before the first draw, so that the panel's picture is still pending when that
    // frame is checked.
    art_->streamFromNowOn();
    Image& panel = rect(engine.root(), "panel", {540, 960}, {400, 400}, Color{1, 1, 1, 1});
    panel.setSprite(Sprite{"panel/red", 10, 10});
    rect(panel.object(), "label", {0, 0}, {100, 100}, kGreenTint);
    draw();
    // Neither the panel nor what sits on it while the picture rasterises.
    EXPECT_TRUE(near(at(540, 960), kBlack));
    EXPECT_TRUE(near(at(540, 1100), kBlack));
    // The frame limit ends the wait if the picture never arrives; the colour checks then fail
    // instead of the test hanging.
    for (int frame = 0; frame < 500 && art_->hasPending(); ++frame) {
        SDL_Delay(2);
        draw();
    }
    // Makes sure the checks read a frame drawn after the wait ended, not one drawn while the
    // picture was still pending.
    draw();
    EXPECT_TRUE(near(at(540, 960), kGreen));
    EXPECT_TRUE(near(at(540, 1100), kRed));
    // A new size (a pop-in animation) shows the made size scaled until its own arrives.
    panel.object().setSize({800, 800});
    draw();
    // The panel now reaches 1360, where the old size stopped at 1160. Red here on the first frame
    // after the change means the old picture was stretched, not dropped.
    EXPECT_TRUE(near(at(540, 1300), kRed));
    EXPECT_TRUE(near(at(540, 960), kGreen));
}

TEST_F(SceneRendererTest, ACollectingPassNamesTheArtAndDrawsNothing) {
    writeSvg(assets, "panel/red", 10, 10, "#ff0000");
    rect(engine.root(), "panel", {540, 960}, {400, 400}, Color{1, 1, 1, 1}).setSprite(Sprite{"panel/red", 10, 10});
    rect(engine.root(), "plain", {540, 300}, {200, 200}, kGreenTint);
    // Painted straight onto the surface, past the renderer, so whatever the collecting pass draws
    // would show against the blue.
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 255));
    art_->beginCollecting();
    scene_->collect(engine.root());
    // SDL may queue draw calls; presenting flushes them, so a stray one would reach the surface
    // before it is read.
    SDL_RenderPresent(renderer_);
    // Left as it was: no clear, no placeholder, no plain rectangle.
    EXPECT_TRUE(near(at(540, 960), kBlue));
    EXPECT_TRUE(near(at(540, 300), kBlue));
    EXPECT_EQ(art_->textureCount(), 0u);
    art_->loadCollected();
    // One texture for two images, since the plain rectangle has no sprite to load.
    EXPECT_EQ(art_->textureCount(), 1u);
    draw();
    EXPECT_TRUE(near(at(540, 960), kRed));
    EXPECT_TRUE(near(at(540, 300), kGreen));
}

TEST_F(SceneRendererTest, TheCanvasIsLetterboxedAndNothingSpillsIntoTheBars) {
    // A wider target: 600 x 960 leaves 30-pixel bars left and right.
    SDL_FreeSurface(surface_);
    SDL_DestroyRenderer(renderer_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 600, 960, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // The scene renderer is built from both caches, so it is dropped before them and made again
    // last, on the new renderer.
    scene_.reset();
    text_.reset();
    art_ = std::make_unique<ArtCache>(renderer_, assets.path());
    text_ = std::make_unique<TextCache>(renderer_, std::nullopt);
    scene_ = std::make_unique<SceneRenderer>(renderer_, *art_, *text_);
    rect(engine.root(), "everything", {540, 960}, {3000, 3000}, kRedTint);
    draw();
    EXPECT_TRUE(near(pixel(10, 480), kBlack));
    EXPECT_TRUE(near(pixel(590, 480), kBlack));
    // The scale is 960 / 1920 = 0.5, so the canvas is 540 pixels wide and covers 30 up to 570; 31
    // and 568 lie just inside.
    EXPECT_TRUE(near(pixel(31, 480), kRed));
    EXPECT_TRUE(near(pixel(568, 480), kRed));
}

TEST_F(SceneRendererTest, LabelsAreAlignedInTheirRectangle) {
    if (!hasFont()) GTEST_SKIP() << "no font found through fontconfig";
    // A full block glyph is solid where the text is.
    struct Case {
        TextAlign align;
        float inkX;
        float emptyX;
    };
    // The box spans 90..990, so 130 and 950 lie 40 units inside its ends. Each case also checks a
    // spot where another alignment puts its ink.
    for (const Case& c : {Case{TextAlign::Left, 130, 950}, Case{TextAlign::Center, 540, 130},
                          Case{TextAlign::Right, 950, 130}}) {
        SceneObject& label = place(engine.root(), "label", {540, 960}, {900, 200});
        Text& text = label.addComponent<Text>();
        text.setText("\u2588\u2588");
        text.fontSize = 120.0f;
        text.align = c.align;
        text.setColor(kGreenTint);
        draw();
        EXPECT_TRUE(near(at(c.inkX, 960), kGreen, 40)) << static_cast<int>(c.align);
        EXPECT_TRUE(near(at(c.emptyX, 960), kBlack)) << static_cast<int>(c.align);
        EXPECT_TRUE(near(at(540, 960 + 140), kBlack)) << static_cast<int>(c.align);
        // The label has to be gone before the next case: ink left at 130 by Left would fail the
        // empty check of Center.
        label.destroy();
        engine.frame(0.0f);
    }
}

TEST(ArtCacheSizes, RoundUpByAtMostAQuarter) {
    for (int pixels : {1, 16, 17, 33, 100, 250, 777, 1000, 2049}) {
        const int rounded = ArtCache::roundUpSize(pixels);
        EXPECT_GE(rounded, pixels);
        // The floor of 16 covers tiny sizes, where a quarter is next to nothing: 1 would allow
        // only 2. For 100 the limit is 126.
        EXPECT_LE(rounded, std::max(16, pixels + pixels / 4 + 1)) << pixels;
    }
    // Nearby sizes share one result, so a slightly different size need not mean a new one.
    EXPECT_EQ(ArtCache::roundUpSize(101), ArtCache::roundUpSize(110));
    // The cap wins over rounding up, so a very large request gets back less than it asked for.
    EXPECT_LE(ArtCache::roundUpSize(100000), 4096);
}

} // namespace
} // namespace glim::test
