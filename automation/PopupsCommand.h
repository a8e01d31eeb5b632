#pragma once
// The `popups` listing: what is over the reels, the shown one first and then the queued ones in
// the order they will show, a line each: `<shown|queued> <kind> <priority>`.
namespace glim {

class Automation;
class Engine;

void addPopupsCommand(Automation& automation, Engine& engine);

} // namespace glim
