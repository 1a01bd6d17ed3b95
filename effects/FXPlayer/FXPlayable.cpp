/*
 * Runs one pooled effect instance: OnSpawn applies the settings, Play restarts the particle
 * systems, and LateUpdate moves the instance and updates the state IsPlaying reads. Play must
 * follow each spawn, because it resets the frame count and the particle flag left from the
 * previous use. The looping variant shares this cycle but ends on an explicit Stop, not on running
 * out of particles.
 */
#include "effects/FXPlayer/FXPlayable.h"

#include "kernel/FXPlayer/IPositionProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace Game::FX {

void FXPlayable::CollectSystems() {
  // The hierarchy is searched once per instance, so particle systems added to it later are not
  // controlled.
  if (_systemsCollected) return;
  _systemsCollected = true;
  for (Particles::ParticleSystem* system : GetGameObject().GetAllInChildren<Particles::ParticleSystem>(true))
    _particleSystems.emplace_back(system);
}

std::vector<Particles::ParticleSystem*> FXPlayable::ParticleSystems() const {
  std::vector<Particles::ParticleSystem*> alive;
  for (const auto& system : _particleSystems)
    if (Particles::ParticleSystem* s = system.Get()) alive.push_back(s);
  return alive;
}

void FXPlayable::OnSpawn(const Settings& settings) {
  CollectSystems();
  _currentSettings = settings;
  Engine::GameObject& object = GetGameObject();
  object.SetLocalScale({settings.Scale, settings.Scale, settings.Scale});
  if (settings.PositionProvider) object.SetPosition(settings.PositionProvider->GetPosition());
}

void FXPlayable::Play() {
  CollectSystems();
  _isParticlesCreated = false;
  _currentFrame = 0;
  for (const auto& handle : _particleSystems) {
    if (Particles::ParticleSystem* system = handle.Get()) {
      system->Clear(true);
      system->SetEmissionEnabled(true);
      system->Play(true);
    }
  }
}

void FXPlayable::Stop() {
  // A system destroyed meanwhile is simply passed over.
  for (const auto& handle : _particleSystems)
    if (Particles::ParticleSystem* system = handle.Get()) system->Stop(true);
}

bool FXPlayable::IsPlaying() const {
  // A burst that appears on frame 3 and is gone by frame 10 still counts as playing until frame
  // 15. After that the live particle count decides.
  if (_currentFrame < SkipFrames || !_isParticlesCreated) return true;
  int live = 0;
  for (const auto& handle : _particleSystems)
    if (const Particles::ParticleSystem* system = handle.Get()) live += system->ParticleCount();
  return live > 0;
}

void FXPlayable::SetPosition(const Engine::Vec3& position) {
  // Replaces the followed provider with a fixed point. Otherwise the next LateUpdate would move
  // the effect back.
  _currentSettings.PositionProvider = std::make_shared<VectorPositionProvider>(position);
  _currentSettings.Anchor = {};
  GetGameObject().SetPosition(position);
}

void FXPlayable::LateUpdate() {
  Settings& settings = _currentSettings;
  if (settings.PositionProvider) {
    // A null id means no anchor was ever set, so the provider can be read. An id whose component
    // no longer resolves means the provider went with it and must not be called.
    if (settings.Anchor.Id().IsNull() || settings.Anchor.Get()) {
      GetGameObject().SetPosition(settings.PositionProvider->GetPosition());
    } else {
      // What it followed is gone: it stays where it was seen last and ends.
      settings.PositionProvider.reset();
      settings.Anchor = {};
      Stop();
    }
  }
  if (settings.UseTimeout) {
    const float before = settings.Timeout;
    settings.Timeout -= _time.DeltaTime();
    // True only on the frame the timeout crosses zero: 0.02 left minus a 0.05 frame gives -0.03,
    // and later frames start below zero. Only emission is switched off, so particles already out
    // live on.
    if (before > 0 && settings.Timeout <= 0)
      for (const auto& handle : _particleSystems)
        if (Particles::ParticleSystem* system = handle.Get()) system->SetEmissionEnabled(false);
  }
  if (_currentFrame < SkipFrames) ++_currentFrame;
  if (!_isParticlesCreated) {
    for (const auto& handle : _particleSystems) {
      const Particles::ParticleSystem* system = handle.Get();
      if (system && system->ParticleCount() > 0) {
        _isParticlesCreated = true;
        break;
      }
    }
  }
}

void LoopFXPlayable::Play() {
  // Without this reset, an instance reused after a Stop would count as finished as soon as its
  // first particle appeared.
  _forceStop = false;
  FXPlayable::Play();
}

void LoopFXPlayable::Stop() {
  FXPlayable::Stop();
  _forceStop = true;
}

bool LoopFXPlayable::IsPlaying() const { return !_isParticlesCreated || !_forceStop; }

}  // namespace Game::FX
