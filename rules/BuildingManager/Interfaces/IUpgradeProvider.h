#pragma once

namespace Game::Entities::Interactable::Interfaces {

// A building that goes up through states; the level's buildings asset sets where it starts and
// how far it may go.
class IUpgradeProvider {
 public:
  virtual ~IUpgradeProvider() = default;
  // Caps the building's upgrade state.
  virtual void SetMaxState(int number) = 0;
  // The state it starts in (a worker house also makes that many workers at start).
  virtual void SetStartState(int number) = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
