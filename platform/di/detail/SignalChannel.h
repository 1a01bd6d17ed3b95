#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/di/detail/TypeKeyHash.h"

namespace DI::detail {

struct SignalHandler {
  virtual ~SignalHandler() = default;
  uint64_t Id = 0;
  bool Removed = false;  // unsubscribed during a fire; erased once the outermost fire ends
};

template <typename S>
struct TypedSignalHandler final : SignalHandler {
  std::function<void(const S&)> Fn;
};

struct SignalBusCore;

// The subscribers of one declared signal on the bus that declares it, in subscription order.
// Handlers are held by pointer so that subscribing inside a handler never moves the running handler.
struct SignalChannel final : Engine::detail::ISubscriptionSource {
  explicit SignalChannel(SignalBusCore& core) : Core(core) {}
  SignalBusCore& Core;
  std::vector<std::unique_ptr<SignalHandler>> Handlers;
  int FireDepth = 0;
  bool HasRemoved = false;

  void Unsubscribe(uint64_t id) override;
  void Compact();
};

// A bus's declarations and subscribers. Shared so that subscriptions can tell the bus is gone. A bus
// destroyed by a handler while it fires hands its core to the fire, which lets it go when it ends.
struct SignalBusCore {
  // The channel S is declared with on this bus, or null.
  SignalChannel* Find(const std::type_info& type);
  SignalChannel& Declare(const std::type_info& type);

  std::unordered_map<std::type_index, std::unique_ptr<SignalChannel>, TypeKeyHash> Channels;
  // Recent answers of Find by type_info address, so a frequent fire skips the hash look-up. A miss (or a
  // second type_info object of one type) just asks the map; declaring clears it.
  struct CacheEntry {
    const std::type_info* Type = nullptr;
    SignalChannel* Channel = nullptr;
  };
  std::array<CacheEntry, 16> Cache{};
  uint64_t NextId = 1;
  int Firing = 0;
  std::shared_ptr<SignalBusCore> KeptByFire;
};

// One delivery. The outermost one on a channel erases the handlers removed meanwhile; the last one on an
// orphaned core frees it.
struct FireScope {
  explicit FireScope(SignalChannel& channel) : Channel(channel) {
    ++Channel.FireDepth;
    ++Channel.Core.Firing;
  }
  ~FireScope() {
    if (--Channel.FireDepth == 0 && Channel.HasRemoved) Channel.Compact();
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
