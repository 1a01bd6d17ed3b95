#pragma once

namespace Game::Interfaces {

// An object that stands on a path and blocks it.
class IPathBlockedProvider {
 public:
  virtual ~IPathBlockedProvider() = default;
  // Finishing the object's task will clear the way.
  virtual bool IsPathWillUnblocked() = 0;
  // Finishing the object during play opens the path it blocks.
  virtual bool IsPathWillBeUnlockedDuringGameplay() = 0;
};

}  // namespace Game::Interfaces
