#pragma once
#include <memory>
#include <vector>

#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneData.h"

namespace Engine {
class ITime;
}
namespace Particles {
class ParticleSystem;
}

namespace Game::FX {

class IPositionProvider;

struct FXPlayableSettings {
  // Where the effect stands: a copy the instance owns, or the caller's provider read in place.
  std::shared_ptr<const IPositionProvider> PositionProvider;
  // When the provider is a scene component read in place: it, so the effect stops when it goes.
  Engine::Handle<const Engine::Component> Anchor;
  // The template, which names the pool the instance goes back to.
  Engine::Prefab Prefab;
  float Timeout = 0;
  bool UseTimeout = false;
  float Scale = 1;
};

// The root component of every effect template: the instance the player spawns from the template's
// pool and starts. After every frame it follows its position provider, counts its timeout down
// (emission goes off once it runs out) and watches for its first particle.
class FXPlayable : public Engine::Component,
                   public IFXPlayable,
                   public Helpers::ICustomPrefabPoolable<FXPlayableSettings> {
 public:
  using Settings = FXPlayableSettings;
  // The first frames after Play always count as playing: a burst may not have fired yet.
  static constexpr int SkipFrames = 15;

  explicit FXPlayable(const Engine::ITime& time) : _time(time) {}

  Engine::Prefab GetPrefab() const override { return _currentSettings.Prefab; }
  void OnSpawn(const Settings& settings) override;
  void OnDespawn() override {}
  void Stop() override;
  virtual bool IsPlaying() const;
  // Clears and restarts every particle system with its emission on.
  void Play() override;

  void SetPosition(const Engine::Vec3& position) override;
  Engine::GameObject* GetSceneObject() const override { return &GetGameObject(); }

  void LateUpdate() override;

  const Settings& CurrentSettings() const { return _currentSettings; }
  // The particle systems of the template's object and its children that still exist.
  std::vector<Particles::ParticleSystem*> ParticleSystems() const;

 protected:
  bool _isParticlesCreated = false;

 private:
  void CollectSystems();

  const Engine::ITime& _time;
  std::vector<Engine::Handle<Particles::ParticleSystem>> _particleSystems;
  bool _systemsCollected = false;
  Settings _currentSettings;
  int _currentFrame = 0;
};

// For templates whose systems loop: playing until it has shown particles and been stopped, whatever
// is still alive then.
class LoopFXPlayable final : public FXPlayable {
 public:
  using FXPlayable::FXPlayable;
  // A restart (also of an instance reused from the pool) plays until the next Stop.
  void Play() override;
  void Stop() override;
  bool IsPlaying() const override;

 private:
  bool _forceStop = false;
};

}  // namespace Game::FX
