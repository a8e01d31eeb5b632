/*
 * Walks a scene tree and paints it through SDL, or makes the same walk without painting to request
 * art and open fonts ahead of time. Each object's place is worked out in target pixels, then its
 * picture, slider fill and text are drawn before its children. Opacity and the clip rectangle are
 * handed down as arguments, while the letterbox and the drawing flag are members set at the start
 * of a walk. A picture still being made cuts off its whole branch for that frame. SDL has one
 * current clip, so a mask sets it and puts the old one back after its children.
 */
#include "backends/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backends/sdl/ArtCache.h"
#include "backends/sdl/TextCache.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace glim {
namespace {

// Clamps first, since a value outside 0 to 1 would wrap in a byte. 0.5 gives 127.5, which rounds
// to 128.
Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// The modulation stays on the texture, and one texture may serve many objects, so it is set again
// before each copy.
void tint(SDL_Texture* texture, Color colour, float alpha) {
    SDL_SetTextureColorMod(texture, channel(colour.r), channel(colour.g), channel(colour.b));
    SDL_SetTextureAlphaMod(texture, channel(colour.a * alpha));
}

SDL_RendererFlip flipOf(bool x, bool y) {
    return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ArtCache& art, TextCache& text)
    : renderer_(renderer), art_(art), text_(text) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    if (white_) {
        const Uint32 pixels[16] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                   0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                   0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
        SDL_UpdateTexture(white_, nullptr, pixels, 4 * sizeof(Uint32));
        // Without blending, the alpha set by tint would have no effect and a faded rectangle would
        // come out solid.
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(white_, SDL_ScaleModeNearest);
    }
}

// SDL frees a renderer's textures along with it, so the renderer must outlive this object.
SceneRenderer::~SceneRenderer() {
    if (white_) SDL_DestroyTexture(white_);
}

Letterbox SceneRenderer::letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox({static_cast<float>(w), static_cast<float>(h)});
}

void SceneRenderer::draw(const SceneObject& root) {
    box_ = letterbox();
    // Placements are in pixels of the whole target, so a viewport left over from other drawing
    // would shift them.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect canvas{box_.x(), box_.y(), box_.width(), box_.height()};
    SDL_RenderSetClipRect(renderer_, &canvas);
    drawObject(root, 1.0f, canvas);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The caches end their frame after the whole walk; collect does not call this, so a collecting
    // pass does not count as a frame.
    art_.endFrame();
    text_.endFrame();
}

void SceneRenderer::collect(const SceneObject& root) {
    box_ = letterbox();
    // Must be set back after the walk, or the next draw would show nothing.
    drawing_ = false;
    const SDL_Rect canvas{box_.x(), box_.y(), box_.width(), box_.height()};
    drawObject(root, 1.0f, canvas);
    drawing_ = true;
}

SceneRenderer::Placement SceneRenderer::place(const SceneObject& object) const {
    const Vec3 world = object.position();
    const Vec3 scale = object.lossyScale();
    const float s = box_.scale();
    Placement at;
    at.centre = box_.toPixels({world.x, world.y});
    // Sizes are kept positive and the sign goes to the flip flags: a size of 100 with scale -2 and
    // a box scale of 0.5 gives width 100, flipped.
    at.width = std::fabs(object.size().x * scale.x) * s;
    at.height = std::fabs(object.size().y * scale.y) * s;
    // Counter-clockwise with y up is counter-clockwise on screen too; SDL turns clockwise.
    at.angle = -object.eulerAngles().z;
    at.flipX = scale.x < 0.0f;
    at.flipY = scale.y < 0.0f;
    return at;
}

