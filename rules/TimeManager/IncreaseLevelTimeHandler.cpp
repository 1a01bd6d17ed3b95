/*
 * Spreads bought time over many frames by running one routine per signal on the AsyncManager. The
 * handles are collected so that Dispose can stop whatever is still running.
 */
#include "rules/TimeManager/IncreaseLevelTimeHandler.h"

#include "kernel/Async/AsyncManager.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/UITimeDisplay/IUITimeDisplay.h"
#include "platform/di/SignalBus.h"
#include "rules/TimeManager/Signals/IncreaseLevelTimeSignal.h"
#include "rules/TimeManager/TimeManager.h"

namespace Game::Managers::TimeManager {

using GameManager::GameState;

IncreaseLevelTimeHandler::IncreaseLevelTimeHandler(TimeManager& timeManager, GameManager::IGameManager& gameManager,
                                                   AsyncManager::AsyncManager& asyncManager,
                                                   DI::Lazy<FX::IFXPlayer> fxPlayer, Engine::Prefab timeIncreaseEffect,
                                                   DI::Lazy<UI::IUITimeDisplay> uiTimeDisplay,
                                                   DI::SignalBus& signalBus)
    : _timeManager(timeManager),
      _gameManager(gameManager),
      _asyncManager(asyncManager),
      _fxPlayer(std::move(fxPlayer)),
      _timeIncreaseEffect(std::move(timeIncreaseEffect)),
      _uiTimeDisplay(std::move(uiTimeDisplay)),
      _signalBus(signalBus) {}

void IncreaseLevelTimeHandler::Initialize() {
  _increaseLevelTime = _signalBus.Subscribe<Signals::IncreaseLevelTimeSignal>(
      [this](const Signals::IncreaseLevelTimeSignal& s) { _refills.push_back(_asyncManager.StartRoutine(Refill(s.Value))); });
}

// Unsubscribing comes first, so no new refill can start while the old ones are being stopped.
void IncreaseLevelTimeHandler::Dispose() {
  _increaseLevelTime.Unsubscribe();
  // Stopping a refill that has ended does nothing.
  for (Engine::RoutineHandle refill : _refills) _asyncManager.StopRoutine(refill);
  _refills.clear();
}

// The time arrives in equal steps: 30 seconds become 0.3 per frame, so the duration depends on the
// frame rate and not on the amount.
Engine::Routine IncreaseLevelTimeHandler::Refill(float value) {
  const float step = value / RefillFrames;
  const Engine::Vec3 offset{0, EffectOffset, 0};
  FX::IFXPlayable& effect = _fxPlayer->Play(
      _timeIncreaseEffect, FX::VectorPositionProvider(_uiTimeDisplay->GetProgressBarPosition() - offset), -1);
  for (int i = 0; i < RefillFrames; ++i) {
    _timeManager.IncreaseTime(step);
    // The bar's position is read again each frame, which keeps the effect on its mark as the
    // progress moves.
    effect.SetPosition(_uiTimeDisplay->GetProgressBarPosition() - offset);
    co_await Engine::NextFrame{};
  }
  effect.Stop();
  // Only after the last step does a lost level resume. TimeManager counts down in Gameplay alone,
  // so the clock does not eat into the refill while the state is GameOver. Any other state is left
  // as it is.
  if (_gameManager.GetCurrentState() == GameState::GameOver) _gameManager.ChangeState(GameState::Gameplay);
}

}  // namespace Game::Managers::TimeManager
