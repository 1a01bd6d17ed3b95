#pragma once

namespace Engine {
class ComponentRegistry;
class IRandom;
class ITime;
}  // namespace Engine

namespace Render {
class SpriteLibrary;
}

namespace Particles {

// Makes "ParticleSystem" available to scene data. Authored fields: rate (particles a second),
// bursts ([{"time": s, "count": n}, ...]), lifetime, speed and size (a number, or [min, max] to draw
// between), color and endColor (at birth and at the end of life; endColor defaults to color),
// maxParticles, emission (on or off), sprite (as a SpriteRenderer's), shape ("point", "circle" or
// "donut") and radius. A negative rate, lifetime, maximum count, radius, burst time or burst count,
// or an unknown shape, is an error naming the file, the object and the field.
// Every system draws from `random` and steps on `time`'s frame time; they and `sprites` must
// outlive the registry's use.
void RegisterComponents(Engine::ComponentRegistry& registry, Render::SpriteLibrary& sprites, const Engine::ITime& time,
                        Engine::IRandom& random);

}  // namespace Particles
