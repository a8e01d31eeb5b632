#pragma once
// The automation listings of what the game sent to outside services: notifications pending,
// analytics events sent, shares and links, ad slots.
#include <functional>
#include <string>
#include <vector>

namespace glim {

class Automation;
class Engine;

using ListingLines = std::function<std::vector<std::string>()>;

// A backend that keeps its own record of what it was sent says how to list it. Without one, a
// listing reads the in-memory recorder the game was given, and is empty for anything else.
struct ServiceListings {
    ListingLines analytics;
    ListingLines notifications;
};

void addServiceCommands(Automation& automation, Engine& engine, ServiceListings listings);

} // namespace glim
