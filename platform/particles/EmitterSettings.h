#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace Particles {

// A value drawn evenly between Min and Max for each particle; Min == Max is a constant.
struct FloatRange {
  float Min = 0;
  float Max = 0;
  friend bool operator==(FloatRange, FloatRange) = default;
};

// `Count` particles at once, `TimeSeconds` after the system starts playing.
struct ParticleBurst {
  float TimeSeconds = 0;
  int Count = 0;
  friend bool operator==(ParticleBurst, ParticleBurst) = default;
};

// Where an emitter's particles are born around its object: all at its position, anywhere on a disc
// of the shape's radius, or on the ring at that radius. Each flies off along the direction in which it
// was placed.
enum class EmitterShape { Point = 0, Circle = 1, Donut = 2 };

// What an emitter makes: how many particles (a steady rate, bursts, never more than
// MaxParticles alive), how long they live, how fast they fly off, how large they are and how their
// colour runs from StartColor at birth to EndColor at the end of their life.
struct EmitterSettings {
  float RatePerSecond = 10;
  std::vector<ParticleBurst> Bursts;
  FloatRange LifetimeSeconds{1, 1};
  FloatRange Speed{1, 1};
  FloatRange Size{1, 1};
  Engine::Color StartColor = Engine::Color::White();
  Engine::Color EndColor = Engine::Color::White();
  int MaxParticles = 1000;
  EmitterShape Shape = EmitterShape::Point;
  float Radius = 1;  // world units; a point shape ignores it
};

}  // namespace Particles
