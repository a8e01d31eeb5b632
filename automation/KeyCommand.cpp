/*
 * Turns one command line into key events on the engine's input, then dispatches them to the scene
 * before replying. A wrong key name or second word returns the usage text before any event is
 * made.
 */
#include "automation/KeyCommand.h"

#include <string_view>

#include "automation/Automation.h"
#include "platform/Engine.h"

namespace glim {

void addKeyCommand(Automation& automation, Engine& engine) {
    automation.addCommand("key", [&engine](const Automation::Arguments& args) {
        const auto usage = [] {
            return Automation::error(
                "usage: key space|escape|left|right|up|down|plus|minus|backspace|enter [down|up]");
        };
        Key key = Key::Space;
        if (args.words.empty() || args.words.size() > 2 || !keyFromName(args.words[0], key)) return usage();
        const std::string_view how = args.words.size() == 2 ? args.words[1] : std::string_view("press");
        if (how != "down" && how != "up" && how != "press") return usage();
        // Handed out at once, as taps are, so no play time passes.
        Input& input = engine.input();
        // Without a second word `how` is "press", which passes both tests, so the down event
        // precedes the up. "down" sends no up event; the script has to send that itself.
        if (how != "up") input.keyDown(key);
        if (how != "down") input.keyUp(key);
        input.dispatch(engine.root());
        return Automation::ok();
    });
}

} // namespace glim
