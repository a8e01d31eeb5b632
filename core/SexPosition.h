#pragma once
// One reel cell: the symbol it shows, its picture, and its highlight animation.
#include <array>
#include <cassert>

#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "rules/eSexPosition.h"

namespace glim {

class Animator;
class SpriteManager;

// Every symbol's picture as the rules give it now, looked up once for a batch of cells: the
// crypto symbol's picture follows the played currency, which a batch never changes.
class SymbolPictures {
public:
    explicit SymbolPictures(const SpriteManager& rules);
    // The pictures now, from a table kept for the rules last asked: the other symbols' pictures
    // are the rules' own members, where they stay, so only the crypto one is looked up again.
    [[nodiscard]] static const SymbolPictures& now(const SpriteManager& rules);
    // An index outside the sixteen symbols gives the first symbol's picture.
    [[nodiscard]] const Sprite& of(int symbol) const {
        return *pictures_[static_cast<unsigned>(symbol) < pictures_.size() ? static_cast<std::size_t>(symbol) : 0];
    }
    // A symbol one of the reels' draws gave: always one of the sixteen.
    [[nodiscard]] const Sprite& ofDrawn(int symbol) const {
        assert(static_cast<unsigned>(symbol) < pictures_.size());
        return *pictures_[static_cast<std::size_t>(symbol)];
    }

private:
    std::array<const Sprite*, kSexPositionCount> pictures_{};
    const SpriteManager* rules_ = nullptr;
};

class SexPosition : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "SexPosition"; }

    void start() override;

    // Shows a symbol. Index 4, the crypto symbol, shows the currency being played; an index
    // outside the sixteen symbols shows the first symbol's picture.
    void ChangePosition(int newPosition);
    // The same with the pictures looked up already; without rules (pictures null) only the
    // symbol changes, as ChangePosition does then.
    // frameMarked: the frame is marked changed already, so a new picture needs no comparing.
    void ChangePosition(int newPosition, const SymbolPictures* pictures, bool frameMarked = false) {
        position = static_cast<eSexPosition>(newPosition);
        if (pictures) show(pictures->of(newPosition), frameMarked);
    }
    // The same for a symbol a reel draw gave, in a batch that knows once whether its frame
    // is marked changed.
    template <bool FrameMarked>
    void showDrawn(int newPosition, const SymbolPictures& pictures) {
        position = static_cast<eSexPosition>(newPosition);
        show(pictures.ofDrawn(newPosition), FrameMarked);
    }
    void TurnOn();
    void TurnOff();

    eSexPosition position = eSexPosition::Position1;
    bool isTurnedOn = false;

private:
    // Found once: a spin redraws every cell of the three reels.
    Image* image_ = nullptr;
    // The rules' picture the image was last given. The rules hand out their own sprites by
    // reference, so the same address is the same picture: a redraw that lands on it again (every
    // symbol but the crypto one, and that one too until the currency changes) skips the image.
    const Sprite* shown_ = nullptr;
    Animator* animator_ = nullptr;
    bool looked_ = false;
    void lookUp();
    // Inline: a spin gives sixty-odd cells a new picture.
    void show(const Sprite& picture, bool frameMarked = false) {
        if (&picture == shown_) return;
        if (!looked_) lookUp();
        if (!image_) return;
        // The rules' sprites last as long as the reels: the image refers to them, no copy.
        if (frameMarked) image_->referTo(picture);
        else image_->showLasting(picture);
        shown_ = &picture;
    }
};

} // namespace glim
