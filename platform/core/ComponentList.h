#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

// Components in creation order, with holes. Removing a component finds it by its creation serial (a
// binary search, since serials only grow) and leaves a hole, so neither adding nor removing scans the
// list; the holes are squeezed out once they are half of it, and never while it is being walked.
class ComponentList {
 public:
  struct Entry {
    uint64_t Serial = 0;
    Component* Item = nullptr;  // null: a hole
  };

  // Appends in the usual case (the newest component); else inserts in place.
  void Add(Component& component) {
    uint64_t serial = component.CreationSerial();
    if (_entries.empty() || _entries.back().Serial < serial) {
      _entries.push_back({serial, &component});
    } else {
      auto at = Find(serial);
      if (at != _entries.end() && at->Serial == serial) {
        if (!at->Item) --_holes;
        at->Item = &component;
      } else {
        _entries.insert(at, {serial, &component});
      }
    }
    ++_changes;
  }

  // False when it was not in the list.
  bool Remove(const Component& component) {
    auto at = Find(component.CreationSerial());
    if (at == _entries.end() || at->Item != &component) return false;
    at->Item = nullptr;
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
    auto at = const_cast<ComponentList*>(this)->Find(component.CreationSerial());
    return at != _entries.end() && at->Item == &component;
  }

  void Compact() {
    if (_holes == 0) return;
    std::erase_if(_entries, [](const Entry& e) { return e.Item == nullptr; });
    _holes = 0;
  }

  // Entries by position, holes included; while a walk holds the list, positions stay put.
  std::size_t Slots() const { return _entries.size(); }
  Component* At(std::size_t slot) const { return _entries[slot].Item; }
  std::size_t Size() const { return _entries.size() - _holes; }
  // Goes up with every add and remove, so a view built from the list can tell it is stale.
  uint64_t Changes() const { return _changes; }

  // Holds the positions still while it lives; the last one out squeezes the holes.
  class Walk {
   public:
    explicit Walk(ComponentList& list) : _list(list) { ++_list._walkers; }
    ~Walk() {
      if (--_list._walkers == 0 && _list._holes * 2 > _list._entries.size()) _list.Compact();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    ComponentList& _list;
  };

 private:
  std::vector<Entry>::iterator Find(uint64_t serial) {
    return std::lower_bound(_entries.begin(), _entries.end(), serial,
                            [](const Entry& e, uint64_t s) { return e.Serial < s; });
  }

  std::vector<Entry> _entries;
  std::size_t _holes = 0;
  int _walkers = 0;
  uint64_t _changes = 0;
};

}  // namespace Engine
