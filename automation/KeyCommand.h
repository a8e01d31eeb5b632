#pragma once
// key NAME [down|up]: a key as the keyboard sends it (both, a press, without down or up).
namespace glim {

class Automation;
class Engine;

void addKeyCommand(Automation& automation, Engine& engine);

} // namespace glim
