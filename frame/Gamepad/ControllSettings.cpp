/*
 * Keeps the gamepad switch in memory and mirrors changes to the active storage; Initialize only
 * reads, so its default is not written back.
 */
#include "frame/Gamepad/ControllSettings.h"

#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UserSettings {

void ControllSettings::SetGamepad(bool gamepad) {
  _gamepad = gamepad;
  if (auto* storage = _saveManager.GetActiveStorage()) storage->SetGamepad(gamepad);
}

void ControllSettings::Initialize() {
  auto* storage = _saveManager.GetActiveStorage();
  _gamepad = storage ? storage->GetGamepad() : true;
}

}  // namespace Game::UserSettings
