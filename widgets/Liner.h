#pragma once
// A labelled line whose button toggles an explanatory tooltip. A line with nothing to explain
// (an empty tooltip text) ignores its button.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class SceneObject;
class Text;

class Liner : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Liner"; }

    void start() override;
    void buttonClicked();

    SceneObject* tooltip = nullptr;
    Text* tooltipText = nullptr;
    Text* label = nullptr;
    Button* button = nullptr;
};

} // namespace glim
