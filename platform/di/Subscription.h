#pragma once
#include <cstdint>
#include <memory>

namespace DI {

namespace detail {
struct SignalBusCore;
struct SignalChannel;
}  // namespace detail

// One handler on a signal bus. Unsubscribes when destroyed, so hold it as a member of the subscriber.
// Unsubscribing twice, or after the bus is gone, does nothing.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::SignalBusCore> core, detail::SignalChannel* channel, uint64_t id);
  ~Subscription();
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void Unsubscribe();
  // Still subscribed, on a bus that still exists.
  bool IsActive() const;

 private:
  std::weak_ptr<detail::SignalBusCore> _core;
  detail::SignalChannel* _channel = nullptr;
  uint64_t _id = 0;
};

}  // namespace DI
