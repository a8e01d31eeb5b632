// The modal layer on its own: what is open and in which order, the backdrop under the top one,
// popups made and destroyed at run time, and how the top one is closed.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/ModalLayer.h"

namespace glim::test {
namespace {

// Puts a full-screen button in the scene and the modal layer above it. Tests open and close modals
// through plain setActive calls, and the layer has to notice these by itself and move the
// backdrop.
class ModalLayerTest : public EngineFixture {
protected:
    // A child of the layer counts as open while it is active, so the new object is hidden before
    // the test begins. With panel set it is registered as one of the group that replace each
    // other; otherwise it is a popup that may stack.
    SceneObject& modal(const std::string& name, bool panel) {
        SceneObject& o = layer.object().createChild(name);
        o.setLocalPosition({540.0f, 960.0f, 0.0f});
        o.setSize({600.0f, 600.0f});
        o.addComponent<Image>();
        o.setActive(false);
        if (panel) layer.addPanel(o);
        return o;
    }
    // The layer's children from the bottom, the closed ones left out.
    std::vector<std::string> shownOrder() const {
        // Children are stored from the bottom up, so this is the drawing order. A destroyed object
        // stays in the list until a frame removes it and has to be skipped here.
        std::vector<std::string> names;
        for (const auto& c : layer.object().children())
            if (c->activeSelf() && !c->isDestroyed()) names.push_back(c->name());
        return names;
    }

    // Must be declared before the layer: members are initialised in declaration order, so this
    // button becomes the earlier sibling and lies under the layer.
    SceneObject& beneath = [this]() -> SceneObject& {
        SceneObject& o = engine.root().createChild("beneath");
        o.setLocalPosition({540.0f, 960.0f, 0.0f});
        o.setSize({1080.0f, 1920.0f});
        o.addComponent<Button>();
        return o;
    }();
    ModalLayer& layer = ModalLayer::create(engine.root());
};

TEST_F(ModalLayerTest, PanelsReplaceEachOtherAndPopupsStayOnTop) {
    SceneObject& map = modal("map", true);
    SceneObject& shop = modal("shop", true);
    SceneObject& gift = modal("gift", false);
    SceneObject& ad = modal("ad", false);
    EXPECT_FALSE(layer.backdrop().activeSelf());

    map.setActive(true);
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"backdrop", "map"}));
    gift.setActive(true);
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"map", "backdrop", "gift"}));
    // Opening a panel closes the other panel but not the popup. The shop goes below the gift, and
    // the backdrop stays directly under the gift, which is still on top.
    shop.setActive(true);
    EXPECT_FALSE(map.activeSelf());
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"shop", "backdrop", "gift"}));
    ad.setActive(true);
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"shop", "gift", "backdrop", "ad"}));

    // With both popups closed the backdrop drops back under the panel; once the panel closes too,
    // it is hidden itself.
    ad.setActive(false);
    gift.setActive(false);
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"backdrop", "shop"}));
    shop.setActive(false);
    EXPECT_EQ(shownOrder(), std::vector<std::string>{});
    EXPECT_EQ(layer.top(), nullptr);
}

TEST_F(ModalLayerTest, TheBackdropTakesEveryTapWhileSomethingIsOpen) {
    int clicks = 0;
    beneath.getComponent<Button>()->onClick.addListener([&] { ++clicks; });
    SceneObject& small = modal("small", false);
    // Spans 490-590 by 910-1010, so the tap at {100, 100} misses the popup but lies within the
    // button beneath.
    small.setSize({100.0f, 100.0f});
    small.setActive(true);
    // Far from the small popup: still the backdrop's.
    engine.input().pointerDown({100.0f, 100.0f});
    engine.input().pointerUp({100.0f, 100.0f});
    engine.frame(kFrame);
    EXPECT_EQ(clicks, 0);
    small.setActive(false);
    // The same tap reaches the button now, which shows that the backdrop and not the position had
    // stopped it.
    engine.input().pointerDown({100.0f, 100.0f});
    engine.input().pointerUp({100.0f, 100.0f});
    engine.frame(kFrame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ModalLayerTest, PopupsMadeAndDestroyedAtRunTimeAreFollowed) {
    SceneObject& map = modal("map", true);
    map.setActive(true);
    // Made directly, without the helper, so it is active from the start and counts as open at
    // once. It is no panel, so the map stays open below it.
    SceneObject& reward = layer.object().createChild("reward");
    EXPECT_EQ(layer.top(), &reward);
    EXPECT_TRUE(map.activeSelf());
    reward.destroy();
    // The top changes as soon as destroy() is called, before the frame that removes the object.
    EXPECT_EQ(layer.top(), &map);
    engine.frame(kFrame);
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"backdrop", "map"}));
    map.setActive(false);
    EXPECT_FALSE(layer.backdrop().activeSelf());
}

TEST_F(ModalLayerTest, CloseTopUsesTheCloserThenTheCloseButtonThenHides) {
    SceneObject& plain = modal("plain", false);
    SceneObject& buttoned = modal("buttoned", false);
    SceneObject& custom = modal("custom", false);
    int buttonClicks = 0;
    int closerCalls = 0;
    SceneObject& close = buttoned.createChild("closeButton");
    // The handler does the hiding. closeTop() presses the button and leaves the closing to it,
    // which is why a disabled button keeps the modal open.
    close.addComponent<Button>().onClick.addListener([&] {
        ++buttonClicks;
        buttoned.setActive(false);
    });
    layer.setCloser(custom, [&] {
        ++closerCalls;
        custom.setActive(false);
    });
    plain.setActive(true);
    buttoned.setActive(true);
    custom.setActive(true);

    // Escape takes the same way as closeTop(): the custom modal is on top, so its closer runs.
    engine.input().keyDown(Key::Escape);
    engine.input().keyUp(Key::Escape);
    engine.frame(kFrame);
    EXPECT_EQ(closerCalls, 1);
    EXPECT_EQ(layer.top(), &buttoned);
    // Its close button is off for now: the modal stays.
    close.getComponent<Button>()->setInteractable(false);
    // True although nothing closed: the result says that a modal was open to receive the request.
    // It is false once none is left, as the last call shows.
    EXPECT_TRUE(layer.closeTop());
    EXPECT_EQ(layer.top(), &buttoned);
    close.getComponent<Button>()->setInteractable(true);
    EXPECT_TRUE(layer.closeTop());
    EXPECT_EQ(buttonClicks, 1);
    // "plain" has neither a closer nor a close button, so the layer hides it directly.
    EXPECT_TRUE(layer.closeTop());
    EXPECT_FALSE(plain.activeSelf());
    EXPECT_FALSE(layer.closeTop());
}

TEST(SceneObjectOrder, SiblingIndexMovesAnObjectAmongItsSiblings) {
    // Needs no fixture: sibling order changes at once, without a frame.
    Engine engine{Services{}};
    SceneObject& root = engine.root();
    for (const char* name : {"a", "b", "c", "d"}) root.createChild(name);
    const auto names = [&root] {
        std::string s;
        for (const auto& c : root.children()) s += c->name();
        return s;
    };
    // The index counts after the object is taken out: "bcd" without a, then a at place 2 gives
    // "bcad". An index past the end, like 99 below, puts the object last.
    root.child("a")->setSiblingIndex(2);
    EXPECT_EQ(names(), "bcad");
    root.child("d")->setSiblingIndex(0);
    EXPECT_EQ(names(), "dbca");
    root.child("b")->setSiblingIndex(99);
    EXPECT_EQ(names(), "dcab");
    EXPECT_EQ(root.child("a")->siblingIndex(), 2u);
}

} // namespace
} // namespace glim::test
