#pragma once
#include "services/SaveManager/PlayerPrefsSaveStorage.h"

namespace Game::Managers::SaveManager {

// A storage that is never written anywhere, with the keys in effect: for tests that hand a
// storage to a service without a save manager.
using MemorySaveStorage = PlayerPrefsManager::PlayerPrefsSaveStorage;

}  // namespace Game::Managers::SaveManager
