#pragma once

namespace Game::Entities::Interactable {

// An object that accepts a dragged worker; picking ranks it before workers.
class IDroppableTarget {
 public:
  virtual ~IDroppableTarget() = default;
  // Its current state takes a dropped worker now.
  virtual bool IsDroppableState() const = 0;
};

}  // namespace Game::Entities::Interactable
