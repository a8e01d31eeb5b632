/*
 * Turns an object into a text path and a path back into the object. Writing climbs from the object
 * to the root and asks part for each name; reading walks down from the root one part at a time
 * through child. Both count same-named siblings in child order and skip destroyed ones, and the
 * two counts must stay alike or a listed path would lead to another object.
 */
#include "scene/ScenePath.h"

#include <charconv>

#include "platform/SceneObject.h"

namespace glim {

std::string ScenePath::part(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    if (!parent) return {};
    std::size_t place = 0;
    std::size_t named = 0;
    for (const auto& sibling : parent->children()) {
        // Destroyed siblings do not count, so an index can shift once an earlier namesake is
        // destroyed.
        if (sibling->isDestroyed() || sibling->name() != object.name()) continue;
        if (sibling.get() == &object) place = named;
        ++named;
    }
    if (named < 2) return object.name();
    return object.name() + "[" + std::to_string(place) + "]";
}

std::string ScenePath::of(const SceneObject& object) {
    std::string path;
    // Stops at the object without a parent, so the root's name is left out.
    for (const SceneObject* o = &object; o && o->parent(); o = o->parent())
        path = path.empty() ? part(*o) : part(*o) + "/" + path;
    return path;
}

SceneObject* ScenePath::child(const SceneObject& parent, std::string_view name, std::size_t index) {
    std::size_t seen = 0;
    for (const auto& c : parent.children()) {
        if (c->isDestroyed() || c->name() != name) continue;
        if (seen++ == index) return c.get();
    }
    return nullptr;
}

SceneObject* ScenePath::find(const SceneObject& root, std::string_view path) {
    const SceneObject* current = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        // An object whose own name ends in brackets is found by that name first.
        if (SceneObject* exact = child(*current, name, 0)) {
            current = exact;
            continue;
        }
        std::size_t index = 0;
        const std::size_t open = name.rfind('[');
        if (open == std::string_view::npos || open == 0 || name.back() != ']') return nullptr;
        // Takes what lies between the brackets: "position[3]" has 11 characters with '[' at 8, so
        // 1 character from 9 on, "3".
        const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
        if (digits.empty() || digits.front() == '+' || digits.front() == '-') return nullptr;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole text must be a number that fits: "3x" stops early and a too large number sets
        // ec, and both end the search.
        if (ec != std::errc{} || end != digits.data() + digits.size()) return nullptr;
        current = child(*current, name.substr(0, open), index);
        if (!current) return nullptr;
    }
    return const_cast<SceneObject*>(current);
}

} // namespace glim
