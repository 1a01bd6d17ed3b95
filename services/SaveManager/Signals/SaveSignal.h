#pragma once

namespace Game::Managers::SaveManager {
class ISaveStorage;
}

namespace Game::Managers::SaveManager::Signals {

// Fired at the start of every save, before any storage is written.
struct SaveSignal {
  ISaveStorage* CommonSaveStorage = nullptr;
  // Null when there is no profile.
  ISaveStorage* ActiveSaveStorage = nullptr;
};

}  // namespace Game::Managers::SaveManager::Signals
