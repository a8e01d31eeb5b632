#include "app/HeadlessLoop.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/Automation.h"
#include "app/GameSession.h"
#include "app/ScreenCommands.h"
#include "app/ServiceCommands.h"

namespace glim {

bool answerCommand(Automation& automation, GameSession& session, const std::string& line, std::ostream& out) {
    const AutomationReply reply = automation.execute(line);
    session.flushSave();
    for (const auto& answer : reply.lines) out << answer << '\n';
    out.flush();
    return reply.quit;
}

int runHeadless(GameSession& session, std::istream& in, std::ostream& out,
                const std::function<void(Automation&)>& addCommands) {
    Automation automation(session.engine());
    addServiceCommands(automation, session);
    addKeyCommand(automation, session.engine());
    if (addCommands) addCommands(automation);
    // The scene starts on the first frame, as it would in a window.
    session.engine().frame(0.0f);
    std::string line;
    while (std::getline(in, line)) {
        if (answerCommand(automation, session, line, out)) return 0;
    }
    session.flushSave();
    return 0;
}

} // namespace glim
