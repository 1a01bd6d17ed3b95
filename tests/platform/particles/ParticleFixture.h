#pragma once
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/platform/core/EngineFixture.h"

// The headless engine (0.1 s frames) and emitters made in code, drawing from a seeded random
// source unless a test hands in its own.
struct ParticleFixture : EngineFixture {
  Particles::ParticleSystem& Emitter(const std::string& name, Particles::EmitterSettings settings,
                                     Engine::GameObject* parent = nullptr) {
    return Emitter(name, std::move(settings), Random, parent);
  }
  Particles::ParticleSystem& Emitter(const std::string& name, Particles::EmitterSettings settings,
                                     Engine::IRandom& random, Engine::GameObject* parent = nullptr) {
    auto& object = World().Create(name, parent);
    auto& system = object.Add<Particles::ParticleSystem>(engine->Time(), random);
    system.SetSettings(std::move(settings));
    return system;
  }

  Engine::SeededRandom Random{7};
};

// Nothing but a steady rate of particles that live `lifetime` seconds.
inline Particles::EmitterSettings Steady(float rate, float lifetime, int maxParticles = 1000) {
  Particles::EmitterSettings s;
  s.RatePerSecond = rate;
  s.LifetimeSeconds = {lifetime, lifetime};
  s.MaxParticles = maxParticles;
  return s;
}
