#pragma once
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
    auto typed = std::make_unique<detail::TypedSignalHandler<S>>();
    if constexpr (std::is_invocable_v<F&, const S&>) {
      typed->Fn = std::forward<F>(handler);
    } else {
      static_assert(std::is_invocable_v<F&>, "a signal handler takes (const S&) or nothing");
      typed->Fn = [fn = std::forward<F>(handler)](const S&) mutable { fn(); };
    }
    return Add(typeid(S), std::move(typed));
  }

  // Strict: throws SignalError naming the type when no bus in the chain declares S.
  template <typename S>
  void Fire(S signal = {}) {
    detail::SignalChannel* channel = FindChannel(typeid(S));
    if (!channel) ThrowUndeclared(typeid(S), "Fired");
    Deliver<S>(*channel, signal);
  }

  // Tolerant: does nothing when no bus in the chain declares S. Returns whether it was delivered.
  template <typename S>
  bool FireIfDeclared(S signal = {}) {
    detail::SignalChannel* channel = FindChannel(typeid(S));
    if (!channel) return false;
    Deliver<S>(*channel, signal);
    return true;
  }

 private:
  template <typename S>
  static void Deliver(detail::SignalChannel& channel, const S& signal) {
    detail::FireScope scope(channel);
    // Handlers appended during the fire lie beyond `count`; removed ones are only marked until the end.
    const std::size_t count = channel.Handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
      detail::SignalHandler* handler = channel.Handlers[i].get();
      if (handler->Removed) continue;
      static_cast<detail::TypedSignalHandler<S>*>(handler)->Fn(signal);
    }
  }

  void Declare(const std::type_info& type);
  // The channel of the nearest declaring bus in the chain, or null.
  detail::SignalChannel* FindChannel(const std::type_info& type) const;
  Subscription Add(const std::type_info& type, std::unique_ptr<detail::SignalHandler> handler);
  [[noreturn]] static void ThrowUndeclared(const std::type_info& type, const char* action);

  SignalBus* _parent;
  std::shared_ptr<detail::SignalBusCore> _core;
};

}  // namespace DI
