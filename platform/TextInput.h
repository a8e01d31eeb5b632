#pragma once
// An editable text field. A tap gives it the keyboard's focus; typed characters go in at the
// caret, Backspace takes the one before it, Left and Right move it, Enter (or a tap elsewhere)
// ends the edit. While it has the focus its label shows the caret as "|"; while it is empty
// and unfocused the hint shows instead.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/Event.h"
#include "platform/Component.h"
#include "platform/PointerHandler.h"

namespace glim {

class Text;

class TextInput : public Component, public PointerHandler {
public:
    // Integer takes the digits and a minus sign in front, as a number field's keyboard does.
    enum class ContentType { Standard, Integer };

    [[nodiscard]] std::string_view typeName() const override { return "TextInput"; }
    [[nodiscard]] const std::string& text() const { return text_; }
    // Replaces the text and raises onEndEdit, as finishing an edit does.
    void submit(std::string text);

    // Inserts at the caret those characters the field takes, up to characterLimit; returns how
    // many went in.
    std::size_t type(std::string_view characters);
    void backspace();
    void moveCaret(int by);
    [[nodiscard]] std::size_t caret() const { return caret_; }

    [[nodiscard]] bool focused() const;
    void focus();
    // Ends the edit: the focus goes and onEndEdit is raised.
    void endEdit();

    void onPointerClick(const PointerEvent& event) override;

    ContentType contentType = ContentType::Standard;
    // Longest text the field takes; 0 for no limit.
    std::size_t characterLimit = 0;
    // The label that shows the text, and the one shown while it is empty (both optional).
    Text* textComponent = nullptr;
    Text* hintText = nullptr;

    Event<const std::string&> onEndEdit;

    // The label and hint after a change of text or focus; the input system calls it.
    void refresh();

private:
    [[nodiscard]] bool accepts(char c) const;
    std::string text_;
    std::size_t caret_ = 0;
};

} // namespace glim
