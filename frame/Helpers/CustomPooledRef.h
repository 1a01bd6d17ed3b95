#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/di/PooledRef.h"

namespace Game::Helpers {

template <typename TItem, typename... TParam>
class CustomMemoryPool;

// A pooled scene item as it was when the reference was made: reads as null once the item went back
// to its pool (also when it was spawned again since), once the pool is gone, or once the item's object
// was destroyed, so a stale reference to a reused effect or game item does nothing.
template <typename TItem>
class CustomPooledRef {
 public:
  CustomPooledRef() = default;

  TItem* Get() const {
    auto state = _state.lock();
    if (!state || !state->Active || state->Generation != _generation) return nullptr;
    return _item.Get();
  }
  explicit operator bool() const { return Get() != nullptr; }
  uint32_t Generation() const { return _generation; }
  void Reset() { *this = CustomPooledRef(); }

 private:
  template <typename U, typename... A>
  friend class CustomMemoryPool;
  CustomPooledRef(Engine::Handle<TItem> item, std::weak_ptr<const DI::detail::PoolSlotState> state,
                  uint32_t generation)
      : _item(item), _state(std::move(state)), _generation(generation) {}

  Engine::Handle<TItem> _item;
  std::weak_ptr<const DI::detail::PoolSlotState> _state;
  uint32_t _generation = 0;
};

}  // namespace Game::Helpers
