#pragma once
#include <map>
#include <set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine
namespace Game::Entities::Interactable::Interfaces {
class IGoalAttentionSettingsProvider;
}
namespace Game::Managers::GoalManager {
class GoalManager;
class IGoal;
class IGoalTarget;
}  // namespace Game::Managers::GoalManager

namespace Game::UI {

// The marker over a goal target on the map.
class GoalAttentionIcon final : public Engine::Component {
 public:
  // Stands at the target's attention position, at the target's scale.
  void Reinitialize(const Entities::Interactable::Interfaces::IGoalAttentionSettingsProvider& target);
};

// The icons of GoalAttentionIcon: made from the template under the canvas node, grown by one when
// none is idle, each named "GoalAttentionIcon".
class GoalAttentionIconPool {
 public:
  GoalAttentionIconPool(Engine::Engine& engine, Engine::Prefab iconPrefab, Engine::GameObject& parent, int initialSize);
  GoalAttentionIcon& Spawn(const Entities::Interactable::Interfaces::IGoalAttentionSettingsProvider& target);
  void Despawn(GoalAttentionIcon& icon);
  int ActiveCount() const;

 private:
  GoalAttentionIcon& Make();
  Engine::Engine& _engine;
  Engine::Prefab _iconPrefab;
  Engine::Handle<Engine::GameObject> _parent;
  std::vector<Engine::Handle<Engine::Component>> _icons;
};

// An icon over every goal target that carries goal-attention settings, until that target's part of
// its goals is done. A target shared by several goals has one icon, kept until none of them needs it.
class GoalAttentionManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  using IGoalTarget = Managers::GoalManager::IGoalTarget;
  GoalAttentionManager(GoalAttentionIconPool& pool, Managers::GoalManager::GoalManager& goalManager, DI::SignalBus& bus)
      : _goalAttentionIconPool(pool), _goalManager(goalManager), _signalBus(bus) {}
  void Initialize() override;
  void Dispose() override;

  void OnGoalCreated(Managers::GoalManager::IGoal& goal);
  void OnGoalProgressUpdated(const Managers::GoalManager::IGoal& goal);
  void OnGoalChangePosition();
  // The icon over `target`, or none.
  GoalAttentionIcon* IconOf(const IGoalTarget* target) const;
  std::size_t Count() const { return _instances.size(); }

 private:
  struct Instance {
    Engine::Handle<Engine::Component> Icon;
    std::set<const Managers::GoalManager::IGoal*> Goals;  // the goals that still need it
  };
  GoalAttentionIconPool& _goalAttentionIconPool;
  Managers::GoalManager::GoalManager& _goalManager;
  DI::SignalBus& _signalBus;
  std::map<IGoalTarget*, Instance> _instances;
  std::vector<IGoalTarget*> _tmpCompletedTargets;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
