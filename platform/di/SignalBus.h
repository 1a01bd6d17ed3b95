#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/di/Subscription.h"
#include "platform/di/detail/SignalChannel.h"

namespace DI {

// The signal bus of one scope; its parent is the bus of the nearest parent scope that has one.
// Signals are plain structs, dispatched by exact type. A signal goes to the nearest bus in the chain (this
// one first) that declares it: subscribing stores the handler there and firing delivers there. So two
// sibling scopes that each declare a signal are isolated, while one declared only at the root reaches
// subscribers from every scope.
// Delivery is synchronous, in subscription order, to the subscribers present when the fire starts (one
// removed meanwhile before its turn is skipped; one added is first called by the next fire). Handlers may
// fire again, the same signal included. A handler's exception reaches the firer. A handler may even
// destroy the bus: the fire in progress still finishes.
// A queued fire waits for the outermost delivery in progress on this bus's chain to return, and runs
// at once when none is: a handler can so have a signal reach everyone after every subscriber of the
// signal it is handling has run, and still before the firer's Fire returns.
class SignalBus {
 public:
  // `parent` must outlive this bus (scopes see to it: a child scope is disposed before its parent).
  explicit SignalBus(SignalBus* parent = nullptr);
  ~SignalBus();
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  SignalBus* Parent() const { return _parent; }

  // Declaring again on the same bus does nothing.
  template <typename S>
  void DeclareSignal() {
    Declare(typeid(S));
  }

  // Declared on this bus or an ancestor.
  template <typename S>
  bool IsDeclared() const {
    return FindChannel(typeid(S)) != nullptr;
  }

  // `handler` takes (const S&) or nothing. Throws SignalError when no bus in the chain declares S.
  template <typename S, typename F>
  [[nodiscard]] Subscription Subscribe(F&& handler) {
    using Fn = std::decay_t<F>;
    static_assert(std::is_invocable_v<Fn&, const S&> || std::is_invocable_v<Fn&>,
                  "a signal handler takes (const S&) or nothing");
    return Add(typeid(S), std::make_unique<detail::SignalHandlerOf<S, Fn>>(std::forward<F>(handler)));
  }

  // Strict: throws SignalError naming the type when no bus in the chain declares S.
  template <typename S>
  void Fire(S signal = {}) {
    detail::SignalChannel* channel = FindChannel(typeid(S));
    if (!channel) ThrowUndeclared(typeid(S), "Fired");
    Deliver<S>(*channel, signal, *_queue);
  }

  // Strict like Fire, checked at once; delivered when the outermost delivery in progress on this
  // bus's chain returns (queued fires in the order queued), or now when none is in progress. A
  // delivery that ends by an exception leaves the queue to the next one that returns. Dropped when
  // the declaring bus is gone by then.
  template <typename S>
  void FireQueued(S signal = {}) {
    detail::SignalChannel* channel = FindChannel(typeid(S));
    if (!channel) ThrowUndeclared(typeid(S), "Fired");
    detail::DeliveryQueue& queue = *_queue;
    if (!queue.Top) {
      Deliver<S>(*channel, signal, queue);
      return;
    }
    std::weak_ptr<detail::SignalBusCore> core = channel->Core.weak_from_this();
    queue.Pending.push_back([core, channel, signal = std::move(signal)] {
      if (auto alive = core.lock()) Deliver<S>(*channel, signal, alive->Queue);
    });
    queue.Attention = true;
  }

  // Tolerant: does nothing when no bus in the chain declares S. Returns whether it was delivered.
  template <typename S>
  bool FireIfDeclared(S signal = {}) {
    detail::SignalChannel* channel = FindChannel(typeid(S));
    if (!channel) return false;
    Deliver<S>(*channel, signal, *_queue);
    return true;
  }

 private:
  // The channel's bus, or this one, may be destroyed by a handler: past this point only the channel
  // (kept with its core) and the queue (which keeps itself when the chain goes) are touched.
  template <typename S>
  static void Deliver(detail::SignalChannel& channel, const S& signal, detail::DeliveryQueue& queue) {
    detail::FireFrame* const outer = queue.Top;
    detail::FireFrame frame{&channel, outer};
    queue.Top = &frame;
    // Handlers appended during the fire lie beyond `count`; removed ones leave a null until it ends.
    const std::size_t count = channel.Handlers.size();
    try {
      for (std::size_t i = 0; i < count; ++i) {
        if (detail::SignalHandler* handler = channel.Handlers[i].get())
          static_cast<detail::TypedSignalHandler<S>*>(handler)->Invoke(signal);
      }
    } catch (...) {
      queue.Top = outer;
      if (queue.Attention) queue.Settle(channel, false);
      throw;
    }
    queue.Top = outer;
    if (queue.Attention) queue.Settle(channel, true);
  }

  void Declare(const std::type_info& type);
  // The channel of the nearest declaring bus in the chain, or null: remembered per type for this bus,
  // until any bus of the chain declares something.
  detail::SignalChannel* FindChannel(const std::type_info& type) const {
    const ChainEntry& entry = _chain[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & (_chain.size() - 1)];
    if (entry.Type == &type && entry.Declarations == *_declarations) return entry.Channel;
    return FindChannelInChain(type);
  }
  detail::SignalChannel* FindChannelInChain(const std::type_info& type) const;
  Subscription Add(const std::type_info& type, std::unique_ptr<detail::SignalHandler> handler);
  [[noreturn]] static void ThrowUndeclared(const std::type_info& type, const char* action);

  SignalBus* _parent;
  // The deliveries in progress on the chain and the fires queued behind them (shared from the root).
  std::shared_ptr<detail::DeliveryQueue> _queue;
  std::shared_ptr<detail::SignalBusCore> _core;
  // Counts declarations on every bus of this chain (shared from the root), so a remembered answer
  // knows when a nearer declaration may have replaced it.
  std::shared_ptr<uint64_t> _declarations;
  // Recent answers of FindChannel by type_info address. A miss (or a second type_info object of one
  // type) walks the chain.
  struct ChainEntry {
    const std::type_info* Type = nullptr;
    detail::SignalChannel* Channel = nullptr;
    uint64_t Declarations = 0;
  };
  mutable std::array<ChainEntry, 16> _chain{};
};

}  // namespace DI
