/*
 * Builds the keyframed clips that move, scale and fade the screen's objects, and registers them by
 * name on the animator each function is given. A clip is a duration with tracks of time and value
 * pairs, and may also swap the sprite, loop, aim at a child or name the state that follows. Most
 * functions only register, leaving it to others to play a state; the two with a "Rest" state play
 * it at once, so that their object starts out invisible. State names are plain strings, so a
 * player must spell them exactly as here.
 */
#include "scene/SceneAnimations.h"

namespace glim {

namespace {

using Keys = std::vector<Keyframe>;

// With next left empty the clip leads to no other state.
AnimationClip clip(float duration, std::string next = {}) {
    AnimationClip c;
    c.duration = duration;
    c.nextState = std::move(next);
    return c;
}

} // namespace

void addCellStates(Animator& animator) {
    // A symbol that paid flashes three times as it pulses, then stays a little larger.
    AnimationClip on = clip(1.0f);
    on.scale = Keys{{0.0f, 1.0f}, {0.15f, 1.18f}, {0.35f, 1.0f}, {0.5f, 1.14f}, {0.7f, 1.0f}, {1.0f, 1.06f}};
    on.alpha = Keys{{0.0f, 1.0f}, {0.1f, 0.3f}, {0.2f, 1.0f}, {0.35f, 0.3f}, {0.45f, 1.0f}, {0.6f, 0.3f}, {0.7f, 1.0f}};
    animator.addState("turnOn", on);
    // Both keys are 1, so the cell drops straight back from the 1.06 that "turnOn" ends on instead
    // of easing down.
    AnimationClip off = clip(0.1f);
    off.scale = Keys{{0.0f, 1.0f}, {0.1f, 1.0f}};
    animator.addState("turnOff", off);
}

// "Press" and "Release" return to "Idle" by themselves. "LongPress" loops and names no next state,
// so something has to play "Release" to end it.
void addSpinButtonStates(Animator& animator) {
    AnimationClip idle = clip(0.0f);
    idle.scale = Keys{{0.0f, 1.0f}};
    idle.sprite = "button/spin";
    animator.addState("Idle", idle);
    AnimationClip press = clip(0.2f, "Idle");
    press.scale = Keys{{0.0f, 1.0f}, {0.07f, 0.9f}, {0.2f, 1.0f}};
    press.sprite = "button/spinPressed";
    animator.addState("Press", press);
    // Held: the button stays pressed in and breathes while autoplay runs.
    AnimationClip held = clip(1.2f);
    held.loop = true;
    // Starts and ends on 0.92, so the loop closes without a jump; "Release" starts from the same
    // 0.92.
    held.scale = Keys{{0.0f, 0.92f}, {0.6f, 0.97f}, {1.2f, 0.92f}};
    held.alpha = Keys{{0.0f, 1.0f}, {0.6f, 0.85f}, {1.2f, 1.0f}};
    held.sprite = "button/spinHeld";
    animator.addState("LongPress", held);
    AnimationClip release = clip(0.3f, "Idle");
    release.scale = Keys{{0.0f, 0.92f}, {0.15f, 1.06f}, {0.3f, 1.0f}};
    release.sprite = "button/spin";
    animator.addState("Release", release);
}

void addWinStates(Animator& animator) {
    AnimationClip rest = clip(0.0f);
    rest.alpha = Keys{{0.0f, 0.0f}};
    animator.addState("Rest", rest);
    // The three wins share one burst and differ only in how high it rises. It ends at alpha 0, the
    // same as "Rest", so the return from scale 1.1 and full height is not seen.
    auto burst = [](float rise) {
        AnimationClip c = clip(1.4f, "Rest");
        c.alpha = Keys{{0.0f, 0.0f}, {0.1f, 1.0f}, {1.0f, 1.0f}, {1.4f, 0.0f}};
        c.scale = Keys{{0.0f, 0.3f}, {0.25f, 1.2f}, {0.45f, 1.0f}, {1.4f, 1.1f}};
        c.offsetY = Keys{{0.0f, 0.0f}, {1.4f, rise}};
        return c;
    };
    animator.addState("CryptoWin", burst(260.0f));
    animator.addState("SpinsWin", burst(220.0f));
    animator.addState("coinsWin", burst(180.0f));
    // Must follow the adding of "Rest". Without it the burst's pictures, which are built active,
    // would show over the reels before anything was won.
    animator.play("Rest");
}

void addManaStates(Animator& animator) {
    // The "+n" pops, floats up and fades; the bar itself does not move.
    AnimationClip plus = clip(1.2f);
    // The tracks apply to this child and not to the animator's own object.
    plus.target = "plusText";
    plus.scale = Keys{{0.0f, 0.6f}, {0.2f, 1.25f}, {0.4f, 1.0f}};
    plus.offsetY = Keys{{0.0f, -10.0f}, {1.2f, 40.0f}};
    plus.alpha = Keys{{0.0f, 1.0f}, {0.8f, 1.0f}, {1.2f, 0.0f}};
    animator.addState("ShowPlus", plus);
}

void addMachineStates(Animator& animator) {
    AnimationClip spin = clip(0.3f);
    // Ends on the scale it began with, so no second state is needed to undo it.
    spin.scale = Keys{{0.0f, 1.0f}, {0.1f, 1.02f}, {0.3f, 1.0f}};
    animator.addState("spin", spin);
}

void addWinModalStates(Animator& animator) {
    // The banner pops in and stays; hiding shrinks and fades it before its object goes away.
    AnimationClip show = clip(0.45f);
    show.scale = Keys{{0.0f, 0.2f}, {0.3f, 1.1f}, {0.45f, 1.0f}};
    // Alpha has no key after 0.2 though the clip runs to 0.45: the last value is meant to stand,
    // here as in the other clips whose tracks end early.
    show.alpha = Keys{{0.0f, 0.0f}, {0.2f, 1.0f}};
    animator.addState("Show", show);
    AnimationClip hide = clip(0.25f);
    hide.scale = Keys{{0.0f, 1.0f}, {0.25f, 0.6f}};
    hide.alpha = Keys{{0.0f, 1.0f}, {0.25f, 0.0f}};
    animator.addState("Hide", hide);
}

} // namespace glim

