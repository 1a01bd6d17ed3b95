#pragma once
#include <map>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Analytics {

// One per level scene: watches the level's objects and tasks and turns what was committed and
// cleared into the closeness of a lost or abandoned level. Subscribes when built, before the
// objects announce themselves, so its counts start from zero with every load of a level.
class AnalyticsLevelContext final : public DI::IDisposable {
 public:
  // The bus must declare the task and interactable signals; both must outlive the context.
  AnalyticsLevelContext(DI::SignalBus& signalBus, Managers::SaveManager::ISaveManager& saveManager);

  // The active profile launched anything but its current level (a previous or a random one).
  bool IsPreviousLevelPlaying() const;
  // How close the player came to finishing the level, 0 to 99: resources committed to tasks weigh
  // 70, cleared path blockers 30, each share stopping at 99 % of its weight.
  int GetCurrentSpentProgress() const;
  void Dispose() override;

 private:
  using EResourceType = Entities::Enums::EResourceType;

  DI::SignalBus& _signalBus;
  Managers::SaveManager::ISaveManager& _saveManager;
  std::map<EResourceType, int> _totalConsumedResources;
  std::map<EResourceType, int> _spentResources;
  int _interactablePathBlockerCountTotal = 0;
  int _interactablePathBlockerCountCurrent = 0;
  DI::Subscription _created, _destroyed, _taskCreated, _taskStatusChanged;
};

}  // namespace Game::Analytics
