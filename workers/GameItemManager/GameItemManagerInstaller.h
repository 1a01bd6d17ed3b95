#pragma once
#include "platform/di/Installer.h"
#include "workers/GameItemManager/GameItemManager.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}
namespace Tween {
class TweenSystem;
}

namespace Game::Managers::GameItemManager {

// The level scene's collectable items: binds the authored "GameItemTemplateList" and the item pool
// (two items per template made in advance, one more at a time, kept under the scene's "GameItems"
// object) for GameItemManager, the tweens for the stars, and GameItemManager (also as
// IGameItemSpawner), made at once.
class GameItemManagerInstaller final : public DI::Installer {
 public:
  static constexpr int PoolInitialSize = 2;

  struct Settings {
    ::Game::Managers::GameItemManager::GameItemTemplateList GameItemTemplateList;
  };

  GameItemManagerInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}

  // "GameItemTemplateList": an array of templates ({"prefab": path}); each is asked which item its
  // root carries.
  static Settings ReadSettings(const Engine::FieldReader& fields, Context::InstallContext& context);

  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::Managers::GameItemManager
