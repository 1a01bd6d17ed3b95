#pragma once

namespace Game::Entities::Settings {
struct BalanceSettings;
}

namespace Game::Entities::Interactable::Interfaces {

// An object stage's authored numbers: the state's own asset, or the object's current state's.
class IBalanceSettingsProvider {
 public:
  virtual ~IBalanceSettingsProvider() = default;
  // Null when the stage has none.
  virtual const Settings::BalanceSettings* GetBalanceSettings() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
