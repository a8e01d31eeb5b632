#pragma once
// Automation paths that reach every object. A path is the chain of names from the scene root
// joined by '/'. Where siblings share a name, each of them gets its place among those siblings,
// counted from 0, in brackets: "reels/scrollerLeft/position[3]". A name no sibling shares stays
// bare, and a bare name that several siblings share means the first of them, so paths written
// before the index existed still work.
#include <cstddef>
#include <string>
#include <string_view>

namespace glim {

class SceneObject;

class ScenePath {
public:
    // The path as `tree` lists it; the root's path is empty.
    [[nodiscard]] static std::string of(const SceneObject& object);
    // The object at path under root, or nullptr. Empty parts are skipped ("a//b" is "a/b").
    [[nodiscard]] static SceneObject* find(const SceneObject& root, std::string_view path);
    // One part of a path: the name and, after it, its place among same-named siblings.
    [[nodiscard]] static std::string part(const SceneObject& object);

private:
    // The child of parent named name at place index among those so named, or nullptr.
    [[nodiscard]] static SceneObject* child(const SceneObject& parent, std::string_view name, std::size_t index);
};

} // namespace glim
