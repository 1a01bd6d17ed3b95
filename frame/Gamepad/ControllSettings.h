#pragma once
#include "platform/di/IInitializable.h"

namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UserSettings {

// The user's gamepad switch, stored with the active profile.
class ControllSettings final : public DI::IInitializable {
 public:
  explicit ControllSettings(Managers::SaveManager::ISaveManager& saveManager) : _saveManager(saveManager) {}

  bool Gamepad() const { return _gamepad; }
  // Stores the flag, and writes it to the active profile's storage when there is one.
  void SetGamepad(bool gamepad);

  // The profile's stored flag (off when never stored); on without a profile.
  void Initialize() override;

 private:
  bool _gamepad = false;
  Managers::SaveManager::ISaveManager& _saveManager;
};

}  // namespace Game::UserSettings
