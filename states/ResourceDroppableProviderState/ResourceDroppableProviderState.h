#pragma once
#include <optional>

#include "kernel/Interactable/IResourceDropSettingsProvider.h"
#include "kernel/Settings/ResourceDropSettings.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"
#include "states/ResourceProviderState/ResourceProviderState.h"

namespace Engine {
class ObjectBuilder;
}
namespace Game::Managers::TaskManager {
class TaskManager;
}
namespace Game::Entities {
class Foundation;
}
namespace Game::Entities::Interactable {
class DroppableResource;
class ProducingBuildingStateController;
namespace Handlers {
class BuildingPathAviabilityHandler;
}
}  // namespace Game::Entities::Interactable

namespace Game::Entities::Interactable::States {

// The stage of a producing building (a field) that drops a resource object (a sack) onto the
// building's foundation every FloatParam0 seconds, its progress shown by the foundation's steps;
// the next one comes once the last was worked away. A running spell is passed on to each new one.
class ResourceDroppableProviderState : public ResourceProviderState, public Interfaces::IResourceDropSettingsProvider {
 public:
  ResourceDroppableProviderState(const Engine::ITime& time, Engine::ObjectBuilder& builder);

  Settings::ResourceDropSettings ResourceDropSettings;

  void Construct(DI::Resolver& resolver) override;
  void Enter() override;
  void Tick() override;
  void Exit() override;
  void SetSpeedMultiplier(float multiplier) override;
  void OnHintShown(UI::IUIHint& hint) override;
  // The largest float: the forecast never counts on what workers still have to carry.
  float GetLastTime() const override;

  Engine::Vec3 GetStartResourceDropSettings() const override;
  Engine::Vec3 GetEndResourceDropSettings() const override;
  Engine::GameObject* GetGameObject() const override { return BaseState::GetGameObject(); }

  bool IsResourceDropped() const { return _isResourceDrop; }
  DroppableResource* DroppedResource() const;

 protected:
  const char* StateTypeName() const override { return "ResourceDroppableProviderState"; }
  void DropResources() override;
  void Restart() override {}

 private:
  bool IsPathHome() const;
  void SetFoundationProgress(float progress);
  void ApplySpell(Engine::GameObject& dropped);

  Engine::ObjectBuilder& _builder;
  Handlers::BuildingPathAviabilityHandler* _buildingPathAviabilityHandler = nullptr;
  ProducingBuildingStateController* _stateController = nullptr;
  Managers::TaskManager::TaskManager* _taskManager = nullptr;
  bool _isAdditionalDrop = false;
  bool _isFirstIgnore = true;
  bool _isResourceDrop = false;
  bool _unbuilt = false;
  Engine::Handle<Engine::GameObject> _resource;
  std::optional<Managers::SpellManager::Signals::SpellStartedSignal> _spellSignal;
  DI::Subscription _spellStarted;
  DI::Subscription _spellStoped;
  DI::Subscription _refusal;
};

}  // namespace Game::Entities::Interactable::States
