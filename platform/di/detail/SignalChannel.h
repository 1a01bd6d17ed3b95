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
  Engine::SlotId Slot;   // its entry in the channel's positions
  bool Removed = false;  // unsubscribed during a fire; destroyed once the outermost fire ends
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

// The subscribers of one declared signal on the bus that declares it, in subscription order.
// Handlers are held by pointer so that subscribing inside a handler never moves the running handler.
// Unsubscribing finds its handler through a generation-checked slot and leaves a gap (null) where it
// was; the gaps are closed once they outnumber the handlers, never during a fire, so it costs the same
// whatever the number of subscribers.
struct SignalChannel final : Engine::detail::ISubscriptionSource {
  explicit SignalChannel(SignalBusCore& core) : Core(core) {}
  SignalBusCore& Core;
  std::vector<std::unique_ptr<SignalHandler>> Handlers;
  int FireDepth = 0;

  // Appends the handler; returns its subscription id (never zero).
  uint64_t Add(std::unique_ptr<SignalHandler> handler);
  void Unsubscribe(uint64_t id) override;
  // The outermost fire has ended: destroys the handlers removed meanwhile.
  void ReleaseRemoved();
  bool HasRemovedDuringFire() const { return !_removedDuringFire.empty(); }

 private:
  void CloseGaps();

  Engine::SlotMap<uint32_t> _positions;  // subscription slot -> index in Handlers
  std::vector<uint32_t> _removedDuringFire;
  std::size_t _gaps = 0;
};

// A bus's declarations and subscribers. Shared so that subscriptions can tell the bus is gone. A bus
// destroyed by a handler while it fires hands its core to the fire, which lets it go when it ends.
struct SignalBusCore : std::enable_shared_from_this<SignalBusCore> {
  // The channel S is declared with on this bus, or null.
  SignalChannel* Find(const std::type_info& type);
  SignalChannel& Declare(const std::type_info& type);

  std::unordered_map<std::type_index, std::unique_ptr<SignalChannel>, TypeKeyHash> Channels;
  int Firing = 0;
  std::shared_ptr<SignalBusCore> KeptByFire;
};

// The deliveries in progress on one chain of buses, and the fires queued until the outermost returns.
struct DeliveryQueue {
  int Depth = 0;
  std::deque<std::function<void()>> Pending;
  // Runs the queued fires in order while no delivery is in progress; each may queue more.
  void Drain() {
    while (Depth == 0 && !Pending.empty()) {
      std::function<void()> fire = std::move(Pending.front());
      Pending.pop_front();
      fire();
    }
  }
  // Counts one delivery while it runs.
  struct InProgress {
    explicit InProgress(DeliveryQueue& queue) : Queue(queue) { ++Queue.Depth; }
    ~InProgress() { --Queue.Depth; }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;
    DeliveryQueue& Queue;
  };
};

// One delivery. The outermost one on a channel destroys the handlers removed meanwhile; the last one on
// an orphaned core frees it.
struct FireScope {
  explicit FireScope(SignalChannel& channel) : Channel(channel) {
    ++Channel.FireDepth;
    ++Channel.Core.Firing;
  }
  ~FireScope() {
    if (--Channel.FireDepth == 0 && Channel.HasRemovedDuringFire()) Channel.ReleaseRemoved();
    SignalBusCore& core = Channel.Core;
    if (--core.Firing == 0 && core.KeptByFire) {
      std::shared_ptr<SignalBusCore> last = std::move(core.KeptByFire);
    }
  }
  FireScope(const FireScope&) = delete;
  FireScope& operator=(const FireScope&) = delete;
  SignalChannel& Channel;
};

}  // namespace DI::detail
