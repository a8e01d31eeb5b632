#include "core/Scroller.h"

#include <typeinfo>

#include "core/ReelDraw.h"
#include "core/SexPosition.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "rules/SpriteManager.h"

namespace glim {

namespace {
void moveTo(SceneObject& strip, float x, float y) { strip.setPosition({x, y, 0.0f}); }

// The draws of GetRandomPositionScroller and GetRandomPosition in their order, for the generator
// as its own type: the game's seeded one is final, so its draws inline.
// A frame marked changed at the start stays marked to the end: nothing in between clears it.
template <typename Source>
void drawCells(Source& random, const std::vector<SexPosition*>& scroll, const SymbolPictures* pictures, bool marked) {
    const std::size_t count = scroll.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 3 < count)
            scroll[i]->ChangePosition(decorativeSymbolFor(random.range(0.0f, 100.0f)), pictures, marked);
        if (i == 1) scroll[i]->ChangePosition(payLineSymbolFor(random.range(0.0f, 100.0f)), pictures, marked);
    }
}

// The same draws from the seeded generator's bits, which name the symbol without the float its
// range(0, 100) would make of them. Cells 0 and 1 as above, then the rest of the main strip,
// where only the decorative draw is left to ask about. place(cell, symbol) shows each.
template <typename Place>
void drawCellsFromBits(SeededRandom::Stream& random, const std::vector<SexPosition*>& scroll, Place place) {
    const std::size_t count = scroll.size();
    auto bits = [&random] { return random.nextU32() >> 8; };
    std::size_t i = 0;
    for (; i < count && i < 2; ++i) {
        if (i + 3 < count) place(*scroll[i], decorativeSymbolForBits(bits()));
        if (i == 1) place(*scroll[i], payLineSymbolForBits(bits()));
    }
    for (; i + 3 < count; ++i) place(*scroll[i], decorativeSymbolForBits(bits()));
}

// With the questions every cell would ask answered once for the batch.
void drawCellsFromBits(SeededRandom::Stream& random, const std::vector<SexPosition*>& scroll,
                       const SymbolPictures* pictures, bool marked) {
    if (!pictures)
        drawCellsFromBits(random, scroll, [](SexPosition& cell, int symbol) { cell.ChangePosition(symbol, nullptr); });
    else if (marked)
        drawCellsFromBits(random, scroll,
                          [pictures](SexPosition& cell, int symbol) { cell.showDrawn<true>(symbol, *pictures); });
    else
        drawCellsFromBits(random, scroll,
                          [pictures](SexPosition& cell, int symbol) { cell.showDrawn<false>(symbol, *pictures); });
}
} // namespace

void Scroller::start() {
    const Image* templateImage = position ? position->object().getComponent<Image>() : nullptr;
    imageHeight = templateImage ? templateImage->sprite().height : 0.0f;
    // 7.5 % of the screen's height, measured on the canvas the reels are laid out on: the
    // window only scales the canvas, so the reels keep their geometry at any window size.
    gap = Engine::kCanvasSize.y / 1000.0f * 75.0f;
    CreatePositions();
    originalPosition = scroller->position().y;
    moveTo(*scrollerEnd, scroller->position().x, originalPosition - gap * static_cast<float>(mainCount()));
    RestartPosition();
}

SexPosition& Scroller::clone(SceneObject& strip, int row) {
    const Vec3 at = strip.position();
    SceneObject& cell = SceneObject::instantiate(positionPrefab, strip, {at.x, at.y - static_cast<float>(row) * gap, at.z});
    SexPosition* symbol = cell.getComponent<SexPosition>();
    if (!symbol) symbol = &cell.addComponent<SexPosition>();
    symbol->ChangePosition(GetRandomPosition());
    return *symbol;
}

void Scroller::CreatePositions() {
    positions.reserve(static_cast<std::size_t>(numberOfPositions));
    for (int i = 0; i < mainCount(); ++i) positions.push_back(&clone(*scroller, i));
    for (int j = 0; j < 3; ++j) positions.push_back(&clone(*scrollerEnd, j));
}

void Scroller::RestartPosition() {
    const float mainY = originalPosition + gap * static_cast<float>(mainCount());
    const SceneObject* window = scroller->parent();
    if (!window || window != scrollerEnd->parent()) {
        moveTo(*scroller, scroller->position().x, mainY);
        moveTo(*scrollerEnd, scrollerEnd->position().x, originalPosition);
        return;
    }
    // Both strips under one window, found once: neither move changes where the window is.
    const WorldPlacement above = window->placement();
    scroller->setPositionUnder(above, {scroller->placementUnder(above).position.x, mainY, 0.0f});
    scrollerEnd->setPositionUnder(above, {scrollerEnd->placementUnder(above).position.x, originalPosition, 0.0f});
}

void Scroller::ChangeWinningSlot(int newPosition) { positions[1]->ChangePosition(newPosition); }
void Scroller::TurnOnCenter() { positions[1]->TurnOn(); }
void Scroller::TurnOffCenter() { positions[1]->TurnOff(); }

int Scroller::GetRandomPosition() const { return payLineSymbolFor(engine().random().range(0.0f, 100.0f)); }

int Scroller::GetRandomPositionScroller() const {
    return decorativeSymbolFor(engine().random().range(0.0f, 100.0f));
}

void Scroller::GetRandomPositionsExceptStart(const std::vector<SexPosition*>& scroll) const {
    const SpriteManager* rules = SpriteManager::Instance();
    GetRandomPositionsExceptStart(scroll, rules ? &SymbolPictures::now(*rules) : nullptr);
}

void Scroller::GetRandomPositionsExceptStart(const std::vector<SexPosition*>& scroll,
                                             const SymbolPictures* pictures) const {
    // The generator found once for the sixty cells.
    Random& random = engine().random();
    const bool marked = engine().markedChanged();
    // The seeded generator is final: its type alone says the cast holds, without a search.
    if (typeid(random) == typeid(SeededRandom)) {
        // The sixty-odd draws from the generator's state in hand, put back after.
        auto& seeded = static_cast<SeededRandom&>(random);
        SeededRandom::Stream stream = seeded.stream();
        drawCellsFromBits(stream, scroll, pictures, marked);
        seeded.resume(stream);
        return;
    }
    drawCells(random, scroll, pictures, marked);
}

void Scroller::RedrawSymbols() {
    const SpriteManager* rules = SpriteManager::Instance();
    RedrawSymbols(rules ? &SymbolPictures::now(*rules) : nullptr);
}

void Scroller::RedrawSymbols(const SymbolPictures* pictures) {
    for (SexPosition* cell : positions) cell->ChangePosition(static_cast<int>(cell->position), pictures);
}

float Scroller::GetTotalHeight() const { return gap * static_cast<float>(mainCount()); }

float Scroller::GetScrollerEndResetPosition() const {
    const float total = GetTotalHeight();
    return total + (originalPosition - total);
}

} // namespace glim
