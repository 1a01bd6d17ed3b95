#pragma once

namespace Game::Entities::Settings {
struct PathSettings;
}

namespace Game::Entities::Interactable::Interfaces {

// Whether the stage blocks its object's waypoint while current.
class IPathSettingsProvider {
 public:
  virtual ~IPathSettingsProvider() = default;
  virtual const Settings::PathSettings& GetPathSettings() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
