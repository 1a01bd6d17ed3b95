/*
 * Implements a pooled button whose tap cancels the task of one target. Construct hands over the
 * services and has to come before a tap. OnSpawn then sets the target, places the button and
 * attaches the tap listener, and OnDespawn takes the target and the listener away again so the
 * button can be reused.
 */
#include "hud/CancelButton/CancelButton.h"

#include "kernel/Interactable/TaskMarkerPosition.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/ui/Button.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "workers/tasks/TaskManager.h"

namespace Game::UI {

void CancelButton::Construct(Managers::SaveManager::ISaveManager& saveManager,
                             Analytics::IGameAnalyticsGroup& gameAnalytics,
                             Analytics::AnalyticsGlobalContext& analyticsGlobalContext,
                             Managers::TaskManager::TaskManager& taskManager) {
  _button = GetGameObject().Get<::UI::Button>();
  if (!_button) throw Engine::SceneDataError("cancel button " + GetGameObject().Path() + ": no Button on the template's root");
  _saveManager = &saveManager;
  _gameAnalytics = &gameAnalytics;
  _analyticsGlobalContext = &analyticsGlobalContext;
  _taskManager = &taskManager;
  GetGameObject().SetName("CancelButton");
}

void CancelButton::OnSpawn(Managers::TaskManager::ITaskTarget* const& target) {
  _target = target;
  // Without a target the button keeps its old position, and a tap on it returns early in OnTap.
  if (target) {
    GetGameObject().SetPosition(Entities::Interactable::CancelButtonPositionOf(*target));
  }
  if (auto* button = GetGameObject().Get<::UI::Button>()) _tap = button->AddListener([this] { OnTap(); });
}

void CancelButton::OnDespawn() {
  _target = nullptr;
  // Releases the listener held here; the line below also clears those that others added, so the
  // next spawn starts with none.
  _tap = {};
  if (auto* button = GetGameObject().Get<::UI::Button>()) button->RemoveAllListeners();
}

void CancelButton::OnTap() {
  if (!_target || !_taskManager) return;
  auto task = _taskManager->GetTaskForTarget(*_target);
  // Remembered because the flag is cleared for the attempt: true becomes false, and goes back to
  // true when the cancel is refused.
  const bool ignoredCancel = task && task->IsIgnoreCancel();
  if (task) task->SetIgnoreCancel(false);
  // A refused cancel leaves the order protected as it was.
  if (!_taskManager->TryCancelTask(*_target, false) && task) task->SetIgnoreCancel(ignoredCancel);
  _gameAnalytics->TaskCancelled(_analyticsGlobalContext->GetCurrentLevel());
}

}  // namespace Game::UI
