/*
 * Replays one animation at random intervals. Construct takes the animator and the random source,
 * applies the speed and draws the first wait; Tick counts the wait down, plays, and draws the next
 * one. The settings must be filled in before Construct, which already uses both the speed and the
 * times.
 */
#include "objects/Environment/Bubble.h"

#include "platform/animation/Animator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"

namespace Game::Entities::Environment {

float Bubble::Settings::GetRandomTime(Engine::IRandom& random) const { return random.RangeFloat(Time1, Time2); }

const Engine::FieldTable<Bubble::Settings>& Bubble::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{
      {"Time1", &Settings::Time1}, {"Time2", &Settings::Time2}, {"Speed", &Settings::Speed}};
  return table;
}

const Engine::FieldTable<Bubble>& Bubble::Fields() {
  static const Engine::FieldTable<Bubble> table{{"Settings", &Bubble::_settings}};
  return table;
}

Bubble::Bubble() = default;
Bubble::~Bubble() = default;

void Bubble::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  Construct(resolver.TryResolve<Animation::Animator>(), resolver.TryResolve<Engine::IRandom>());
}

void Bubble::Construct(Animation::Animator* animator, Engine::IRandom* random) {
  _animator = animator;
  _random.Set(random);
  if (_animator) _animator->SetSpeed(_settings.Speed);
  // Drawing here makes the first play wait too; the initial -1 would start it on the first tick.
  _timeout = _settings.GetRandomTime(_random.Get());
}

void Bubble::Tick() {
  // The play comes one tick after the wait runs out: 0.02 left and a frame of 0.03 give -0.01, and
  // the next tick plays. The overshoot is dropped when the new wait is drawn.
  if (_timeout <= 0) {
    if (_animator) _animator->Play("Bubbles");
    _timeout = _settings.GetRandomTime(_random.Get());
  } else {
    _timeout -= GetGameObject().GetWorld().Time().DeltaTime();
  }
}

}  // namespace Game::Entities::Environment
