#pragma once
// Named animation states, each a clip of keyframed scale, alpha, offset and rotation with a
// duration and, optionally, the state that follows it. The game plays states by name and
// reads the current one; the clips themselves come with the scene.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace glim {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

struct AnimationClip {
    float duration = 0.0f;
    bool loop = false;
    // Played when this clip ends; empty keeps the last pose.
    std::string nextState;
    std::vector<Keyframe> scale;     // multiplies the rest scale
    std::vector<Keyframe> alpha;     // multiplies the alpha of everything drawn below the object
    std::vector<Keyframe> offsetX;   // added to the rest position
    std::vector<Keyframe> offsetY;
    std::vector<Keyframe> rotation;  // degrees added to the rest angle in the canvas plane
    // When set, playing the state shows this art on the object's Image (its size kept), so a
    // button can look pressed; the art stays until another state or the game changes it.
    std::string sprite;
    // A child of the animator's object (a path below it) that the clip moves and fades instead
    // of the object itself, as a counter animates its floating "+n" label.
    std::string target;

    // Linear interpolation between keyframes, holding the ends.
    [[nodiscard]] static float sample(const std::vector<Keyframe>& keys, float time, float fallback);
};

class Image;

class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;
    [[nodiscard]] std::string_view typeName() const override { return "Animator"; }

    void addState(std::string name, AnimationClip clip);
    [[nodiscard]] bool hasState(std::string_view name) const { return states_.find(name) != states_.end(); }
    // Restarts the state from its beginning; an unknown name is logged and ignored.
    void play(std::string_view name);
    [[nodiscard]] const std::string& currentState() const { return current_ ? *current_ : kNoState; }
    // A clip is moving: looping, or not yet at its end.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] float alpha() const { return alpha_; }
    // The object the current clip's alpha applies to: the animator's own or its clip's target.
    [[nodiscard]] const SceneObject* alphaTarget() const { return alphaTarget_; }
    [[nodiscard]] float stateTime() const { return time_; }

    // Inline, the clip at its end first: most animators are, every frame.
    void step(float dt) {
        if (!clip_ || (!clip_->loop && time_ >= clip_->duration)) return;
        advance(dt);
    }

private:
    using State = std::map<std::string, AnimationClip, std::less<>>::value_type;
    void advance(float dt);
    void apply();
    // The state of that name, or null: the last two found are looked at first, as a reel cell
    // turns on and off and a button is pressed and let go.
    [[nodiscard]] const State* findState(std::string_view name);
    // Out of line, so the look at the last two stays short.
    [[nodiscard, gnu::noinline]] const State* lookUpState(std::string_view name);

    static const std::string kNoState;
    std::map<std::string, AnimationClip, std::less<>> states_;
    // The name of the state playing, the map's own key: a state is never taken out.
    const std::string* current_ = nullptr;
    std::array<const State*, 2> recent_{};
    // The object's picture, found the first time a clip shows art.
    Image* image_ = nullptr;
    const AnimationClip* clip_ = nullptr;
    float time_ = 0.0f;
    float alpha_ = 1.0f;
    bool registered_ = false;
    // Whether the object was active in the hierarchy, at the engine's visibility count then.
    std::uint64_t shownChecked_ = 0;
    bool shown_ = false;
    bool haveRest_ = false;
    Vec3 restPosition_;
    Vec3 restScale_{1.0f, 1.0f, 1.0f};
    float restRotation_ = 0.0f;
    const SceneObject* alphaTarget_ = nullptr;
    // The object whose rest pose was taken; a clip with another target takes that one's.
    SceneObject* restOf_ = nullptr;
};

} // namespace glim
