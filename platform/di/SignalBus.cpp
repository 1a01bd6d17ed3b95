#include "platform/di/SignalBus.h"

#include "platform/di/SignalError.h"
#include "platform/di/TypeName.h"

namespace DI {

namespace detail {

uint64_t SignalChannel::Add(std::unique_ptr<SignalHandler> handler) {
  const Engine::SlotId slot = _positions.Insert(static_cast<uint32_t>(Handlers.size()));
  handler->Slot = slot;
  Handlers.push_back(std::move(handler));
  // The generation is never zero, so neither is the id.
  return (static_cast<uint64_t>(slot.Generation) << 32) | slot.Index;
}

void SignalChannel::Unsubscribe(uint64_t id) {
  const Engine::SlotId slot{static_cast<uint32_t>(id), static_cast<uint32_t>(id >> 32)};
  const uint32_t* at = _positions.Get(slot);
  if (!at) return;
  const uint32_t index = *at;
  _positions.Erase(slot);
  std::unique_ptr<SignalHandler> gone = std::move(Handlers[index]);
  ++_gaps;
  if (Core.Queue.IsFiring(*this)) {
    // It may be the handler running now: it waits until the fire ends, skipped from now on.
    _removedDuringFire.push_back(std::move(gone));
    Core.Queue.Attention = true;
    return;
  }
  CloseGaps();
  // Destroyed last, with the channel in order: what it captured may unsubscribe others.
}

void SignalChannel::ReleaseRemoved() {
  std::vector<std::unique_ptr<SignalHandler>> gone = std::move(_removedDuringFire);
  _removedDuringFire.clear();
  CloseGaps();
}

void SignalChannel::CloseGaps() {
  while (!Handlers.empty() && !Handlers.back()) {
    Handlers.pop_back();
    --_gaps;
  }
  if (_gaps * 2 <= Handlers.size()) return;
  std::size_t kept = 0;
  for (auto& handler : Handlers) {
    if (!handler) continue;
    *_positions.Get(handler->Slot) = static_cast<uint32_t>(kept);
    Handlers[kept++] = std::move(handler);
  }
  Handlers.resize(kept);
  _gaps = 0;
}

SignalChannel* SignalBusCore::Find(const std::type_info& type) {
  auto it = Channels.find(std::type_index(type));
  return it == Channels.end() ? nullptr : it->second.get();
}

SignalChannel& SignalBusCore::Declare(const std::type_info& type) {
  auto& channel = Channels[std::type_index(type)];
  if (!channel) channel = std::make_unique<SignalChannel>(*this);
  return *channel;
}

void DeliveryQueue::Settle(SignalChannel& channel, bool returned) {
  // What is released here may destroy buses, the last of the chain included.
  std::shared_ptr<DeliveryQueue> hold = shared_from_this();
  {
    std::shared_ptr<SignalBusCore> core = channel.Core.shared_from_this();
    if (channel.HasRemovedDuringFire() && !IsFiring(channel)) channel.ReleaseRemoved();
    if (core->KeptByFire && !IsFiring(*core)) core->KeptByFire.reset();
  }
  // The core may be gone, and the channel with it.
  if (Top) return;
  if (returned) {
    try {
      Drain();
    } catch (...) {
      if (Draining == 0) KeptAlive.reset();
      throw;
    }
  }
  if (Draining > 0) return;
  // Nothing runs on the chain any more; what is still queued waits for the next delivery to return.
  Attention = !Pending.empty();
  KeptAlive.reset();
}

void DeliveryQueue::Drain() {
  struct Counted {
    explicit Counted(int& depth) : Depth(depth) { ++Depth; }
    ~Counted() { --Depth; }
    int& Depth;
  } counted(Draining);
  while (!Top && !Pending.empty()) {
    std::function<void()> fire = std::move(Pending.front());
    Pending.pop_front();
    fire();
  }
}

}  // namespace detail

SignalBus::SignalBus(SignalBus* parent)
    : _parent(parent),
      _queue(parent ? parent->_queue : std::make_shared<detail::DeliveryQueue>()),
      _core(std::make_shared<detail::SignalBusCore>(*_queue)),
      _declarations(parent ? parent->_declarations : std::make_shared<uint64_t>(1)) {}

SignalBus::~SignalBus() {
  detail::DeliveryQueue& queue = *_queue;
  if (!queue.Top) return;
  // Destroyed under a running fire, by a handler: the fires still walk their channels and end on
  // this chain's queue.
  queue.Attention = true;
  if (!queue.KeptAlive) queue.KeptAlive = _queue;
  if (queue.IsFiring(*_core)) {
    detail::SignalBusCore& core = *_core;
    core.KeptByFire = std::move(_core);
  }
}

void SignalBus::Declare(const std::type_info& type) {
  _core->Declare(type);
  ++*_declarations;
}

detail::SignalChannel* SignalBus::FindChannelInChain(const std::type_info& type) const {
  detail::SignalChannel* found = nullptr;
  for (const SignalBus* bus = this; bus && !found; bus = bus->_parent) found = bus->_core->Find(type);
  _chain[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & (_chain.size() - 1)] = {&type, found, *_declarations};
  return found;
}

Subscription SignalBus::Add(const std::type_info& type, std::unique_ptr<detail::SignalHandler> handler) {
  for (const SignalBus* bus = this; bus; bus = bus->_parent) {
    detail::SignalChannel* channel = bus->_core->Find(type);
    if (!channel) continue;
    const uint64_t id = channel->Add(std::move(handler));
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
