#include "timed/WheelGame.h"

namespace glim {

std::string_view WheelGame::typeName() const { return "WheelGame"; }

} // namespace glim
