/*
 * Turns time signals into one looping tween that rocks and swells the clock. Losing the
 * thirty-second threshold or regaining bronze starts the loop, while regaining that threshold or
 * running out of time kills it. A pause only freezes it. All handlers act on the single remembered
 * sequence, so at most one loop runs at a time.
 */
#include "hud/UITimeDisplay/UIClock.h"

#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Shake.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "rules/TimeManager/Signals/BronzeTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeoutSignal.h"
#include "rules/TimeManager/Signals/TimeoutSignal.h"

namespace Game::UI {

namespace TimeSignals = Managers::TimeManager::Signals;

void UIClock::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<DI::SignalBus>(), resolver.TryResolve<Engine::IRandom>());
}

void UIClock::Construct(DI::SignalBus& bus, Engine::IRandom* random) {
  _random = random;
  // Dropping earlier subscriptions first keeps a second Construct from running each handler twice
  // per signal.
  _subscriptions.clear();
  _subscriptions.push_back(bus.Subscribe<TimeSignals::ThirtySecondTimeoutSignal>([this] { StartShake(); }));
  _subscriptions.push_back(bus.Subscribe<TimeSignals::BronzeTimeRestoreSignal>([this] { StartShake(); }));
  _subscriptions.push_back(bus.Subscribe<TimeSignals::ThirtySecondTimeRestoreSignal>([this] { StopShake(); }));
  _subscriptions.push_back(bus.Subscribe<TimeSignals::TimeoutSignal>([this] { StopShake(); }));
  _subscriptions.push_back(bus.Subscribe<Managers::GameManager::Signals::GamePauseChangedSignal>(
      [this](const Managers::GameManager::Signals::GamePauseChangedSignal& s) { OnPause(s.Flag); }));
}

void UIClock::StartShake() {
  // The remembered loop is ended first, so that no endless loop is left running unreachable.
  _sequence.Kill();
  // Used when no generator was injected. Being static, it outlives this call and carries its state
  // from one shake to the next.
  static Engine::SeededRandom fallback;
  Engine::IRandom& random = _random ? *_random : fallback;
  Engine::GameObject& clock = GetGameObject();
  Tween::ShakeSettings shake;
  shake.DurationSeconds = 0.9f;
  shake.Strength = {25, 0};  // degrees about the axis facing the viewer
  shake.Vibrato = 10;
  shake.Randomness = 90;
  shake.FadeOut = true;
  // The angle travels in x of the shaken vector, so the getter, the setter and the strength of 25
  // must all use x; the other components stay unused.
  auto turn = Tween::Shake(
      _tweens, Engine::Handle<Engine::Object>(&clock),
      [&clock] { return Engine::Vec3{clock.LocalRotation().ZDegrees(), 0, 0}; },
      [&clock](Engine::Vec3 v) { clock.SetLocalRotation(Engine::Quat::FromZDegrees(v.x)); }, shake, random);
  auto grow = Tween::ToVec3(_tweens, clock, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                            {1.05f, 1.05f, 1}, 0.5f);
  auto shrink = Tween::ToVec3(_tweens, clock, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                              {1, 1, 1}, 0.5f);
  _sequence = _tweens.CreateSequence();
  // One cycle lasts 1.0 s: the turn takes 0 to 0.9 and the interval fills the rest. Growing runs
  // beside it from 0 to 0.5 and shrinking from 0.5 to 1.0, so each cycle ends at scale 1 and the
  // next begins without a jump in size.
  _sequence.Append(turn);
  _sequence.AppendInterval(0.1f);
  _sequence.Insert(0, grow);
  _sequence.Insert(0.5f, shrink);
  _sequence.SetLoops(-1);
  _sequence.SetTarget(Engine::Handle<Engine::Object>(&clock));
}

void UIClock::StopShake() { _sequence.Kill(); }

// Pausing keeps the sequence instead of killing it, so the loop goes on from the same point of its
// cycle.
void UIClock::OnPause(bool paused) {
  if (paused) _sequence.Pause();
  else _sequence.Play();
}

}  // namespace Game::UI
