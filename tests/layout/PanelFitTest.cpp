// Every panel and popup of the screen and the big-win banner, drawn at the window sizes players
// use (a tall phone and two shorter shapes, letterboxed), with the largest numbers a player
// meets. A label whose text runs over its box, or that would have to shrink below its smallest
// size, fails the test and is named with its path, its text and both sizes.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/sdl/ArtCache.h"
#include "backends/sdl/SceneRenderer.h"
#include "backends/sdl/TextCache.h"
#include "challenges/DailyChallengeModal.h"
#include "core/SlotMachine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "scene/ScenePath.h"
#include "scene/SceneBuilder.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"
#include "widgets/WinModal.h"

namespace glim {
namespace {

using testing::GameHarness;

struct Size {
    int width;
    int height;
};
constexpr Size kSizes[] = {{540, 960}, {540, 1080}, {480, 960}};

// A software renderer into a surface of one window size. The art folder is empty: pictures
// draw as plain rectangles, which changes nothing about where the text goes.
class Canvas {
public:
    explicit Canvas(Size size) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        art_ = std::make_unique<ArtCache>(renderer_, art.path());
        text_ = std::make_unique<TextCache>(renderer_);
        scene_ = std::make_unique<SceneRenderer>(renderer_, *art_, *text_);
    }
    ~Canvas() {
        scene_.reset();
        text_.reset();
        art_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] bool hasFont() const { return text_->hasFont(); }
    [[nodiscard]] std::vector<LabelFit> draw(const SceneObject& root) {
        std::vector<LabelFit> fits;
        scene_->reportFits(&fits);
        scene_->draw(root);
        scene_->reportFits(nullptr);
        return fits;
    }

private:
    glim::testing::TempFolder art;
    // The empty art folder's placeholders are expected; their warnings would only be noise.
    MemoryLogSink quiet_;
    ScopedLogSink quietArt_{&quiet_};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SceneRenderer> scene_;
};

bool below(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

class PanelFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ttf_ = TTF_Init() == 0; }
    static void TearDownTestSuite() {
        if (ttf_) TTF_Quit();
    }

