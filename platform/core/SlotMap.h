#pragma once
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Slot index plus generation. A zero generation is null: no slot ever carries it.
struct SlotId {
  uint32_t Index = 0;
  uint32_t Generation = 0;
  bool IsNull() const { return Generation == 0; }
  friend bool operator==(SlotId, SlotId) = default;
};

// Values kept in reusable slots and reached by generation-checked ids. Erasing frees the slot and
// bumps its generation, so every copy of the old id reads as none from then on, also after the slot
// was reused; the generation skips zero when it wraps. A freed slot is the first to be reused.
// `Id` is any struct of an unsigned `Index` and `Generation` (SlotId, or a user's own id type).
// Pointers returned by Get stay valid until the next Insert.
template <typename T, typename Id = SlotId>
class SlotMap {
 public:
  using GenerationType = decltype(Id{}.Generation);
  static_assert(std::is_unsigned_v<GenerationType>, "a generation wraps, so it must be unsigned");

  Id Insert(T value) {
    uint32_t index;
    if (!_free.empty()) {
      index = _free.back();
      _free.pop_back();
    } else {
      index = static_cast<uint32_t>(_slots.size());
      _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.Value.emplace(std::move(value));
    ++_size;
    Id id{};
    id.Index = index;
    id.Generation = slot.Generation;
    return id;
  }

  // Null for a null or stale id, or one this map never gave out.
  T* Get(Id id) {
    if (id.Generation == 0 || id.Index >= _slots.size()) return nullptr;
    Slot& slot = _slots[id.Index];
    return slot.Value && slot.Generation == id.Generation ? &*slot.Value : nullptr;
  }
  const T* Get(Id id) const { return const_cast<SlotMap*>(this)->Get(id); }
  bool Contains(Id id) const { return Get(id) != nullptr; }

  // The live value in slot `index` whatever its generation, or null: for reports that carry only the
  // index and are checked by other means.
  T* AtIndex(uint32_t index) {
    return index < _slots.size() && _slots[index].Value ? &*_slots[index].Value : nullptr;
  }

  // Destroys the value; returns false (and does nothing) for a null or stale id.
  bool Erase(Id id) {
    if (!Get(id)) return false;
    Slot& slot = _slots[id.Index];
    slot.Value.reset();
    if (++slot.Generation == 0) slot.Generation = 1;
    _free.push_back(id.Index);
    --_size;
    return true;
  }

  // Live values in slot order, as fn(Id, T&). The walk must not insert or erase.
  template <typename F>
  void ForEach(F&& fn) {
    for (uint32_t i = 0; i < _slots.size(); ++i) {
      Slot& slot = _slots[i];
      if (!slot.Value) continue;
      Id id{};
      id.Index = i;
      id.Generation = slot.Generation;
      fn(id, *slot.Value);
    }
  }
  template <typename F>
  void ForEach(F&& fn) const {
    const_cast<SlotMap*>(this)->ForEach([&](Id id, T& value) { fn(id, static_cast<const T&>(value)); });
  }

  std::size_t Size() const { return _size; }
  bool Empty() const { return _size == 0; }

 private:
  struct Slot {
    std::optional<T> Value;
    GenerationType Generation = 1;
  };

  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  std::size_t _size = 0;
};

}  // namespace Engine