// alpha is the product of the fades above, and clip is the area left by the masks above, in target
// pixels. Both are passed by argument, so siblings do not affect each other.
void SceneRenderer::drawObject(const SceneObject& object, float alpha, const SDL_Rect& clip) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Slider* slider = nullptr;
    const Mask* mask = nullptr;
    // With several components of one kind the last one counts, except Animators, whose alphas
    // multiply: two at 0.5 give 0.25.
    for (const auto& c : object.components()) {
        const Component* component = c.get();
        if (auto* i = dynamic_cast<const Image*>(component)) image = i;
        else if (auto* t = dynamic_cast<const Text*>(component)) text = t;
        else if (auto* sl = dynamic_cast<const Slider*>(component)) slider = sl;
        else if (auto* m = dynamic_cast<const Mask*>(component)) mask = m;
        else if (auto* a = dynamic_cast<const Animator*>(component)) {
            // An Animator aimed at another object must not fade its own; a child it aims at picks
            // up the alpha itself below.
            if (!a->alphaTarget() || a->alphaTarget() == &object) alpha *= a->alpha();
        }
    }
    // A parent's clip may fade this object rather than itself.
    if (const SceneObject* parent = object.parent())
        for (const auto& c : parent->components())
            if (auto* a = dynamic_cast<const Animator*>(c.get()); a && a->alphaTarget() == &object) alpha *= a->alpha();
    // Fully faded: nothing at or below shows.
    if (alpha <= 0.0f) return;

    SDL_Rect inner = clip;
    if (image || text || slider || mask) {
        const Placement at = place(object);
        // Wholly outside the clip (a reel's cells above its window): nothing of it shows. The
        // bound is generous for turned objects: the half diagonal each way.
        const float reach = at.angle == 0.0f ? 0.0f : 0.5f * std::hypot(at.width, at.height);
        // A turned 300 x 400 object gets 250 each way, half its diagonal of 500, which holds at
        // any angle.
        const float halfW = reach > 0.0f ? reach : at.width / 2.0f;
        const float halfH = reach > 0.0f ? reach : at.height / 2.0f;
        const bool outside = at.centre.x + halfW < static_cast<float>(clip.x) ||
                             at.centre.x - halfW > static_cast<float>(clip.x + clip.w) ||
                             at.centre.y + halfH < static_cast<float>(clip.y) ||
                             at.centre.y - halfH > static_cast<float>(clip.y + clip.h);
        // Children are still visited because they may lie outside their parent's rectangle and
        // inside the clip. A mask goes on instead, since its own rectangle bounds its children.
        // Collecting takes this path too, so art outside the clip is not requested for this
        // object.
        if (outside && !mask) {
            for (const auto& child : object.children()) drawObject(*child, alpha, clip);
            return;
        }
        // A panel whose picture is still on its way holds back what sits on it too, so its text
        // never shows for a frame over the reels without the panel.
        if (image && !(mask && !mask->showMaskGraphic) &&
            !drawPicture(image->sprite(), {image->color(), alpha, image->fillAmount(), image->preserveAspect}, at))
            return;
        // The result is ignored, so a fill still on its way does not hold back the text or the
        // children.
        if (slider && !slider->fillSprite.empty())
            drawPicture(slider->fillSprite, {Color{}, alpha, slider->value(), false}, at);
        if (text) drawText(*text, object, alpha, at);
        if (mask) {
            // Both edges are rounded and then subtracted, so masks that share an edge meet on the
            // same pixel. Edges at 10.4 and 20.6 give 10 to 21, 11 wide, where rounding the width
            // of 10.2 would give 10.
            const int left = static_cast<int>(std::lround(at.centre.x - at.width / 2.0f));
            const int top = static_cast<int>(std::lround(at.centre.y - at.height / 2.0f));
            const SDL_Rect own{left, top, static_cast<int>(std::lround(at.centre.x + at.width / 2.0f)) - left,
                               static_cast<int>(std::lround(at.centre.y + at.height / 2.0f)) - top};
            // With no overlap, nothing below can show. SDL's clip has not been changed yet, so
            // leaving here needs no restore.
            if (!SDL_IntersectRect(&clip, &own, &inner)) return;
            if (drawing_) SDL_RenderSetClipRect(renderer_, &inner);
        }
    }
    for (const auto& child : object.children()) drawObject(*child, alpha, inner);
    // Puts back the caller's clip, so later siblings are not cut by this mask. Nested masks unwind
    // one level at a time.
    if (mask && drawing_) SDL_RenderSetClipRect(renderer_, &clip);
}

