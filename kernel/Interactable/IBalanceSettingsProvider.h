#pragma once
#include <memory>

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
  // Where the stage keeps its asset for its whole life, when GetBalanceSettings only reads it from
  // there: the object asks its current stage's numbers many times a frame, and through this the
  // answer costs no call. Null when the stage works its asset out on each question.
  virtual const std::shared_ptr<const Settings::BalanceSettings>* GetBalanceSettingsSlot() const { return nullptr; }
};

}  // namespace Game::Entities::Interactable::Interfaces
