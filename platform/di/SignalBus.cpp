#include "platform/di/SignalBus.h"

#include <algorithm>

#include "platform/di/SignalError.h"
#include "platform/di/TypeName.h"

namespace DI {

namespace detail {

void SignalChannel::Unsubscribe(uint64_t id) {
  // Ids grow with every subscription, so the handlers stay sorted by id.
  auto it = std::lower_bound(Handlers.begin(), Handlers.end(), id,
                             [](const std::unique_ptr<SignalHandler>& h, uint64_t value) { return h->Id < value; });
  if (it == Handlers.end() || (*it)->Id != id) return;
  if (FireDepth > 0) {
    (*it)->Removed = true;
    HasRemoved = true;
  } else {
    Handlers.erase(it);
  }
}

void SignalChannel::Compact() {
  Handlers.erase(std::remove_if(Handlers.begin(), Handlers.end(),
                                [](const std::unique_ptr<SignalHandler>& h) { return h->Removed; }),
                 Handlers.end());
  HasRemoved = false;
}

SignalChannel* SignalBusCore::Find(const std::type_info& type) {
  CacheEntry& entry = Cache[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & (Cache.size() - 1)];
  if (entry.Type == &type) return entry.Channel;
  auto it = Channels.find(std::type_index(type));
  SignalChannel* channel = it == Channels.end() ? nullptr : it->second.get();
  entry = {&type, channel};
  return channel;
}

SignalChannel& SignalBusCore::Declare(const std::type_info& type) {
  auto& channel = Channels[std::type_index(type)];
  if (!channel) {
    channel = std::make_unique<SignalChannel>(*this);
    Cache.fill({});
  }
  return *channel;
}

}  // namespace detail

SignalBus::SignalBus(SignalBus* parent) : _parent(parent), _core(std::make_shared<detail::SignalBusCore>()) {}

SignalBus::~SignalBus() {
  // Destroyed by one of its own handlers: the running fire still walks its channel.
  if (_core->Firing > 0) {
    detail::SignalBusCore& core = *_core;
    core.KeptByFire = std::move(_core);
  }
}

void SignalBus::Declare(const std::type_info& type) {
  _core->Declare(type);
}

detail::SignalChannel* SignalBus::FindChannel(const std::type_info& type) const {
  for (const SignalBus* bus = this; bus; bus = bus->_parent) {
    if (detail::SignalChannel* channel = bus->_core->Find(type)) return channel;
  }
  return nullptr;
}

Subscription SignalBus::Add(const std::type_info& type, std::unique_ptr<detail::SignalHandler> handler) {
  for (const SignalBus* bus = this; bus; bus = bus->_parent) {
    detail::SignalChannel* channel = bus->_core->Find(type);
    if (!channel) continue;
    // Ids come from the declaring bus, so each channel's handlers stay sorted by id.
    handler->Id = bus->_core->NextId++;
    const uint64_t id = handler->Id;
    channel->Handlers.push_back(std::move(handler));
    // Shares the core's lifetime and points at the channel: the subscription sees the bus go.
    return Subscription(std::shared_ptr<Engine::detail::ISubscriptionSource>(bus->_core, channel), id);
  }
  ThrowUndeclared(type, "Subscribed to");
}

void SignalBus::ThrowUndeclared(const std::type_info& type, const char* action) {
  throw SignalError(std::string(action) + " the signal '" + TypeName(type) +
                    "', which no signal bus of this scope or its parents declares");
}

}  // namespace DI
