#pragma once
// The headless game: automation commands from a stream, answers to another. Play time moves
// only when a command moves it, so a script replays exactly.
#include <iosfwd>

namespace glim {

class GameSession;

// Returns the program's exit code: 0 after quit or end of input.
int runHeadless(GameSession& session, std::istream& in, std::ostream& out);

} // namespace glim
