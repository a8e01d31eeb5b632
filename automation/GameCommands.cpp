/*
 * Registers the game's commands by passing one Automation and Engine to four helpers; the listings
 * are moved into the first, so later steps can't use them.
 */
#include "automation/GameCommands.h"

#include "automation/Automation.h"
#include "automation/ClockCommands.h"
#include "automation/KeyCommand.h"
#include "automation/PopupsCommand.h"

namespace glim {

void addGameCommands(Automation& automation, Engine& engine, ServiceListings listings) {
    addServiceCommands(automation, engine, std::move(listings));
    addClockCommands(automation, engine);
    addKeyCommand(automation, engine);
    addPopupsCommand(automation, engine);
}

} // namespace glim
