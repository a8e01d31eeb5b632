// prefs get / set-int / set-string: reads and writes the save as the game does.
#include "automation/Automation.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"

namespace glim {

void Automation::addPrefsCommands() {
    addCommand("prefs", [this](const Arguments& args) {
        const auto& w = args.words;
        // The count is tested before w[0] is read, so an empty command line is never indexed. A
        // bare `prefs get` fails here and ends at the general usage line.
        if (w.size() >= 2 && w[0] == "get") {
            if (w.size() != 2) return error("usage: prefs get KEY");
            const auto value = engine_.prefs().find(w[1]);
            if (!value) return ok("missing");
            // An int answers "int 5" and text answers "string 5", so a script can tell the two
            // apart even when the characters match.
            if (const auto* i = std::get_if<std::int32_t>(&*value)) return ok("int " + std::to_string(*i));
            return ok("string " + std::get<std::string>(*value));
        }
        if (w.size() >= 2 && w[0] == "set-int") {
            int n = 0;
            if (w.size() != 3 || !parseInt32(w[2], n)) return error("usage: prefs set-int KEY N (N a 32-bit integer)");
            // Looked up before writing, so a key keeps its type: an int or missing key passes, a
            // string key is refused and left untouched.
            if (auto clash = engine_.prefs().find(w[1]); clash && std::holds_alternative<std::string>(*clash))
                return error(std::string(w[1]) + " holds a string");
            engine_.prefs().setInt(w[1], n);
            return ok();
        }
        if (w.size() >= 2 && w[0] == "set-string") {
            // The text is the rest of the line after the key, spaces and all.
            std::string_view rest = args.rest;
            // Each search starts after the previous cut, so a key that is also part of the command
            // word is still found in its own place. "set-string set  a b" becomes " set  a b",
            // then "  a b", and losing one separator leaves " a b". With nothing after the key,
            // the stored text is empty.
            rest.remove_prefix(rest.find(w[0]) + w[0].size());
            rest.remove_prefix(rest.find(w[1]) + w[1].size());
            if (!rest.empty()) rest.remove_prefix(1);
            if (auto clash = engine_.prefs().find(w[1]); clash && std::holds_alternative<std::int32_t>(*clash))
                return error(std::string(w[1]) + " holds an int");
            engine_.prefs().setString(w[1], rest);
            return ok();
        }
        return error("usage: prefs get KEY | prefs set-int KEY N | prefs set-string KEY TEXT");
    });
}

} // namespace glim
