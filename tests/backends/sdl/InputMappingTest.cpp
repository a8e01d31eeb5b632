#include <SDL.h>
#include <gtest/gtest.h>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlInput.h"
#include "platform/Engine.h"
#include "platform/KeyHandler.h"
#include "platform/TextInput.h"

#include <cstdio>

#include <string>
#include <vector>

namespace glim::test {
namespace {

TEST(Letterbox, FitsTheLargest9By16AreaAndCentresIt) {
    struct Case {
        Vec2 target;
        int x, y, width, height;
    };
    for (const Case& c : {Case{{540, 960}, 0, 0, 540, 960}, Case{{700, 960}, 80, 0, 540, 960},
                          Case{{540, 1200}, 0, 120, 540, 960}, Case{{500, 960}, 2, 40, 495, 880},
                          Case{{1080, 1920}, 0, 0, 1080, 1920}, Case{{3, 3}, 0, 0, 9, 16}}) {
        const Letterbox box(c.target);
        EXPECT_EQ(box.x(), c.x) << c.target.x << "x" << c.target.y;
        EXPECT_EQ(box.y(), c.y) << c.target.x << "x" << c.target.y;
        EXPECT_EQ(box.width(), c.width) << c.target.x << "x" << c.target.y;
        EXPECT_EQ(box.height(), c.height) << c.target.x << "x" << c.target.y;
        EXPECT_EQ(box.width() * 16, box.height() * 9);
    }
}

TEST(Letterbox, MapsBothWaysWithYFlipped) {
    const Letterbox box({700, 960});
    const Vec2 topLeft = box.toPixels({0, 1920});
    EXPECT_FLOAT_EQ(topLeft.x, 80.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 0.0f);
    const Vec2 canvas = box.toCanvas({80 + 135, 960 - 120});
    EXPECT_FLOAT_EQ(canvas.x, 270.0f);
    EXPECT_FLOAT_EQ(canvas.y, 240.0f);
}

class SdlInputTest : public ::testing::Test {
protected:
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    Vec2 delivered() {
        engine.frame(0.0f);
        return engine.input().pointerPosition();
    }

    Engine engine{Services{}};
    SdlInput input{engine.input()};
};

TEST_F(SdlInputTest, AClickAtTheWindowCentreIsTheCanvasCentreWhateverTheBars) {
    for (Vec2 window : {Vec2{540, 960}, Vec2{700, 960}, Vec2{540, 1300}}) {
        const int cx = static_cast<int>(window.x) / 2, cy = static_cast<int>(window.y) / 2;
        EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, cx, cy), window));
        const Vec2 at = delivered();
        EXPECT_NEAR(at.x, 540.0f, 2.0f) << window.x << "x" << window.y;
        EXPECT_NEAR(at.y, 960.0f, 2.0f) << window.x << "x" << window.y;
        EXPECT_TRUE(engine.input().isPointerDown());
        EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONUP, cx, cy), window));
        (void)delivered();
        EXPECT_FALSE(engine.input().isPointerDown());
    }
}

TEST_F(SdlInputTest, DragsMoveThePointerAndHoverIsIgnored) {
    const Vec2 window{540, 960};
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEMOTION, 10, 10), window));
    EXPECT_FALSE(engine.input().hasPending());
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 960), window));
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEMOTION, 270, 0), window));
    const Vec2 at = delivered();
    EXPECT_NEAR(at.x, 540.0f, 1.0f);
    EXPECT_NEAR(at.y, 1920.0f, 1.0f);
}

TEST_F(SdlInputTest, TouchesCountOnceAndUseWindowFractions) {
    const Vec2 window{700, 960};
    EXPECT_TRUE(input.handle(finger(SDL_FINGERDOWN, 0.5f, 0.25f), window));
    // SDL's mouse copy of the same touch is dropped.
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, 350, 240, SDL_TOUCH_MOUSEID), window));
    EXPECT_FALSE(input.handle(finger(SDL_FINGERDOWN, 0.5f, 0.25f, 9, SDL_MOUSE_TOUCHID), window));
    const Vec2 at = delivered();
    EXPECT_NEAR(at.x, 540.0f, 1.0f);
    EXPECT_NEAR(at.y, 1440.0f, 1.0f);
    EXPECT_TRUE(engine.input().isPointerDown());
    EXPECT_FALSE(input.handle(finger(SDL_FINGERUP, 0.5f, 0.5f, 8), window));  // never went down
    EXPECT_TRUE(input.handle(finger(SDL_FINGERUP, 0.5f, 0.5f), window));
    (void)delivered();
    EXPECT_FALSE(engine.input().isPointerDown());
}

} // namespace
} // namespace glim::test

namespace glim::test {
namespace {

// Writes down every key the engine hands out.
class KeyRecorder : public Component, public KeyHandler {
public:
    [[nodiscard]] std::string_view typeName() const override { return "KeyRecorder"; }
    void onKey(const KeyEvent& event) override {
        heard.push_back(std::string(keyName(event.key)) + (event.down ? " down" : " up"));
    }
    std::vector<std::string> heard;
};

TEST(SdlKeys, TheGamesKeysReachTheEngineOnceWithoutRepeats) {
    Engine engine{Services{}};
    SdlInput input{engine.input()};
    KeyRecorder& recorder = engine.root().createChild("keys").addComponent<KeyRecorder>();
    const auto key = [&](Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return input.handle(e, {540, 960});
    };
    struct Case {
        SDL_Keycode code;
        const char* name;
    };
    for (const Case c : {Case{SDLK_SPACE, "space"}, Case{SDLK_ESCAPE, "escape"}, Case{SDLK_LEFT, "left"},
                         Case{SDLK_RIGHT, "right"}, Case{SDLK_UP, "up"}, Case{SDLK_DOWN, "down"},
                         Case{SDLK_PLUS, "plus"}, Case{SDLK_EQUALS, "plus"}, Case{SDLK_KP_PLUS, "plus"},
                         Case{SDLK_MINUS, "minus"}, Case{SDLK_KP_MINUS, "minus"}, Case{SDLK_RETURN, "enter"},
                         Case{SDLK_KP_ENTER, "enter"}}) {
        recorder.heard.clear();
        EXPECT_TRUE(key(SDL_KEYDOWN, c.code));
        EXPECT_FALSE(key(SDL_KEYDOWN, c.code, 1));
        EXPECT_TRUE(key(SDL_KEYUP, c.code));
        engine.frame(0.0f);
        EXPECT_EQ(recorder.heard, (std::vector<std::string>{std::string(c.name) + " down", std::string(c.name) + " up"}))
            << c.name;
    }
    // Keys the game has no use for stay with SDL.
    EXPECT_FALSE(key(SDL_KEYDOWN, SDLK_a));
    EXPECT_FALSE(engine.input().hasPending());
}

TEST(SdlKeys, TypedTextGoesToTheFocusedFieldAndBackspaceRepeats) {
    Engine engine{Services{}};
    SdlInput input{engine.input()};
    TextInput& field = engine.root().createChild("field").addComponent<TextInput>();
    engine.frame(0.0f);
    field.focus();
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "ab\xc3\xa9");
    EXPECT_TRUE(input.handle(typed, {540, 960}));
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(input.handle(back, {540, 960}));
    back.key.repeat = 1;
    EXPECT_TRUE(input.handle(back, {540, 960})) << "a held Backspace keeps deleting";
    engine.frame(0.0f);
    // Each Backspace takes a whole letter, two bytes of UTF-8 or one.
    EXPECT_EQ(field.text(), "a");
}

} // namespace
} // namespace glim::test
