#include "services/PackManager/PackSceneQueue.h"

#include "services/PackManager/LevelPack.h"
#include "services/PackManager/LevelPackNames.h"
#include "services/PackManager/LevelPacksCollector.h"

namespace Game::Managers::PackManager {

bool PackSceneQueue::IsSceneQueued(const std::string& sceneName) const {
  const auto level = LevelPackNames::LevelOfScene(sceneName);
  if (!level) return false;
  const LevelPack* pack = _collector.FindPack(_collector.PackOfLevel(*level));
  if (!pack) return false;
  // A pack leaves these two states when it is loaded, revalidated or failed; a removed pack is no
  // longer found at all.
  const LevelPack::EState state = pack->GetState();
  return state == LevelPack::EState::Created || state == LevelPack::EState::LoadedBundle;
}

}  // namespace Game::Managers::PackManager
