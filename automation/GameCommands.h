#pragma once
// The game's whole automation command set, but for the screenshot, which needs a front end (the
// window's renderer, or an off-screen canvas) and is added by the loop that has one.
#include "automation/ServiceCommands.h"

namespace glim {

class Automation;
class Engine;

// Adds to the engine's own commands the listings, the clock's, the keys' and what is over the
// reels (`popups`).
void addGameCommands(Automation& automation, Engine& engine, ServiceListings listings);

} // namespace glim
