#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/SlotMap.h"

namespace DI {

template <typename T, typename... TArgs>
class MemoryPool;

namespace detail {

// Shared between a pool slot and the references to its item, so a reference outliving the pool reads as null.
struct PoolSlotState {
  uint32_t Generation = 0;  // incremented by every spawn
  bool Active = false;
};

}  // namespace detail

// A pooled item as it was when the reference was made. Reads as null once the item went back to its pool
// (also when it was spawned again since) or once the pool is gone, so a stale reference to a reused
// item does nothing.
template <typename T>
class PooledRef {
 public:
  PooledRef() = default;

  T* Get() const {
    auto active = _active.lock();
    T* const* item = active ? active->Get(_id) : nullptr;
    return item ? *item : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  uint32_t Generation() const { return _id.Generation; }
  void Reset() { *this = PooledRef(); }

 private:
  template <typename U, typename... A>
  friend class MemoryPool;
  PooledRef(std::weak_ptr<const Engine::SlotMap<T*>> active, Engine::SlotId id) : _active(std::move(active)), _id(id) {}

  // The pool's active items.
  std::weak_ptr<const Engine::SlotMap<T*>> _active;
  Engine::SlotId _id;
};

}  // namespace DI
