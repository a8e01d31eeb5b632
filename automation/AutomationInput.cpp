// Commands that touch the screen: tap, press, release, swipe, wheel. They go through the game
// driver like a finger would, so whatever lies on top of the object gets the touch.
#include <cmath>

#include "automation/Automation.h"
#include "platform/Engine.h"

namespace glim {

namespace {

AutomationReply answer(const Result<void>& done) { return done ? Automation::ok() : Automation::error(done.error()); }

} // namespace

void Automation::addInputCommands() {
    addCommand("tap", [this](const Arguments& args) {
        if (args.words.size() != 1) return error("usage: tap PATH");
        return answer(driver_.tap(args.words[0]));
    });
    addCommand("press", [this](const Arguments& args) {
        if (args.words.size() != 1) return error("usage: press PATH");
        return answer(driver_.press(args.words[0]));
    });
    addCommand("release", [this](const Arguments& args) {
        if (args.words.size() != 1) return error("usage: release PATH");
        return answer(driver_.release(args.words[0]));
    });
    addCommand("swipe", [this](const Arguments& args) {
        double v[5] = {};
        bool good = args.words.size() == 5;
        for (std::size_t i = 0; good && i < 5; ++i) good = parseFiniteDouble(args.words[i], v[i]);
        if (!good) return error("usage: swipe X1 Y1 X2 Y2 SECONDS");
        if (v[4] < 0.0 || v[4] > 60.0) return error("a swipe lasts 0 to 60 seconds");
        // Far off the canvas is still a place a finger can go, but a float must hold it.
        for (std::size_t i = 0; i < 4; ++i)
            if (std::abs(v[i]) > 100000.0) return error("swipe points lie within 100000 units of the canvas");
        const Vec2 from{static_cast<float>(v[0]), static_cast<float>(v[1])};
        const Vec2 to{static_cast<float>(v[2]), static_cast<float>(v[3])};
        return answer(driver_.swipe(from, to, v[4]));
    });
    // The mouse wheel at a point of the canvas; positive notches scroll a list towards its top.
    addCommand("wheel", [this](const Arguments& args) {
        double v[3] = {};
        bool good = args.words.size() == 3;
        for (std::size_t i = 0; good && i < 3; ++i) good = parseFiniteDouble(args.words[i], v[i]);
        if (!good) return error("usage: wheel X Y NOTCHES");
        engine_.input().wheel({static_cast<float>(v[0]), static_cast<float>(v[1])}, static_cast<float>(v[2]));
        engine_.input().dispatch(engine_.root());
        return ok();
    });
}

} // namespace glim
