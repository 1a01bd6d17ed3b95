#pragma once
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}
namespace Tween {
class TweenSystem;
}

namespace Game::FX {

// The application's win stars: the pool (one star to start with, each a copy of `Coin` with a win
// star added, under the global canvas's "FXWinItems") and their manager, made at once.
class FXWinStarInstaller final : public DI::Installer {
 public:
  static constexpr int PoolSize = 1;
  struct Settings {
    Engine::Prefab Coin;
  };
  // Authored field: "Coin", the star template.
  static Settings ReadSettings(const Engine::FieldReader& fields);

  FXWinStarInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::FX
