#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/SlotMap.h"
#include "platform/core/Subscription.h"
#include "platform/di/detail/TypeKeyHash.h"

namespace DI::detail {

struct SignalHandler {
  virtual ~SignalHandler() = default;
  Engine::SlotId Slot;  // its entry in the channel's positions
};

template <typename S>
struct TypedSignalHandler : SignalHandler {
  virtual void Invoke(const S& signal) = 0;
};

// The subscriber's callable itself, so a fire makes one indirect call per handler, as a std::function would.
template <typename S, typename F>
struct SignalHandlerOf final : TypedSignalHandler<S> {
  explicit SignalHandlerOf(F fn) : Fn(std::move(fn)) {}
  void Invoke(const S& signal) override {
    if constexpr (std::is_invocable_v<F&, const S&>) {
      Fn(signal);
    } else {
      Fn();
    }
  }
  F Fn;
};

struct SignalBusCore;
struct DeliveryQueue;

// The subscribers of one declared signal on the bus that declares it, in subscription order.
// Handlers are held by pointer so that subscribing inside a handler never moves the running handler.
// Unsubscribing finds its handler through a generation-checked slot and leaves a gap (null) where it
// was; the gaps are closed once they outnumber the handlers, never during a fire, so it costs the same
// whatever the number of subscribers. A handler unsubscribed during a fire of its channel leaves a gap
// at once (so the fire skips it) but lives on in a side list until the outermost fire of the channel
// ends: it may be the one running.
struct SignalChannel final : Engine::detail::ISubscriptionSource {
  explicit SignalChannel(SignalBusCore& core) : Core(core) {}
  SignalBusCore& Core;
  std::vector<std::unique_ptr<SignalHandler>> Handlers;

  // Appends the handler; returns its subscription id (never zero).
  uint64_t Add(std::unique_ptr<SignalHandler> handler);
  void Unsubscribe(uint64_t id) override;
  // No fire of this channel is running any more: destroys the handlers unsubscribed meanwhile.
  void ReleaseRemoved();
  bool HasRemovedDuringFire() const { return !_removedDuringFire.empty(); }

 private:
  void CloseGaps();

  Engine::SlotMap<uint32_t> _positions;  // subscription slot -> index in Handlers
  std::vector<std::unique_ptr<SignalHandler>> _removedDuringFire;
  std::size_t _gaps = 0;
};

// A bus's declarations and subscribers. Shared so that subscriptions can tell the bus is gone. A bus
// destroyed while one of its channels fires hands its core to itself, and the last fire of the core
// to end lets it go.
struct SignalBusCore : std::enable_shared_from_this<SignalBusCore> {
  explicit SignalBusCore(DeliveryQueue& queue) : Queue(queue) {}
  // The channel S is declared with on this bus, or null.
  SignalChannel* Find(const std::type_info& type);
  SignalChannel& Declare(const std::type_info& type);

  // The bus's chain: alive as long as the core is (a core outlives its bus only under a running fire,
  // and the chain's queue outlives every fire on it).
  DeliveryQueue& Queue;
  std::unordered_map<std::type_index, std::unique_ptr<SignalChannel>, TypeKeyHash> Channels;
  std::shared_ptr<SignalBusCore> KeptByFire;
};

// One delivery in progress, on the stack of the fire that runs it.
struct FireFrame {
  SignalChannel* Channel;
  FireFrame* Outer;  // the delivery this one runs inside, on the same chain, or null
};

// The deliveries in progress on one chain of buses (innermost first), and the fires queued until the
// outermost returns. A fire only links its frame in and out; whatever must wait for fires to end (a
// handler unsubscribed, a bus destroyed, a queued fire) raises `Attention`, and then every delivery
// that ends settles what it can.
struct DeliveryQueue : std::enable_shared_from_this<DeliveryQueue> {
  FireFrame* Top = nullptr;
  bool Attention = false;
  int Draining = 0;
  std::deque<std::function<void()>> Pending;
  // The chain's last bus went during a fire: the queue keeps itself until the outermost one ends.
  std::shared_ptr<DeliveryQueue> KeptAlive;

  bool IsFiring(const SignalChannel& channel) const {
    for (const FireFrame* frame = Top; frame; frame = frame->Outer)
      if (frame->Channel == &channel) return true;
    return false;
  }
  bool IsFiring(const SignalBusCore& core) const {
    for (const FireFrame* frame = Top; frame; frame = frame->Outer)
      if (&frame->Channel->Core == &core) return true;
    return false;
  }
  // A delivery on `channel` has just ended and unlinked its frame. `returned`: its handlers all
  // returned; the outermost delivery then also runs the queued fires, which may throw.
  void Settle(SignalChannel& channel, bool returned);
  // Runs the queued fires in order while no delivery is in progress; each may queue more.
  void Drain();
};

}  // namespace DI::detail
