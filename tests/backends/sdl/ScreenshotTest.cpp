// Screenshots without a window: the software renderer's frame written as a PNG, only ever over
// a new name or a regular file, and the headless game's off-screen canvas.
#include "SdlTestSupport.h"

#include <SDL_image.h>
#include <sys/stat.h>

#include "backends/sdl/OffscreenCanvas.h"
#include "backends/sdl/Screenshot.h"
#include "platform/Image.h"

namespace glim::test {
namespace {

namespace fs = std::filesystem;

// A size of 0 x 0 means the file could not be read as a picture.
struct Loaded {
    int width = 0;
    int height = 0;
    Rgb centre;
};

Loaded loadPng(const fs::path& file) {
    Loaded result;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return result;
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which is what lets
    // the first three bytes be read as the colour below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    result.width = rgba->w;
    result.height = rgba->h;
    // Rows are stepped by pitch, since a row may be padded beyond width * 4 bytes.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
    result.centre = {p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return result;
}

// Counts whatever lies directly in the folder, so a leftover partial file shows up as one entry
// too many.
std::size_t entries(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

class ScreenshotTest : public RenderFixture {
protected:
    // 600 x 960 is wider than 9:16, which puts 30-pixel bars beside the canvas; the blue backdrop
    // covers the canvas exactly.
    ScreenshotTest() : RenderFixture(600, 960) {
        place(engine.root(), "backdrop", {540, 960}, {1080, 1920}).addComponent<Image>().setColor({0, 0, 1, 1});
    }
    Result<void> shoot(const fs::path& file) {
        // The picture is taken from what the renderer holds, so the scene is drawn first.
        draw();
        return Screenshot::save(renderer_, scene_->letterbox(), file);
    }
    TempFolder out;
};

TEST_F(ScreenshotTest, ReplacesOnlyANewNameOrARegularFile) {
    const fs::path file = out.path() / "frame.png";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the save. It is no PNG, so a picture that loads afterwards proves the replacement.
    std::ofstream(file) << "old";
    ASSERT_TRUE(shoot(file).ok());
    const Loaded picture = loadPng(file);
    // The canvas only, without the window's bars.
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
    EXPECT_TRUE(near(picture.centre, {0, 0, 255}));
    // Only frame.png is left, with no partial file beside it.
    EXPECT_EQ(entries(out.path()), 1u);
}

TEST_F(ScreenshotTest, AFifoADeviceOrAFolderIsRefusedAndLeftAsItWas) {
    const fs::path fifo = out.path() / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO where the partial file would go must not be opened either (it would block).
    ASSERT_EQ(::mkfifo((out.path() / "other.png.partial").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::string why;
    };
    for (const Case& c : {Case{fifo, "not a regular file"}, Case{"/dev/null", "not a regular file"},
                          Case{out.path(), "is a folder"}, Case{out.path() / "missing" / "a.png", "no folder"},
                          Case{"", "no file name"}}) {
        const Result<void> saved = shoot(c.path);
        // Stops here on an unexpected success, because error() is read next.
        ASSERT_FALSE(saved.ok()) << c.path;
        EXPECT_NE(saved.error().find(c.why), std::string::npos) << saved.error();
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Just the two FIFOs made above: the refused saves added nothing.
    EXPECT_EQ(entries(out.path()), 2u);
    // The occupied partial name must not block the save either: it succeeds and the FIFO stays in
    // place.
    ASSERT_TRUE(shoot(out.path() / "other.png").ok());
    EXPECT_TRUE(fs::is_fifo(out.path() / "other.png.partial"));
}

TEST(OffscreenCanvas, DrawsTheSceneWithoutAWindowAsANineBySixteenPng) {
    TempFolder art;
    writeSvg(art, "panel/blue", 8, 8, "#0000ff");
    Engine engine{Services{}};
    SceneObject& backdrop = engine.root().createChild("backdrop");
    backdrop.setLocalPosition({540, 960, 0});
    backdrop.setSize({1080, 1920});
    backdrop.addComponent<Image>().setSprite({"panel/blue", 1080, 1920});
    // A wide target: the canvas is letterboxed into it and the picture is the canvas only.
    auto canvas = OffscreenCanvas::open(800, 960, art.path());
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    const fs::path file = art.path() / "shot.png";
    // Nothing is drawn beforehand, so this one call has to load the art, draw the scene and write
    // the file.
    ASSERT_TRUE(canvas.value()->screenshot(engine.root(), file).ok());
    const Loaded picture = loadPng(file);
    // Fitted to the height of 960 the canvas is 540 wide, and 540 * 16 = 960 * 9 = 8640; the full
    // 800-pixel target would fail this.
    EXPECT_EQ(picture.width * 16, picture.height * 9);
    EXPECT_EQ(picture.height, 960);
    EXPECT_TRUE(near(picture.centre, {0, 0, 255}));
}

} // namespace
} // namespace glim::test
