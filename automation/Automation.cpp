/*
 * Turns one line of text into one reply: execute() splits it into words, looks the first up in a
 * table of handlers and passes the rest on. The constructor fills that table, and addCommand()
 * lets others extend it. Handlers act on the engine or through the driver, and report misuse as an
 * error reply.
 */
#include "automation/Automation.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Engine.h"

namespace glim {

// The words are views into text, so they last only as long as it does. Runs of blanks give no
// empty words: " a  b" yields "a" and "b".
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// A false result may still have changed out: "12x" stores 12 and then fails on the trailing x.
bool parseInt32(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// from_chars also reads "inf" and "nan", hence the last test.
bool parseFiniteDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

// Handlers capture this, so the object must stay where it was made.
Automation::Automation(Engine& engine) : engine_(engine), driver_(engine) {
    addSceneCommands();
    addInputCommands();
    addPrefsCommands();
    addTextInputCommands();
    addCommand("advance", [this](const Arguments& args) {
        double seconds = 0.0;
        if (args.words.size() != 1 || !parseFiniteDouble(args.words[0], seconds))
            return error("usage: advance SECONDS");
        if (seconds < 0.0) return error("advance takes a time that is not negative");
        if (seconds > kMaxAdvanceSeconds)
            return error("advance takes at most 86400 seconds at once; split a longer wait into several");
        const double ran = advance(seconds);
        // Time runs in whole frames, so a shortfall under half a frame is rounding; a larger one
        // means progress stopped the run.
        if (ran + kFrameSeconds / 2 < seconds) {
            char why[96];
            std::snprintf(why, sizeof why, "advance stopped after %.3f of %.3f seconds: the game is closing", ran,
                          seconds);
            return error(why);
        }
        return ok();
    });
    addCommand("pause", [this](const Arguments& args) {
        if (!args.words.empty()) return error("usage: pause");
        engine_.pause();
        return ok();
    });
    addCommand("resume", [this](const Arguments& args) {
        if (!args.words.empty()) return error("usage: resume");
        engine_.resume();
        return ok();
    });
    addCommand("quit", [](const Arguments&) {
        AutomationReply reply = ok();
        reply.quit = true;
        return reply;
    });
}

AutomationReply Automation::listing(const std::vector<std::string>& lines) {
    AutomationReply reply = ok(std::to_string(lines.size()));
    reply.lines.insert(reply.lines.end(), lines.begin(), lines.end());
    return reply;
}

// A later handler under the same name wins.
void Automation::addCommand(std::string name, Handler handler) {
    commands_.insert_or_assign(std::move(name), std::move(handler));
}

AutomationReply Automation::lineTooLong() {
    return error("line longer than " + std::to_string(kMaxLineBytes) + " bytes; nothing done");
}

AutomationReply Automation::execute(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) return lineTooLong();
    const auto words = splitWords(line);
    // splitWords never returns an empty word, so front() is valid.
    if (words.empty() || words[0].front() == '#') return ok();

    const auto found = commands_.find(words[0]);
    if (found == commands_.end()) return error("unknown command: " + std::string(words[0]));

    Arguments args;
    args.words.assign(words.begin() + 1, words.end());
    // The word points into line, so subtracting gives its offset. For "  say  hi" that is 2 + 3 =
    // 5; one blank is then removed and rest is " hi", keeping the free text's own spacing.
    const std::size_t afterName = static_cast<std::size_t>(words[0].data() - line.data()) + words[0].size();
    args.rest = line.substr(afterName);
    if (!args.rest.empty() && (args.rest.front() == ' ' || args.rest.front() == '\t')) args.rest.remove_prefix(1);
    return found->second(args);
}

} // namespace glim