namespace glim {

void addInstructStates(Animator& animator) {
    // The pointing hand taps at the unlock button; hidden rows just play it unseen.
    AnimationClip instruct = clip(0.9f);
    instruct.loop = true;
    // A path, not a name: the hand sits one level further down, inside "buyImage".
    instruct.target = "buyImage/hand";
    instruct.offsetY = Keys{{0.0f, 0.0f}, {0.45f, 24.0f}, {0.9f, 0.0f}};
    instruct.scale = Keys{{0.0f, 1.0f}, {0.45f, 0.9f}, {0.9f, 1.0f}};
    animator.addState("Instruct", instruct);
}

void addSwitchCoinStates(Animator& animator) {
    AnimationClip coin = clip(2.0f);
    // In by 0.6, still for a full second, then out from 1.6 to 2.0 along with the alpha.
    coin.scale = Keys{{0.0f, 0.2f}, {0.35f, 1.15f}, {0.6f, 1.0f}, {1.6f, 1.0f}, {2.0f, 0.8f}};
    coin.alpha = Keys{{0.0f, 0.0f}, {0.2f, 1.0f}, {1.6f, 1.0f}, {2.0f, 0.0f}};
    animator.addState("SwitchCoin", coin);
}

void addLevelUpStates(Animator& animator) {
    AnimationClip pop = clip(0.5f);
    pop.scale = Keys{{0.0f, 0.3f}, {0.3f, 1.1f}, {0.5f, 1.0f}};
    pop.alpha = Keys{{0.0f, 0.0f}, {0.2f, 1.0f}};
    animator.addState("LevelUp", pop);
}

void addEarnedManaStates(Animator& animator) {
    AnimationClip rest = clip(0.0f);
    rest.alpha = Keys{{0.0f, 0.0f}};
    animator.addState("Rest", rest);
    AnimationClip earned = clip(1.0f, "Rest");
    earned.alpha = Keys{{0.0f, 0.0f}, {0.1f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}};
    earned.scale = Keys{{0.0f, 0.5f}, {0.25f, 1.3f}, {1.0f, 1.0f}};
    // Starts 60 below the object's place and ends 40 above it, crossing it while at full strength.
    earned.offsetY = Keys{{0.0f, -60.0f}, {1.0f, 40.0f}};
    animator.addState("EarnedMana", earned);
    animator.play("Rest");
}

// The object has to be placed at the end of its flight, not at the start: a rise of 500 begins 500
// below and reaches offset 0 at 1.0. The fade starts at 0.9, just before that, and runs on to 1.3.
void addCryptoWonStates(Animator& animator, float rise) {
    // From the reels up to the currency's picture, fading only as it arrives: at full strength
    // from its first frame, it reads as over the symbols it starts on.
    AnimationClip flight = clip(1.3f);
    flight.offsetY = Keys{{0.0f, -rise}, {1.0f, 0.0f}};
    flight.scale = Keys{{0.0f, 0.6f}, {0.2f, 1.2f}, {0.4f, 1.0f}, {1.3f, 0.8f}};
    flight.alpha = Keys{{0.0f, 1.0f}, {0.9f, 1.0f}, {1.3f, 0.0f}};
    animator.addState("CryptoWon", flight);
}

// Offsets count from the resting place, and travel is positive for a slide to the left. With 1040,
// opening covers 624 in the first 0.1 and the other 416 in 0.25, so it slows as it arrives.
// Closing starts from the full offset that "open" leaves and speeds up on its way out.
void addPayTableStates(Animator& animator, float travel) {
    AnimationClip open = clip(0.35f);
    open.offsetX = Keys{{0.0f, 0.0f}, {0.1f, -travel * 0.6f}, {0.35f, -travel}};
    animator.addState("open", open);
    AnimationClip close = clip(0.3f);
    close.offsetX = Keys{{0.0f, -travel}, {0.2f, -travel * 0.4f}, {0.3f, 0.0f}};
    animator.addState("close", close);
}

void addNoticeLineStates(Animator& animator, float seconds) {
    AnimationClip show = clip(seconds);
    show.scale = Keys{{0.0f, 0.7f}, {0.15f, 1.05f}, {0.25f, 1.0f}};
    // The fade takes the last 0.4 whatever the length: 2 seconds hold full strength from 0.1 to
    // 1.6. Seconds must be above 0.5, or the third key would no longer come after the second.
    show.alpha = Keys{{0.0f, 0.0f}, {0.1f, 1.0f}, {seconds - 0.4f, 1.0f}, {seconds, 0.0f}};
    animator.addState("Show", show);
}

} // namespace glim
