#include "timed/ExtraManaComponent.h"

namespace glim {

std::string_view ExtraManaComponent::typeName() const { return "ExtraManaComponent"; }

} // namespace glim
