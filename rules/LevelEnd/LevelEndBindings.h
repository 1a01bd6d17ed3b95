#pragma once
#include "platform/core/SceneDataFwd.h"

namespace DI {
class Container;
}
namespace Engine {
class GameObject;
}

namespace Game::Managers::LevelEnd {

// The win and skip flows of a level scene and the developer win, with the scene's exit object
// (tagged "Finish", or none) and the victory effect; the goal installer binds them.
void BindGoalLevelEnd(DI::Container& container, Engine::GameObject* exitTarget, Engine::Prefab winEffect);

}  // namespace Game::Managers::LevelEnd
