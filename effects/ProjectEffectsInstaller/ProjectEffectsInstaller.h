#pragma once
#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
class GameObject;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::Effects {

// The application's effects, over the windows for the whole run: bonus and coin drops, the coins
// won in a level, the win stars and the rewards of an opened chest. Their items live under named
// nodes of the global canvas, which must be bound before; a missing template or node fails the install
// naming it.
class ProjectEffectsInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab FXDroppablePrefab;
    Engine::Prefab Coin;
    Engine::Prefab Star;
    Engine::Prefab FXChestPrefab;
  };
  static Settings ReadSettings(const Engine::FieldReader& fields);

  ProjectEffectsInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  void InstallBindings(DI::Container& container) override;

 private:
  void InstallDroppableItems(DI::Container& container, Engine::GameObject& canvas);
  void InstallCoins(DI::Container& container, Engine::GameObject& canvas);
  void InstallChestItems(DI::Container& container, Engine::GameObject& canvas);

  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::Effects
