#pragma once
// The always-visible line of the best reward: its coins and the winning symbol once per
// matching symbol. It writes the label of the Liner on the same object too.
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/CachedComponent.h"

namespace glim {

class Image;
class Liner;
class Text;

class TrophyLiner : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "TrophyLiner"; }

    void UpdateData();

    Image* coinImage1 = nullptr;
    Image* coinImage2 = nullptr;
    Image* coinImage3 = nullptr;
    Text* winningsText = nullptr;

private:
    // Updated after every spin: the line's Liner is looked up once.
    CachedComponent<Liner> liner_;
};

} // namespace glim
