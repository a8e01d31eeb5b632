/*
 * Edits a line of text at a caret held as a byte offset into text_, and shows the result through a
 * Text component. Typing, deleting and caret moves change text_ or caret_ and then call refresh(),
 * which redraws the label and the hint. Focus lives in the engine's input, so focused() asks
 * there.
 */
#include "platform/TextInput.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace glim {

void TextInput::submit(std::string text) {
    text_ = std::move(text);
    caret_ = text_.size();
    refresh();
    onEndEdit.invoke(text_);
}

bool TextInput::accepts(char c) const {
    if (contentType == ContentType::Standard) return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
    // A digit may not go before the minus: with "-5" and the caret at 0 it is refused.
    if (c >= '0' && c <= '9') return caret_ > 0 || text_.empty() || text_.front() != '-';
    // One minus, in front.
    return c == '-' && caret_ == 0 && (text_.empty() || text_.front() != '-');
}

std::size_t TextInput::type(std::string_view characters) {
    std::size_t taken = 0;
    for (const char c : characters) {
        // A limit of 0 means no limit; otherwise bytes are counted. Refused characters are skipped
        // without ending the loop.
        if (characterLimit != 0 && text_.size() >= characterLimit) break;
        if (!accepts(c)) continue;
        text_.insert(caret_, 1, c);
        ++caret_;
        ++taken;
    }
    refresh();
    return taken;
}

namespace {

// A byte inside a UTF-8 letter, after its first: the caret never stops before one.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

void TextInput::backspace() {
    if (caret_ == 0) return;
    // Steps back to the letter's first byte: in "aé", 3 bytes long, from goes from 2 to 1 and two
    // bytes are erased.
    std::size_t from = caret_ - 1;
    while (from > 0 && continues(text_[from])) --from;
    text_.erase(from, caret_ - from);
    caret_ = from;
    refresh();
}

void TextInput::moveCaret(int by) {
    // Each unit of by is one whole letter, and the caret stops at either end.
    for (; by < 0 && caret_ > 0; ++by)
        while (--caret_ > 0 && continues(text_[caret_])) {}
    for (; by > 0 && caret_ < text_.size(); --by)
        while (++caret_ < text_.size() && continues(text_[caret_])) {}
    refresh();
}

bool TextInput::focused() const { return engine().input().focused() == this; }

void TextInput::focus() {
    if (focused()) return;
    engine().input().setFocus(this);
    caret_ = text_.size();
    refresh();
}

void TextInput::endEdit() {
    if (!focused()) return;
    engine().input().setFocus(nullptr);
}

void TextInput::onPointerClick(const PointerEvent& /*event*/) { focus(); }

void TextInput::refresh() {
    const bool editing = focused();
    if (textComponent) {
        std::string shown = text_;
        // The caret mark goes into the copy only, so text_ never holds it.
        if (editing) shown.insert(caret_, 1, '|');
        textComponent->setText(std::move(shown));
    }
    if (hintText) hintText->object().setActive(text_.empty() && !editing);
    engine().markChanged();
}

} // namespace glim
