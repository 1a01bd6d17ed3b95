#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

namespace detail {
// The list a subscription was made in: a signal bus channel, an engine hook list. Removing an id it no
// longer holds does nothing.
class ISubscriptionSource {
 public:
  virtual void Unsubscribe(uint64_t id) = 0;

 protected:
  ~ISubscriptionSource() = default;
};
}  // namespace detail

// One handler in a list of handlers (signal bus, frame hooks, engine and scene listeners). Unsubscribes
// when destroyed, so hold it as a member of the subscriber. Unsubscribing twice, from inside the
// handler, or after the list is gone, is safe and does nothing more.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ISubscriptionSource> source, uint64_t id);
  ~Subscription();
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void Unsubscribe();
  // Still subscribed, to a list that still exists.
  bool IsActive() const;

 private:
  std::weak_ptr<detail::ISubscriptionSource> _source;
  uint64_t _id = 0;
};

}  // namespace Engine
