#include "app/HeadlessLoop.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/Automation.h"
#include "app/GameSession.h"
#include "app/ServiceCommands.h"
#include "common/BoundedLineReader.h"

namespace glim {

bool answerCommand(Automation& automation, GameSession& session, const std::string& line, std::ostream& out) {
    const AutomationReply reply = automation.execute(line);
    session.flushSave();
    for (const auto& answer : reply.lines) out << answer << '\n';
    out.flush();
    return reply.quit;
}

int runHeadless(GameSession& session, std::istream& in, std::ostream& out) {
    Automation automation(session.engine());
    addServiceCommands(automation, session);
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
        if (answerCommand(automation, session, line, out)) return 0;
    }
    session.flushSave();
    return 0;
}

} // namespace glim
