// Commands that read the scene: tree, text, active, get.
#include <cstdio>

#include "automation/Automation.h"
#include "scene/ScenePath.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TextInput.h"

namespace glim {

namespace {

// Six significant digits with no trailing zeros: 0.5 gives "0.5", while 1234567 gives
// "1.23457e+06". Larger values are therefore rounded, and a script comparing them has to expect
// the rounded text.
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
    return buffer;
}

std::string vector3(Vec3 v) { return number(v.x) + " " + number(v.y) + " " + number(v.z); }

// Walks depth first and adds a parent's line before those of its children, in child order. The
// object passed in gets no line of its own, so a walk from the root with an empty prefix starts
// each path at a child of the root.
void listTree(const SceneObject& object, const std::string& prefix, std::vector<std::string>& lines) {
    for (const auto& child : object.children()) {
        // Skipping here also leaves out everything below the destroyed object, since the recursion
        // is never reached.
        if (child->isDestroyed()) continue;
        std::string types;
        for (const auto& component : child->components()) {
            if (!types.empty()) types += ',';
            types += component->typeName();
        }
        const std::string path = prefix + ScenePath::part(*child);
        // An active object "Play" under "Menu", with components typed Image and Button, reads
        // "Menu/Play Image,Button true". The "-" keeps the types column filled when there are no
        // components.
        lines.push_back(path + " " + (types.empty() ? "-" : types) + " " +
                        (child->activeInHierarchy() ? "true" : "false"));
        listTree(*child, path + "/", lines);
    }
}

// Turns one property name into a reply. Position, euler and size come from the object itself; the
// others look for a component first and answer with an error naming the object's path when it is
// absent, so a script can tell a missing component from an unknown property.
AutomationReply property(const SceneObject& object, std::string_view name) {
    if (name == "position") return Automation::ok(vector3(object.position()));
    if (name == "euler") return Automation::ok(vector3(object.eulerAngles()));
    if (name == "size") return Automation::ok(number(object.size().x) + " " + number(object.size().y));
    if (name == "sprite") {
        const auto* image = object.getComponent<Image>();
        if (!image) return Automation::error("no Image on " + ScenePath::of(object));
        // An image without a sprite is a normal answer, "none", and not an error; only a missing
        // Image is one.
        return Automation::ok(image->sprite().empty() ? std::string("none") : image->sprite().id);
    }
    if (name == "color") {
        Color c;
        // Image is asked first, so on an object that has both, the Text's colour can't be read
        // through this property.
        if (const auto* image = object.getComponent<Image>()) c = image->color();
        else if (const auto* text = object.getComponent<Text>()) c = text->color();
        else return Automation::error("no Image or Text on " + ScenePath::of(object));
        return Automation::ok(number(c.r) + " " + number(c.g) + " " + number(c.b) + " " + number(c.a));
    }
    if (name == "value") {
        // A Slider hides a ScrollView on the same object. For a ScrollView only the vertical
        // position is reported.
        if (const auto* slider = object.getComponent<Slider>()) return Automation::ok(number(slider->value()));
        if (const auto* scroll = object.getComponent<ScrollView>())
            return Automation::ok(number(scroll->verticalNormalizedPosition()));
        return Automation::error("no Slider or ScrollView on " + ScenePath::of(object));
    }
    if (name == "interactable") {
        const auto* button = object.getComponent<Button>();
        if (!button) return Automation::error("no Button on " + ScenePath::of(object));
        return Automation::ok(button->interactable() ? "true" : "false");
    }
    if (name == "state") {
        const auto* animator = object.getComponent<Animator>();
        if (!animator) return Automation::error("no Animator on " + ScenePath::of(object));
        // As with sprites, an Animator with no current state answers "none", which keeps the reply
        // from being blank.
        return Automation::ok(animator->currentState().empty() ? std::string("none") : animator->currentState());
    }
    return Automation::error("unknown property: " + std::string(name) +
                             " (position, euler, size, sprite, color, value, interactable, state)");
}

} // namespace

void Automation::addSceneCommands() {
    addCommand("tree", [this](const Arguments& args) {
        if (!args.words.empty()) return error("usage: tree");
        std::vector<std::string> objects;
        // The empty prefix makes top-level paths start without a slash; deeper levels get theirs
        // from the recursion.
        listTree(engine_.root(), "", objects);
        return listing(objects);
    });
    addCommand("text", [this](const Arguments& args) {
        if (args.words.size() != 1) return error("usage: text PATH");
        // The path is resolved again on every command and the pointer is not kept, so an object
        // destroyed between two commands is not reached through a stale pointer.
        const SceneObject* object = find(args.words[0]);
        if (!object) return error("no object at " + std::string(args.words[0]));
        // A field answers with what it holds, not with its label and caret.
        if (const auto* input = object->getComponent<TextInput>()) return ok(input->text());
        const auto* text = object->getComponent<Text>();
        if (!text) return error("no Text on " + std::string(args.words[0]));
        return ok(text->text());
    });
    addCommand("active", [this](const Arguments& args) {
        if (args.words.size() != 1) return error("usage: active PATH");
        const SceneObject* object = find(args.words[0]);
        if (!object) return error("no object at " + std::string(args.words[0]));
        return ok(object->activeInHierarchy() ? "true" : "false");
    });
    addCommand("get", [this](const Arguments& args) {
        if (args.words.size() != 2) return error("usage: get PATH PROPERTY");
        const SceneObject* object = find(args.words[0]);
        if (!object) return error("no object at " + std::string(args.words[0]));
        // The object is resolved before the property name is looked at, so a wrong path combined
        // with a wrong property reports the path.
        return property(*object, args.words[1]);
    });
}

} // namespace glim
