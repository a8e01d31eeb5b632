#pragma once
// Draws the engine's scene into an SDL renderer: depth first, children after their parent and
// later siblings over earlier ones, only what is active in the hierarchy. The canvas is
// letterboxed into the target (black bars), and nothing spills into the bars.
//
// What each object shows, in order: its Image (unless it is a Mask that hides its graphic),
// a Slider's fill over that Image, then its Text; a Mask clips everything below it to its
// rectangle (rotation of a mask is ignored), and an Animator's alpha fades everything at and
// below it.
//
// An Image whose sprite id is empty draws a plain rectangle in its tint. So does one whose art
// is missing, which makes a scene readable (and testable) without art; a missing picture with
// the default white tint draws neutral grey instead, so absent art does not glare.
#include <vector>

#include "backends/sdl/Letterbox.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace glim {

class ArtCache;
class TextCache;
class SceneObject;
class Image;
class Text;

// How one label drawn in a frame sat in its box, in target pixels: what the layout check reads.
struct LabelFit {
    const Text* label = nullptr;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    // The text as drawn (wrapped labels: all their lines).
    float textWidth = 0.0f;
    float textHeight = 0.0f;
    // Best fit: the size the text would have needed to fit, and the smallest it may take.
    float neededSize = 0.0f;
    float minimumSize = 0.0f;
    // Runs over its box (a best-fit label at its smallest size, a wrapped one taller than it).
    bool clipped = false;
    // Would have had to shrink below its smallest size.
    bool belowMinimum = false;
};

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, ArtCache& art, TextCache& text);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the whole target to black and draws the scene under root; does not present.
    void draw(const SceneObject& root);
    // Walks the scene as draw does, asking the art cache for each picture (a collecting cache
    // notes what to rasterise) and opening each label's font, but draws nothing: on GL, what a
    // pass draws is rasterised even when a clear follows, and a first frame drawn twice costs
    // twice.
    void collect(const SceneObject& root);
    // Where the canvas is in the target right now.
    [[nodiscard]] Letterbox letterbox() const;
    // Each label drawn from now on adds how it fits to fits; nullptr stops it.
    void reportFits(std::vector<LabelFit>* fits) { fits_ = fits; }

private:
    // An object's rectangle in target pixels: centre, size and SDL's clockwise angle.
    struct Placement {
        Vec2 centre;
        float width = 0.0f;
        float height = 0.0f;
        float angle = 0.0f;
        bool flipX = false;
        bool flipY = false;
    };
    struct Look {
        Color tint;
        float alpha = 1.0f;
        float fill = 1.0f;
        bool preserveAspect = false;
    };

    void drawObject(const SceneObject& object, float alpha, const SDL_Rect& clip);
    [[nodiscard]] Placement place(const SceneObject& object) const;
    // False when the picture is still being rasterised and was left out.
    bool drawPicture(const Sprite& sprite, const Look& look, const Placement& at);
    void drawText(const Text& text, const SceneObject& object, float alpha, const Placement& at);

    SDL_Renderer* renderer_;
    ArtCache& art_;
    TextCache& text_;
    SDL_Texture* white_ = nullptr;  // a solid rectangle is this, tinted, so it can turn
    Letterbox box_{{0.0f, 0.0f}};
    std::vector<LabelFit>* fits_ = nullptr;
    bool drawing_ = true;
};

} // namespace glim
