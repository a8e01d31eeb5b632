// Commands that touch the screen: tap, press, release, swipe. They go through the input system
// like a finger would, so whatever lies on top of the object gets the touch.
#include <cmath>

#include "app/Automation.h"
#include "platform/Engine.h"

namespace glim {

namespace {

Vec2 centre(const SceneObject& object) {
    const Vec3 p = object.position();
    return {p.x, p.y};
}

} // namespace

void Automation::addInputCommands() {
    // Looks the object up and refuses one the player could not touch.
    auto target = [this](const Arguments& args, std::string_view usage, const SceneObject*& out) -> std::string {
        if (args.words.size() != 1) return "usage: " + std::string(usage);
        out = find(args.words[0]);
        if (!out) return "no object at " + std::string(args.words[0]);
        if (!out->activeInHierarchy()) return std::string(args.words[0]) + " is not active";
        return {};
    };
    // Input is handed out at once, with no play time passing, so a tap between two advances
    // lands exactly where the script put it.
    auto send = [this](Input::Kind kind, Vec2 at) {
        Input& input = engine_.input();
        if (kind == Input::Kind::Down) input.pointerDown(at);
        else if (kind == Input::Kind::Up) input.pointerUp(at);
        else input.pointerMove(at);
        input.dispatch(engine_.root());
    };

    addCommand("tap", [target, send](const Arguments& args) {
        const SceneObject* object = nullptr;
        if (auto why = target(args, "tap PATH", object); !why.empty()) return error(why);
        send(Input::Kind::Down, centre(*object));
        send(Input::Kind::Up, centre(*object));
        return ok();
    });
    addCommand("press", [this, target, send](const Arguments& args) {
        const SceneObject* object = nullptr;
        if (auto why = target(args, "press PATH", object); !why.empty()) return error(why);
        if (engine_.input().isPointerDown()) return error("the pointer is already down; release it first");
        send(Input::Kind::Down, centre(*object));
        return ok();
    });
    addCommand("release", [this, send](const Arguments& args) {
        if (args.words.size() != 1) return error("usage: release PATH");
        const SceneObject* object = find(args.words[0]);
        if (!object) return error("no object at " + std::string(args.words[0]));
        if (!engine_.input().isPointerDown()) return error("the pointer is not down");
        send(Input::Kind::Up, centre(*object));
        return ok();
    });
    addCommand("swipe", [this, send](const Arguments& args) {
        double v[5] = {};
        bool good = args.words.size() == 5;
        for (std::size_t i = 0; good && i < 5; ++i) good = parseFiniteDouble(args.words[i], v[i]);
        if (!good) return error("usage: swipe X1 Y1 X2 Y2 SECONDS");
        if (v[4] < 0.0 || v[4] > 60.0) return error("a swipe lasts 0 to 60 seconds");
        // Far off the canvas is still a place a finger can go, but a float must hold it.
        for (std::size_t i = 0; i < 4; ++i)
            if (std::abs(v[i]) > 100000.0) return error("swipe points lie within 100000 units of the canvas");
        if (engine_.input().isPointerDown()) return error("the pointer is already down; release it first");
        const Vec2 from{static_cast<float>(v[0]), static_cast<float>(v[1])};
        const Vec2 to{static_cast<float>(v[2]), static_cast<float>(v[3])};
        send(Input::Kind::Down, from);
        const auto frames = std::max<std::int64_t>(1, std::llround(v[4] / kFrameSeconds));
        for (std::int64_t i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            engine_.input().pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            if (v[4] > 0.0) engine_.frame(kFrameSeconds);
            else engine_.input().dispatch(engine_.root());
        }
        send(Input::Kind::Up, to);
        return ok();
    });
}

} // namespace glim
