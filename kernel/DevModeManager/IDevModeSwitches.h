#pragma once

namespace Game::Helpers::DevModeManager {

// The developer switches that the objects read.
class IDevModeSwitches {
 public:
  virtual ~IDevModeSwitches() = default;
  // Tutorials and hints are switched off.
  virtual bool IsTutorsAndHintsDisabled() const = 0;
};

}  // namespace Game::Helpers::DevModeManager
