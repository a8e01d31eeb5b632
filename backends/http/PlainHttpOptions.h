#pragma once
// The plain http client keeps the limits every client keeps, and needs nothing more.
#include "platform/HttpLimits.h"

namespace glim {

struct PlainHttpOptions : HttpLimits {};

} // namespace glim
