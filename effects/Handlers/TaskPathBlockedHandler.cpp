/*
 * Answers a blocked path by finding the object in the way, telling it, and showing an arrow and a
 * trail of pooled dots. When the path yields no such object, nothing happens at all. Each dot runs
 * its own sequence and is listed in _dots beside a handle to it. On completion Return drops the
 * entry and gives the dot back; Dispose kills the listed sequences and gives back the dots still
 * out.
 */
#include "effects/Handlers/TaskPathBlockedHandler.h"

#include <algorithm>

#include "effects/Common/EffectTweens.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Interactable/ITaskMarkerPositionProvider.h"
#include "kernel/Path/Path.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Effects::Handlers {

using Managers::TaskManager::Signals::TaskCreationFailedPathBlockedSignal;

namespace {
// The first object attached to the path's way points, walked back from the last but one.
Engine::GameObject* BlockingObject(const Managers::PathService::Path& path) {
  const auto& points = path.WayPoints;
  // The last way point is left out: five points are tried as 3, 2, 1, 0. The size is cast to int
  // before the subtraction, so a path of one point or none starts below zero and the result is
  // null.
  for (int i = static_cast<int>(points.size()) - 2; i >= 0; --i) {
    if (!points[i]) continue;
    for (const auto& object : points[i]->GetSceneObjects())
      if (Engine::GameObject* found = object.Get()) return found;
  }
  return nullptr;
}
}  // namespace

void TaskPathBlockedHandler::Initialize() {
  _subscription = _signalBus.Subscribe<TaskCreationFailedPathBlockedSignal>(
      [this](const TaskCreationFailedPathBlockedSignal& s) { OnPathBlocked(s.Path); });
}

void TaskPathBlockedHandler::OnPathBlocked(const Managers::PathService::Path& path) {
  Engine::GameObject* object = BlockingObject(path);
  if (!object) return;
  // Comes before the repeat guard, so the object hears of each refusal even when the arrow and
  // trail are held back.
  if (auto* notify = object->Get<Entities::Interactable::IPlayerNotifyController>()) notify->NotifyPathBlocked();
  const double now = _time.RealtimeSinceStartup();
  if (_latestCallObject.Get() == object && now - _latestCallTime <= RepeatGuardSeconds) return;
  Engine::Vec3 at = object->Position();
  if (auto* marker = object->Get<Entities::Interactable::Interfaces::ITaskMarkerPositionProvider>())
    at = marker->GetTaskMarkerPosition() + Engine::Vec3{0, 1, 0};
  _arrowManager.Show(at);
  ShowTrail(path);
  // Set only when the arrow and trail were shown, so a held-back refusal does not extend the
  // guard: shown at 10.0 s, held back at 11.0 s, shown again at 11.6 s.
  _latestCallTime = now;
  _latestCallObject = object;
}

void TaskPathBlockedHandler::ShowTrail(const Managers::PathService::Path& path) {
  const std::vector<Engine::Vec3> points = path.GetSteppedPathFull(DotStep);
  // The last point gets no dot. Writing i + 1 on the left keeps an empty list from wrapping round,
  // as size() - 1 would.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    FX::FXPathDot& dot = _spritePool.Spawn();
    dot.GetGameObject().SetPosition(points[i]);
    const Engine::Handle<Engine::Component> alive(&dot);
    Tween::Sequence sequence = _tweens.CreateSequence();
    if (auto* sprite = dot.GetGameObject().GetInChildren<Render::SpriteRenderer>(true)) {
      // Starts transparent, as the dot is already in place while it waits for its turn.
      sprite->SetColor({1, 1, 1, 0});
      // Dot 10 waits 0.2 s, fades in over 0.5 s, holds for 1 s and fades out over 0.5 s, so it
      // goes back after 2.2 s.
      sequence.AppendInterval(static_cast<float>(i) * DotDelaySeconds)
          .Append(FX::FadeAlpha(_tweens, *sprite, 1, DotFadeSeconds))
          .AppendInterval(DotHoldSeconds)
          .Append(FX::FadeAlpha(_tweens, *sprite, 0, DotFadeSeconds));
    } else {
      // With no sprite to fade, the dot still waits the same total time before it goes back.
      sequence.AppendInterval(static_cast<float>(i) * DotDelaySeconds + 2 * DotFadeSeconds + DotHoldSeconds);
    }
    sequence.OnComplete([this, alive] { Return(alive); });
    _dots.push_back({alive, sequence});
  }
}

void TaskPathBlockedHandler::Return(const Engine::Handle<Engine::Component>& dot) {
  // Entries whose dot no longer exists are dropped along with the one asked for.
  std::erase_if(_dots, [&](const Dot& d) { return d.Item == dot || !d.Item.Get(); });
  if (auto* item = static_cast<FX::FXPathDot*>(dot.Get()); item && _spritePool.IsActive(*item)) _spritePool.Despawn(*item);
}

void TaskPathBlockedHandler::Dispose() {
  _subscription = {};
  // Moved out first, so that whatever a kill sets off finds _dots empty and not the list being
  // walked.
  auto dots = std::move(_dots);
  _dots.clear();
  for (auto& d : dots) {
    d.Sequence.Kill();
    if (auto* item = static_cast<FX::FXPathDot*>(d.Item.Get()); item && _spritePool.IsActive(*item)) _spritePool.Despawn(*item);
  }
}

}  // namespace Game::Effects::Handlers
