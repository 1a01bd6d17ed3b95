#pragma once
#include <memory>

// The scene and template records by name only, for headers that pass them along: the records hold
// JSON, whose full header belongs to the sources that read them (platform/core/SceneData.h).
namespace Engine {

struct ComponentData;
struct ObjectData;
struct SceneData;
struct PrefabData;
using Prefab = std::shared_ptr<const PrefabData>;

}  // namespace Engine
