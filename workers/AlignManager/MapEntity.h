#pragma once
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/di/IInitializable.h"
#include "workers/AlignManager/IAlignableEntity.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Managers::AlignManager {
class AlignManager;
}

namespace Game::Entities {

// The base of the scene entities that stand on the map in depth order (objects, workers' views,
// game items, decorations). It registers with the level's depth sorter when its scope initialises
// it and unregisters when its object is destroyed; its frame hook runs Tick.
class MapEntity : public Engine::Component,
                  public IAlignableEntity,
                  public Context::IInjectable,
                  public DI::IInitializable {
 public:
  // Authored: the tag by which goals name the entity, and its virtual sorting layer.
  std::string GoalTag;
  Components::EVirtualLayer Layer = Components::EVirtualLayer::Layer5;

  Engine::GameObject& GetTransform() override { return GetGameObject(); }
  Components::EVirtualLayer GetVirtualSortingLayer() const override { return Layer; }
  void OnAligned() override {}

  // Takes the level's AlignManager when the scope has one.
  void Construct(DI::Resolver& resolver) override;
  // Registers with the depth sorter.
  void Initialize() override;

  void Update() override { Tick(); }
  void OnDestroyed() override;
  virtual void Tick() {}

  // "GoalTag", "Layer" ("Layer0" to "Layer10").
  static const Engine::FieldTable<MapEntity>& Fields();

 protected:
  Managers::AlignManager::AlignManager* _alignManager = nullptr;

 private:
  // The sorter belongs to the level's scope, which is disposed before the scene's objects go.
  Engine::LifetimeToken _alignManagerLife;
};

}  // namespace Game::Entities
