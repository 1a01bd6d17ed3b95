/*
 * Flies a pooled star to a parking point and finishes it there once the win window shows. Show
 * spawns the star, keeps it in _droppable and tracks its sequence; Continue picks the star up from
 * that handle and gives it back to the pool when a second sequence completes. Leaving the victory
 * state returns the star, clears the handle and kills the tracked sequences, so a Continue that is
 * still waiting finds no star and ends without calling back. Continue and the sequence callbacks
 * hold a copy of the lifetime flag and test it before they touch the manager.
 */
#include "effects/FXWinStarManager/FXWinStarManager.h"

#include <algorithm>

#include "effects/Common/EffectTweens.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/WindowManager/IWinWindow.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;

// A screen of 1000 by 2000 gives the parking point (200, 600, 0).
FXWinStarManager::FXWinStarManager(Services services, Engine::ScreenSize screen)
    : _services(services),
      _point{0.2f * static_cast<float>(screen.Width), 0.3f * static_cast<float>(screen.Height), 0} {
  _gameStateChanged = _services.SignalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    if (s.OldGameState == GameState::Victory) OnVictoryLeft();
  });
}

FXWinStarManager::~FXWinStarManager() { _lifetime.End(); }

FXWinStar* FXWinStarManager::Droppable() const { return static_cast<FXWinStar*>(_droppable.Get()); }

Engine::GameObject& FXWinStarManager::SpawnCustom(Engine::Vec3 position) {
  return _services.WinStarPool.Spawn(position).GetGameObject();
}

void FXWinStarManager::CustomDespawn(Engine::GameObject& star) {
  if (auto* item = star.Get<FXWinStar>()) Return(*item);
}

// A star that is already back is left alone, so a finished sequence and a left victory may both
// try to return it.
void FXWinStarManager::Return(FXWinStar& star) {
  if (_services.WinStarPool.IsActive(star)) _services.WinStarPool.Despawn(star);
}

Engine::Vec3 FXWinStarManager::ScreenPointOf(Engine::Vec3 world) const {
  UI::UIGlobalCanvas* canvas = _services.UiGlobalCanvas;
  return canvas ? canvas->ScreenPointOf(world).value_or(world) : world;
}

void FXWinStarManager::Track(const Tween::Sequence& sequence) {
  _sequences.push_back(sequence);
  auto alive = _lifetime.Token();
  sequence.OnKill([this, alive, sequence] {
    if (*alive) std::erase(_sequences, sequence);
  });
}

Engine::Routine FXWinStarManager::Show(Engine::Vec3 worldStartPosition, std::function<void()> startAction) {
  Tween::TweenSystem& tweens = _services.Tweens;
  const Engine::Vec3 start = ScreenPointOf(worldStartPosition);
  FXWinStar& star = _services.WinStarPool.Spawn(start);
  if (startAction) startAction();
  Engine::GameObject& object = star.GetGameObject();
  object.SetLocalScale({1, 1, 1});
  // Halfway to the parking point, lowered by 10: from (600, 200) to (200, 600) the path bends
  // through (400, 390).
  const Engine::Vec3 middle = (start + _point) * 0.5f + Engine::Vec3{0, -FlightDrop, 0};
  Tween::Sequence sequence = tweens.CreateSequence();
  sequence.Append(Tween::PathPosition(tweens, object, {middle, _point}, FlightSeconds))
      .Insert(GrowAt, ScaleTo(tweens, object, GrowScale, GrowSeconds));
  Track(sequence);
  _droppable = &star;
  // Show ends after 0.12 s, while the 0.9 s flight is still under way; the sequence goes on
  // without it.
  co_await Engine::Seconds{ShowWait};
}

Engine::Routine FXWinStarManager::Continue(std::function<void()> endAction) {
  auto alive = _lifetime.Token();
  UI::Windows::IWindowManager& windows = _services.WindowManager;
  const bool* isAlive = alive.get();
  co_await Engine::Until{[isAlive, &windows] {
    // A manager that has ended stops the wait, and the check after it leaves before any member is
    // used.
    if (!*isAlive) return true;
    try {
      return windows.GetWindow<UI::Windows::IWinWindow>().IsShowing();
    } catch (const std::runtime_error&) {
      return false;  // no victory window in this scope: it never shows
    }
  }};
  if (!*alive) co_return;
  co_await Engine::Seconds{ContinueWait};
  if (!*alive) co_return;
  FXWinStar* star = Droppable();
  if (!star || !_services.WinStarPool.IsActive(*star)) {
    // Cleared meanwhile (the victory was left): nothing is finished and nobody called.
    co_return;
  }
  Tween::TweenSystem& tweens = _services.Tweens;
  Engine::GameObject& object = star->GetGameObject();
  Tween::Sequence sequence = tweens.CreateSequence();
  // RotateZBy is given a difference, so the current angle is taken off the angle ShortestZ
  // returns.
  const float tilt = ShortestZ(object.LocalRotation().ZDegrees(), TiltDegrees) - object.LocalRotation().ZDegrees();
  // The path's one point is where the star is now, so this leg only stretches the sequence to 0.8
  // s, past the scaling (0.6 s) and the tilt (0.2 to 0.5 s).
  sequence.Append(Tween::PathPosition(tweens, object, {object.Position()}, FinishSeconds))
      .Insert(0, ScaleTo(tweens, object, FinishScale, FinishScaleSeconds))
      .Insert(TiltAt, RotateZBy(tweens, object, tilt, TiltSeconds));
  const Engine::Handle<Engine::Component> finished(star);
  sequence.OnComplete([this, alive, finished, endAction] {
    if (endAction) endAction();
    // The flag is read after endAction, which may itself have ended the manager.
    if (!*alive) return;
    if (auto* done = static_cast<FXWinStar*>(finished.Get())) Return(*done);
  });
  Track(sequence);
}

void FXWinStarManager::OnVictoryLeft() {
  if (FXWinStar* star = Droppable())
    if (star->GetGameObject().ActiveSelf()) Return(*star);
  _droppable = {};
  // Moved out first, because a kill runs the callback from Track, which erases from _sequences and
  // would disturb this loop.
  auto sequences = std::move(_sequences);
  _sequences.clear();
  for (const Tween::Sequence& sequence : sequences) sequence.Kill();
}

void FXWinStarManager::Dispose() {
  _gameStateChanged = {};
  OnVictoryLeft();
  _lifetime.End();
}

}  // namespace Game::FX
