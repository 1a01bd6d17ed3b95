#pragma once
#include <cstdint>
#include <cstddef>
#include <new>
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
//
// The generations and live flags sit in a table of their own, apart from the values: telling whether
// an id is live (what a handle does on every read) then touches a few bytes per slot, and a value that
// needs no destructor is not touched at all when its slot is freed.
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
      index = static_cast<uint32_t>(_states.size());
      _states.emplace_back();
      _values.emplace_back();
    }
    if constexpr (IsPlain)
      ::new (static_cast<void*>(_values[index].Bytes)) T(std::move(value));
    else
      _values[index].emplace(std::move(value));
    State& state = _states[index];
    state.Live = true;
    ++_size;
    Id id{};
    id.Index = index;
    id.Generation = state.Generation;
    return id;
  }

  // Whether the id names a live value: the generation table alone is read.
  bool Contains(Id id) const {
    if (id.Generation == 0 || id.Index >= _states.size()) return false;
    const State& state = _states[id.Index];
    return state.Live && state.Generation == id.Generation;
  }
  // The same for an id this map gave out, which names a slot of its table: no range check.
  bool IsCurrent(Id id) const {
    const State& state = _states[id.Index];
    return state.Generation == id.Generation && state.Live;
  }
  // Null for a null or stale id, or one this map never gave out.
  T* Get(Id id) { return Contains(id) ? &ValueAt(id.Index) : nullptr; }
  const T* Get(Id id) const { return const_cast<SlotMap*>(this)->Get(id); }

  // The live value in slot `index` whatever its generation, or null: for reports that carry only the
  // index and are checked by other means.
  T* AtIndex(uint32_t index) { return index < _states.size() && _states[index].Live ? &ValueAt(index) : nullptr; }

  // Destroys the value; returns false (and does nothing) for a null or stale id.
  bool Erase(Id id) {
    if (!Contains(id)) return false;
    State& state = _states[id.Index];
    state.Live = false;
    if (++state.Generation == 0) state.Generation = 1;
    if constexpr (!IsPlain) _values[id.Index].reset();
    _free.push_back(id.Index);
    --_size;
    return true;
  }

  // Live values in slot order, as fn(Id, T&). The walk must not insert or erase.
  template <typename F>
  void ForEach(F&& fn) {
    for (uint32_t i = 0; i < _states.size(); ++i) {
      const State& state = _states[i];
      if (!state.Live) continue;
      Id id{};
      id.Index = i;
      id.Generation = state.Generation;
      fn(id, ValueAt(i));
    }
  }
  template <typename F>
  void ForEach(F&& fn) const {
    const_cast<SlotMap*>(this)->ForEach([&](Id id, T& value) { fn(id, static_cast<const T&>(value)); });
  }

  std::size_t Size() const { return _size; }
  bool Empty() const { return _size == 0; }

 private:
  struct State {
    GenerationType Generation = 1;
    bool Live = false;
  };
  // Plain values (pointers, numbers) live in bare rooms, which the state table says are filled;
  // others in optionals, so that growing the table moves them properly.
  static constexpr bool IsPlain = std::is_trivially_copyable_v<T>;
  struct alignas(T) Room {
    unsigned char Bytes[sizeof(T)];
  };
  using Storage = std::conditional_t<IsPlain, Room, std::optional<T>>;
  T& ValueAt(std::size_t index) {
    if constexpr (IsPlain)
      return *std::launder(reinterpret_cast<T*>(_values[index].Bytes));
    else
      return *_values[index];
  }

  std::vector<State> _states;
  std::vector<Storage> _values;  // as many as states
  std::vector<uint32_t> _free;
  std::size_t _size = 0;
};

}  // namespace Engine