bool SceneRenderer::drawPicture(const Sprite& sprite, const Look& look, const Placement& at) {
    // True means "carry on", also when there is nothing to draw. These tests come before the art
    // cache is asked, so an invisible picture is not requested and does not hold back its
    // children.
    if (look.fill <= 0.0f || at.width <= 0.0f || at.height <= 0.0f) return true;
    if (look.tint.a * look.alpha <= 0.0f) return true;
    SDL_Texture* texture = sprite.empty() ? nullptr
                                          : art_.texture(sprite.id, static_cast<int>(std::ceil(at.width)),
                                                         static_cast<int>(std::ceil(at.height)));
    // On its way from the worker: left out for the frame or two it takes.
    if (!texture && art_.lastWasPending()) return false;
    // Collecting ends here, once the request has been made.
    if (!drawing_) return true;
    Color colour = look.tint;
    // The size of white_, used for the source rectangle when there is no art.
    int textureW = 4, textureH = 4;
    float aspectW = at.width, aspectH = at.height;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
        aspectW = static_cast<float>(textureW);
        aspectH = static_cast<float>(textureH);
    } else {
        texture = white_;
        if (!texture) return true;
        if (!sprite.empty() && colour.r == 1.0f && colour.g == 1.0f && colour.b == 1.0f)
            colour = {0.5f, 0.5f, 0.5f, colour.a};
        // The sprite's own proportions let a rectangle standing in for absent art take the shape
        // the art would have had.
        if (sprite.width > 0.0f && sprite.height > 0.0f) {
            aspectW = sprite.width;
            aspectH = sprite.height;
        }
    }
    float w = at.width, h = at.height;
    if (look.preserveAspect && aspectW > 0.0f && aspectH > 0.0f) {
        // The smaller ratio fits both ways: a 50 x 50 picture in a 200 x 100 box gives min(4, 2) =
        // 2, so 100 x 100 about the same centre.
        const float fit = std::min(at.width / aspectW, at.height / aspectH);
        w = aspectW * fit;
        h = aspectH * fit;
    }
    const float fill = std::min(look.fill, 1.0f);
    // Source and target are cut by the same share, so a partial fill reveals the picture from the
    // left and does not squeeze it: 256 pixels at 0.25 copy the first 64. At least one column is
    // kept, as a small fill could round to none.
    const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(textureW) * fill))),
                          textureH};
    const SDL_FRect target{at.centre.x - w / 2.0f, at.centre.y - h / 2.0f, w * fill, h};
    // Turn about the whole rectangle's centre, also when only part of it is filled.
    const SDL_FPoint pivot{w / 2.0f, h / 2.0f};
    tint(texture, colour, look.alpha);
    SDL_RenderCopyExF(renderer_, texture, &source, &target, at.angle, &pivot, flipOf(at.flipX, at.flipY));
    return true;
}

