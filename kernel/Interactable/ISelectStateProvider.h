#pragma once

namespace Game::Entities::Interactable::Interfaces {

// A select object (a flower, a fruit tree) that grows one state for each worker dropped on the
// hidden spot beside it. While it is blocked the spot takes no more drops.
class ISelectStateProvider {
 public:
  virtual ~ISelectStateProvider() = default;
  // A dropped worker started working the spot beside it.
  virtual void Blocked() = 0;
  virtual void Unblocked() = 0;
  // Blocked, grown (its second-to-last or last state) or already ordered.
  virtual bool IsBlocked() const = 0;
  // One state forward; after the last it leaves the level.
  virtual void NextState() = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
