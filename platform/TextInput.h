#pragma once
// An editable text field.
#include <string>

#include "common/Event.h"
#include "platform/Component.h"

namespace glim {

class TextInput : public Component {
public:
    [[nodiscard]] std::string_view typeName() const override { return "TextInput"; }
    [[nodiscard]] const std::string& text() const { return text_; }
    // Replaces the text and raises onEndEdit, as finishing an edit does.
    void submit(std::string text);

    Event<const std::string&> onEndEdit;

private:
    std::string text_;
};

} // namespace glim
