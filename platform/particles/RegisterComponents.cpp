/*
 * Turns a particle system's scene fields into EmitterSettings and registers the factory and loader
 * for it. Load fills a fresh settings value through small checked readers and hands it over whole,
 * then sets emission and the sprite separately. Values out of range are reported through the
 * reader's Fail under the field's own key.
 */
#include "platform/particles/RegisterComponents.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"

namespace Particles {

namespace {

float NonNegative(const Engine::FieldReader& f, std::string_view key, float fallback) {
  float value = f.Float(key, fallback);
  if (value < 0) f.Fail(key, "must not be negative");
  return value;
}

// A number, or [min, max].
FloatRange Range(const Engine::FieldReader& f, std::string_view key, FloatRange fallback, bool nonNegative) {
  if (!f.Has(key)) return fallback;
  const auto& raw = f.Raw(key);
  FloatRange range;
  if (raw.is_number()) {
    range = {raw.get<float>(), raw.get<float>()};
  } else if (raw.is_array() && raw.size() == 2 && raw[0].is_number() && raw[1].is_number()) {
    range = {raw[0].get<float>(), raw[1].get<float>()};
    if (range.Min > range.Max) f.Fail(key, "the smallest value comes first");
  } else {
    f.Fail(key, "expected a number or [min, max]");
  }
  // Min is the smaller end by now, so testing it covers Max as well. Speed passes false and may be
  // negative, which sends particles against their drawn direction.
  if (nonNegative && range.Min < 0) f.Fail(key, "must not be negative");
  return range;
}

std::vector<ParticleBurst> Bursts(const Engine::FieldReader& f) {
  std::vector<ParticleBurst> bursts;
  if (!f.Has("bursts")) return bursts;
  const auto& raw = f.Raw("bursts");
  if (!raw.is_array()) f.Fail("bursts", "expected an array of {\"time\", \"count\"}");
  for (size_t i = 0; i < raw.size(); ++i) {
    // Each entry gets its own reader whose location carries the index, so a bad second entry is
    // reported under "bursts"[1].
    Engine::FieldReader burst(raw[i], f.Where() + " field \"bursts\"[" + std::to_string(i) + "]", nullptr, nullptr);
    if (!raw[i].is_object()) burst.Fail("time", "expected {\"time\", \"count\"}");
    ParticleBurst b;
    b.TimeSeconds = NonNegative(burst, "time", 0);
    b.Count = burst.Int("count", 0);
    if (b.Count < 0) burst.Fail("count", "must not be negative");
    bursts.push_back(b);
  }
  return bursts;
}

void Load(ParticleSystem& system, const Engine::FieldReader& f, Render::SpriteLibrary& sprites) {
  // Starts from the defaults, not from the system's current settings, so loading replaces those
  // instead of merging into them.
  EmitterSettings s;
  s.RatePerSecond = NonNegative(f, "rate", s.RatePerSecond);
  s.Bursts = Bursts(f);
  s.LifetimeSeconds = Range(f, "lifetime", s.LifetimeSeconds, true);
  s.Speed = Range(f, "speed", s.Speed, false);
  s.Size = Range(f, "size", s.Size, true);
  s.StartColor = f.ColorValue("color", s.StartColor);
  // Read after color, because the start colour just loaded is the fallback; without endColor
  // particles keep one colour.
  s.EndColor = f.ColorValue("endColor", s.StartColor);
  s.MaxParticles = f.Int("maxParticles", s.MaxParticles);
  if (s.MaxParticles < 0) f.Fail("maxParticles", "must not be negative");
  const std::string shape = f.String("shape", "point");
  if (shape == "circle") s.Shape = EmitterShape::Circle;
  else if (shape == "donut") s.Shape = EmitterShape::Donut;
  else if (shape != "point") f.Fail("shape", "expected \"point\", \"circle\" or \"donut\"");
  // SetSettings does not clamp the radius as SetRadius does, so the sign is checked here.
  s.Radius = NonNegative(f, "radius", s.Radius);
  system.SetSettings(std::move(s));
  system.SetEmissionEnabled(f.Bool("emission", true));
  system.SetSprite(sprites.LoadSprite(f, "sprite"));
  // Must follow SetSprite, which clears any atlas reference; when there is one, SetAtlasSprite
  // drops the plain sprite in turn.
  if (auto atlasSprite = Render::SpriteLibrary::AtlasSpriteOf(f, "sprite")) system.SetAtlasSprite(std::move(*atlasSprite));
}

}  // namespace

void RegisterComponents(Engine::ComponentRegistry& registry, Render::SpriteLibrary& sprites, const Engine::ITime& time,
                        Engine::IRandom& random) {
  registry.RegisterFactory(
      "ParticleSystem", [&time, &random] { return std::make_unique<ParticleSystem>(time, random); },
      [&sprites](Engine::Component& c, const Engine::FieldReader& f) {
        // The cast holds because the factory registered beside it makes nothing but
        // ParticleSystem.
        Load(static_cast<ParticleSystem&>(c), f, sprites);
      });
}

}  // namespace Particles
