#pragma once
#include <memory>

#include "kernel/Interactable/IResourceDropSettingsProvider.h"
#include "kernel/Settings/ResourceDropSettings.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"
#include "states/ResourceProviderState/ResourceProviderState.h"

namespace Engine {
class GameObject;
class ObjectBuilder;
}
namespace Game::Entities::Interactable::Interfaces {
class ISpawnProvider;
}

namespace Game::Entities::Interactable::States {

// A spot that throws out a tap collectable (its template in ResourceDropSettings) at once on entry,
// waits until it is gone, then counts FloatParam0 seconds under a round bar before the next throw.
// The round bar hides while the spot's own object has a task.
class ResourceTapProviderState : public ResourceProviderState, public Interfaces::IResourceDropSettingsProvider {
 public:
  // What it throws out is made by `builder`, with the scope of its template.
  ResourceTapProviderState(const Engine::ITime& time, Engine::ObjectBuilder& builder);
  ~ResourceTapProviderState() override;

  Settings::ResourceDropSettings ResourceDropSettings;

  void Enter() override;
  void Tick() override;
  void SetSpeedMultiplier(float multiplier) override;
  // No yield can be predicted: what comes out is collected by a tap.
  float GetLastTime() const override;

  Engine::Vec3 GetStartResourceDropSettings() const override;
  Engine::Vec3 GetEndResourceDropSettings() const override;
  Engine::GameObject* GetGameObject() const override { return BaseState::GetGameObject(); }
  // Ends the task subscriptions (they end with the component anyway).
  void Dispose();

  // The object thrown out last while it lives; null otherwise.
  Interfaces::ISpawnProvider* GetThrownOut() const;
  bool IsResourceDropped() const { return _isResourceDrop; }
  Engine::Handle<Engine::GameObject> ThrownOutObject() const { return _resourceObject; }

 protected:
  const char* StateTypeName() const override { return "ResourceTapProviderState"; }
  void DropResources() override;
  void Restart() override {}

  // The tick of the spot, which the spawners run only while no worker works on them.
  void TickSpot();
  // A new wait from the full cycle, under a new round bar.
  void RestartWait();
  // The thrown-out object: its template made through the container at `at`, under `parent`
  // (none: a root), then put in the world's root unless `keepParent`; null without a template.
  Engine::GameObject* ThrowOut(Engine::Vec3 at, Engine::GameObject* parent);
  void SetThrownOut(Engine::GameObject* object, Interfaces::ISpawnProvider* provider);
  void SetResourceDropped(bool dropped) { _isResourceDrop = dropped; }

 private:
  void OnTaskChanged(Engine::GameObject* target, bool created);

  Engine::ObjectBuilder& _builder;
  bool _isResourceDrop = false;
  Engine::Handle<Engine::GameObject> _resourceObject;
  Interfaces::ISpawnProvider* _resource = nullptr;
  Tween::TweenHandle _flight;
  DI::Subscription _taskCreated;
  DI::Subscription _taskRemoved;
};

}  // namespace Game::Entities::Interactable::States
