#include "timed/DailyComponent.h"

namespace glim {

std::string_view DailyComponent::typeName() const { return "DailyComponent"; }

} // namespace glim
