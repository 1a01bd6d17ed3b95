#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

// Components in creation order, with holes. Removing a component leaves a hole, so neither adding
// nor removing scans the list; the holes are squeezed out once they are half of it, and never while
// it is being walked. A list of one of the world's fixed kinds (every component, the update and late
// update lists) keeps each member's place in the component, so removal is one step; any other list
// finds the member by its creation serial (a binary search, since serials only grow).
class ComponentList {
 public:
  struct Entry {
    uint64_t Serial = 0;
    Component* Item = nullptr;  // null: a hole
  };
  // Which of the component's place fields this list keeps; a component is in at most one list of
  // each kind.
  enum class Kind : int { Other = -1, All = 0, Update = 1, LateUpdate = 2 };

  explicit ComponentList(Kind kind = Kind::Other) : _kind(static_cast<int>(kind)) {}

  // Appends in the usual case (the newest component); else inserts in place.
  void Add(Component& component) {
    uint64_t serial = component.CreationSerial();
    if (_entries.empty() || _entries.back().Serial < serial) {
      SetPlace(component, _entries.size());
      _entries.push_back({serial, &component});
    } else {
      auto at = Find(serial);
      if (at != _entries.end() && at->Serial == serial) {
        if (!at->Item) --_holes;
        at->Item = &component;
        SetPlace(component, static_cast<std::size_t>(at - _entries.begin()));
      } else {
        std::size_t place = static_cast<std::size_t>(at - _entries.begin());
        _entries.insert(at, {serial, &component});
        Renumber(place);
      }
    }
    ++_changes;
  }

  // False when it was not in the list.
  bool Remove(Component& component) {
    auto at = Locate(component);
    if (at == _entries.end()) return false;
    at->Item = nullptr;
    SetPlace(component, NoPlace);
    ++_holes;
    ++_changes;
    if (_walkers == 0 && _holes * 2 > _entries.size()) Compact();
    return true;
  }

  // Removes every listed component at once, in one pass over the list: for freeing many together,
  // where searching for each would cost more. `serials` must be sorted.
  void RemoveSorted(const std::vector<uint64_t>& serials) {
    auto next = serials.begin();
    for (auto& e : _entries) {
      while (next != serials.end() && *next < e.Serial) ++next;
      if (next == serials.end()) break;
      if (*next == e.Serial && e.Item) {
        e.Item = nullptr;
        ++_holes;
        ++_changes;
      }
    }
    if (_walkers == 0 && _holes * 2 > _entries.size()) Compact();
  }

  bool Contains(const Component& component) const {
    return const_cast<ComponentList*>(this)->Locate(component) != _entries.end();
  }

  void Compact() {
    if (_holes == 0) return;
    std::erase_if(_entries, [](const Entry& e) { return e.Item == nullptr; });
    _holes = 0;
    Renumber(0);
  }

  // Entries by position, holes included; while a walk holds the list, positions stay put.
  std::size_t Slots() const { return _entries.size(); }
  Component* At(std::size_t slot) const { return _entries[slot].Item; }
  std::size_t Size() const { return _entries.size() - _holes; }
  // Goes up with every add and remove, so a view built from the list can tell it is stale.
  uint64_t Changes() const { return _changes; }

  // Positions stay put between a Hold and its Release; the last Release squeezes the holes.
  void Hold() { ++_walkers; }
  void Release() {
    if (--_walkers == 0 && _holes * 2 > _entries.size()) Compact();
  }

  // Holds the positions still while it lives.
  class Walk {
   public:
    explicit Walk(ComponentList& list) : _list(list) { _list.Hold(); }
    ~Walk() { _list.Release(); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    ComponentList& _list;
  };

 private:
  static constexpr std::size_t NoPlace = ~std::size_t{0};

  std::vector<Entry>::iterator Find(uint64_t serial) {
    return std::lower_bound(_entries.begin(), _entries.end(), serial,
                            [](const Entry& e, uint64_t s) { return e.Serial < s; });
  }
  // The member's entry, or end().
  std::vector<Entry>::iterator Locate(const Component& component) {
    if (_kind >= 0) {
      int32_t place = component._listPlace[_kind];
      if (place < 0 || static_cast<std::size_t>(place) >= _entries.size()) return _entries.end();
      auto at = _entries.begin() + place;
      return at->Item == &component ? at : _entries.end();
    }
    auto at = Find(component.CreationSerial());
    return at != _entries.end() && at->Item == &component ? at : _entries.end();
  }
  void SetPlace(Component& component, std::size_t place) {
    if (_kind >= 0) component._listPlace[_kind] = place == NoPlace ? -1 : static_cast<int32_t>(place);
  }
  void Renumber(std::size_t from) {
    if (_kind < 0) return;
    for (std::size_t i = from; i < _entries.size(); ++i)
      if (Component* c = _entries[i].Item) c->_listPlace[_kind] = static_cast<int32_t>(i);
  }

  int _kind;
  std::vector<Entry> _entries;
  std::size_t _holes = 0;
  int _walkers = 0;
  uint64_t _changes = 0;
};

}  // namespace Engine
