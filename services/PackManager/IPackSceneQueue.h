#pragma once
#include <string>

namespace Game::Managers::PackManager {

// Whether a level scene that no pack supplies yet is on its way: a pack that holds it is loading or
// waits in a loader's queue. A scene switch keeps waiting for such a scene, however long it takes.
class IPackSceneQueue {
 public:
  virtual ~IPackSceneQueue() = default;
  virtual bool IsSceneQueued(const std::string& sceneName) const = 0;
};

}  // namespace Game::Managers::PackManager
