#pragma once

namespace Game::Managers::BoosterManager {

// Whether the player chose boosters for the level about to start: the level load then lets them
// apply before the briefing.
class IBoosterSelection {
 public:
  virtual ~IBoosterSelection() = default;
  virtual bool HasSelectedBoosters() const = 0;
};

}  // namespace Game::Managers::BoosterManager
