#include "widgets/TrophyModal.h"

namespace glim {

std::string_view TrophyModal::typeName() const { return "TrophyModal"; }

} // namespace glim
