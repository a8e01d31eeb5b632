#pragma once
// One reel: a main strip of symbol cells that the spin slides down past the three-row window,
// and an end strip of three that holds the window while the main strip is parked above it.
// The cells are built once at start; a spin only gives them new symbols.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace glim {

class SexPosition;
class SymbolPictures;

class Scroller : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Scroller"; }

    void start() override;

    void CreatePositions();
    void RestartPosition();
    // The symbol that will rest on the pay line.
    void ChangeWinningSlot(int newPosition);
    void TurnOnCenter();
    void TurnOffCenter();
    // The pay-line draw and the decorative draw of a symbol.
    [[nodiscard]] int GetRandomPosition() const;
    [[nodiscard]] int GetRandomPositionScroller() const;
    // Fresh decorative symbols everywhere but the end strip, and a pay-line draw in the winning
    // slot.
    void GetRandomPositionsExceptStart(const std::vector<SexPosition*>& scroll) const;
    // The same with the pictures looked up once for the reels (null without rules).
    void GetRandomPositionsExceptStart(const std::vector<SexPosition*>& scroll, const SymbolPictures* pictures) const;
    // Every cell of both strips shows its symbol's picture again, the same symbols: the crypto
    // symbol's picture follows the played currency.
    void RedrawSymbols();
    void RedrawSymbols(const SymbolPictures* pictures);

    [[nodiscard]] float GetTotalHeight() const;
    [[nodiscard]] float GetBaseScrollHeight() const { return GetTotalHeight(); }
    [[nodiscard]] float GetEndScrollHeight() const { return 2.0f * gap; }
    [[nodiscard]] float GetFinalPosition() const { return originalPosition; }
    [[nodiscard]] float GetResetPosition() const { return originalPosition + GetTotalHeight(); }
    [[nodiscard]] float GetScrollerEndFinalPositon() const { return originalPosition - GetTotalHeight(); }
    [[nodiscard]] float GetScrollerEndResetPosition() const;

    // Main strip top to bottom, then the end strip's three.
    std::vector<SexPosition*> positions;
    // The template cell: it gives the symbol height, and positionPrefab builds cells like it.
    SexPosition* position = nullptr;
    Prefab positionPrefab;
    SceneObject* scroller = nullptr;
    SceneObject* scrollerEnd = nullptr;
    int numberOfPositions = 24;
    float gap = 0.0f;
    float imageHeight = 0.0f;
    float originalPosition = 0.0f;

private:
    [[nodiscard]] int mainCount() const { return numberOfPositions - 3; }
    SexPosition& clone(SceneObject& strip, int row);
};

} // namespace glim
