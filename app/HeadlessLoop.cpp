#include "app/HeadlessLoop.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/Automation.h"
#include "app/GameSession.h"
#include "app/ScreenCommands.h"
#include "app/ClockCommands.h"
#include "app/ServiceCommands.h"
#include "common/BoundedLineReader.h"

namespace glim {

bool answerCommand(Automation& automation, GameSession& session, const std::string& line, std::ostream& out) {
    AutomationReply reply = automation.execute(line);
    if (reply.quit) {
        // quit is "ok" only when everything is saved.
        if (auto saved = session.finish(); !saved) reply.lines = Automation::error(saved.error()).lines;
    } else {
        (void)session.flushSave();
    }
    for (const auto& answer : reply.lines) out << answer << '\n';
    out.flush();
    return reply.quit;
}

int runHeadless(GameSession& session, std::istream& in, std::ostream& out,
                const std::function<void(Automation&)>& addCommands) {
    Automation automation(session.engine());
    addServiceCommands(automation, session);
    addClockCommands(automation, session);
    addKeyCommand(automation, session.engine());
    if (addCommands) addCommands(automation);
    // The scene starts on the first frame, as it would in a window.
    session.engine().frame(0.0f);
    BoundedLineReader reader(in, Automation::kMaxLineBytes);
    std::string line;
    for (;;) {
        const auto status = reader.next(line);
        if (status == BoundedLineReader::Status::End) break;
        if (status == BoundedLineReader::Status::TooLong) {
            out << Automation::lineTooLong().lines.front() << '\n';
            out.flush();
            continue;
        }
        if (answerCommand(automation, session, line, out)) return session.exitCode();
    }
    (void)session.finish();
    return session.exitCode();
}

} // namespace glim
