// Automation paths: every object has one, same-named siblings by their place, and the bare name
// still reaches the first of them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "automation/Automation.h"
#include "platform/Button.h"
#include "platform/FakeDeviceClock.h"
#include "scene/ScenePath.h"
#include "session/GameSession.h"

namespace glim {
namespace {

// Two rows of three same-named buttons, and one object whose own name has brackets.
class ScenePathFixture : public ::testing::Test {
protected:
    // Lays the cells out at x 100, 300 and 500, with the rows at y 300 and 800. A click records
    // row * 10 + cell, so 12 means the third cell of the second row.
    ScenePathFixture() {
        for (int row = 0; row < 2; ++row) {
            SceneObject& r = engine_.root().createChild("row");
            for (int i = 0; i < 3; ++i) {
                SceneObject& cell = r.createChild("cell");
                cell.setLocalPosition({100.0f + 200.0f * static_cast<float>(i), 300.0f + 500.0f * static_cast<float>(row), 0});
                cell.setSize({150, 150});
                cell.addComponent<Button>().onClick.addListener([this, row, i] { clicked_.push_back(row * 10 + i); });
            }
        }
        engine_.root().createChild("odd[1]");
        engine_.root().createChild("single").createChild("leaf");
        engine_.frame(0.0f);
    }
    // Runs a command that should answer with one line. Another count comes back as text such as
    // "<3 lines>", so the comparison fails readably instead of indexing an empty reply.
    std::string one(std::string_view line) {
        const auto lines = automation_.execute(line).lines;
        return lines.size() == 1 ? lines[0] : "<" + std::to_string(lines.size()) + " lines>";
    }

    Engine engine_{Services{}};
    Automation automation_{engine_};
    std::vector<int> clicked_;
};

TEST_F(ScenePathFixture, TreeNamesEachSiblingByItsPlaceAndLeavesUniqueNamesBare) {
    const auto lines = automation_.execute("tree").lines;
    std::vector<std::string> paths;
    // The first line of the reply is not an object, so it is skipped; in the others the path ends
    // at the first space.
    for (std::size_t i = 1; i < lines.size(); ++i) paths.push_back(lines[i].substr(0, lines[i].find(' ')));
    // Parents come before their children. "odd[1]" is printed as it stands because the brackets
    // are part of its name.
    EXPECT_EQ(paths, (std::vector<std::string>{"row[0]", "row[0]/cell[0]", "row[0]/cell[1]", "row[0]/cell[2]", "row[1]",
                                               "row[1]/cell[0]", "row[1]/cell[1]", "row[1]/cell[2]", "odd[1]", "single",
                                               "single/leaf"}));
}

TEST_F(ScenePathFixture, TapReachesTheIndexedObjectAndTheBareNameMeansTheFirst) {
    // A part without an index means place 0, and leading or doubled slashes are ignored.
    for (const char* path : {"row[1]/cell[2]", "row/cell[1]", "row[0]/cell", "row/cell", "//row[1]//cell[0]"})
        EXPECT_EQ(one(std::string("tap ") + path), "ok") << path;
    EXPECT_EQ(clicked_, (std::vector<int>{12, 1, 0, 0, 10}));
    // x is 100 + 200 * 2 = 500 and y is 300 + 500 * 1 = 800.
    EXPECT_EQ(one("get row[1]/cell[2] position"), "ok 500 800 0");
    EXPECT_EQ(one("active odd[1]"), "ok true");  // its own name first, not "odd" at place 1
    // A unique name also answers to place 0, although the tree prints it bare.
    EXPECT_EQ(one("active single[0]"), "ok true");
}

TEST_F(ScenePathFixture, MalformedOrMissingIndexesAreNoObject) {
    // Covers empty, signed, unclosed and nameless indexes, and two huge ones: the first is too
    // long for 64 bits, the second is the largest 64-bit unsigned value and must not wrap round to
    // a real place.
    for (const char* path : {"row[2]/cell", "row/cell[3]", "row/cell[]", "row/cell[-1]", "row/cell[+1]", "row/cell[1x]",
                             "row/cell[0", "row/cell]0[", "[0]", "row/[1]", "row/cell[99999999999999999999999]",
                             "row/cell[18446744073709551615]", "single[1]", "odd", "/", "//"}) {
        EXPECT_EQ(one(std::string("active ") + path), std::string("error no object at ") + path) << path;
        // ScenePath::find gives the root just for paths made of slashes alone, yet the command
        // above still refuses those as no object.
        EXPECT_EQ(ScenePath::find(engine_.root(), path) == &engine_.root(), std::string_view(path).find_first_not_of('/') == std::string_view::npos);
    }
    EXPECT_TRUE(clicked_.empty());
}

TEST_F(ScenePathFixture, ADestroyedSiblingNoLongerCounts) {
    // Destroyed at once, removed only when the frame ends: it is already out of the count.
    engine_.find("row")->children()[0]->destroy();
    // The destroyed cell still fills slot 0 of children(), so slot 1 holds the first survivor,
    // whose path must already say cell[0].
    EXPECT_EQ(ScenePath::of(*engine_.find("row")->children()[1]), "row[0]/cell[0]");
    // The survivors stand at x 300 and 500, so place 1 is now the cell that was third.
    EXPECT_EQ(one("get row/cell[1] position"), "ok 500 300 0");
    EXPECT_EQ(one("active row/cell[2]"), "error no object at row/cell[2]");
}

// The whole game: every line of `tree` names exactly one object, and that path reaches it.
TEST(ScenePathGame, EveryObjectOfTheScreenHasItsOwnPath) {
    GameServices services;
    services.deviceClock = std::make_unique<FakeDeviceClock>();
    GameSession session(std::move(services), MainScreenSettings{});
    Automation automation(session.engine());
    session.engine().frame(0.0f);
    const auto lines = automation.execute("tree").lines;
    // Guards the loop below, which would pass without checking anything on an empty tree.
    ASSERT_GT(lines.size(), 100u);
    std::set<std::string> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string path = lines[i].substr(0, lines[i].find(' '));
        EXPECT_TRUE(seen.insert(path).second) << "twice: " << path;
        // The last word of a tree line is the object's active state; asking for it again by path
        // must give the same word, which shows that the path resolves.
        const std::string active = lines[i].substr(lines[i].rfind(' ') + 1);
        EXPECT_EQ(automation.execute("active " + path).lines, std::vector<std::string>{"ok " + active}) << path;
    }
    EXPECT_TRUE(seen.contains("reels/scrollerLeft/position[20]"));
    // The tree lists same-named siblings with their index, though the bare name is still accepted
    // as input and means place 0, as the last check shows.
    EXPECT_FALSE(seen.contains("reels/scrollerLeft/position"));
    EXPECT_TRUE(seen.contains("spinButton"));
    // Two reel cells: two places on the strip.
    EXPECT_NE(automation.execute("get reels/scrollerLeft/position[3] position").lines,
              automation.execute("get reels/scrollerLeft/position[4] position").lines);
    EXPECT_EQ(automation.execute("get reels/scrollerLeft/position position").lines,
              automation.execute("get reels/scrollerLeft/position[0] position").lines);
}

} // namespace
} // namespace glim
