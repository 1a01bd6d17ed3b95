/*
 * Finds the authored data behind a live scene object by recording its path upwards and replaying
 * that path downwards through the built-in scene's data. Each step of the path is a name plus a
 * count of earlier siblings with that name, which tells apart siblings named alike. The match is
 * returned as a new prefab holding its own copy of the data.
 */
#include "frame/Boot/SceneObjectTemplate.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"

namespace Game::Boot {

namespace {

// How many siblings before `self` bear its name.
int SameNamedBefore(const std::vector<Engine::GameObject*>& siblings, const Engine::GameObject& self) {
  // For siblings A, B, A, the second A gets 1 and the others get 0.
  int count = 0;
  for (const Engine::GameObject* sibling : siblings) {
    if (sibling == &self) break;
    if (sibling->Name() == self.Name()) ++count;
  }
  return count;
}

}  // namespace

Engine::Prefab SceneObjectTemplate(Engine::Engine& engine, const Engine::GameObject& object) {
  Engine::World& world = engine.GetWorld();
  const Engine::SceneInfo* scene = world.GetScene(object.Scene());
  if (!scene || !engine.Scenes().BuiltIn().Contains(scene->Name)) return nullptr;

  // The object's place, from itself up to its root: its name and how many earlier siblings bear it.
  std::vector<std::pair<std::string, int>> place;
  for (const Engine::GameObject* at = &object; at; at = at->Parent()) {
    const Engine::GameObject* parent = at->Parent();
    // A root object has no parent, so its siblings are the root objects of its scene.
    int before = SameNamedBefore(parent ? parent->Children() : world.GetRootObjects(at->Scene()), *at);
    place.emplace_back(at->Name(), before);
  }

  Engine::SceneData data = engine.Scenes().BuiltIn().Load(scene->Name);
  const std::vector<Engine::ObjectData>* level = &data.Objects;
  const Engine::ObjectData* found = nullptr;
  // The place was recorded from the object upwards, so it is read backwards to begin at the root.
  for (auto step = place.rbegin(); step != place.rend(); ++step) {
    found = nullptr;
    int seen = 0;
    for (const Engine::ObjectData& candidate : *level) {
      if (candidate.Name != step->first) continue;
      // The count goes up for each candidate of the right name, so a stored 1 picks the second
      // one.
      if (seen++ == step->second) {
        found = &candidate;
        break;
      }
    }
    // The live hierarchy has an object here that the authored data lacks.
    if (!found) return nullptr;
    level = &found->Children;
  }
  auto prefab = std::make_shared<Engine::PrefabData>();
  prefab->Name = found->Name;
  prefab->SourcePath = data.SourcePath;
  // Copied by value, because found points into data, which ends with this call.
  prefab->Root = *found;
  return prefab;
}

}  // namespace Game::Boot
