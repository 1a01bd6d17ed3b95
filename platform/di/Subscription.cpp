/*
 * Ends a signal subscription when its handle is destroyed, assigned over or explicitly
 * unsubscribed; an id of zero marks an empty handle.
 */
#include "platform/di/Subscription.h"

#include <utility>

#include "platform/di/detail/SignalChannel.h"

namespace DI {

Subscription::Subscription(std::weak_ptr<detail::SignalBusCore> core, detail::SignalChannel* channel, uint64_t id)
    : _core(std::move(core)), _channel(channel), _id(id) {}

Subscription::~Subscription() { Unsubscribe(); }

Subscription::Subscription(Subscription&& other) noexcept
    : _core(std::move(other._core)), _channel(other._channel), _id(other._id) {
  other._channel = nullptr;
  other._id = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Drops the current handler first: overwriting the fields would leave it subscribed with no
    // handle to remove it.
    Unsubscribe();
    _core = std::move(other._core);
    _channel = other._channel;
    _id = other._id;
    other._channel = nullptr;
    other._id = 0;
  }
  return *this;
}

void Subscription::Unsubscribe() {
  if (_id == 0) return;
  // Channels live as long as their bus's core, so a live core means a live channel.
  if (auto core = _core.lock()) _channel->Remove(_id);
  // Emptying the handle makes a repeat call, such as the destructor's, return at the id check.
  _core.reset();
  _channel = nullptr;
  _id = 0;
}

// Turns false once the core is gone, even without an Unsubscribe.
bool Subscription::IsActive() const { return _id != 0 && !_core.expired(); }

}  // namespace DI
