#pragma once
#include <vector>

#include "kernel/Producers/IEnvironmentEffect.h"
#include "platform/core/Object.h"
#include "platform/particles/ParticleSystem.h"
#include "workers/AlignManager/MapEntity.h"

namespace Tween {
class TweenSystem;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager

namespace Game::Entities::Environment {

// A ring of particles that sweeps out from where a goal was reached: its circle and donut emitters
// start at a pin-point and widen to their authored radius, then stop.
class ParticleWave : public MapEntity, public Interactable::Interfaces::IEnvironmentEffect {
 public:
  // Seconds the wave takes per unit of radius.
  static constexpr float SecondsPerUnit = 0.4f;
  static constexpr float StartRadius = 0.001f;

  ParticleWave();
  ~ParticleWave() override;

  void Construct(DI::Resolver& resolver) override;
  // Takes the active particle systems on the wave and below it, shrinks the round ones and stops all.
  void Construct(Managers::GameManager::GamePauseManager* pause, const Managers::GameManager::IGameManager* game,
                 Tween::TweenSystem* tweens);

  void EffectStart(Engine::Vec3 position) override;

  float InitRadius() const { return _initRadius; }
  std::vector<Particles::ParticleSystem*> InternalParticles() const;

 private:
  Managers::GameManager::GamePauseManager* _pause = nullptr;
  const Managers::GameManager::IGameManager* _game = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  std::vector<Engine::Handle<Particles::ParticleSystem>> _internalParticles;
  float _initRadius = 0;
  bool _isConstructed = false;
};

}  // namespace Game::Entities::Environment
