/*
 * Walks the authored tree depth first, making objects and components and noting in `pending` and
 * `ids` what the field load will need. Finish then loads the fields, so a reference may point at
 * something later in the tree. The world is in build mode from BeginBuild until Finish ends it,
 * just before the components are awakened.
 */
#include "platform/core/ObjectBuilder.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"

namespace Engine {

// A component whose fields are still to be loaded. `Data` and `Entry` are borrowed from the
// authored data and the registry, which have to outlive Finish; `Where` is the location text given
// to the field reader.
struct ObjectBuilder::Pending {
  Component* Target;
  const ComponentData* Data;
  const ComponentRegistry::Entry* Entry;
  std::string Where;
};

ObjectBuilder::ObjectBuilder(World& world, const ComponentRegistry& registry, Assets& assets)
    : _world(world), _registry(registry), _assets(assets) {}

GameObject& ObjectBuilder::CreateTree(const ObjectData& data, GameObject* parent, SceneId scene, const std::string& file,
                                      BuildResult& result, std::vector<Pending>& pending,
                                      std::unordered_map<int, Object*>& ids) {
  SceneId previous = _world.ActiveScene();
  // Create takes no scene: a root lands in the active one, so the target scene is made active for
  // just that call.
  if (!parent) _world.SetActiveScene(scene);
  GameObject& object = _world.Create(data.Name, parent);
  if (!parent) _world.SetActiveScene(previous);
  object.SetTag(data.Tag);
  object.SetLayer(data.Layer);
  object.SetStatic(data.Static);
  object.SetLocalPosition(data.Position);
  object.SetLocalRotation(data.Rotation);
  object.SetLocalScale(data.Scale);
  object.ClearChangedFlag();
  if (!data.Active) object.SetActive(false);
  // Objects and components share one id map. Id 0 is never entered, so a reference to it resolves
  // to null; if an id repeats, the later entry wins.
  if (data.LocalId != 0) ids[data.LocalId] = &object;
  result.Objects.push_back(&object);
  if (!data.Context.IsNull()) result.ObjectContexts.emplace_back(&object, &data.Context.Get());

  for (const auto& cd : data.Components) {
    const auto* entry = _registry.Find(cd.Type);
    if (!entry) throw SceneDataError(file + ": " + object.Path() + ": unknown component type \"" + cd.Type + "\"");
    Component& c = object.AddComponent(entry->Create());
    if (cd.LocalId != 0) ids[cd.LocalId] = &c;
    result.Components.push_back(&c);
    pending.push_back({&c, &cd, entry, file + ": " + object.Path() + " [" + cd.Type + "]"});
  }
  for (const auto& child : data.Children) CreateTree(child, &object, scene, file, result, pending, ids);
  return object;
}

void ObjectBuilder::Finish(BuildResult& result, std::vector<Pending>& pending, std::unordered_map<int, Object*>& ids,
                           const std::string&) {
  // An id that this build did not make gives null instead of throwing.
  auto resolver = [&ids](int id) -> Object* {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
  };
  for (auto& p : pending) {
    if (!p.Entry->Load) continue;
    FieldReader reader(p.Data->Fields, p.Where, resolver, &_assets);
    p.Entry->Load(*p.Target, reader);
  }
  if (_hook) _hook->OnObjectsCreated(result);
  _world.EndBuild();
  // An awakened component may instantiate a template: that build fills its own BuildResult, so
  // this list does not grow under the loop.
  for (auto* c : result.Components) _world.Awake(*c);
  if (_hook) _hook->OnObjectsAwake(result);
}

BuildResult ObjectBuilder::BuildScene(const SceneData& data, SceneId scene) {
  BuildResult result;
  result.Scene = scene;
  result.IsSceneLoad = true;
  // Points at the JSON of `data`, not at a copy, as the object contexts do; `data` has to live as
  // long as the returned result is read.
  result.SceneContext = &data.Context.Get();
  std::vector<Pending> pending;
  std::unordered_map<int, Object*> ids;
  _world.BeginBuild();
  try {
    for (const auto& o : data.Objects) result.Roots.push_back(&CreateTree(o, nullptr, scene, data.SourcePath, result, pending, ids));
    Finish(result, pending, ids, data.SourcePath);
  } catch (...) {
    // A throw from an Awake call or the last hook call comes after Finish has already called
    // EndBuild, hence the check.
    if (_world.IsBuilding()) _world.EndBuild();
    throw;
  }
  return result;
}

GameObject& ObjectBuilder::Instantiate(const PrefabData& prefab, GameObject* parent, std::optional<Vec3> position,
                                       bool inject) {
  BuildResult result;
  result.Scene = parent ? parent->Scene() : _world.ActiveScene();
  result.Parent = parent;
  result.Inject = inject;
  std::vector<Pending> pending;
  std::unordered_map<int, Object*> ids;
  _world.BeginBuild();
  GameObject* root = nullptr;
  try {
    root = &CreateTree(prefab.Root, parent, result.Scene, prefab.SourcePath, result, pending, ids);
    // The name, rotation and position are set before Finish, so field loading, the hook and Awake
    // see the final ones. The `Where` texts were made earlier and carry the authored name. Without
    // `position` the root keeps its authored local position.
    root->SetName(prefab.Root.Name + "(Clone)");
    root->SetLocalRotation(Quat::Identity());
    if (position) root->SetPosition(*position);
    result.Roots.push_back(root);
    Finish(result, pending, ids, prefab.SourcePath);
  } catch (...) {
    if (_world.IsBuilding()) _world.EndBuild();
    // When a later step throws, such as a field load, the finished tree is destroyed before the
    // exception goes on to the caller.
    if (root) _world.DestroyImmediate(*root);
    throw;
  }
  return *root;
}

}  // namespace Engine
