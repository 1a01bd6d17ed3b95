#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneDataFwd.h"

namespace Engine {

class Assets;
class ComponentRegistry;
class World;

// What one build made, in creation order.
struct BuildResult {
  SceneId Scene = 0;
  bool IsSceneLoad = false;
  const nlohmann::json* SceneContext = nullptr;  // scene loads only
  std::vector<GameObject*> Roots;
  std::vector<GameObject*> Objects;
  std::vector<Component*> Components;
  // Objects that carry an object context, with their authored context.
  std::vector<std::pair<GameObject*, const nlohmann::json*>> ObjectContexts;
  // For instantiation: the object the copy was placed under (none for roots).
  GameObject* Parent = nullptr;
  bool Inject = true;
};

// The seam where the container glue joins a build: after the objects exist (run installers, inject
// components) and after they are awake (initialise the new scopes).
class IBuildHook {
 public:
  virtual ~IBuildHook() = default;
  virtual void OnObjectsCreated(BuildResult& build) = 0;
  virtual void OnObjectsAwake(BuildResult& build) = 0;
};

// Builds object trees from scene and template data: (1) create every object and component, (2) load
// the fields (references resolve now that everything exists), (3) the hook runs installers and
// injects, (4) OnCreated/OnEnabled in creation order, (5) the hook initialises. OnStart follows at the
// next frame's start step.
class ObjectBuilder {
 public:
  ObjectBuilder(World& world, const ComponentRegistry& registry, Assets& assets);
  void SetHook(IBuildHook* hook) { _hook = hook; }

  BuildResult BuildScene(const SceneData& data, SceneId scene);
  // A copy of the template named "<name>(Clone)", under `parent` (or a root of the active scene),
  // unrotated, at `position` (world) when given.
  GameObject& Instantiate(const PrefabData& prefab, GameObject* parent, std::optional<Vec3> position = {},
                          bool inject = true);

 private:
  struct Pending;
  GameObject& CreateTree(const ObjectData& data, GameObject* parent, SceneId scene, const std::string& file,
                         BuildResult& result, std::vector<Pending>& pending,
                         std::unordered_map<int, Object*>& ids);
  void Finish(BuildResult& result, std::vector<Pending>& pending, std::unordered_map<int, Object*>& ids,
              const std::string& file);

  World& _world;
  const ComponentRegistry& _registry;
  Assets& _assets;
  IBuildHook* _hook = nullptr;
};

}  // namespace Engine
