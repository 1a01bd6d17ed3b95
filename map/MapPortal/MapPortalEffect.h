#pragma once
#include "map/MapPortal/RingParticles.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Tween {
class TweenSystem;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager

namespace Game::UI::MapPortal {

// A portal's ring played at a given point: it stays where it is put, visible, between plays.
class MapPortalEffect final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float StartRadius = 0.001f;
  // The ring widens for this many seconds per unit of its authored radius.
  static constexpr float SecondsPerRadius = 0.4f;

  explicit MapPortalEffect(Tween::TweenSystem& tweens) : _tweens(tweens) {}

  void Construct(DI::Resolver& resolver) override;
  // Both are kept for the effect's scope; neither is asked anything.
  void Construct(Managers::GameManager::GamePauseManager* gamePauseManager,
                 const Managers::GameManager::IGameManager* gameManager);
  void EffectStart(Engine::Vec3 position);

  const RingParticles& Ring() const { return _ring; }

 private:
  Tween::TweenSystem& _tweens;
  RingParticles _ring;
  Managers::GameManager::GamePauseManager* _gamePauseManager = nullptr;
  const Managers::GameManager::IGameManager* _gameManager = nullptr;
};

}  // namespace Game::UI::MapPortal
