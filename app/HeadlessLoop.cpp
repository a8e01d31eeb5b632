/*
 * Runs a game without a window, by reading command lines and writing the session's answers, or by
 * drawing a single picture. Leaving by quit and leaving at the end of input both go through the
 * session's finish(), so the exit code reflects whether the save was kept.
 */
#include "app/HeadlessLoop.h"

#include <iostream>
#include <string>

#include "app/ScreenCommands.h"
#include "automation/Automation.h"
#include "common/BoundedLineReader.h"
#include "session/GameSession.h"

namespace glim {

bool answerCommand(GameSession& session, const std::string& line, std::ostream& out) {
    const AutomationReply reply = session.answer(line);
    for (const auto& answer : reply.lines) out << answer << '\n';
    // Flushed per command, since a program driving the game through a pipe may wait for this
    // answer before sending the next line.
    out.flush();
    return reply.quit;
}

int runHeadless(GameSession& session, std::istream& in, std::ostream& out,
                const std::optional<OffscreenSettings>& screenshots, bool startScene) {
    if (screenshots) {
        addOffscreenScreenshotCommand(session.automation(), session.engine(), screenshots->width, screenshots->height,
                                      screenshots->assetsDir);
    }
    // The scene starts on the first frame, as it would in a window.
    if (startScene) session.engine().frame(0.0f);
    BoundedLineReader reader(in, Automation::kMaxLineBytes);
    std::string line;
    for (;;) {
        const auto status = reader.next(line);
        if (status == BoundedLineReader::Status::End) break;
        if (status == BoundedLineReader::Status::TooLong) {
            // An overlong line is answered with an error and not run, and the loop goes on with
            // the next one.
            out << Automation::lineTooLong().lines.front() << '\n';
            out.flush();
            continue;
        }
        // No finish() is needed here: the session already called it while answering quit.
        if (answerCommand(session, line, out)) return session.exitCode();
    }
    (void)session.finish();
    return session.exitCode();
}

int headlessScreenshot(GameSession& session, const OffscreenSettings& screen, const std::filesystem::path& file) {
    // Advances no play time, but lets the scene start before it is drawn.
    session.engine().frame(0.0f);
    const auto written = offscreenScreenshot(session.engine(), screen.width, screen.height, screen.assetsDir, file);
    if (!written) {
        std::cerr << "glimmerhold: " << written.error() << '\n';
        return 1;
    }
    return 0;
}

} // namespace glim
