/*
 * Writes the level progress into a developer's label at the moment the game is paused. Construct
 * makes two subscriptions: one shows or hides the object with developer mode, the other leads to
 * OnPaused, which looks up the text and the analytics context afresh. The pause handler does not
 * ask whether the object is active, so a hidden label is written too.
 */
#include "hud/UIStatusLabels/UIDevProgressDisplay.h"

#include <fmt/format.h>

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "services/Analytics/AnalyticsLevelContext.h"

namespace Game::UI {

void UIDevProgressDisplay::Construct(DI::Resolver& r) {
  // Developer mode starts off; its switch says when it goes on.
  Construct(r.Resolve<DI::SignalBus>(), r.Resolve<Managers::GameManager::IGameManager>(), &r.Scope(), false);
}

void UIDevProgressDisplay::Construct(DI::SignalBus& signalBus, Managers::GameManager::IGameManager& gameManager,
                                     DI::Container* scope, bool devModeFlag) {
  _gameManager = &gameManager;
  _scope = scope;
  GetGameObject().SetActive(devModeFlag);
  // The handler holds a handle, so a switch of the mode after the object is gone does nothing.
  Engine::Handle<Engine::GameObject> self(&GetGameObject());
  _subscriptions.push_back(signalBus.Subscribe<Helpers::DevModeManager::Signals::DevModeChangedSignal>(
      [self](const Helpers::DevModeManager::Signals::DevModeChangedSignal& s) {
        if (Engine::GameObject* object = self.Get()) object->SetActive(s.Flag);
      }));
  _subscriptions.push_back(signalBus.Subscribe<Managers::GameManager::Signals::GamePauseChangedSignal>(
      [this](const Managers::GameManager::Signals::GamePauseChangedSignal& s) {
        // Only a pause that finds the game in Gameplay counts; resuming leaves the last text
        // standing.
        if (s.Flag && _gameManager->GetCurrentState() == Managers::GameManager::GameState::Gameplay) OnPaused();
      }));
}

void UIDevProgressDisplay::OnPaused() {
  auto* label = GetGameObject().GetInChildren<::UI::Text>(true);
  if (!label) return;
  // With no scope, or no level context bound in it, the label is emptied and shows no stale
  // progress.
  auto* context = _scope ? DI::Resolver(*_scope).TryResolve<Analytics::AnalyticsLevelContext>() : nullptr;
  label->SetText(context ? fmt::format("Level progress: {0}%", context->GetCurrentSpentProgress()) : "");
}

}  // namespace Game::UI
