/*
 * Builds small scenes of SceneObjects and checks two things: which object a point hits, and which
 * handler calls a sequence of presses, moves and releases leads to. Recorder components append
 * what they hear to the fixture's shared journal, so its order is the order of the calls. Hit
 * tests ask the scene directly and need no frame, while tests that send pointer events run a frame
 * before they read the journal. For scenes with turned, masked or changing parents, a plain search
 * over the whole tree supplies the expected hit.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Mask.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"

namespace glim::test {
namespace {

using ::testing::ElementsAre;

// Marks an object as a pointer target and logs "label.event" for the calls it hears. The journal
// is held by pointer, so it must outlive the component. An object needs no Image to be hit once it
// carries this.
class PointerRecorder : public Component, public PointerHandler {
public:
    PointerRecorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
    [[nodiscard]] std::string_view typeName() const override { return "PointerRecorder"; }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
    void onPointerExit(const PointerEvent&) override { note("exit"); }

private:
    void note(const char* what) { journal_->push_back(label_ + "." + what); }
    Journal* journal_;
    std::string label_;
};

class InputTest : public EngineFixture {
protected:
    // Positions are local to the parent and name the centre: {500, 500} with size {400, 400}
    // covers 300 to 700 on both axes. The object's name doubles as its journal label.
    SceneObject& target(SceneObject& parent, const std::string& name, Vec3 position, Vec2 size) {
        SceneObject& o = parent.createChild(name);
        o.setLocalPosition(position);
        o.setSize(size);
        o.addComponent<PointerRecorder>(journal, name);
        return o;
    }
    SceneObject& target(const std::string& name, Vec3 position, Vec2 size) {
        return target(engine.root(), name, position, size);
    }
    // Press and release reach the input before the frame runs, so a tap is complete once this
    // returns and the journal can be read.
    void tap(Vec2 at) {
        engine.input().pointerDown(at);
        engine.input().pointerUp(at);
        engine.frame(kFrame);
    }
    // Asks without sending an event, so it leaves the journal and the pressed state alone.
    SceneObject* hit(Vec2 at) { return Input::hitTest(engine.root(), at); }
};

TEST_F(InputTest, TheTopMostObjectUnderThePointerTakesIt) {
    SceneObject& below = target("below", {500, 500, 0}, {400, 400});
    SceneObject& above = target("above", {600, 500, 0}, {200, 200});
    SceneObject& child = target(below, "child", {-150, 0, 0}, {50, 50});
    // "below" covers 300-700 on both axes, "above" 500-700 by 400-600, and "child" 325-375 by
    // 475-525. The point {420, 620} is therefore inside "below" alone, and {900, 900} is outside
    // all three.
    EXPECT_EQ(hit({650, 500}), &above);  // later sibling draws on top
    EXPECT_EQ(hit({350, 500}), &child);  // a child draws over its parent
    EXPECT_EQ(hit({420, 620}), &below);
    EXPECT_EQ(hit({900, 900}), nullptr);
    tap({650, 500});
    EXPECT_THAT(journal, ElementsAre("above.down", "above.up", "above.click"));
}

TEST_F(InputTest, APictureOnTopBlocksUnlessItIgnoresThePointer) {
    target("button", {500, 500, 0}, {200, 200});
    SceneObject& cover = engine.root().createChild("cover");
    cover.setLocalPosition({500, 500, 0});
    cover.setSize({1080, 1920});
    Image& picture = cover.addComponent<Image>();
    // The cover has no handler of its own, yet it still takes the hit. The press must not fall
    // through to the button below, which is why the journal stays empty.
    EXPECT_EQ(hit({500, 500}), &cover);
    tap({500, 500});
    EXPECT_TRUE(journal.empty());

    picture.setRaycastTarget(false);
    // The journal was empty before this tap, so the three entries belong to it alone.
    tap({500, 500});
    EXPECT_THAT(journal, ElementsAre("button.down", "button.up", "button.click"));
}

TEST_F(InputTest, HiddenAndDestroyedObjectsAreNotHit) {
    SceneObject& below = target("below", {500, 500, 0}, {400, 400});
    SceneObject& panel = engine.root().createChild("panel");
    SceneObject& hidden = target(panel, "hidden", {500, 500, 0}, {100, 100});
    SceneObject& gone = target("gone", {500, 500, 0}, {100, 100});
    panel.setActive(false);
    gone.destroy();
    // No frame has run since destroy(), so the destroyed object still awaits removal. It must be
    // passed over already, as must the child of the inactive panel, although both were created
    // after "below".
    EXPECT_EQ(hit({500, 500}), &below);
    panel.setActive(true);
    EXPECT_EQ(hit({500, 500}), &hidden);
}

TEST_F(InputTest, AMaskClipsThePointerInputOfItsChildren) {
    SceneObject& viewport = engine.root().createChild("viewport");
    viewport.setLocalPosition({500, 500, 0});
    viewport.setSize({200, 200});
    viewport.addComponent<Mask>();
    SceneObject& row = target(viewport, "row", {0, 150, 0}, {200, 200}); // half outside the mask
    // The row spans y 550 to 750 and the mask 400 to 600. At 580 the point is inside both; at 620
    // it is inside the row but cut off by the mask, and the viewport itself takes no pointer.
    EXPECT_EQ(hit({500, 580}), &row);
    EXPECT_EQ(hit({500, 620}), nullptr);
}

// The hit test hands placements down and passes over subtrees with nothing to hit; it must
// find what a plain look at every object (its placement climbed to the root, its ancestors'
// masks and activity) finds, wherever the pointer is.
SceneObject* hitByLookingAtEveryObject(SceneObject& root, Vec2 at) {
    // Overwritten at each match during a walk that visits a parent before its children and
    // siblings in order. The last match is thus the one drawn on top.
    SceneObject* best = nullptr;
    // A std::function rather than auto, because the lambda calls itself by name.
    std::function<void(SceneObject&)> look = [&](SceneObject& o) {
        bool clipped = false;
        // The climb starts at the parent, so an object's own mask does not clip the object itself.
        for (const SceneObject* a = o.parent(); a; a = a->parent())
            if (a->getComponent<Mask>() && !a->containsPoint(at)) clipped = true;
        const Image* image = o.getComponent<Image>();
        // Knows two kinds of takers, pictures that accept the pointer and recorders. A scene
        // compared with this search must not rely on another kind, such as a Button without an
        // Image.
        const bool takes = (image && image->raycastTarget()) || o.getComponent<PointerRecorder>();
        // The parent check leaves out the root, which is no candidate for a hit.
        if (o.parent() && o.activeInHierarchy() && !clipped && takes && o.containsPoint(at)) best = &o;
        for (const auto& child : o.children()) look(*child);
    };
    look(root);
    return best;
}

TEST_F(InputTest, AHitIsWhereTheObjectIsDrawnThroughTurnedScaledMaskedAndHiddenParents) {
    // A turn inside an uneven scale skews what lies below it. Adding up angles and multiplying
    // scales separately would misplace "deep" and "deeper"; the whole placement has to be carried
    // down.
    SceneObject& turned = engine.root().createChild("turned");
    turned.setLocalPosition({540, 900, 0});
    turned.setLocalEulerAngles({0, 0, 30});
    turned.setLocalScale({1.5f, 0.75f, 1});
    SceneObject& inner = turned.createChild("inner");
    inner.setLocalPosition({60, -40, 0});
    inner.setLocalEulerAngles({0, 0, -75});
    inner.setLocalScale({0.5f, 2, 1});
    SceneObject& deep = target(inner, "deep", {80, 20, 0}, {160, 90});
    target(deep, "deeper", {-50, 30, 0}, {60, 60});

    // A mask two levels up clips a grandchild; a label between them has nothing to hit.
    SceneObject& viewport = engine.root().createChild("viewport");
    viewport.setLocalPosition({300, 400, 0});
    viewport.setSize({300, 200});
    viewport.addComponent<Mask>();
    SceneObject& label = viewport.createChild("label");
    label.addComponent<Text>();
    label.setLocalPosition({100, 60, 0});
    target(label, "clipped", {40, 20, 0}, {200, 200});

    // A hidden ancestor hides a whole subtree; a destroyed one too, once removed.
    SceneObject& hidden = engine.root().createChild("hidden");
    SceneObject& inside = hidden.createChild("inside");
    target(inside, "unseen", {700, 400, 0}, {300, 300});
    hidden.setActive(false);
    SceneObject& doomed = target("doomed", {800, 1500, 0}, {200, 200});
    target(doomed, "doomedChild", {0, 50, 0}, {100, 100});
    Image& cover = engine.root().createChild("cover").addComponent<Image>();
    cover.object().setLocalPosition({900, 1500, 0});
    cover.object().setSize({120, 300});

    // Sweeps 73 by 129 points, 15 units apart. ASSERT_EQ returns from the lambda alone, so a
    // mismatch ends this sweep but the rest of the test still runs.
    const auto agreeEverywhere = [&](const char* when) {
        for (float x = 0; x <= 1080; x += 15)
            for (float y = 0; y <= 1920; y += 15)
                ASSERT_EQ(hit({x, y}), hitByLookingAtEveryObject(engine.root(), {x, y})) << when << " at " << x << "," << y;
    };
    agreeEverywhere("as built");
    // Two searches could also agree by finding nothing, so fixed points make sure that the scene
    // really gets hit.
    EXPECT_NE(hit(Vec2{deep.position().x, deep.position().y}), nullptr);
    // "clipped" is centred on {440, 480} and spans 340-540 by 380-580, while the mask ends at x
    // 450. So x 400 hits it and x 500 does not.
    EXPECT_EQ(hit({400, 450}), engine.root().find("viewport/label/clipped"));
    EXPECT_EQ(hit({500, 450}), nullptr) << "clipped by the mask above its parent";

    // Changes activity, pointer acceptance, a turn and a scale after a full sweep, so anything
    // remembered from the first one would now give wrong answers. The scale of -1 also mirrors the
    // branch.
    hidden.setActive(true);
    cover.setRaycastTarget(false);
    inner.setLocalEulerAngles({0, 0, 10});
    turned.setLocalScale({-1, 1.25f, 1});
    agreeEverywhere("moved and shown");
    EXPECT_EQ(hit({700, 400}), engine.root().find("hidden/inside/unseen"));

    // Swept twice: once while the object is marked destroyed but still in the tree, and again
    // after the frame has removed it.
    doomed.destroy();
    agreeEverywhere("destroyed");
    engine.frame(kFrame);
    agreeEverywhere("removed");
    // The cover spans x 840 to 960, so nothing else is left at x 800 once the doomed pair is gone.
    EXPECT_EQ(hit({800, 1500}), nullptr);
    EXPECT_EQ(engine.root().pointerTakers(), 4u) << "deep, deeper, clipped and unseen; the cover no longer";
    cover.setRaycastTarget(true);
    agreeEverywhere("the cover takes the pointer again");
    EXPECT_EQ(hit({900, 1500}), &cover.object());
}

// A press and its release test the same point, and the same button is tapped again and again,
// so a repeat at one point may answer from the last walk: each change below must still show at
// that very point.
TEST_F(InputTest, AHitAskedAgainAtTheSamePointFollowsEveryChangeSinceTheLast) {
    // Off the button's centre (it spans 400-600 by 450-550), so a turn or a shrink moves it away.
    const Vec2 at{580, 530};
    // Holds references, so one list of changes can be applied to a scene built anew in each round.
    struct Scene {
        SceneObject& cover; // under the group, takes the pointer
        SceneObject& group;
        SceneObject& button;
        SceneObject& glass; // on top, lets the pointer through
    };
    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    // Each entry must take the button away from the point or put something over it. With the
    // parent turned by 90 degrees, the offset {80, 30} from the centre becomes 30 along the
    // button's width and 80 along its height, beyond the half height of 50. Shrunk to a tenth, the
    // button spans just 490-510 by 495-505. Sibling index 99 is past the end and means last.
    const std::vector<Change> changes = {
        {"the button moved away", [](Scene& s) { s.button.setLocalPosition({300, 0, 0}); }},
        {"its parent moved", [](Scene& s) { s.group.setLocalPosition({800, 500, 0}); }},
        {"its parent hidden", [](Scene& s) { s.group.setActive(false); }},
        {"its parent shrunk", [](Scene& s) { s.group.setLocalScale({0.1f, 0.1f, 1}); }},
        {"its parent turned", [](Scene& s) { s.group.setLocalEulerAngles({0, 0, 90}); }},
        {"the button resized", [](Scene& s) { s.button.setSize({10, 10}); }},
        {"the button destroyed", [](Scene& s) { s.button.destroy(); }},
        {"the cover put on top", [](Scene& s) { s.cover.setSiblingIndex(99); }},
        {"the glass takes the pointer", [](Scene& s) { s.glass.getComponent<Image>()->setRaycastTarget(true); }},
        {"a picture added over it", [](Scene& s) {
             SceneObject& picture = s.group.createChild("picture");
             picture.setSize({400, 400});
             picture.addComponent<Image>();
         }},
        {"a mask clips the parent", [](Scene& s) {
             s.group.setSize({10, 10});
             s.group.addComponent<Mask>();
         }},
    };
    for (const Change& change : changes) {
        // Created before the group, so the button is drawn over it. It spans 350 to 650 and is
        // what the point finds when the button is gone and nothing else covers it.
        SceneObject& cover = engine.root().createChild("cover");
        cover.setLocalPosition({500, 500, 0});
        cover.setSize({300, 300});
        cover.addComponent<Image>();
        SceneObject& group = engine.root().createChild("group");
        group.setLocalPosition({500, 500, 0});
        group.setSize({1000, 1000});
        SceneObject& button = target(group, "button", {0, 0, 0}, {200, 100});
        SceneObject& glass = engine.root().createChild("glass");
        glass.setLocalPosition({500, 500, 0});
        glass.setSize({1080, 1920});
        glass.addComponent<Image>().setRaycastTarget(false);
        Scene scene{cover, group, button, glass};
        ASSERT_EQ(hit(at), &button) << change.what;
        // The same question again, so that the change below meets an input that may hold a
        // remembered answer.
        ASSERT_EQ(hit(at), &button) << change.what;
        change.apply(scene);
        EXPECT_EQ(hit(at), hitByLookingAtEveryObject(engine.root(), at)) << change.what;
        // Guards the list itself: a change that left the button under the point would pass the
        // comparison above without testing anything.
        EXPECT_NE(hit(at), &button) << change.what;
        // The button goes with its group. The frame then removes them, so the next round does not
        // find leftovers under its point.
        for (SceneObject* o : {&cover, &group, &glass}) o->destroy();
        engine.frame(kFrame);
    }
}

TEST_F(InputTest, APressOnAPartOfAControlGoesToTheControl) {
    SceneObject& button = target("button", {500, 500, 0}, {300, 100});
    SceneObject& label = button.createChild("label");
    label.setSize({200, 80});
    label.addComponent<Image>();
    // The hit is the picture on the label, but the label has no handler, so the events climb to
    // the button above it.
    EXPECT_EQ(hit({500, 500}), &label);
    tap({500, 500});
    EXPECT_THAT(journal, ElementsAre("button.down", "button.up", "button.click"));
}

TEST_F(InputTest, ReleasingElsewhereIsNoClickAndLeavingWhilePressedIsAnExit) {
    target("left", {200, 500, 0}, {200, 200});
    target("right", {800, 500, 0}, {200, 200});
    // "left" spans x 100 to 300. The move to 250 stays inside, the one to 800 leaves it, and the
    // one to 810 must not report a second exit. The release still goes to the pressed object,
    // without a click, and "right" hears nothing.
    engine.input().pointerDown({200, 500});
    engine.input().pointerMove({250, 500});
    engine.input().pointerMove({800, 500});
    engine.input().pointerMove({810, 500});
    engine.frame(kFrame);
    EXPECT_TRUE(engine.input().isPointerDown());
    engine.input().pointerUp({800, 500});
    engine.frame(kFrame);
    EXPECT_FALSE(engine.input().isPointerDown());
    EXPECT_EQ(engine.input().pointerPosition(), (Vec2{800, 500}));
    EXPECT_THAT(journal, ElementsAre("left.down", "left.exit", "left.up"));
}

TEST_F(InputTest, ComingBackBeforeReleasingStillClicks) {
    target("button", {500, 500, 0}, {200, 200});
    engine.input().pointerDown({500, 500});
    // Leaving does not cancel the press; whether it is a click is decided by where the release
    // lands.
    engine.input().pointerMove({900, 900});
    engine.input().pointerMove({500, 500});
    engine.input().pointerUp({500, 500});
    engine.frame(kFrame);
    EXPECT_THAT(journal, ElementsAre("button.down", "button.exit", "button.up", "button.click"));
}

TEST_F(InputTest, AButtonClicksOnlyWhileInteractable) {
    SceneObject& object = engine.root().createChild("button");
    object.setLocalPosition({500, 500, 0});
    object.setSize({200, 200});
    Button& button = object.addComponent<Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    tap({500, 500});
    button.setInteractable(false);
    tap({500, 500});
    button.click();
    // One click from the first tap. While not interactable, the button ignores both a tap and a
    // direct click() call.
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, AControlRemovedWhilePressedHearsNothingMore) {
    SceneObject& button = target("button", {500, 500, 0}, {200, 200});
    engine.input().pointerDown({500, 500});
    // Delivers the press first, so that the control is destroyed while it is the pressed one.
    engine.frame(kFrame);
    button.destroy();
    engine.frame(kFrame); // the object is freed at the end of this frame
    // A new control in the same place may reuse the freed memory; it must not get the release.
    target("again", {500, 500, 0}, {200, 200});
    engine.input().pointerUp({500, 500});
    engine.frame(kFrame);
    EXPECT_THAT(journal, ElementsAre("button.down"));
    // The release has no receiver, yet it must still end the pressed state.
    EXPECT_FALSE(engine.input().isPointerDown());
}

// A list of one row taller than its view: a small wobble still taps the row, a real drag
// scrolls the list and taps nothing, and the wheel only scrolls the view under the pointer.
TEST_F(InputTest, InsideAScrollViewADragScrollsInsteadOfClicking) {
    SceneObject& view = engine.root().createChild("view");
    view.setLocalPosition({500.0f, 500.0f, 0.0f});
    view.setSize({400.0f, 400.0f});
    ScrollView& scroll = view.addComponent<ScrollView>();
    SceneObject& content = view.createChild("content");
    content.setSize({400.0f, 1200.0f});
    scroll.content = &content;
    // At 0 the content's lower edge meets the view's lower edge at y 300, which puts the content's
    // centre at 900 and the row's at 500, under the pointer.
    scroll.setVerticalNormalizedPosition(0.0f);
    target(content, "row", {0.0f, -400.0f, 0.0f}, {400.0f, 300.0f});
    Input& input = engine.input();

    input.pointerDown({500.0f, 500.0f});
    // Stays 4 units short of the drag threshold, so the press remains a tap and the list does not
    // move at all.
    input.pointerMove({500.0f, 500.0f - (Input::kDragThreshold - 4.0f)});
    input.pointerUp({500.0f, 500.0f - (Input::kDragThreshold - 4.0f)});
    engine.frame(kFrame);
    EXPECT_THAT(journal, ElementsAre("row.down", "row.up", "row.click"));
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0.0f);

    journal.clear();
    input.pointerDown({500.0f, 500.0f});
    input.pointerMove({500.0f, 420.0f});
    input.pointerMove({500.0f, 340.0f});
    input.pointerUp({500.0f, 340.0f});
    engine.frame(kFrame);
    // The row moves along with the finger and stays under it, so the exit comes from the drag
    // taking over the press and not from leaving the row.
    EXPECT_THAT(journal, ElementsAre("row.down", "row.exit", "row.up"));
    // 160 of the 800 the content can move, following the finger down.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.2f);

    // The view spans 300 to 700, so this point is outside it. The second turn is over the view and
    // moves from 0.2 to 0.05, which is 120 of the 800 units.
    input.wheel({100.0f, 100.0f}, 3.0f);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.2f);
    input.wheel({500.0f, 500.0f}, -1.0f);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.05f);
}

} // namespace
} // namespace glim::test
