#pragma once
#include <string>

#include "services/PackManager/IPackSceneQueue.h"

namespace Game::Managers::PackManager {

class LevelPacksCollector;

// Reads the collector's packs: a level scene is queued while the pack of its level was made and has
// not finished loading (it is in the offline or the online loader's queue, or being loaded).
class PackSceneQueue final : public IPackSceneQueue {
 public:
  // `collector` must outlive this.
  explicit PackSceneQueue(const LevelPacksCollector& collector) : _collector(collector) {}
  bool IsSceneQueued(const std::string& sceneName) const override;

 private:
  const LevelPacksCollector& _collector;
};

}  // namespace Game::Managers::PackManager
