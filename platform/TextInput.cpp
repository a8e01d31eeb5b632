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
    if (c >= '0' && c <= '9') return caret_ > 0 || text_.empty() || text_.front() != '-';
    // One minus, in front.
    return c == '-' && caret_ == 0 && (text_.empty() || text_.front() != '-');
}

std::size_t TextInput::type(std::string_view characters) {
    std::size_t taken = 0;
    for (const char c : characters) {
        if (characterLimit != 0 && text_.size() >= characterLimit) break;
        if (!accepts(c)) continue;
        text_.insert(caret_, 1, c);
        ++caret_;
        ++taken;
    }
    refresh();
    return taken;
}

void TextInput::backspace() {
    if (caret_ == 0) return;
    text_.erase(--caret_, 1);
    refresh();
}

void TextInput::moveCaret(int by) {
    const auto to = static_cast<long long>(caret_) + by;
    caret_ = static_cast<std::size_t>(std::clamp<long long>(to, 0, static_cast<long long>(text_.size())));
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
        if (editing) shown.insert(caret_, 1, '|');
        textComponent->setText(std::move(shown));
    }
    if (placeholder) placeholder->object().setActive(text_.empty() && !editing);
    engine().markChanged();
}

} // namespace glim
