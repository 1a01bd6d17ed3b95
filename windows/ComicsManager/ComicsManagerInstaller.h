#pragma once
#include "platform/di/Installer.h"
#include "windows/ComicsManager/ComicsSettings.h"

namespace Engine {
class FieldReader;
}

namespace Game::Managers::ComicsManager {

// Binds the authored comics for ComicsManager only, and ComicsManager itself, made when the scope
// is built. Authored: "ComicsSettings": {"ComicsSets": [{"ComicsNumber", "LevelAfterPlay"}]}; an
// absent list means no comics.
class ComicsManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    ComicsSettings Comics;
  };

  explicit ComicsManagerInstaller(Settings settings) : _settings(std::move(settings)) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
};

}  // namespace Game::Managers::ComicsManager
