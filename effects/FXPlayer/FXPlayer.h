#pragma once
#include <memory>
#include <vector>

#include "kernel/FXPlayer/IFXPlayer.h"
#include "platform/core/Object.h"

namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine

namespace Game::FX {

// One copy of an effect template in the level.
class FXPlayable final : public IFXPlayable {
 public:
  FXPlayable(Engine::Engine& engine, Engine::Prefab effect, Engine::GameObject& object, float timeout);

  void Stop() override;
  void SetPosition(const Engine::Vec3& position) override;
  Engine::GameObject* GetSceneObject() const override { return _object.Get(); }

  const Engine::Prefab& GetEffect() const { return _effect; }
  // The copy in the scene; null once it is gone.
  Engine::GameObject* GetObject() const { return _object.Get(); }
  float GetTimeout() const { return _timeout; }
  bool IsStopped() const { return _stopped; }

 private:
  Engine::Engine& _engine;
  Engine::Prefab _effect;
  Engine::Handle<Engine::GameObject> _object;
  float _timeout;
  bool _stopped = false;
};

// Plays effects as copies of their templates in the scene it was bound for, so they go with it.
// Each Play makes a new copy and starts its particle systems; the pooling comes with the effects
// themselves. A copy with a timeout leaves the scene when it runs out; one without leaves when its
// bursts have run out, or, when it emits steadily or has no particles, stays until Stop.
class FXPlayer final : public IFXPlayer {
 public:
  FXPlayer(Engine::Engine& engine, int sceneId);

  IFXPlayable& Play(const Engine::Prefab& effect, const IPositionProvider& position, float timeout,
                    float scale = 1) override;

  // Everything played this level, in playing order.
  const std::vector<std::unique_ptr<FXPlayable>>& GetPlayed() const { return _played; }

 private:
  Engine::Engine& _engine;
  int _sceneId;
  std::vector<std::unique_ptr<FXPlayable>> _played;
};

}  // namespace Game::FX
