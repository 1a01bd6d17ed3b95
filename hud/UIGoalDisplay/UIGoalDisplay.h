#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kernel/UIGoalDisplay/IUIGoalDisplay.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/core/Object.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Game::Managers::GoalManager {
class GoalManager;
class IGoal;
}  // namespace Game::Managers::GoalManager

namespace Game::UI {

class IUIIconLocator;
class UIGoalDisplaySlot;
class UIGoalDisplaySlotFactory;

// The strip of goal slots: the level's goals at initialisation, then each goal made later, in the
// order their icons arrive. Slots stay for the level, a met goal's with its tick.
class UIGoalDisplay final : public Engine::Component,
                            public Context::IInjectable,
                            public DI::IInitializable,
                            public IUIGoalDisplay {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(IUIIconLocator& iconLocator, UIGoalDisplaySlotFactory& slotFactory,
                 Managers::GoalManager::GoalManager& goalManager, DI::SignalBus& signalBus);
  void Initialize() override;

  Engine::Vec3 GetGoalIconPosition(const std::string& goalId) const override;
  std::string GetGoalIcon(const std::string& goalId) const override;
  void HighlighterSlot();
  void CreateUIGoal(Managers::GoalManager::IGoal& goal);
  std::vector<UIGoalDisplaySlot*> Slots() const;

 private:
  UIGoalDisplaySlot* Find(const std::string& goalId) const;

  IUIIconLocator* _uiIconLocator = nullptr;
  UIGoalDisplaySlotFactory* _goalDisplaySlotFactory = nullptr;
  Managers::GoalManager::GoalManager* _goalManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  std::vector<Engine::Handle<Engine::Component>> _resourceDisplaySlots;
  // Icons that arrive after the strip is gone are dropped.
  Engine::LifetimeGuard _alive;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
