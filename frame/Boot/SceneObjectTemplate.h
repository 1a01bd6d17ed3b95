#pragma once
#include "platform/core/SceneData.h"

namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine

namespace Game::Boot {

// The authored data of an object of a loaded built-in scene, as a template to make copies of it the
// way the scene made the original (the credits copy their block source this way). The object is
// found in the scene's data by its place: the names from its root down, each counted among the
// siblings of the same name. Null when the scene is not a built-in one or the object was not
// authored there (made at run time, or moved since).
Engine::Prefab SceneObjectTemplate(Engine::Engine& engine, const Engine::GameObject& object);

}  // namespace Game::Boot
