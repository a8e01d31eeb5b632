#include "timed/FreeManaComponent.h"

namespace glim {

std::string_view FreeManaComponent::typeName() const { return "FreeManaComponent"; }

} // namespace glim
