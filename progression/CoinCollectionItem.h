#pragma once
// One symbol of the symbol collection: its picture, faded while it has no three-of-a-kind
// wins, and "x<count>".
#include <string_view>

#include "platform/Behaviour.h"
#include "rules/eSexPosition.h"

namespace glim {

class Text;

class CoinCollectionItem : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "CoinCollectionItem"; }

    void start() override { Init(); }
    void Init();
    void Refresh() { Init(); }

    eSexPosition position = eSexPosition::Position1;
    Text* coinName = nullptr;
};

} // namespace glim
