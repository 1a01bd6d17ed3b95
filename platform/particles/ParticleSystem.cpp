#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystemRenderer.h"

namespace Particles {

namespace {
// Frame times add up in float; two moments closer than this are the same moment, so a particle of
// 0.3 s dies in the third 0.1 s step and a burst at 0.3 s fires in it.
constexpr double TimeEpsilon = 1e-5;

Engine::Color Mix(Engine::Color a, Engine::Color b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

std::vector<ParticleSystem*> Targets(ParticleSystem& self, bool withChildren) {
  if (!withChildren) return {&self};
  return self.GetGameObject().GetAllInChildren<ParticleSystem>(true);
}
}  // namespace

ParticleSystem::ParticleSystem(const Engine::ITime& time, Engine::IRandom& random) : _time(time), _random(random) {}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* system : Targets(*this, withChildren)) system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
  for (ParticleSystem* system : Targets(*this, withChildren)) system->StopSelf();
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* system : Targets(*this, withChildren)) system->_particles.clear();
}

void ParticleSystem::PlaySelf() {
  _isPlaying = true;
  _hasStepped = false;
  _playedSeconds = 0;
  _rateDebt = 0;
}

void ParticleSystem::OnStart() {
  if (!GetGameObject().Get<ParticleSystemRenderer>()) GetGameObject().Add<ParticleSystemRenderer>();
}

void ParticleSystem::Update() { Simulate(_time.DeltaTime()); }

void ParticleSystem::Simulate(float seconds) {
  const float dt = std::max(0.0f, seconds);

  // The living first, so that the count read after the step holds no particle past its lifetime.
  for (Particle& p : _particles) p.AgeSeconds += dt;
  std::erase_if(_particles, [](const Particle& p) { return p.AgeSeconds >= p.LifetimeSeconds - TimeEpsilon; });
  for (Particle& p : _particles) {
    p.Position = p.Position + p.Velocity * dt;
    p.Color = Mix(_settings.StartColor, _settings.EndColor, p.AgeSeconds / p.LifetimeSeconds);
  }

  if (!_isPlaying) return;
  const double from = _playedSeconds;
  const double to = from + dt;
  // The first step after Play also owns the bursts at 0.
  const double after = _hasStepped ? from + TimeEpsilon : -std::numeric_limits<double>::infinity();
  _hasStepped = true;
  _playedSeconds = to;
  if (!_emissionEnabled) {
    _rateDebt = 0;
    return;
  }
  int count = 0;
  for (const ParticleBurst& burst : _settings.Bursts)
    if (burst.TimeSeconds > after && burst.TimeSeconds <= to + TimeEpsilon) count += std::max(0, burst.Count);
  _rateDebt += std::max(0.0f, _settings.RatePerSecond) * static_cast<double>(dt);
  // The rate's share of a step is often a hair below a whole particle in float: 10/s at 0.1 s is one.
  const auto due = static_cast<int>(std::floor(_rateDebt + 1e-6));
  _rateDebt = std::max(0.0, _rateDebt - due);
  Emit(count + due);
}

void ParticleSystem::Emit(int count) {
  const int room = std::max(0, _settings.MaxParticles - ParticleCount());
  count = std::min(count, room);
  if (count <= 0) return;
  constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
  const Engine::Vec3 origin = GetGameObject().Position();
  auto draw = [this](FloatRange range) { return _random.RangeFloat(range.Min, range.Max); };
  for (int i = 0; i < count; ++i) {
    float angle = _random.RangeFloat(0, 360) * DegToRad;
    float speed = draw(_settings.Speed);
    float lifetime = draw(_settings.LifetimeSeconds);
    float size = draw(_settings.Size);
    float from = 0;
    if (_settings.Shape == EmitterShape::Donut) from = _settings.Radius;
    // Evenly over the disc's area, not crowded at its centre.
    if (_settings.Shape == EmitterShape::Circle) from = _settings.Radius * std::sqrt(_random.RangeFloat(0, 1));
    // A particle without a lifetime is over before anyone could count it.
    if (lifetime <= TimeEpsilon) continue;
    Particle p;
    const Engine::Vec3 direction{std::cos(angle), std::sin(angle), 0};
    p.Position = origin + direction * from;
    p.Velocity = direction * speed;
    p.LifetimeSeconds = lifetime;
    p.Size = size;
    p.Color = _settings.StartColor;
    _particles.push_back(p);
  }
}

}  // namespace Particles
