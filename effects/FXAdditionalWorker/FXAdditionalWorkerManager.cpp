/*
 * Plays two kinds of pooled icon effect: a worker icon that swells, shrinks back and flies along a
 * curve, and a booster icon that pops up, wobbles, jumps and shrinks away. Both Show routines
 * spawn an icon, build a sequence and give it to Launch, which records it in _flights and hands
 * back a flag that the sequence's end sets. The routine then waits until that flag is set or the
 * manager's lifetime ends. Normal completion and Dispose both give the icon back through Return.
 */
#include "effects/FXAdditionalWorker/FXAdditionalWorkerManager.h"

#include <algorithm>

#include "effects/Common/EffectTweens.h"
#include "kernel/BoosterManager/BoosterPlayerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Path.h"
#include "platform/tween/Punch.h"
#include "platform/tween/Shake.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

Engine::Routine FXAdditionalWorkerManager::Show(Engine::Vec3 start, Engine::Vec3 end,
                                                Entities::Enums::EWorkerType worker, bool isReverse) {
  FXAdditionalWorker& icon = _workerPool.Spawn({start, worker, _iconLocator});
  if (isReverse) icon.ReverseImage();
  Engine::GameObject& object = icon.GetGameObject();
  const Engine::Vec3 s = object.LocalScale();
  // The flight bends through the midpoint plus a random offset, so icons sent between the same two
  // points take different curves. From (0, 0, 0) to (10, 0, 0) the middle is (5, 0, 0) before the
  // offset.
  const Engine::Vec3 middle = (start + end) * 0.5f + InsideSphere(_random, FlightSpread);
  Tween::Sequence sequence = _tweens.CreateSequence();
  // The steps run one after another: 0.5 s up to five times the icon's own scale, 0.5 s back and 1
  // s of flight, 2 s in all.
  sequence.Append(ScaleTo(_tweens, object, s * SwellScale, SwellSeconds))
      .Append(ScaleTo(_tweens, object, s, SwellSeconds))
      .Append(Tween::PathPosition(_tweens, object, {middle, end}, FlightSeconds));
  auto alive = _lifetime.Token();
  auto done = Launch(icon, sequence);
  // The wait captures raw pointers; the shared pointers they come from are locals of this
  // coroutine and keep both flags valid for as long as it waits.
  const bool* isDone = done.get();
  const bool* isAlive = alive.get();
  co_await Engine::Until{[isDone, isAlive] { return *isDone || !*isAlive; }};
}

Engine::Routine FXAdditionalWorkerManager::Show(Engine::Vec3 start, Managers::BoosterManager::BoosterType type) {
  FXAdditionalWorker& icon = _workerPool.Spawn({start, Entities::Enums::EWorkerType::Player, _iconLocator});
  icon.ShowNamedSprite(Managers::BoosterManager::ToString(type));
  Engine::GameObject& object = icon.GetGameObject();
  // Read before the scale is set to zero, because the pop grows back to this value.
  const Engine::Vec3 s = object.LocalScale();
  object.SetLocalScale({0, 0, 0});
  Tween::ShakeSettings wobble;
  wobble.DurationSeconds = WobbleSeconds;
  wobble.Strength = {0, WobbleStrength};
  wobble.Vibrato = 10;
  wobble.Randomness = 90;
  wobble.FadeOut = true;
  Engine::GameObject* target = &object;
  Tween::TweenHandle shake = Tween::Shake(
      _tweens, Engine::Handle<Engine::Object>(target), [target] { return target->LocalScale(); },
      [target](Engine::Vec3 v) { target->SetLocalScale(v); }, wobble, _random);
  Tween::PunchSettings jump;
  jump.DurationSeconds = JumpSeconds;
  jump.Strength = {0, JumpHeight, 0};
  jump.Vibrato = 10;
  jump.Elasticity = 1;
  Tween::Sequence sequence = _tweens.CreateSequence();
  sequence.Append(ScaleTo(_tweens, object, s, PopSeconds))
      .Append(shake)
      .Insert(JumpAt, Tween::PunchPosition(_tweens, object, jump))
      .Append(ScaleTo(_tweens, object, 0.0f, PopSeconds));
  auto alive = _lifetime.Token();
  auto done = Launch(icon, sequence);
  const bool* isDone = done.get();
  const bool* isAlive = alive.get();
  co_await Engine::Until{[isDone, isAlive] { return *isDone || !*isAlive; }};
}

std::shared_ptr<bool> FXAdditionalWorkerManager::Launch(FXAdditionalWorker& icon, Tween::Sequence sequence) {
  const Engine::Handle<Engine::Component> handle(&icon);
  auto done = std::make_shared<bool>(false);
  auto alive = _lifetime.Token();
  sequence.OnComplete([this, handle, done, alive] {
    *done = true;
    if (!*alive) return;
    std::erase_if(_flights, [&](const Flight& f) { return f.Icon == handle; });
    Return(handle);
  });
  _flights.push_back({handle, sequence});
  return done;
}

void FXAdditionalWorkerManager::Return(Engine::Handle<Engine::Component> icon) {
  auto* worker = static_cast<FXAdditionalWorker*>(icon.Get());
  // An icon that is already destroyed or back in the pool is skipped, so a second return does
  // nothing.
  if (worker && _workerPool.IsActive(*worker)) _workerPool.Despawn(*worker);
}

void FXAdditionalWorkerManager::Dispose() {
  // Must come first: a completion that still fires during the kills below then stops at its
  // lifetime check and leaves the list and the pool to this loop.
  _lifetime.End();
  auto flights = std::move(_flights);
  _flights.clear();
  for (const Flight& flight : flights) {
    flight.Sequence.Kill();
    Return(flight.Icon);
  }
}

}  // namespace Game::FX
