#pragma once
#include <cstdint>
#include <memory>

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
    auto state = _state.lock();
    if (!state || !state->Active || state->Generation != _generation) return nullptr;
    return _item;
  }
  explicit operator bool() const { return Get() != nullptr; }
  uint32_t Generation() const { return _generation; }
  void Reset() { *this = PooledRef(); }

 private:
  template <typename U, typename... A>
  friend class MemoryPool;
  PooledRef(T* item, std::weak_ptr<const detail::PoolSlotState> state, uint32_t generation)
      : _item(item), _state(std::move(state)), _generation(generation) {}

  T* _item = nullptr;
  std::weak_ptr<const detail::PoolSlotState> _state;
  uint32_t _generation = 0;
};

}  // namespace DI
