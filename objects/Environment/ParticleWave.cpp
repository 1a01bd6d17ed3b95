/*
 * Plays a set of particle systems at a given point and widens the round ones with tweens.
 * Construct has to run first: it gathers the systems, shrinks the round ones and stops them all,
 * and EffectStart then moves the object, plays them and grows the radius. The systems are held
 * through handles, so one destroyed in the meantime drops out of the list.
 */
#include "objects/Environment/ParticleWave.h"

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Entities::Environment {

ParticleWave::ParticleWave() { Layer = Components::EVirtualLayer::Layer6; }
ParticleWave::~ParticleWave() = default;

void ParticleWave::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  Construct(resolver.TryResolve<Managers::GameManager::GamePauseManager>(),
            resolver.TryResolve<Managers::GameManager::IGameManager>(), resolver.TryResolve<Tween::TweenSystem>());
}

void ParticleWave::Construct(Managers::GameManager::GamePauseManager* pause,
                             const Managers::GameManager::IGameManager* game, Tween::TweenSystem* tweens) {
  _pause = pause;
  _game = game;
  _tweens = tweens;
  // A repeated call renews the three pointers but must not gather again: it would list the systems
  // twice and read the shrunken 0.001 back as the radius to grow to.
  if (_isConstructed) return;
  _isConstructed = true;
  for (auto* system : GetGameObject().GetAllInChildren<Particles::ParticleSystem>()) {
    _internalParticles.emplace_back(system);
    if (system->HasRadius()) {
      _initRadius = system->Radius();
      system->SetRadius(StartRadius);
    }
    system->Stop(false);
  }
}

std::vector<Particles::ParticleSystem*> ParticleWave::InternalParticles() const {
  std::vector<Particles::ParticleSystem*> out;
  for (const auto& handle : _internalParticles)
    if (auto* system = handle.Get()) out.push_back(system);
  return out;
}

void ParticleWave::EffectStart(Engine::Vec3 position) {
  Engine::GameObject& self = GetGameObject();
  // The wave keeps its own z, so only its place in the plane follows the given point.
  self.SetPosition({position.x, position.y, self.Position().z});
  for (auto* system : InternalParticles()) {
    system->Play(false);
    if (!system->HasRadius()) continue;
    if (!_tweens) {
      system->SetRadius(_initRadius);
      continue;
    }
    // The duration grows with the radius: 5 units take 5 * 0.4 = 2 seconds. The callback checks a
    // handle because the system may be gone by then.
    Tween::ToFloat(*_tweens, *system, &Particles::ParticleSystem::Radius, &Particles::ParticleSystem::SetRadius,
                   _initRadius, _initRadius * SecondsPerUnit)
        .OnComplete([handle = Engine::Handle<Particles::ParticleSystem>(system)] {
          if (auto* done = handle.Get()) done->Stop(true);
        });
  }
}

}  // namespace Game::Entities::Environment
