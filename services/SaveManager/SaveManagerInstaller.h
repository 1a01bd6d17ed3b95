#pragma once
#include "platform/di/Installer.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"

namespace Engine {
class FieldReader;
class ILog;
}

namespace Game::Managers::SaveManager {

// Declares SaveSignal, binds the settings record, and binds the save manager under ISaveManager and
// its own type, created as the scope is built so the storages are loaded before anyone asks. Install
// it first after the signal bus: the manager is then disposed last, and its save on dispose sees what
// every other service stored while it was disposed.
class SaveManagerInstaller final : public DI::Installer {
 public:
  using Settings = PlayerPrefsManager::PlayerPrefsSaveManager::Settings;

  // The game's: PlayerPrefsSaveManager over `prefs`; both must outlive the scope.
  SaveManagerInstaller(Settings settings, Storage::IPlayerPrefs& prefs, Engine::ILog& log);
  // Without preferences (headless runs, tests): MemorySaveManager.
  SaveManagerInstaller() = default;

  // The authored record: {"PreferenceName"}.
  static Settings ReadSettings(const Engine::FieldReader& fields);

  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Storage::IPlayerPrefs* _prefs = nullptr;
  Engine::ILog* _log = nullptr;
};

}  // namespace Game::Managers::SaveManager
