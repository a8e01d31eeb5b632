/*
 * Poses one scene object by sampling keyframes against a clock. play picks a state, takes the
 * object's rest pose and sets the clock to zero; advance, reached through step, moves the clock
 * and handles the clip's end; apply then writes rest pose combined with sample. Because each pose
 * starts from the rest values, nothing adds up from frame to frame.
 */
#include "platform/Animator.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace glim {

// Keys must be in ascending time, since the first key at or past the time closes the segment. Keys
// (0, 1) and (0.5, 2) at time 0.25 give t = 0.5 and the value 1.5.
float AnimationClip::sample(const std::vector<Keyframe>& keys, float time, float fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

const std::string Animator::kNoState;

Animator::~Animator() {
    // Only play registers, so an animator that never played skips engine(), whose pointer is null
    // until the component is attached.
    if (registered_) engine().forgetAnimator(*this);
}

void Animator::addState(std::string name, AnimationClip clip) {
    states_[std::move(name)] = std::move(clip);
    // The map may have moved the clip we point at.
    if (current_) clip_ = &states_.find(*current_)->second;
}

const Animator::State* Animator::findState(std::string_view name) {
    for (const State* state : recent_)
        if (state && state->first == name) return state;
    return lookUpState(name);
}

// The newest find pushes the previous one to second place, so two states played in turn both skip
// the search. An unknown name changes neither place.
const Animator::State* Animator::lookUpState(std::string_view name) {
    const auto found = states_.find(name);
    if (found == states_.end()) return nullptr;
    // A state's place in the map stays while the animator lives: states are never taken out.
    recent_[1] = recent_[0];
    recent_[0] = &*found;
    return recent_[0];
}

void Animator::play(std::string_view name) {
    const State* it = findState(name);
    if (!it) {
        Log::warning("animation", std::string(object().name()) + " has no state " + std::string(name));
        return;
    }
    if (!registered_) {
        engine().registerAnimator(*this);
        registered_ = true;
    }
    SceneObject* moved = &object();
    if (!it->second.target.empty())
        if (SceneObject* child = object().find(it->second.target)) moved = child;
    // Replaying on the same object keeps the first rest pose. Taking it again halfway through a
    // clip, at scale 1.2, would make that the new rest and the next 1.2 would give 1.44.
    if (!haveRest_ || restOf_ != moved) {
        // Back to rest before another object starts moving.
        if (haveRest_ && restOf_) {
            restOf_->setLocalPosition(restPosition_);
            restOf_->setLocalScale(restScale_);
        }
        restPosition_ = moved->localPosition();
        restScale_ = moved->localScale();
        restRotation_ = moved->localEulerAngles().z;
        restOf_ = moved;
        haveRest_ = true;
    }
    alphaTarget_ = moved;
    current_ = &it->first;
    clip_ = &it->second;
    time_ = 0.0f;
    if (!clip_->sprite.empty()) {
        if (!image_) image_ = object().getComponent<Image>();
        if (image_) image_->setSpriteId(clip_->sprite);
    }
    apply();
}

bool Animator::isPlaying() const { return clip_ && (clip_->loop || time_ < clip_->duration); }

void Animator::advance(float dt) {
    // The climb to the root only after something was shown or hidden: a moving clip asks every frame.
    const std::uint64_t version = engine().visibilityVersion();
    if (version != shownChecked_) {
        shownChecked_ = version;
        shown_ = object().activeInHierarchy();
    }
    // The clock stands still while hidden, so the clip resumes where it stopped.
    if (!shown_) return;
    time_ += dt;
    if (time_ >= clip_->duration) {
        // Subtracting keeps the overshoot: a 0.5 s clip at 0.6 goes on from 0.1. A zero duration
        // must stay out of this loop, which would never end.
        if (clip_->loop && clip_->duration > 0.0f) {
            while (time_ >= clip_->duration) time_ -= clip_->duration;
        } else if (!clip_->nextState.empty() && hasState(clip_->nextState)) {
            // The name stays where it is: the clip that holds it stays in the map.
            const std::string& next = clip_->nextState;
            // The final pose is written before the switch, because the next clip may have no keys
            // for something this one moved.
            time_ = clip_->duration;
            apply();
            play(next);
            return;
        } else {
            time_ = clip_->duration;
        }
    }
    apply();
}

// A track without keys leaves its property as it is, except alpha, which goes back to 1.
void Animator::apply() {
    if (!clip_) return;
    SceneObject& obj = restOf_ ? *restOf_ : object();
    if (!clip_->scale.empty()) {
        const float s = AnimationClip::sample(clip_->scale, time_, 1.0f);
        obj.setLocalScale({restScale_.x * s, restScale_.y * s, restScale_.z});
    }
    if (!clip_->offsetX.empty() || !clip_->offsetY.empty()) {
        const float dx = AnimationClip::sample(clip_->offsetX, time_, 0.0f);
        const float dy = AnimationClip::sample(clip_->offsetY, time_, 0.0f);
        obj.setLocalPosition({restPosition_.x + dx, restPosition_.y + dy, restPosition_.z});
    }
    if (!clip_->rotation.empty()) {
        // Starts from the current angles so that x and y survive; only z is computed from rest.
        Vec3 euler = obj.localEulerAngles();
        euler.z = restRotation_ + AnimationClip::sample(clip_->rotation, time_, 0.0f);
        obj.setLocalEulerAngles(euler);
    }
    const float a = AnimationClip::sample(clip_->alpha, time_, 1.0f);
    if (a != alpha_) {
        alpha_ = a;
        object().engine().markChanged();
    }
}

} // namespace glim
