// Text fields: what a number field lets in, the caret, the focus that keys follow, and that
// keys meant for a field never reach the game's own shortcuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Button.h"
#include "platform/KeyHandler.h"
#include "platform/Text.h"
#include "platform/TextInput.h"

namespace glim::test {
namespace {

// Stands in for the game's shortcuts: it notes each key press that gets past the text fields.
// Releases are skipped, so a key pressed and let go counts once.
class KeyLog : public Component, public KeyHandler {
public:
    [[nodiscard]] std::string_view typeName() const override { return "KeyLog"; }
    void onKey(const KeyEvent& event) override {
        if (event.down) keys.push_back(std::string(keyName(event.key)));
    }
    std::vector<std::string> keys;
};

// Sets up a field with its text and hint, a button well away from it to tap on, and the key log.
// Each helper hands its input over and then dispatches it from the root, so its effects can be
// checked as soon as it returns.
class TextInputTest : public EngineFixture {
protected:
    TextInputTest() {
        SceneObject& object = engine.root().createChild("field");
        object.setLocalPosition({200.0f, 200.0f, 0.0f});
        object.setSize({300.0f, 100.0f});
        field = &object.addComponent<TextInput>();
        field->textComponent = &object.createChild("text").addComponent<Text>();
        field->hintText = &object.createChild("hint").addComponent<Text>();
        // Each end of an edit adds one entry, so the size of the list counts how often an edit
        // ended.
        field->onEndEdit.addListener([this](const std::string& text) { ended.push_back(text); });
        SceneObject& other = engine.root().createChild("elsewhere");
        other.setLocalPosition({800.0f, 800.0f, 0.0f});
        other.setSize({100.0f, 100.0f});
        other.addComponent<Button>();
        keyLog = &engine.root().createChild("keys").addComponent<KeyLog>();
        frames(1);
    }
    void tapAt(Vec2 at) {
        engine.input().pointerDown(at);
        engine.input().pointerUp(at);
        engine.input().dispatch(engine.root());
    }
    void key(Key k) {
        engine.input().keyDown(k);
        engine.input().keyUp(k);
        engine.input().dispatch(engine.root());
    }
    void type(std::string text) {
        engine.input().text(std::move(text));
        engine.input().dispatch(engine.root());
    }

    TextInput* field = nullptr;
    KeyLog* keyLog = nullptr;
    std::vector<std::string> ended;
};

TEST_F(TextInputTest, ANumberFieldTakesDigitsAndOneLeadingMinus) {
    field->contentType = TextInput::ContentType::Integer;
    struct Case {
        const char* typed;
        const char* held;
    } cases[] = {{"123", "123"}, {"-45", "-45"}, {"4-5", "45"}, {"--7", "-7"}, {"1a2 3.4", "1234"}, {"+9", "9"}, {"", ""}};
    for (const Case& c : cases) {
        // The field is emptied before each case, since whether a minus is let in depends on what
        // is already there. In "4-5" the minus follows a digit and is dropped while the 5 is kept,
        // giving "45".
        field->submit("");
        field->type(c.typed);
        EXPECT_EQ(field->text(), c.held) << c.typed;
    }
    // Nothing goes in front of a minus, and the limit holds.
    field->submit("-5");
    // A move beyond the text stops at its end, so the caret lands at 0, in front of the minus.
    // type() returns how many characters went in, which is none here.
    field->moveCaret(-5);
    EXPECT_EQ(field->type("3-"), 0u);
    field->characterLimit = 3;
    field->moveCaret(5);
    // "-5" leaves room for one character under the limit of 3, so just the 6 goes in.
    EXPECT_EQ(field->type("678"), 1u);
    EXPECT_EQ(field->text(), "-56");

    // Any text field steps over a letter of several bytes as one.
    field->contentType = TextInput::ContentType::Standard;
    field->characterLimit = 0;
    // The middle letter is two bytes in UTF-8, so the text has four. From the end at 4 the caret
    // moves to 3 and then to 1, as it counts bytes but moves by whole letters. One step right
    // brings it back to 3, and the backspace removes both bytes.
    field->submit("a\xc3\xa9z");
    field->moveCaret(-1);
    field->moveCaret(-1);
    EXPECT_EQ(field->caret(), 1u);
    field->moveCaret(1);
    field->backspace();
    EXPECT_EQ(field->text(), "az");
}

TEST_F(TextInputTest, ATapFocusesKeysEditAtTheCaretAndNeverReachTheGame) {
    field->contentType = TextInput::ContentType::Integer;
    type("12");
    EXPECT_EQ(field->text(), "") << "no field has the focus yet";
    tapAt({200.0f, 200.0f});
    ASSERT_TRUE(field->focused());
    type("1234");
    // Two steps left put the caret between 2 and 3. The backspace removes the 2, leaving "134",
    // and the 9 goes in after the 1.
    key(Key::Left);
    key(Key::Left);
    key(Key::Backspace);
    type("9");
    EXPECT_EQ(field->text(), "1934");
    // The caret mark belongs to the shown text alone; text() never contains it.
    EXPECT_EQ(field->textComponent->text(), "19|34");
    EXPECT_FALSE(field->hintText->object().activeSelf());
    // The minus key types a minus in a field; it does not lower the bet.
    key(Key::Minus);
    key(Key::Space);
    EXPECT_TRUE(keyLog->keys.empty());

    // Enter ends the edit, reports the text once and takes the caret mark away. From then on keys
    // reach the game again.
    key(Key::Enter);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, std::vector<std::string>{"1934"});
    EXPECT_EQ(field->textComponent->text(), "1934");
    key(Key::Minus);
    EXPECT_EQ(keyLog->keys, std::vector<std::string>{"minus"});
}

TEST_F(TextInputTest, EscapeATapElsewhereOrHidingTheFieldEndTheEdit) {
    tapAt({200.0f, 200.0f});
    key(Key::Escape);
    EXPECT_FALSE(field->focused());
    // Escape still closes what is open.
    EXPECT_EQ(keyLog->keys, std::vector<std::string>{"escape"});

    tapAt({200.0f, 200.0f});
    tapAt({800.0f, 800.0f});
    EXPECT_FALSE(field->focused());
    // One entry is from Escape and one from the tap elsewhere: each way of ending reports once,
    // even with nothing typed.
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_TRUE(field->hintText->object().activeSelf());

    tapAt({200.0f, 200.0f});
    // Hiding the field while it has the focus must also let the keys go, or the minus below would
    // be swallowed by a field nobody can see.
    field->object().setActive(false);
    type("5");
    key(Key::Minus);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(keyLog->keys.back(), "minus");
    // Destroyed while it has the focus: typing afterwards reaches nothing.
    field->object().setActive(true);
    field->focus();
    field->object().destroy();
    frames(1);
    type("5");
    EXPECT_EQ(engine.input().focused(), nullptr);
}

} // namespace
} // namespace glim::test
