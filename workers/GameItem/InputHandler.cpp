/*
 * Passes taps on to one game item. Construct subscribes to InputDownSignal, OnInputDown filters
 * what arrives, and OnDestroyed ends the subscription, whose callback holds a bare `this`. The
 * signal comes over a shared bus, so a handler also hears taps meant for other objects and must
 * compare the target with its own.
 */
#include "workers/GameItem/InputHandler.h"

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "workers/GameItem/IGameItem.h"

namespace Game::Entities::GameItem::Handler {

using Managers::GameManager::GameState;
using Managers::InputManager::Signals::InputDownSignal;

void InputHandler::Construct(DI::Resolver& resolver) {
  _gameManager = resolver.TryResolve<Managers::GameManager::IGameManager>();
  _gamePauseManager = resolver.TryResolve<Managers::GameManager::GamePauseManager>();
  _gameItem = &resolver.Resolve<Interfaces::IGameItem>();
  _signalBus = &resolver.Resolve<DI::SignalBus>();
  _windowManager = resolver.TryResolve<UI::Windows::IOpenedWindows>();
  // Subscribed last, so that OnInputDown finds the item and the managers already set.
  _inputDown = _signalBus->Subscribe<InputDownSignal>([this](const InputDownSignal& signal) { OnInputDown(signal); });
}

void InputHandler::OnDestroyed() { _inputDown.Unsubscribe(); }

void InputHandler::OnInputDown(const InputDownSignal& signal) {
  if (!IsInputAllowed()) return;
  Engine::GameObject* target = signal.Target.Get();
  if (!target || target != &GetGameObject()) return;
  if (!_gameItem->IsAvailable()) return;
  _gameItem->OnInteraction();
}

bool InputHandler::IsInputAllowed() const {
  // Asked first, so a showing tutorial lets taps through even when the game is paused or there is
  // no game manager.
  if (_windowManager && _windowManager->IsTutorialWindowShowing()) return true;
  if (!_gameManager) return false;
  const GameState state = _gameManager->GetCurrentState();
  // With no pause manager the game counts as running: Gameplay then allows the tap.
  const bool paused = _gamePauseManager && _gamePauseManager->IsPaused();
  return (state == GameState::PreGameplay || state == GameState::Gameplay) && !paused;
}

}  // namespace Game::Entities::GameItem::Handler
