/*
 * Ties a handler's registration to an object's lifetime: destruction, move assignment and direct
 * calls all end it through Unsubscribe, and a zero id means nothing is held.
 */
#include "platform/core/Subscription.h"

#include <utility>

namespace Engine {

Subscription::Subscription(std::weak_ptr<detail::ISubscriptionSource> source, uint64_t id)
    : _source(std::move(source)), _id(id) {}

Subscription::~Subscription() { Unsubscribe(); }

Subscription::Subscription(Subscription&& other) noexcept : _source(std::move(other._source)), _id(other._id) {
  other._id = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Without this the old id would be overwritten and its handler left in the list.
    Unsubscribe();
    _source = std::move(other._source);
    _id = other._id;
    other._id = 0;
  }
  return *this;
}

void Subscription::Unsubscribe() {
  if (_id == 0) return;
  // Cleared first: dropping the handler destroys what it captured, which may reach this subscription.
  const uint64_t id = std::exchange(_id, 0);
  // The locked pointer keeps the list alive until the call returns.
  auto source = std::exchange(_source, {}).lock();
  if (source) source->Unsubscribe(id);
}

bool Subscription::IsActive() const { return _id != 0 && !_source.expired(); }

}  // namespace Engine
