#pragma once
#include <memory>
#include <utility>

namespace Engine {

class LifetimeGuard;

// A cheap, copyable note of whether the owner of a guard is still there, for callbacks that may run
// after it went (queued jobs, load answers). A default token belongs to nobody and is never alive.
class LifetimeToken {
 public:
  LifetimeToken() = default;
  bool IsAlive() const { return !_life.expired(); }

 private:
  friend class LifetimeGuard;
  explicit LifetimeToken(std::weak_ptr<const void> life) : _life(std::move(life)) {}
  std::weak_ptr<const void> _life;
};

// Held by an owner whose callbacks can arrive late. Its tokens read dead once the guard expires:
// when the owner disposes itself (Expire), starts over (Renew) or is destroyed.
class LifetimeGuard {
 public:
  LifetimeGuard() : _life(std::make_shared<const char>()) {}
  LifetimeGuard(const LifetimeGuard&) = delete;
  LifetimeGuard& operator=(const LifetimeGuard&) = delete;

  // A token of the current life; after Expire, a dead one.
  LifetimeToken Token() const { return LifetimeToken(_life); }
  bool IsAlive() const { return _life != nullptr; }
  // Every token, also those taken from now on, reads dead.
  void Expire() { _life.reset(); }
  // The tokens handed out so far read dead; new ones live.
  void Renew() { _life = std::make_shared<const char>(); }

 private:
  std::shared_ptr<const char> _life;
};

}  // namespace Engine
