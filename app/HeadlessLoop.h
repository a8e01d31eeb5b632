#pragma once
// The headless game: automation commands from a stream, answers to another. Play time moves
// only when a command moves it, so a script replays exactly.
#include <functional>
#include <iosfwd>
#include <string>

namespace glim {

class Automation;
class GameSession;

// Runs one command line and answers it on out; returns true when it asked to quit. Commands such
// as prefs set-int write outside a frame, so the save is made durable before the answer. A quit
// with changes that cannot be saved answers "error ..." naming them.
bool answerCommand(Automation& automation, GameSession& session, const std::string& line, std::ostream& out);

// Returns the program's exit code: 0 after quit or end of input, 1 when changes were left
// unsaved. addCommands adds what the program wires in beyond the session (the off-screen
// screenshot).
int runHeadless(GameSession& session, std::istream& in, std::ostream& out,
                const std::function<void(Automation&)>& addCommands = {});

} // namespace glim
