/*
 * Keeps children in order, with each object storing its own slot so that removal needs no search.
 * Removing leaves a null gap, and Close squeezes the gaps out before positions are used.
 */
#include "platform/core/ChildList.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Engine {

void ChildList::Append(GameObject& object) {
  // Gaps past half the list are closed here too, so a list nobody reads stays bounded.
  if (_gaps * 2 > _items.size()) Close();
  object._siblingSlot = static_cast<uint32_t>(_items.size());
  _items.push_back(&object);
}

void ChildList::Insert(std::size_t index, GameObject& object) {
  // Closing first makes index count children rather than gaps; an index past the end appends.
  Close();
  index = std::min(index, _items.size());
  _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), &object);
  Renumber(index);
}

void ChildList::Remove(GameObject& object) {
  std::size_t slot = object._siblingSlot;
  // An object that is not in this list is ignored.
  if (slot >= _items.size() || _items[slot] != &object) return;
  // From [A, B, C], removing B leaves [A, null, C]; removing C then pops both, leaving [A] with no
  // gaps.
  _items[slot] = nullptr;
  ++_gaps;
  // The usual last-made-first-freed order needs no gap.
  while (!_items.empty() && !_items.back()) {
    _items.pop_back();
    --_gaps;
  }
}

std::size_t ChildList::IndexOf(const GameObject& object) const {
  Close();
  std::size_t slot = object._siblingSlot;
  return slot < _items.size() && _items[slot] == &object ? slot : _items.size();
}

void ChildList::Close() const {
  if (_gaps == 0) return;
  std::size_t kept = 0;
  for (GameObject* o : _items)
    if (o) {
      o->_siblingSlot = static_cast<uint32_t>(kept);
      // kept never passes the entry being read, so compacting in place loses nothing.
      _items[kept++] = o;
    }
  _items.resize(kept);
  _gaps = 0;
}

void ChildList::Renumber(std::size_t from) const {
  for (std::size_t i = from; i < _items.size(); ++i) _items[i]->_siblingSlot = static_cast<uint32_t>(i);
}

}  // namespace Engine
