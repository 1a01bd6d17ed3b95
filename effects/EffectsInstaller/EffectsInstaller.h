#pragma once
#include "effects/FXPlayer/FXPlayer.h"
#include "effects/FXPlayer/FXPlayerInstaller.h"
#include "platform/core/Random.h"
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

// The level's effects, bound in order, each template handed only to the effect that uses it. Pooled
// items of the game canvas live under its named nodes; the others under one object of the level
// scene, "Effects", so they go with it. A scene without a game canvas gets only the effects that
// need none.
class EffectsInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab FloatingResourcePrefab;
    Engine::Prefab FloatingResourceNegativePrefab;
    Engine::Prefab DroppableResourcePrefab;
    Engine::Prefab ArrowPrefab;
    Engine::Prefab HammerPrefab;
    Engine::Prefab FXBonusSlotPrefab;
    Engine::Prefab FXFlyingGoalPrefab;
    FX::FXPlayablePrefabList FXPlayablePrefabs;
    Engine::Prefab FXTaskMarkerFailedPrefab;
    Engine::Prefab PathBlockedIconPrefab;
    Engine::Prefab OutlinePrefab;
    Engine::Prefab DustPrefab;
    Engine::Prefab FXAdditionalWorkerPrefab;
    // Seconds of the victory's count-down animation.
    float WinAnimationTime = 3;
    // The burst over an object a bonus was applied to; without one no such burst plays.
    Engine::Prefab FXBonusApplyPrefab;
  };
  static Settings ReadSettings(const Engine::FieldReader& fields, Context::InstallContext& context);

  EffectsInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  void InstallBindings(DI::Container& container) override;

 private:
  void InstallResourceFlights(DI::Container& container, Engine::GameObject& canvas);
  // The hammers over the objects the hammer bonus can strike, and the particles over a running bonus's slot.
  void InstallBonusMarkers(DI::Container& container, Engine::GameObject* canvas,
                           const FX::FXPlayerInstaller::GroupSource& defaultParent);
  // Without the HUD's canvas or a template its goals land at once.
  void InstallFlyingGoals(DI::Container& container, Engine::GameObject* canvas);
  void InstallOutlines(DI::Container& container, const FX::FXPlayerInstaller::GroupSource& defaultParent);
  void InstallDust(DI::Container& container, const FX::FXPlayerInstaller::GroupSource& defaultParent);
  // The victory's count-down over the stock and the time bar.
  void InstallWin(DI::Container& container, Engine::GameObject* canvas);
  // The worker and booster icons of the level start, the start pack's icon and the building upgrade.
  void InstallAdditionalWorkers(DI::Container& container, Engine::GameObject* canvas);
  void InstallBoosterFlights(DI::Container& container, Engine::GameObject* canvas);
  // The arrow over a blocking object and the trail of dots along the blocked way, with the hint
  // at an object that gives what a refused order lacked.
  void InstallRefusalNudges(DI::Container& container, Engine::GameObject* canvas,
                            const FX::FXPlayerInstaller::GroupSource& defaultParent);

  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
  // The effects' random draws when the scope binds no random source.
  std::shared_ptr<Engine::SeededRandom> _ownRandom = std::make_shared<Engine::SeededRandom>();
};

}  // namespace Game::Effects
