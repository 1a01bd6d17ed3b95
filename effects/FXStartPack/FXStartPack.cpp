/*
 * Plays one pooled icon at a given position as a routine. The icon's scale sequence is handed to
 * the flights, and the routine waits on the flag they return.
 */
#include "effects/FXStartPack/FXStartPack.h"

#include "effects/Common/EffectTweens.h"
#include "kernel/BoosterManager/BoosterPlayerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

Engine::Routine FXStartPack::Show(Engine::Vec3 startPosition) {
  const std::string name = Managers::BoosterManager::ToString(Managers::BoosterManager::BoosterType::StartPack);
  FXDroppableResource& icon = _flights.Pool().Spawn(
      {startPosition, {}, EDroppableResourceType::Mixed, name, nullptr, _uiIconLocator, nullptr});
  Engine::GameObject& object = icon.GetGameObject();
  object.SetLocalRotation(Engine::Quat::Identity());
  // Two steps of 0.5 s run one after the other, to scale 7 and then to 3, so the icon shows for
  // about 1 s.
  Tween::Sequence sequence = _tweens.CreateSequence();
  sequence.Append(ScaleTo(_tweens, object, SwellScale, StepSeconds))
      .Append(ScaleTo(_tweens, object, SettleScale, StepSeconds));
  auto done = _flights.Launch(icon, sequence);
  // `done` stays in the routine's frame during the wait, which keeps this pointer valid.
  const bool* isDone = done.get();
  co_await Engine::Until{[isDone] { return *isDone; }};
}

}  // namespace Game::FX
