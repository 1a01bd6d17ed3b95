#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/particles/EmitterSettings.h"
#include "platform/render/AtlasSpriteRef.h"
#include "platform/render/Sprite.h"

namespace Engine {
class IRandom;
class ITime;
}  // namespace Engine

namespace Particles {

// One live particle, in world space: once emitted it no longer follows its emitter.
struct Particle {
  Engine::Vec3 Position;
  Engine::Vec3 Velocity;  // world units per second
  float AgeSeconds = 0;
  float LifetimeSeconds = 0;
  float Size = 0;
  Engine::Color Color = Engine::Color::White();
};

// A simple emitter simulated on the CPU in the frame's component step on scaled frame time (the
// game pause does not stop it). Particles are born at the object's world position and fly off in a
// random direction of the x–y plane. It is stopped until Play; Play starts its clock at 0, so bursts
// fire again, and Stop ends emission while the live particles run out.
//
// The live count is exact after each step: a particle born in this step counts, one that reached
// the end of its lifetime in this step is already gone. Draws from the random source are, for each
// particle in birth order: direction (degrees), speed, lifetime, size, then, on a circle, the
// distance from the centre (as a share of the disc's area).
class ParticleSystem : public Engine::Component {
 public:
  // `time` and `random` must outlive the component.
  ParticleSystem(const Engine::ITime& time, Engine::IRandom& random);

  const EmitterSettings& Settings() const { return _settings; }
  void SetSettings(EmitterSettings settings) { _settings = std::move(settings); }

  // With `withChildren`, the same for every particle system on this object and below it, inactive
  // ones included.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  // Removes every live particle at once; playing and emission stay as they are.
  void Clear(bool withChildren = true);
  bool IsPlaying() const { return _isPlaying; }
  // Not playing and no particle left alive: the system has nothing more to show.
  bool IsStopped() const { return !_isPlaying && _particles.empty(); }

  // The emitter's shape and its radius; setting the radius of a point shape keeps it for a later
  // change of shape. A negative radius counts as 0.
  Particles::EmitterShape Shape() const { return _settings.Shape; }
  // A circle or a donut: a shape whose radius matters.
  bool HasRadius() const { return _settings.Shape != EmitterShape::Point; }
  float Radius() const { return _settings.Radius; }
  void SetRadius(float radius) { _settings.Radius = radius < 0 ? 0 : radius; }

  // Emission off: a playing system makes no particles (neither rate nor bursts; a burst whose time
  // passes meanwhile is lost), and the live ones run out.
  bool IsEmissionEnabled() const { return _emissionEnabled; }
  void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }

  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& Particles() const { return _particles; }

  // Drawn as this sprite, stretched to each particle's size; none draws plain squares.
  const std::shared_ptr<const Render::Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Render::Sprite> sprite) {
    _sprite = std::move(sprite);
    _atlasSprite.reset();
  }
  // A sprite of an atlas not bound yet; the particle pass binds it when it first draws the system.
  const std::optional<Render::AtlasSpriteRef>& AtlasSprite() const { return _atlasSprite; }
  void SetAtlasSprite(Render::AtlasSpriteRef ref) {
    _sprite.reset();
    _atlasSprite = std::move(ref);
  }

  // One step of `seconds`; Update runs it with the frame time.
  void Simulate(float seconds);
  // Gives the object its ParticleSystemRenderer when it has none.
  void OnStart() override;
  void Update() override;

 private:
  void PlaySelf();
  void StopSelf() { _isPlaying = false; }
  void Emit(int count);

  const Engine::ITime& _time;
  Engine::IRandom& _random;
  EmitterSettings _settings;
  std::vector<Particle> _particles;
  std::shared_ptr<const Render::Sprite> _sprite;
  std::optional<Render::AtlasSpriteRef> _atlasSprite;
  bool _isPlaying = false;
  bool _emissionEnabled = true;
  bool _hasStepped = false;  // a step has run since Play: bursts at 0 are behind it
  double _playedSeconds = 0;
  double _rateDebt = 0;  // particles owed by the rate but not yet whole
};

}  // namespace Particles
