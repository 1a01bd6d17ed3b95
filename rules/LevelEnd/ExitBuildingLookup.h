#pragma once
#include <functional>

#include "kernel/Interfaces/EWorkerType.h"

namespace Engine {
class GameObject;
}

namespace Game::Managers::LevelEnd {

// Where a worker walks at the end of a won level when the scene has no exit object: the object of
// the building that houses its type, or none. The building registry answers it.
struct ExitBuildingLookup {
  std::function<Engine::GameObject*(Entities::Enums::EWorkerType)> GetBuildingForWorkerType;
};

}  // namespace Game::Managers::LevelEnd
