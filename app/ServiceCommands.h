#pragma once
// The automation listings of what the game sent to outside services: notifications pending,
// analytics events sent, interstitial requests.
namespace glim {

class Automation;
class GameSession;

void addServiceCommands(Automation& automation, GameSession& session);

} // namespace glim
