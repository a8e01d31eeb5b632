// The automation protocol against a headless game with an in-memory save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Automation.h"
#include "platform/Button.h"
#include "platform/FakeDeviceClock.h"
#include "session/GameSession.h"

namespace glim {
namespace {

// Drives the automation protocol with text lines and checks the answers, and often also the engine
// or the save behind them. Each test gets a fresh session, and the protocol object works on that
// session's engine, so a command sent as text and a direct look at the session see the same state.
// The helpers send one line and return the answer's lines; the tests compare these exactly, or by
// their start where the wording is left open. Play time begins at zero and moves when a command
// runs frames, which lets a test prove that a refused line ran none.
class AutomationTest : public ::testing::Test {
protected:
    // The zero-length frame lets the scene run once without moving play time, which later tests
    // expect to be 0.
    AutomationTest() : session_(services(), MainScreenSettings{}), automation_(session_.engine()) {
        session_.engine().frame(0.0f);
    }

    // Static because the constructor calls it in its initializer list, before any member exists.
    static GameServices services() {
        GameServices s;
        s.deviceClock = std::make_unique<FakeDeviceClock>();
        return s;
    }

    std::vector<std::string> run(std::string_view line) { return automation_.execute(line).lines; }
    // Any count but one turns into text such as "<3 lines>", which equals no expected answer, so
    // the comparison fails and shows the count.
    std::string one(std::string_view line) {
        const auto lines = run(line);
        return lines.size() == 1 ? lines[0] : "<" + std::to_string(lines.size()) + " lines>";
    }

