/*
 * Passes delayed calls to the engine with this behaviour as owner, so cancelling and asking use
 * the same owner and name.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"

namespace glim {

void Behaviour::invoke(std::string_view name, float delaySeconds, std::function<void()> fn) {
    engine().invoke(this, name, delaySeconds, std::move(fn));
}

void Behaviour::cancelInvoke(std::string_view name) { engine().scheduler().cancel(this, name); }

bool Behaviour::isInvoking(std::string_view name) const { return engine().scheduler().isScheduled(this, name); }

} // namespace glim
