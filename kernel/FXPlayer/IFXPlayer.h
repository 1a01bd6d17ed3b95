#pragma once
#include "platform/core/Math.h"
#include "platform/core/SceneDataFwd.h"

namespace Engine {
class GameObject;
}

namespace Game::FX {

class IPositionProvider;

// One playing effect.
class IFXPlayable {
 public:
  virtual ~IFXPlayable() = default;
  // Stops all of the effect's particles.
  virtual void Stop() = 0;
  // Moves the playing effect (effects that follow a moving mark).
  virtual void SetPosition(const Engine::Vec3& position) = 0;
  // The effect's copy in the scene, to carry it along or hide it; null once it is gone.
  virtual Engine::GameObject* GetSceneObject() const = 0;
};

// Plays pooled effects from their templates.
class IFXPlayer {
 public:
  virtual ~IFXPlayer() = default;
  // Spawns an effect of `effect` at the provider's position and starts it. A timeout above 0 turns
  // its emission off after that many seconds; a negative one keeps it until Stop. `scale` is the
  // local scale the copy gets on every axis.
  virtual IFXPlayable& Play(const Engine::Prefab& effect, const IPositionProvider& position, float timeout,
                            float scale = 1) = 0;
};

}  // namespace Game::FX