void SceneRenderer::drawText(const Text& label, const SceneObject& object, float alpha, const Placement& at) {
    if (label.text().empty() || label.color().a * alpha <= 0.0f) return;
    // Only the vertical scale sets the font size, so uneven scaling does not stretch the letters.
    const float scale = std::fabs(object.lossyScale().y) * box_.scale();
    float exact = label.fontSize * scale;
    int wanted = static_cast<int>(std::lround(exact));
    if (wanted <= 0) return;
    // Rounded down so that wrapped lines stay within the box.
    int wrap = static_cast<int>(std::floor(at.width));
    LabelFit report{&label, at.width, at.height};
    if (label.bestFit) {
        // One line, shrunk by the share it overflows its box, never below the smallest size.
        wrap = 0;
        if (const auto size = text_.measure(label.text(), wanted, label.bold)) {
            // At 40 pixels, text measuring 300 x 50 in a 200 x 50 box gives fit 0.667, so
            // neededSize is 26.7. With a minimum of 20, the font opens at 26 and exact becomes 26.
            // The 1.0 keeps short text from growing, and the max guards against dividing by zero.
            const float fit = std::min({1.0f, at.width / static_cast<float>(std::max(1, size->first)),
                                        at.height / static_cast<float>(std::max(1, size->second))});
            report.neededSize = exact * fit;
            // Capped at the label's own size, so a larger minimum cannot enlarge the text.
            report.minimumSize = std::min(exact, label.minFontSize * scale);
            exact = std::max(exact * fit, report.minimumSize);
            // Down to a whole pixel, so rounding never pushes the text back over the edge.
            wanted = std::max(1, static_cast<int>(std::floor(exact)));
            exact = std::min(exact, static_cast<float>(wanted));
        }
    }
    if (!drawing_) {
        // Opened after the fit, so it is the size a later draw of the same scene asks for.
        text_.openFont(wanted, label.bold);
        return;
    }
    const TextCache::Rendered r = text_.render(label.text(), wanted, label.bold, label.align, wrap);
    if (!r.texture || r.pixelSize <= 0) return;
    // Scales from the size the texture was rendered at to the size wanted; it is 1 when they
    // agree.
    float k = exact / static_cast<float>(r.pixelSize);
    float w = static_cast<float>(r.width) * k;
    float h = static_cast<float>(r.height) * k;
    // The drawn line can come out a few per cent wider than it measured; shrink the rest of the
    // way rather than run over the box's edge.
    if (label.bestFit && w > at.width && exact > report.minimumSize) {
        // The larger factor wins, so the minimum size holds. At size 26, 208 wide in a box of 200,
        // a minimum of 20 gives 0.962 and a width of 200. A minimum of 25.5 stops at 0.981,
        // leaving 204, which is reported as clipped.
        const float shrink = std::max(at.width / w, report.minimumSize / exact);
        k *= shrink;
        w *= shrink;
        h *= shrink;
    }
    // Filled in after the last shrink, so the report holds the size as drawn. Labels that returned
    // earlier are not reported.
    if (fits_) {
        report.textWidth = w;
        report.textHeight = h;
        report.belowMinimum = label.bestFit && report.neededSize + 0.01f < report.minimumSize;
        // A wrapped label is as wide as its wrap; only its lines' height can run over. A pixel of
        // slack for the rounding of sizes to whole pixels.
        report.clipped = (label.bestFit && w > at.width + 1.0f) || h > at.height + 1.0f;
        fits_->push_back(report);
    }
    // Distance from the box's centre to the text's centre: text 120 wide in a box of 200 moves 40
    // left or right, and centred text stays put.
    float dx = 0.0f;
    if (label.align == TextAlign::Left) dx = -at.width / 2.0f + w / 2.0f;
    else if (label.align == TextAlign::Right) dx = at.width / 2.0f - w / 2.0f;
    // The offset turns with the label: SDL's clockwise angle in y-down pixels.
    const double radians = static_cast<double>(at.angle) * std::numbers::pi / 180.0;
    // Turned by 90 degrees, an offset of -40 becomes 40 pixels up, which is where the box's left
    // end has gone.
    const Vec2 centre{at.centre.x + dx * static_cast<float>(std::cos(radians)),
                      at.centre.y + dx * static_cast<float>(std::sin(radians))};
    const SDL_FRect target{centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
    tint(r.texture, label.color(), alpha);
    // Without a pivot SDL turns the text about its own centre, which the offset above already
    // allows for. Flips are not passed on, so text in a mirrored object stays readable.
    SDL_RenderCopyExF(renderer_, r.texture, nullptr, &target, at.angle, nullptr, SDL_FLIP_NONE);
}

} // namespace glim
