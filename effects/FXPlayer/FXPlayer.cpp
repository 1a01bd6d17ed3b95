#include "effects/FXPlayer/FXPlayer.h"

#include <stdexcept>

#include "kernel/FXPlayer/IPositionProvider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/World.h"

namespace Game::FX {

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
  if (timeout > 0) world.Destroy(object, timeout);
  return *_played.emplace_back(std::make_unique<FXPlayable>(_engine, effect, object, timeout));
}

}  // namespace Game::FX
