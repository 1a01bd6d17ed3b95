#pragma once
#include <string>
#include <vector>

#include "kernel/GoalManager/IGoal.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}

namespace Game::Managers::GoalManager {

// Have `count` units of one resource in the stock. It starts missing the whole amount whatever the
// stock holds; every stock change recounts it, so a goal met can be lost again.
class GoalCount final : public IGoal, public DI::IDisposable {
 public:
  GoalCount(std::vector<IGoalTarget*> goalTargets, int count, Entities::Enums::EResourceType resourceType,
            std::string icon, ResourceManager::ResourceManager& resourceManager, DI::SignalBus& signalBus);

  int GetTotalCount() const override { return _count; }
  int GetCurrentCount() const override { return _currentCount; }
  bool IsComplete() const override { return _currentCount == 0; }
  bool IsCompleteTarget(const IGoalTarget*) const override { return false; }
  bool HasTarget(const IGoalTarget*) const override { return false; }
  std::vector<IGoalTarget*> GetGoalTargets() const override { return _goalTargets; }
  std::string GetGoalIcon() const override { return _icon; }
  std::string GetId() const override { return _icon; }
  Entities::Enums::EResourceType GetResourceType() const { return _resourceType; }

  void Dispose() override;

 private:
  void OnResourceChanged();

  int _count;
  int _currentCount;
  Entities::Enums::EResourceType _resourceType;
  std::string _icon;
  std::vector<IGoalTarget*> _goalTargets;
  ResourceManager::ResourceManager& _resourceManager;
  DI::SignalBus& _signalBus;
  DI::Subscription _resourceChanged;
};

}  // namespace Game::Managers::GoalManager
