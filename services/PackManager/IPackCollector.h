#pragma once
#include <cstdint>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "services/PackManager/LevelPack.h"

namespace Game::Managers::PackManager {

// The answer of the pack requests.
enum class ECheckingPackState : int32_t {
  Load = 0,      // a load was started or is under way: wait
  Complete = 1,  // the pack is usable
  None = 2,      // the level belongs to no pack
};

// Which packs the device has, which are loaded and which must be fetched. As a settings provider
// it answers once in a later frame, and never when no pack holds the level (ask again on
// LoadedLevelPackSignal).
class IPackCollector : public LevelSettingsManager::ILevelSettingsProvider {
 public:
  virtual Engine::AsyncOp GetCurrentScene(const std::string& sceneName) = 0;
  virtual bool ContainsScene(const std::string& sceneName) const = 0;
  virtual bool IsLoadedCurrentLevelPack() const = 0;
  virtual ECheckingPackState TryLoadNextLevelPack() = 0;
  virtual ECheckingPackState TryLoadLevelPack(int level) = 0;
  virtual bool IsLoadedAllLevelPacks() const = 0;
  virtual bool IsLoadingAllLevelPacks() const = 0;
  virtual void LoadAllLevelPacks() = 0;
  virtual void SaveSettings() = 0;
};

}  // namespace Game::Managers::PackManager
