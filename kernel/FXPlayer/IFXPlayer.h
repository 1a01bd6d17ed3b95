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
  // Starts the effect again from its beginning (a holder that keeps the instance restarts it so).
  virtual void Play() = 0;
  // Switches the effect's emission off; the live particles run out, then the player takes it back.
  virtual void Stop() = 0;
  // Puts the playing effect at a fixed point from now on, in place of its position provider.
  virtual void SetPosition(const Engine::Vec3& position) = 0;
  // The effect's copy in the scene, to carry it along or hide it; null once it is gone.
  virtual Engine::GameObject* GetSceneObject() const = 0;
};

// Plays pooled effects from their templates.
class IFXPlayer {
 public:
  virtual ~IFXPlayer() = default;
  // Spawns an instance of `effect` from its pool at the provider's position and starts it. A timeout
  // above 0 turns its emission off after that many seconds; 0 or a negative one keeps it on until
  // Stop. `scale` is the local scale the instance gets on every axis. The instance stays the
  // player's: it goes back to its pool once its particles have died out, and a holder keeps only a
  // reference to it.
  virtual IFXPlayable& Play(const Engine::Prefab& effect, const IPositionProvider& position, float timeout,
                            float scale = 1) = 0;
};

}  // namespace Game::FX
