#include "effects/FXPlayer/FXPlayer.h"

#include <algorithm>
#include <stdexcept>

#include "kernel/FXPlayer/IPositionProvider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"

namespace Game::FX {

namespace {

// Starts every particle system of the copy. Answers how long the copy takes to run out by itself:
// the last burst plus the longest life after it, or a negative time when some system emits steadily
// (that one runs until stopped).
float StartParticles(Engine::GameObject& object) {
  float runsOut = 0;
  for (Particles::ParticleSystem* system : object.GetAllInChildren<Particles::ParticleSystem>(true)) {
    system->Play(false);
    const Particles::EmitterSettings& settings = system->Settings();
    if (settings.RatePerSecond > 0) {
      runsOut = -1;
      continue;
    }
    if (runsOut < 0) continue;
    for (const Particles::ParticleBurst& burst : settings.Bursts)
      runsOut = std::max(runsOut, burst.TimeSeconds + settings.LifetimeSeconds.Max);
  }
  return runsOut;
}

}  // namespace

FXPlayable::FXPlayable(Engine::Engine& engine, Engine::Prefab effect, Engine::GameObject& object, float timeout)
    : _engine(engine), _effect(std::move(effect)), _object(&object), _timeout(timeout) {}

void FXPlayable::Stop() {
  _stopped = true;
  Engine::GameObject* object = _object.Get();
  if (!object || object->IsDestroyRequested()) return;
  object->SetActive(false);
  _engine.GetWorld().Destroy(*object);
}

void FXPlayable::SetPosition(const Engine::Vec3& position) {
  if (Engine::GameObject* object = _object.Get()) object->SetPosition(position);
}

FXPlayer::FXPlayer(Engine::Engine& engine, int sceneId) : _engine(engine), _sceneId(sceneId) {}

IFXPlayable& FXPlayer::Play(const Engine::Prefab& effect, const IPositionProvider& position, float timeout,
                            float scale) {
  if (!effect) throw std::invalid_argument("FXPlayer::Play was given no effect template");
  // New roots go to the active scene: make it ours for the copy.
  Engine::World& world = _engine.GetWorld();
  const Engine::SceneId previous = world.ActiveScene();
  if (world.GetScene(_sceneId)) world.SetActiveScene(_sceneId);
  Engine::GameObject& object = _engine.Builder().Instantiate(*effect, nullptr, position.GetPosition());
  world.SetActiveScene(previous);
  object.SetLocalScale({scale, scale, scale});
  const float runsOut = StartParticles(object);
  if (timeout > 0) world.Destroy(object, timeout);
  // Without a time limit a burst leaves once its last particle is gone.
  else if (runsOut > 0) world.Destroy(object, runsOut);
  return *_played.emplace_back(std::make_unique<FXPlayable>(_engine, effect, object, timeout));
}

}  // namespace Game::FX
