#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class GameObject;

// The children of an object, or the roots of a scene, in their stable order (the order finds and
// drawing follow). Each object knows its slot, so taking one out leaves a gap in constant time; the
// gaps are closed, in one pass, the next time the list is read. Freeing a tenth of a big level's
// objects under one parent then costs one pass instead of a search and a shift per object.
class ChildList {
 public:
  // The live objects in order; closes the gaps first. The reference stays the same list, but any
  // change to the list may change what it holds.
  const std::vector<GameObject*>& Items() const {
    if (_gaps != 0) Close();
    return _items;
  }
  std::size_t Size() const { return _items.size() - _gaps; }
  bool Empty() const { return Size() == 0; }
  std::vector<GameObject*>::const_iterator begin() const { return Items().begin(); }
  std::vector<GameObject*>::const_iterator end() const { return Items().end(); }

  void Append(GameObject& object);
  // Inserts at `index` among the live objects (clamped to the end).
  void Insert(std::size_t index, GameObject& object);
  // Takes the object out, in constant time; does nothing when it is not in this list.
  void Remove(GameObject& object);
  // The object's place among the live objects; Size() when it is not in this list.
  std::size_t IndexOf(const GameObject& object) const;

 private:
  void Close() const;
  void Renumber(std::size_t from) const;

  mutable std::vector<GameObject*> _items;  // nulls are gaps
  mutable std::size_t _gaps = 0;
};

}  // namespace Engine
