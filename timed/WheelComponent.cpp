#include "timed/WheelComponent.h"

namespace glim {

std::string_view WheelComponent::typeName() const { return "WheelComponent"; }

} // namespace glim
