/*
 * Flies won coins to a gathering point on the screen and later swells them and returns them to the
 * pool. Show launches the coins one by one and parks them in _droppables, where they stay after
 * landing. Continue waits for the win window, then finishes the parked coins in turn and removes
 * them from that list. Both keep their running sequences in _sequences, from which a sequence
 * drops out on completion and which Dispose kills.
 */
#include "effects/FXCoinManager/FXCoinManager.h"

#include <algorithm>
#include <stdexcept>

#include "effects/Common/EffectTweens.h"
#include "effects/Common/RandomPoints.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/WindowManager/IWinWindow.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

namespace {

constexpr float PointX = 0.2f;
constexpr float PointY = 0.7f;
constexpr float Scatter = 10;
constexpr float Lift = 2;
constexpr float FlightSeconds = 0.8f;
constexpr float FlightStagger = 0.1f;
constexpr float GrowAt = 0.2f;
constexpr float GrowScale = 3;
constexpr float GrowSeconds = 0.5f;
constexpr float CoinInterval = 0.12f;
constexpr float WindowSettle = 0.1f;
constexpr float SwellScale = 2.5f;
constexpr float SwellSeconds = 0.8f;
constexpr float FinishInterval = 0.05f;

}  // namespace

FXCoinManager::FXCoinManager(Services services) : _services(services) {
  const Engine::ScreenSize screen = _services.Engine.Screen();
  // The gathering point is worked out once, from the screen size at construction: a screen of 1000
  // by 2000 gives (200, 1400).
  _point = {PointX * static_cast<float>(screen.Width), PointY * static_cast<float>(screen.Height), 0};
  if (_services.SignalBus.IsDeclared<Managers::GameManager::Signals::GameStateChangedSignal>())
    _gameStateChanged = _services.SignalBus.Subscribe<Managers::GameManager::Signals::GameStateChangedSignal>([] {});
}

FXCoinManager::~FXCoinManager() = default;

Engine::Vec3 FXCoinManager::ToScreen(Engine::Vec3 world) const {
  // Without a canvas, or when the canvas yields no screen point, the world position is used
  // unchanged.
  if (!_services.GlobalCanvas) return world;
  const Engine::ScreenSize screen = _services.Engine.Screen();
  return _services.GlobalCanvas->ScreenPointOf(world, &screen).value_or(world);
}

void FXCoinManager::Forget(const Tween::Sequence& sequence) {
  _sequences.erase(std::remove(_sequences.begin(), _sequences.end(), sequence), _sequences.end());
}

// The routine ends 0.12 s after the last launch, not when the coins land. With five coins that is
// 0.6 s after the first launch, while the last coin lands at about 1.68 s. Both actions run once
// per coin, so a count of zero runs neither.
Engine::Routine FXCoinManager::Show(Engine::Vec3 startPosition, int count, std::function<void()> endAction,
                                    std::function<void()> startAction) {
  Tween::TweenSystem& tweens = _services.Tweens;
  const Engine::Vec3 start = ToScreen(startPosition);
  for (int i = 0; i < count; ++i) {
    FXCoin& coin = _services.Pool.Spawn(start);
    Engine::GameObject& object = coin.GetGameObject();
    const Engine::Vec3 r = InsideUnitCircle(_services.Random) * Scatter;
    if (startAction) startAction();
    // The same offset r shifts both the middle and the end of the path, so coins spread out on the
    // way and stay spread where they park. From (0, 0) to (200, 1400) the middle is (100, 702)
    // plus r.
    const Engine::Vec3 middle = (start + _point) * 0.5f + Engine::Vec3{0, Lift, 0} + r;
    Tween::Sequence sequence = tweens.CreateSequence();
    sequence.Append(ScaleTo(tweens, object, 1, 0));
    sequence.Append(Tween::PathPosition(tweens, object, {start, middle, _point + r},
                                        FlightSeconds + FlightStagger * static_cast<float>(i)));
    // The growth runs from 0.2 s to 0.7 s, so it is over before even the fastest coin lands at 0.8
    // s.
    sequence.Insert(GrowAt, ScaleTo(tweens, object, GrowScale, GrowSeconds));
    sequence.SetTarget(Engine::Handle<Engine::Object>(&object));
    // The callback holds its own copy of the sequence, which Forget compares with the list to find
    // the entry to remove.
    sequence.OnComplete([this, sequence, endAction] {
      Forget(sequence);
      if (endAction) endAction();
    });
    _sequences.push_back(sequence);
    // It stays on the screen until Continue.
    _droppables.emplace_back(&coin);
    co_await Engine::Seconds{CoinInterval};
  }
}

Engine::Routine FXCoinManager::Continue(std::function<void()> endAction) {
  Tween::TweenSystem& tweens = _services.Tweens;
  UI::Windows::IWinWindow* window = nullptr;
  // A window that cannot be had is logged and the wait for it skipped, so the parked coins are
  // still finished.
  try {
    window = &_services.WindowManager.GetWindow<UI::Windows::IWinWindow>();
  } catch (const std::runtime_error& e) {
    _services.Log.Error(std::string("FXCoinManager: ") + e.what());
  }
  // The window is held by plain pointer during the wait, so it must stay alive until it shows.
  if (window) co_await Engine::Until{[window] { return window->IsShowing(); }};
  co_await Engine::Seconds{WindowSettle};
  // The coins that finish leave the list while it is walked: the walk goes over a copy.
  const std::vector<Engine::Handle<Engine::Component>> parked = _droppables;
  for (const Engine::Handle<Engine::Component>& handle : parked) {
    auto* coin = static_cast<FXCoin*>(handle.Get());
    // A coin destroyed while parked gets no swell, and endAction does not run for it.
    if (!coin) continue;
    Engine::GameObject& object = coin->GetGameObject();
    Tween::Sequence sequence = tweens.CreateSequence();
    sequence.Append(ScaleTo(tweens, object, SwellScale, SwellSeconds));
    sequence.SetTarget(Engine::Handle<Engine::Object>(&object));
    // Runs when a coin's swell is over, 0.8 s after its start. The handle is resolved again here
    // because the coin may have been destroyed in the meantime, and the pool is asked so that a
    // coin already returned is not returned twice.
    sequence.OnComplete([this, sequence, handle, endAction] {
      if (endAction) endAction();
      Forget(sequence);
      if (auto* finished = static_cast<FXCoin*>(handle.Get()); finished && _services.Pool.IsActive(*finished))
        _services.Pool.Despawn(*finished);
      _droppables.erase(std::remove(_droppables.begin(), _droppables.end(), handle), _droppables.end());
    });
    _sequences.push_back(sequence);
    // Starts are 0.05 s apart while a swell lasts 0.8 s, so many coins swell at once and the
    // routine ends before the last ones finish.
    co_await Engine::Seconds{FinishInterval};
  }
}

void FXCoinManager::Dispose() {
  _gameStateChanged = {};
  // Moved out before the kills, so a completion that calls Forget cannot change the list being
  // walked. Parked coins are not returned to the pool here.
  auto running = std::move(_sequences);
  _sequences.clear();
  for (const Tween::Sequence& sequence : running) sequence.Kill();
}

std::vector<FXCoin*> FXCoinManager::GetParked() const {
  std::vector<FXCoin*> parked;
  for (const auto& handle : _droppables)
    if (auto* coin = static_cast<FXCoin*>(handle.Get())) parked.push_back(coin);
  return parked;
}

}  // namespace Game::FX
