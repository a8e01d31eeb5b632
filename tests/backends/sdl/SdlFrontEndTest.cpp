#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "SdlTestSupport.h"
#include "backends/sdl/SdlFrontEnd.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/Image.h"

namespace glim::test {
namespace {

// A window without a display: SDL's offscreen driver, else its dummy one, drawing in software.
class SdlFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_RENDER_DRIVER", "software", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        for (const char* driver : {"offscreen", "dummy"}) {
            if (!chosen) ::setenv("SDL_VIDEODRIVER", driver, 1);
            SceneObject& backdrop = engine.root().createChild("backdrop");
            backdrop.setLocalPosition({540, 960, 0});
            backdrop.setSize({1080, 1920});
            backdrop.addComponent<Image>().setColor(Color{0, 0, 1, 1});
            auto opened = SdlFrontEnd::open(engine, options);
            if (opened) {
                front = std::move(opened).value();
                return;
            }
            backdrop.destroy();
            engine.frame(0.0f);
            if (chosen) break;
        }
        GTEST_SKIP() << "no SDL video driver can open a window here";
    }
    void TearDown() override {
        front.reset();
        SDL_Quit();
    }

    Engine engine{Services{}};
    FrontEndOptions options{630, 960, "/nonexistent-art", false, std::nullopt};
    std::unique_ptr<SdlFrontEnd> front;
    TempFolder folder;
};

TEST_F(SdlFrontEndTest, AScreenshotIsTheCanvasOnlyAs9By16) {
    const std::filesystem::path file = folder.path() / "frame.png";
    ASSERT_TRUE(front->screenshot(file.string()).ok());
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(picture->w * 16, picture->h * 9);
    EXPECT_EQ(picture->w, 540);
    // The bars are not in it: the left column is the blue backdrop, not black.
    const auto* p = static_cast<const Uint8*>(picture->pixels) + (picture->h / 2) * picture->pitch;
    EXPECT_TRUE(near({p[0], p[1], p[2]}, {0, 0, 255}));
    // Nothing half-written is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(SdlFrontEndTest, AScreenshotToAnUnusablePathSaysWhy) {
    struct Case {
        std::string path;
        std::string why;
    };
    for (const Case& c : {Case{"", "no file name"}, Case{(folder.path() / "missing" / "a.png").string(), "no folder"},
                          Case{folder.path().string(), "is a folder"}}) {
        const Result<void> saved = front->screenshot(c.path);
        ASSERT_FALSE(saved.ok()) << c.path;
        EXPECT_NE(saved.error().find(c.why), std::string::npos) << saved.error();
    }
}

TEST_F(SdlFrontEndTest, CommandsRunOnTheLoopThreadAndEndOfInputQuits) {
    std::istringstream in("first\nsecond\n");
    std::ostringstream out;
    std::vector<std::string> seen;
    const auto loop = std::this_thread::get_id();
    bool sameThread = true;
    const int code = front->run(
        [&](const std::string& line, std::ostream& answer) {
            sameThread = sameThread && std::this_thread::get_id() == loop;
            seen.push_back(line);
            answer << "ok " << line << "\n";
            return false;
        },
        in, out);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(sameThread);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(out.str(), "ok first\nok second\n");
}

TEST_F(SdlFrontEndTest, AHandlerCanQuitBeforeTheRestIsRead) {
    std::istringstream in("quit\nnever\n");
    std::ostringstream out;
    int calls = 0;
    front->run([&](const std::string& line, std::ostream&) { ++calls; return line == "quit"; }, in, out);
    EXPECT_EQ(calls, 1);
}

TEST_F(SdlFrontEndTest, AnIdleLoopWakesForADelayedCall) {
    // Nothing moves and no input comes: only the engine's wake time can end this run.
    int owner = 0;
    bool ran = false;
    engine.invoke(&owner, "stop", 0.2f, [&] {
        ran = true;
        front->requestQuit();
    });
    EXPECT_EQ(front->run(), 0);
    EXPECT_TRUE(ran);
    EXPECT_GE(engine.time(), 0.2);
    EXPECT_LT(engine.frameCount(), 30u);  // slept rather than running frames all along
}

TEST_F(SdlFrontEndTest, TheWindowCloseButtonEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(front->run(), 0);
}

// Beside a script, only the script moves play time; a long command keeps taking the window's
// events, so closing the window ends it.
class ScriptedFrontEndTest : public SdlFrontEndTest {
protected:
    void SetUp() override {
        options.scriptedClock = true;
        SdlFrontEndTest::SetUp();
    }
};

TEST_F(ScriptedFrontEndTest, TheLoopRunsNoFramesOfItsOwnAndALongCommandSeesTheWindowClose) {
    int owner = 0;
    bool due = false;
    engine.invoke(&owner, "due", 0.05f, [&] { due = true; });
    std::istringstream in("wait\nnever\nlong\nafter\n");
    std::ostringstream out;
    std::vector<std::string> seen;
    int rounds = 0;
    bool closed = false;
    front->refuseLongLines(4, "error too long");
    front->run(
        [&](const std::string& line, std::ostream&) {
            seen.push_back(line);
            if (line == "wait") SDL_Delay(200);  // wall time passes; play time must not
            if (line != "long") return false;
            // Until keepAlive sees the window close; the bound only stops one that never does.
            for (; front->keepAlive() && rounds < 1000; ++rounds) {
                if (rounds == 3) {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                }
                SDL_Delay(10);
            }
            closed = !front->keepAlive();
            return false;
        },
        in, out);
    EXPECT_EQ(seen, (std::vector<std::string>{"wait", "long"}));
    EXPECT_EQ(out.str(), "error too long\n");  // "never" is over 4 bytes: answered by the window
    EXPECT_TRUE(closed);
    EXPECT_GT(rounds, 3);
    EXPECT_FALSE(due);
    EXPECT_EQ(engine.time(), 0.0);
}

// Art kept between starts: the second start reads the first frame's pictures from the folder,
// and its first frame is the same to the byte.
class KeptArtFrontEndTest : public SdlFrontEndTest {
protected:
    void SetUp() override {
        writeSvg(art, "coin", 30, 20, "#e0a020");
        SceneObject& coin = engine.root().createChild("coin");
        coin.setLocalPosition({540, 700, 0});
        coin.setSize({600, 400});
        coin.addComponent<Image>().setSprite(Sprite{"coin", 30, 20});
        options.assetsDir = art.path();
        options.artCacheDir = folder / "art-cache";
        SdlFrontEndTest::SetUp();
    }
    std::string frameBytes(const std::string& name) {
        const std::filesystem::path file = folder / name;
        EXPECT_TRUE(front->screenshot(file.string()).ok());
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TempFolder art{"kept-art"};
};

TEST_F(KeptArtFrontEndTest, TheSecondStartDrawsTheSameFirstFrameFromTheKeptArt) {
    const std::string first = frameBytes("first.png");
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(*options.artCacheDir)) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    struct stat before {};
    ASSERT_EQ(::stat(kept[0].c_str(), &before), 0);
    front.reset();
    auto opened = SdlFrontEnd::open(engine, options);
    ASSERT_TRUE(opened.ok()) << opened.error();
    front = std::move(opened).value();
    // Read, not rasterised and stored again: that would have put a new file in its place.
    struct stat after {};
    ASSERT_EQ(::stat(kept[0].c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(frameBytes("second.png"), first);
}

} // namespace
} // namespace glim::test
