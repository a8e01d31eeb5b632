/*
 * Checks the scene tree: how positions, scales and turns combine from parent to child, how prefabs
 * are built, and how objects and components are found. Lookup, the active state and hit tests are
 * read straight after a change with no frame run in between, so they have to follow destroy(),
 * setActive() and rotate() at once.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace glim::test {
namespace {

// Positions and angles pass through float rotation, so they are compared within a thousandth and
// not exactly.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

using SceneObjectTest = EngineFixture;

TEST_F(SceneObjectTest, WorldPositionAppliesTheParentsScaleAndTurn) {
    SceneObject& parent = engine.root().createChild("parent");
    parent.setLocalPosition({100, 100, 0});
    parent.setLocalScale({2, 3, 1});
    parent.rotate({0, 0, 1}, 90.0f);
    SceneObject& child = parent.createChild("child");
    child.setLocalPosition({10, 5, 7});
    // (10, 5) scaled to (20, 15), turned a quarter anticlockwise to (-15, 20).
    expectNear(child.position(), {85, 120, 7});
    // The child's own scale is 1, so it shows its parent's scale, and likewise its parent's
    // quarter turn.
    expectNear(child.lossyScale(), {2, 3, 1});
    expectNear(child.eulerAngles(), {0, 0, 90});

    SceneObject& grandchild = child.createChild("grandchild");
    grandchild.setLocalEulerAngles({0, 0, 30});
    // setPosition() takes a world position and has to undo the scale and turn of the ancestors to
    // store a local one. It leaves the object's own turn of 30 degrees alone, which adds to the
    // inherited 90 to give 120.
    grandchild.setPosition({300, 400, 1});
    expectNear(grandchild.position(), {300, 400, 1});
    expectNear(grandchild.eulerAngles(), {0, 0, 120});
}

TEST_F(SceneObjectTest, InstantiateBuildsAFreshCopyAtAWorldPosition) {
    SceneObject& holder = engine.root().createChild("holder");
    holder.setLocalPosition({540, 960, 0});
    holder.setLocalScale({0.5f, 0.5f, 1});
    int builds = 0;
    // The builder runs once per instance on the new object, so two instances share no children.
    const Prefab popup{"popup", [&](SceneObject& o) {
                           ++builds;
                           o.createChild("collectButton").addComponent<Image>();
                       }};
    SceneObject& first = SceneObject::instantiate(popup, holder, {640, 960, 0});
    SceneObject& second = SceneObject::instantiate(popup, holder, {540, 1060, 0});
    EXPECT_EQ(builds, 2);
    EXPECT_NE(first.child("collectButton"), second.child("collectButton"));
    // The position given is in world space: 640 - 540 is 100 to the right, and the holder's scale
    // of 0.5 makes that 200 in local units.
    expectNear(first.localPosition(), {200, 0, 0});
    expectNear(second.position(), {540, 1060, 0});
}

TEST_F(SceneObjectTest, FindsByPathAndSkipsDestroyedObjects) {
    SceneObject& modal = engine.root().createChild("coinProgressionModal");
    SceneObject& close = modal.createChild("closeButton");
    EXPECT_EQ(engine.find("coinProgressionModal/closeButton"), &close);
    // The root's name is not part of a path, so what path() returns can be handed back to
    // engine.find().
    EXPECT_EQ(close.path(), "coinProgressionModal/closeButton");
    EXPECT_EQ(engine.find("coinProgressionModal/missing"), nullptr);
    EXPECT_EQ(modal.find("closeButton"), &close);
    close.destroy();
    EXPECT_EQ(engine.find("coinProgressionModal/closeButton"), nullptr);
}

TEST_F(SceneObjectTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    SceneObject& parent = engine.root().createChild("parent");
    SceneObject& child = parent.createChild("child");
    parent.setActive(false);
    // Hiding the parent leaves the child's own flag as it was, which is why showing the parent
    // again is enough to bring the child back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    parent.destroy();
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(SceneObjectTest, ATurnedObjectIsHitWhereItIsDrawn) {
    SceneObject& bar = engine.root().createChild("bar");
    bar.setLocalPosition({500, 500, 0});
    bar.setSize({200, 20});
    EXPECT_TRUE(bar.containsPoint({590, 500}));
    // The turn carries the point 90 to the right of the bar's position to 90 above it. The old
    // point now falls outside, since the bar is just 20 thick.
    bar.rotate({0, 0, 1}, 90.0f);
    EXPECT_FALSE(bar.containsPoint({590, 500}));
    EXPECT_TRUE(bar.containsPoint({500, 590}));
}

TEST_F(SceneObjectTest, FindsComponentsByTypeOnItselfOrBelow) {
    SceneObject& panel = engine.root().createChild("panel");
    panel.addComponent<Image>();
    Text& label = panel.createChild("row").createChild("label").addComponent<Text>();
    EXPECT_NE(panel.getComponent<Image>(), nullptr);
    // getComponent() looks at the object itself and does not descend, while the search in children
    // finds the label two levels down.
    EXPECT_EQ(panel.getComponent<Text>(), nullptr);
    EXPECT_EQ(panel.getComponentInChildren<Text>(), &label);
    EXPECT_EQ(label.object().name(), "label");
}

} // namespace
} // namespace glim::test
