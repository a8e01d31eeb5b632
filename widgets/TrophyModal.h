#pragma once
// The trophy screen: the three best earnings with the symbol that produced each; places with
// no earnings yet are hidden.
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class SceneObject;
class StatLine;

class TrophyModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;

    void start() override { UpdateData(); }
    void UpdateData();

    StatLine* stateLine1 = nullptr;
    StatLine* stateLine2 = nullptr;
    StatLine* stateLine3 = nullptr;
    Button* closeButton = nullptr;
    // Shown instead of the rows while no place has earnings.
    SceneObject* emptyNote = nullptr;
};

} // namespace glim
