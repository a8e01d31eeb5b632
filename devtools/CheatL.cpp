#include "devtools/CheatL.h"

namespace glim {

std::string_view CheatL::typeName() const { return "CheatL"; }

} // namespace glim
