// The `type` command: characters typed into a text input as the keyboard would send them.
#include <string>

#include "automation/Automation.h"
#include "platform/Engine.h"
#include "platform/TextInput.h"

namespace glim {

void Automation::addTextInputCommands() {
    // The field takes the focus as a tap would, then the characters go through the input
    // system, so the field keeps only what its keyboard lets in. The answer is what it holds.
    addCommand("type", [this](const Arguments& args) {
        if (args.words.size() < 2) return error("usage: type PATH TEXT");
        const std::string path(args.words[0]);
        SceneObject* object = find(path);
        if (!object) return error("no object at " + path);
        auto* input = object->getComponent<TextInput>();
        if (!input) return error("no TextInput on " + path);
        if (!object->activeInHierarchy()) return error(path + " is not active");
        // The rest of the line after the path, blanks inside it kept.
        const std::string_view text = args.rest.substr(static_cast<std::size_t>(args.words[1].data() - args.rest.data()));
        input->focus();
        engine_.input().text(std::string(text));
        engine_.input().dispatch(engine_.root());
        return ok(input->text());
    });
}

} // namespace glim
