#pragma once
#include <string>

#include "platform/core/AsyncOperation.h"

namespace Game::Managers::PackManager {

// The level packs' side of scene loading. No pack is loaded yet, so no level scene can be
// supplied; the virtual operations let a test stand in a pack.
class PackManager {
 public:
  virtual ~PackManager() = default;
  // The operation that loads the named level scene from its pack, or null when no loaded pack
  // holds it.
  virtual Engine::AsyncOp GetCurrentScene(const std::string& sceneName);
  virtual bool ContainsScene(const std::string& sceneName) const;
};

}  // namespace Game::Managers::PackManager
