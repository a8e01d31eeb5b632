#pragma once
// The symbol collection: how many three-of-a-kind wins each reel symbol has had.
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class CoinCollectionItem;

class CoinCollectionModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "CoinCollectionModal"; }

    void Refresh();

    std::vector<CoinCollectionItem*> items;
    Button* closeButton = nullptr;
};

} // namespace glim
