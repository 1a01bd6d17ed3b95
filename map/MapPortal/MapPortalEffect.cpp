/*
 * Plays a portal's ring at a point chosen by the caller. Construct has to come before EffectStart,
 * since it gathers the particle systems and records the radius from which the play time is worked
 * out.
 */
#include "map/MapPortal/MapPortalEffect.h"

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"

namespace Game::UI::MapPortal {

void MapPortalEffect::Construct(DI::Resolver& resolver) {
  Construct(resolver.TryResolve<Managers::GameManager::GamePauseManager>(),
            resolver.TryResolve<Managers::GameManager::IGameManager>());
}

void MapPortalEffect::Construct(Managers::GameManager::GamePauseManager* gamePauseManager,
                                const Managers::GameManager::IGameManager* gameManager) {
  _gamePauseManager = gamePauseManager;
  _gameManager = gameManager;
  _ring.Collect(GetGameObject(), StartRadius);
}

void MapPortalEffect::EffectStart(Engine::Vec3 position) {
  Engine::GameObject& object = GetGameObject();
  // Only x and y follow the given point; the object keeps its own z, and so its depth.
  object.SetPosition({position.x, position.y, object.Position().z});
  // The time grows with the radius: an authored radius of 2 gives 2 * 0.4 = 0.8 s, so large and
  // small rings widen at a similar speed. At the end the system is stopped, but the object stays
  // active.
  _ring.Play(_tweens, _ring.InitRadius() * SecondsPerRadius,
             [](Particles::ParticleSystem& system) { system.Stop(true); });
}

}  // namespace Game::UI::MapPortal