    void SetUp() override {
        if (!ttf_) GTEST_SKIP() << "SDL2_ttf did not start";
        // A player far along: the widest numbers each label shows.
        MemoryPrefs& prefs = game.prefs();
        prefs.setString("hasInited", "true");
        prefs.setString("instructedUnlock", "true");
        prefs.setInt("coins", 99'999'999);
        prefs.setInt("spins", 130);
        prefs.setInt("coinProgressionIndex", 1);
        prefs.setInt("currentCryptoIndex", 1);
        prefs.setInt("DogecoincoinCount", 999'999);
        prefs.setInt("ShibacoinCount", 9'999'999);
        prefs.setInt("totalGambled", 3);
        prefs.setInt("totalWinnings", 99'998);
        prefs.setInt("bestCoinWinnings", 100'000);
        prefs.setInt("bestCoinWinningsCoin", 2);
        prefs.setInt("bestCoinNumber", 3);
        for (int place = 1; place <= 3; ++place) {
            prefs.setInt("highEarnings" + std::to_string(place), 9'999'999);
            prefs.setInt("highEarnings" + std::to_string(place) + "Symbol", 3);
            prefs.setInt("highEarnings" + std::to_string(place) + "SymbolsWon", 3);
        }
        prefs.setInt("numberOfSpins", 500);
        game.settings().cheatMode = true;
        game.launch();
        game.advance(0.5);
    }

    // Every label drawn at every size (only those under `under` when given), the problems as
    // one line each.
    std::string problems(const std::string& state, const SceneObject* under = nullptr) {
        std::ostringstream out;
        for (const Size size : kSizes) {
            Canvas canvas(size);
            if (!canvas.hasFont()) {
                ADD_FAILURE() << "no font found through fontconfig: the fonts-dejavu-core package is missing";
                return {};
            }
            for (const LabelFit& fit : canvas.draw(game.engine().root())) {
                if (!fit.clipped && !fit.belowMinimum) continue;
                if (under && !below(fit.label->object(), *under)) continue;
                out << state << " at " << size.width << "x" << size.height << ": "
                    << ScenePath::of(fit.label->object()) << " \"" << fit.label->text() << "\" "
                    << (fit.belowMinimum ? "needs a smaller size than its smallest" : "runs over its box")
                    << " (text " << fit.textWidth << "x" << fit.textHeight << ", box " << fit.boxWidth << "x"
                    << fit.boxHeight << ")\n";
            }
        }
        return out.str();
    }

    static inline bool ttf_ = false;
    GameHarness game;
};

TEST_F(PanelFit, ALabelTooLongForItsBoxIsNamed) {
    SceneObject& box = place(game.engine().root(), "tooLong", {540.0f, 960.0f}, {200.0f, 60.0f});
    Text& label = addText(box, "A label far too long for its box", 40.0f);
    label.bestFit = true;
    label.minFontSize = 30.0f;
    const std::string found = problems("a test");
    EXPECT_NE(found.find("tooLong \"A label far too long for its box\" needs a smaller size than its smallest"),
              std::string::npos)
        << found;
    // Wrapped, it runs over the box's height instead.
    label.bestFit = false;
    EXPECT_NE(problems("a test").find("tooLong \"A label far too long for its box\" runs over its box"),
              std::string::npos);
    box.destroy();
}

TEST_F(PanelFit, TheScreenAndEveryPanelAndPopupFitTheirText) {
    std::string found = problems("the screen");
    SceneObject& modals = game.object("modals");
    std::vector<SceneObject*> layer;
    for (const auto& child : modals.children())
        if (child->name() != "backdrop") layer.push_back(child.get());
    for (SceneObject* modal : layer) {
        for (SceneObject* other : layer) other->setActive(other == modal);
        game.frame();
        found += problems(modal->name(), modal);
    }
    for (SceneObject* other : layer) other->setActive(false);
    EXPECT_EQ(found, "");
}

// The panels as the game fills them when they open.
TEST_F(PanelFit, PanelsFitTheTextTheyShowOnceOpened) {
    struct Open {
        const char* name;
        void (*open)(GameHarness&);
    };
    const Open panels[] = {
        {"crypto map", [](GameHarness& g) { g.tap("cryptoMapButton"); }},
        {"collection", [](GameHarness& g) { g.tap("coinCollectionButton"); }},
        {"star rewards", [](GameHarness& g) { g.tap("modals/coinCollectionModal/coinCounterDogecoin"); }},
        {"trophies", [](GameHarness& g) { g.tap("trophyModalIconButton"); }},
        {"challenges", [](GameHarness& g) { g.tap("dailyChallengeButton"); }},
        {"pay table", [](GameHarness& g) { g.tap("payTableButton"); }},
        {"info", [](GameHarness& g) { g.tap("creditsButton"); }},
    };
    std::string found;
    for (const Open& panel : panels) {
        panel.open(game);
        game.advance(1.0);
        found += problems(panel.name, &game.object("modals"));
    }
    EXPECT_EQ(found, "");
}

// The popups made on demand, with the largest amounts they can say; one shows at a time, so each
// is collected before the next. They pay only on a trusted clock.
TEST_F(PanelFit, PopupsMadeOnDemandFitTheirLargestAmounts) {
    ASSERT_TRUE(game.answerTime(R"({"serverTime":"1766700000000"})"));
    game.advance(1.0);
    struct Popup {
        const char* name;
        const char* path;
        void (*open)(GameHarness&);
    };
    const Popup popups[] = {
        {"challenge popup", "modals/dailyChallengePopup",
         [](GameHarness& g) {
             g.prefs().setInt("currentChallengeProgress", 1'000'000);
             g.slotMachine().dailyChallengeModal->onPlayerFinishedChallenge.invoke(2'147'483'647);
         }},
        {"wheel reward", "modals/rewardPopup",
         [](GameHarness& g) { g.slotMachine().wheelGameFinished(2'147'483'647, eRewardType::Reward5); }},
        {"mana reward", "modals/rewardPopup", [](GameHarness& g) { g.slotMachine().instanciateManaReward(); }},
    };
    std::string found;
    for (const Popup& popup : popups) {
        popup.open(game);
        game.advance(0.5);
        ASSERT_NE(game.engine().find(popup.path), nullptr) << popup.name;
        found += problems(popup.name, game.engine().find(popup.path));
        game.tap(std::string(popup.path) + "/collectButton");
        game.advance(1.0);
    }
    EXPECT_EQ(found, "");
}

// The big-win banner over the reels, with five stars and the largest count it can end on.
TEST_F(PanelFit, TheBigWinBannerFitsItsLargestCount) {
    WinModal& banner = *game.slotMachine().winModal;
    banner.UpdateData(1'000.0f);
    banner.countUpTo(2'147'483'647, WinModal::kHoldSeconds);
    game.advance(WinModal::kCountSeconds + 0.5);
    ASSERT_TRUE(game.object("winModal").activeSelf());
    ASSERT_TRUE(game.object("winModal/fiveStars").activeSelf());
    EXPECT_EQ(problems("big-win banner", &game.object("winModal")), "");
}

} // namespace
} // namespace glim
