#pragma once
// The automation commands of the game clock: `clock` shows it, `settle` waits for the time
// server's answer, so a script that sets the clock from a server replays exactly.
namespace glim {

class Automation;
class Engine;

void addClockCommands(Automation& automation, Engine& engine);

} // namespace glim
