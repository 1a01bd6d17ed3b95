#pragma once
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "platform/core/Component.h"
#include "platform/core/Subscription.h"

namespace UI {
class Button;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Analytics {
class AnalyticsGlobalContext;
class IGameAnalyticsGroup;
}  // namespace Game::Analytics

namespace Game::UI {

// The button over an object that holds its worker until the player lets go: a tap calls the
// object's task off. The button stays until the task leaves the task manager.
class CancelButton final : public Engine::Component,
                           public Helpers::ICustomPrefabPoolable<Managers::TaskManager::ITaskTarget*> {
 public:
  // The button is the template root's; a root without one fails here.
  void Construct(Managers::SaveManager::ISaveManager& saveManager, Analytics::IGameAnalyticsGroup& gameAnalytics,
                 Analytics::AnalyticsGlobalContext& analyticsGlobalContext,
                 Managers::TaskManager::TaskManager& taskManager);

  // The buttons are pooled on their own, not per template.
  Engine::Prefab GetPrefab() const override { return {}; }
  // Stands where the target says its cancel button goes (its object's position otherwise) and
  // listens for taps; it does not follow the target.
  void OnSpawn(Managers::TaskManager::ITaskTarget* const& target) override;
  void OnDespawn() override;

  // Clears the task's ignore-cancel flag, asks the task manager to cancel without the time check
  // and reports the cancellation. A refused cancel keeps the task as it was, flag included.
  void OnTap();

  ::UI::Button* GetButton() const { return _button; }
  Managers::TaskManager::ITaskTarget* Target() const { return _target; }

 private:
  ::UI::Button* _button = nullptr;
  Managers::TaskManager::ITaskTarget* _target = nullptr;
  Engine::Subscription _tap;
  Managers::TaskManager::TaskManager* _taskManager = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalytics = nullptr;
  Analytics::AnalyticsGlobalContext* _analyticsGlobalContext = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
};

}  // namespace Game::UI
