/*
 * Answers from the live scene on each call: it finds the slot machine, reads its presentation
 * queue and formats an entry per line, in the queue's own order. Nothing is cached or changed.
 */
#include "automation/PopupsCommand.h"

#include <string>
#include <vector>

#include "automation/Automation.h"
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace glim {

void addPopupsCommand(Automation& automation, Engine& engine) {
    automation.addCommand("popups", [&engine](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: popups");
        const SceneObject* object = engine.find("slotMachine");
        // A missing object and an object without the component both end as null and share one
        // error. A machine with no entries is different: it gives an empty listing.
        const SlotMachine* machine = object ? object->getComponent<SlotMachine>() : nullptr;
        if (!machine) return Automation::error("no slot machine in the scene");
        std::vector<std::string> lines;
        for (const PresentationQueue::Entry& entry : machine->presentations().entries())
            lines.push_back(std::string(entry.shown ? "shown " : "queued ") +
                            std::string(presentationKindName(entry.kind)) + " " + std::to_string(entry.priority));
        return Automation::listing(std::move(lines));
    });
}

} // namespace glim
