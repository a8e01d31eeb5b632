// The reel window: three reels under one mask, each a main strip and an end strip of cells.
#include "core/Scroller.h"
#include "core/SexPosition.h"
#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneAnimations.h"
#include "scene/SceneArt.h"
#include "scene/SceneBuilder.h"

namespace glim {

namespace {

// Enough cells that every leg of the spin's slide moves downwards.
constexpr int kCellsPerReel = 24;

const Prefab kCell{"position", [](SceneObject& cell) {
                       cell.setSize({layout::kCellSize, layout::kCellSize});
                       Image& image = cell.addComponent<Image>();
                       image.setSprite(symbolArt(0));
                       image.setRaycastTarget(false);
                       image.preserveAspect = true;
                       addCellStates(cell.addComponent<Animator>());
                       cell.addComponent<SexPosition>();
                   }};

Scroller& buildReel(SceneObject& window, SlotMachine& game, int column, SexPosition& cellTemplate) {
    static constexpr const char* kNames[3] = {"positionsLeftScroll", "positionsMiddleScroll", "positionsRightScroll"};
    static constexpr const char* kMains[3] = {"scrollerLeft", "scrollerMiddle", "scrollerRight"};
    static constexpr const char* kEnds[3] = {"scrollerLeftEnd", "scrollerMiddleEnd", "scrollerRightEnd"};
    const float x = layout::kReelX[column];
    // The main strip's first cell rests on the top row, one gap above the pay line.
    const float top = layout::kPayLineY + layout::kRowGap;

    SceneObject& main = window.createChild(kMains[column]);
    main.setPosition({x, top, 0.0f});
    SceneObject& end = window.createChild(kEnds[column]);
    end.setPosition({x, top, 0.0f});

    Scroller& reel = window.createChild(kNames[column]).addComponent<Scroller>();
    reel.position = &cellTemplate;
    reel.positionPrefab = kCell;
    reel.scroller = &main;
    reel.scrollerEnd = &end;
    reel.numberOfPositions = kCellsPerReel;
    (void)game;
    return reel;
}

} // namespace

void buildReels(SceneObject& root, SlotMachine& game) {
    const float height = 3.0f * layout::kRowGap + 24.0f;
    SceneObject& frame = place(root, "reelsFrame", {540.0f, layout::kPayLineY}, {1000.0f, height + 70.0f});
    addImage(frame, art("panel/reelsFrame", 1000, height + 70.0f)).setRaycastTarget(false);
    SceneObject& window = place(root, "reels", {540.0f, layout::kPayLineY}, {930.0f, height});
    addImage(window, art("panel/reels", 930, height)).setRaycastTarget(false);
    window.addComponent<Mask>().showMaskGraphic = true;

    // Measured at start for the symbol height, and the model of every cell; never drawn.
    SceneObject& sample = place(window, "positionImage", {0.0f, 0.0f}, {layout::kCellSize, layout::kCellSize});
    game.positionImage = &addImage(sample, symbolArt(0));
    SexPosition& cellTemplate = sample.addComponent<SexPosition>();
    sample.setActive(false);

    game.positionsLeftScroll = &buildReel(window, game, 0, cellTemplate);
    game.positionsMiddleScroll = &buildReel(window, game, 1, cellTemplate);
    game.positionsRightScroll = &buildReel(window, game, 2, cellTemplate);
    game.scrollerLeft = game.positionsLeftScroll->scroller;
    game.scrollerLeftEnd = game.positionsLeftScroll->scrollerEnd;
    game.scrollerMiddle = game.positionsMiddleScroll->scroller;
    game.scrollerMiddleEnd = game.positionsMiddleScroll->scrollerEnd;
    game.scrollerRight = game.positionsRightScroll->scroller;
    game.scrollerRightEnd = game.positionsRightScroll->scrollerEnd;

    // The pay line, drawn over the reels.
    SceneObject& line = place(root, "payLine", {540.0f, layout::kPayLineY}, {960.0f, layout::kRowGap});
    addImage(line, art("panel/payLine", 960, layout::kRowGap)).setRaycastTarget(false);

    // The win burst over the middle of the reels; every picture in it shows what was won.
    SceneObject& win = place(root, "coinsWinAnimationComponent", {540.0f, layout::kPayLineY}, {300.0f, 300.0f});
    const float offsets[3] = {-110.0f, 0.0f, 110.0f};
    for (int i = 0; i < 3; ++i) {
        SceneObject& piece = place(win, "image" + std::to_string(i + 1), {offsets[i], i == 1 ? 30.0f : 0.0f},
                                   {150.0f, 150.0f});
        addImage(piece, art("icon/coin", 150, 150)).setRaycastTarget(false);
    }
    addWinStates(win.addComponent<Animator>());
    game.coinsWinAnimationComponent = &win;
}

} // namespace glim
