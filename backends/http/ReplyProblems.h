#pragma once
// The words for a reply that went wrong, as the player's log and the tests read them; the TLS
// client says the same of the same faults.
#include <boost/system/error_code.hpp>

#include <string>
#include <string_view>

#include "backends/http/PlainHttpOptions.h"

namespace glim {

extern const char* const kNotHttp;

// Whether the bytes a reply begins with could be an HTTP/1.x status line; decided on as few
// bytes as have arrived, so a server that sends something else fails at once.
bool beginsLikeHttp(std::string_view received);

// Why a reply could not be read: `error` from the socket or Beast's parser, `headerSeen` once the
// status line and headers were in, `received` whether any byte came at all.
std::string readProblem(const boost::system::error_code& error, bool headerSeen, bool received,
                        const PlainHttpOptions& options);

} // namespace glim