    // Declared before automation_, which is built from this session's engine; members are built in
    // this order and destroyed in reverse, so the engine outlives its user.
    GameSession session_;
    Automation automation_;
};

TEST_F(AutomationTest, TreeListsEveryObjectWithItsComponentsAndActivity) {
    const auto lines = run("tree");
    ASSERT_FALSE(lines.empty());
    // The first line counts those after it, so a listing of 3 objects has 4 lines and starts with
    // "ok 3".
    EXPECT_EQ(lines[0], "ok " + std::to_string(lines.size() - 1));
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("slotMachine SlotMachine,Animator true"));
    EXPECT_TRUE(has("modals/creditsModal/closeButton Image,Button false"));
    // A dash holds the component column when an object has none, so a line keeps its three
    // columns.
    EXPECT_TRUE(has("sounds -" " true"));
}

TEST_F(AutomationTest, ReadsTheScene) {
    EXPECT_EQ(one("active modals/creditsModal"), "ok false");
    EXPECT_EQ(one("get reels/positionImage sprite"), "ok reel/symbol1");
    EXPECT_EQ(one("get creditsButton position"), "ok 800 120 0");
    EXPECT_EQ(one("get creditsButton size"), "ok 150 150");
    EXPECT_EQ(one("get creditsButton interactable"), "ok true");
    EXPECT_EQ(one("get creditsButton color"), "ok 1 1 1 1");
    // The modal is closed, as the first check shows, yet its text can be read; a tap on its close
    // button is refused.
    EXPECT_EQ(one("text modals/creditsModal/title"), "ok Settings");
}

TEST_F(AutomationTest, PrefsReadAndWriteTheSaveWithTypes) {
    EXPECT_EQ(one("prefs get coins"), "ok int 50000");
    EXPECT_EQ(one("prefs get hasInited"), "ok string true");
    EXPECT_EQ(one("prefs get nothingHere"), "ok missing");
    EXPECT_EQ(one("prefs set-int coins -5"), "ok");
    EXPECT_EQ(session_.prefs().getInt("coins"), -5);
    // One space ends the key and the rest is the value as it stands: the second space, the inner
    // pair and the trailing one are all kept.
    EXPECT_EQ(one("prefs set-string challengeDay  Two  spaces "), "ok");
    EXPECT_EQ(session_.prefs().getString("challengeDay"), " Two  spaces ");
}

TEST_F(AutomationTest, EveryAnswerStaysOnOneLineWithItsBreaksAndBackslashesEscaped) {
    // Holds both backslashes and a real CR LF. Doubling the backslashes keeps them apart from the
    // escapes: the answer ends the path with two backslashes, then spells the break as \r\n.
    session_.prefs().setString("challengeDay", "C:\\days\\\r\nMonday");
    struct Case {
        const char* line;
        const char* answer;
    };
    const Case cases[] = {
        {"text modals/trophyModal/emptyText", R"(ok No coin wins yet.\nSpin to set a record!)"},
        {"text modals/freeCoinsModal/text", R"(ok Watch a short video\nand get free mana!)"},
        {"text modals/dailyChallengeModal/hintText",
         R"(ok Finish one to collect its coins.\nA new chain starts every midnight.)"},
        {"prefs get challengeDay", R"(ok string C:\\days\\\r\nMonday)"},
        {"active no\rsuch", R"(error no object at no\rsuch)"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.line), std::vector<std::string>{c.answer}) << c.line;
}

TEST_F(AutomationTest, AdvanceRunsFramesOfPlayTime) {
    const double before = session_.engine().time();
    EXPECT_EQ(one("advance 2.5"), "ok");
    EXPECT_NEAR(session_.engine().time() - before, 2.5, 1e-6);
    EXPECT_EQ(one("advance 0"), "ok");
}

TEST_F(AutomationTest, PauseAndResumeReachTheEngine) {
    EXPECT_EQ(one("pause"), "ok");
    EXPECT_TRUE(session_.engine().isPaused());
    EXPECT_EQ(one("resume"), "ok");
    EXPECT_FALSE(session_.engine().isPaused());
}

TEST_F(AutomationTest, QuitAnswersOkAndStops) {
    // Calls execute directly because run() drops the quit flag.
    const AutomationReply reply = automation_.execute("quit");
    EXPECT_EQ(reply.lines, std::vector<std::string>{"ok"});
    EXPECT_TRUE(reply.quit);
}

TEST_F(AutomationTest, BadLinesAnswerAnErrorAndChangeNothing) {
    const std::vector<std::string> bad = {
        "fly away",
        "tap",
        "tap no/such/object",
        "tap modals/creditsModal/closeButton",  // inactive: the player cannot touch it
        "text creditsButton",
        "get creditsButton colour",
        "get sounds sprite",
        "get background state",
        "advance -1",
        "advance nan",
        "advance 1e9",
        "advance 86401",
        "advance 2s",
        "prefs",
        "prefs get",
        "prefs set-int coins 12.5",
        "prefs set-int coins 99999999999",
        "prefs set-int hasInited 1",
        "prefs set-string coins text",
        "swipe 1 2 3",
        "release creditsButton",
        "pause now",
    };
    for (const auto& line : bad) {
        // The size is asserted first, so answer[0] exists; rfind from position 0 tests the prefix
        // alone.
        const auto answer = run(line);
        ASSERT_EQ(answer.size(), 1u) << line;
        EXPECT_EQ(answer[0].rfind("error ", 0), 0u) << line << " -> " << answer[0];
    }
    // Checked once after the whole list: the refused writes, among them an int to a string key and
    // a string to an int key, left values and types alone.
    EXPECT_EQ(session_.prefs().getInt("coins"), 50000);
    EXPECT_EQ(session_.prefs().getString("hasInited"), "true");
    EXPECT_NEAR(session_.engine().time(), 0.0, 1e-9);
}

TEST_F(AutomationTest, BlankLinesAndCommentsAnswerOk) {
    for (const char* line : {"", "   ", "\t", "\r", "# a note in a script", "  # indented note"})
        EXPECT_EQ(run(line), std::vector<std::string>{"ok"}) << '"' << line << '"';
}

// Lines a fuzzer finds: each answers one error line, and nothing moves.
TEST_F(AutomationTest, OddLinesAnswerOneErrorEach) {
    // The length is given because a plain literal would end at the NUL: 8 characters, the NUL and
    // 6 more make 15.
    const std::string nul("tap spin\0Button", 15);
    // Several values sit just past a limit. The indexes are 2^32 and 2^64, which would wrap to 0
    // in a narrower type and name a real element; the integers are one beyond each end of 32 bits.
    const std::vector<std::string> odd = {
        nul,
        std::string("\0", 1),
        "tap spinButton\x01",
        "\xff\xfe tree",
        "get [ position",
        "get ]]]][[[[ position",
        "tap reels/scrollerLeft/position[4294967296]",
        "get reels/scrollerLeft/position[18446744073709551616] position",
        "advance 1e308",
        "advance -0x1p-1074",
        "advance inf",
        "advance 0x10",
        "swipe 1e300 1e300 -1e300 -1e300 0",
        "swipe 1 2 3 4 nan",
        "prefs set-int k 2147483648",
        "prefs set-int k -2147483649",
        "text " + std::string(5000, '/'),
        "active " + std::string(5000, '['),
    };
    for (const auto& line : odd) {
        const auto answer = run(line);
        ASSERT_EQ(answer.size(), 1u) << line;
        EXPECT_EQ(answer[0].rfind("error ", 0), 0u) << line << " -> " << answer[0];
    }
    EXPECT_NEAR(session_.engine().time(), 0.0, 1e-9);
    // Both writes to this key were out of range, so it must not exist at all, not even clamped.
    EXPECT_EQ(session_.prefs().find("k"), std::nullopt);
}

TEST_F(AutomationTest, AdvanceTakesUpToADayAtOnce) {
    // Refused before a frame runs: the time is still 0 afterwards.
    EXPECT_EQ(one("advance 86400.01").rfind("error advance takes at most 86400 seconds", 0), 0u);
    EXPECT_NEAR(session_.engine().time(), 0.0, 1e-9);
    EXPECT_EQ(one("advance 86400"), "ok");
    // Frames of a float 1/60 s add up to a few ms more over a day.
    EXPECT_NEAR(session_.engine().time(), 86400.0, 0.01);
}

// A window hands in a progress callback; returning false (the window is closing) stops there.
TEST_F(AutomationTest, ProgressIsCalledEachSecondOfPlayAndCanStopTheAdvance) {
    int calls = 0;
    // Returns true for calls 1 and 2 and false for the third, so the advance ends at 3 of its 10
    // seconds.
    automation_.setProgress([&] { return ++calls < 3; });
    EXPECT_EQ(one("advance 10"), "error advance stopped after 3.000 of 10.000 seconds: the game is closing");
    EXPECT_EQ(calls, 3);
    // The seconds already played are kept, so the next 2.5 end at 5.5.
    EXPECT_NEAR(session_.engine().time(), 3.0, 1e-4);
    automation_.setProgress([&] { return true; });
    calls = 0;
    EXPECT_EQ(one("advance 2.5"), "ok");
    EXPECT_NEAR(session_.engine().time(), 5.5, 1e-4);
}

TEST_F(AutomationTest, TapPressAndReleaseGoThroughInputToTheButton) {
    auto* button = session_.engine().find("maxBetButton")->getComponent<Button>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    EXPECT_EQ(one("tap maxBetButton"), "ok");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(one("press maxBetButton"), "ok");
    // A second press while the pointer is down is an error and adds no click; the click comes with
    // the release over the same button.
    EXPECT_EQ(one("press maxBetButton").rfind("error", 0), 0u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(one("release maxBetButton"), "ok");
    EXPECT_EQ(clicks, 2);
    // Released somewhere else: no click.
    EXPECT_EQ(one("press maxBetButton"), "ok");
    EXPECT_EQ(one("release buyButton"), "ok");
    EXPECT_EQ(clicks, 2);
}

TEST_F(AutomationTest, AWholeSpinThroughTheProtocol) {
    EXPECT_EQ(one("tap spinButton"), "ok");
    EXPECT_EQ(one("advance 2.5"), "ok");
    // A new player's first spin lands three crypto symbols on the first currency.
    EXPECT_EQ(one("prefs get numberOfSpins"), "ok int 1");
    EXPECT_EQ(one("prefs get ShibacoinCount"), "ok int 3000");
    // One spin takes one from the full 100.
    EXPECT_EQ(one("prefs get spins"), "ok int 99");
    // The label under the reels says what was won, the crypto too.
    EXPECT_EQ(one("text winnings"), "ok 3,000 Shiba");
    EXPECT_EQ(one("text spinCounter/sliderText"), "ok 99/100");
    EXPECT_EQ(one("get coinsWinAnimationComponent state"), "ok CryptoWin");
}

TEST_F(AutomationTest, SwipeMovesThePointerOverPlayTime) {
    // From (100, 100) to (900, 100) in 0.5 seconds. The command runs the frames itself and lifts
    // the pointer at the end, so no advance or release follows.
    EXPECT_EQ(one("swipe 100 100 900 100 0.5"), "ok");
    EXPECT_NEAR(session_.engine().time(), 0.5, 1e-6);
    EXPECT_FALSE(session_.engine().input().isPointerDown());
}

} // namespace
} // namespace glim
