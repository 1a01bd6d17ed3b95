#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/LifetimeGuard.h"

namespace Bundle {
class AssetBundle;
class SceneSource;
}  // namespace Bundle
namespace Engine {
class AsyncQueue;
class ILog;
class IPackagedData;
class SceneSystem;
}  // namespace Engine
namespace Storage {
class Files;
}

namespace Game::Managers::PackManager {

// Where packs live and what loads their scenes; shared by every pack, the loaders and the collector.
struct LevelPackPlace {
  Storage::Files& PersistentFiles;
  const Engine::IPackagedData& PackagedData;
  Engine::SceneSystem& Scenes;
  Engine::AsyncQueue& Async;
  Engine::ILog& Log;
  std::string Platform;  // "Windows", "OSX", "IOS" or "Android"
};

using LevelSettingsManager::LevelSettingsCallback;

// One level pack: its two bundles (level scenes, level settings records), their checksums and its
// state. The loaders move it through its states; the collector asks it for scenes and settings.
class LevelPack {
 public:
  enum class EState : int32_t { Created = 0, LoadedBundle = 1, Loaded = 2, Unloaded = 3, Revalidated = 4, Failed = 5 };

  // What is remembered of a pack across runs.
  struct Settings {
    int32_t Number = 0;
    std::string Version;
    std::optional<std::string> MainCheckSum;
    std::optional<std::string> SettingsCheckSum;
    bool IsStreamingAssets = false;
    friend bool operator==(const Settings&, const Settings&) = default;
  };

  LevelPack(int32_t number, std::string version, bool isStreamingAssets, LevelPackPlace& place);
  ~LevelPack();
  LevelPack(const LevelPack&) = delete;
  LevelPack& operator=(const LevelPack&) = delete;

  void LoadedBundle(std::shared_ptr<Bundle::AssetBundle> bundle);
  void LoadedSettings(std::shared_ptr<Bundle::AssetBundle> bundle);
  void FailedBundle();
  void FailedSettings();
  void Revalidated();
  void Validate();
  // Unloads both bundles; a downloaded pack's files are deleted.
  void Unload();

  bool ContainsScene(const std::string& sceneName) const;
  // The additive load of the level scene, or null when the pack does not hold it.
  Engine::AsyncOp TryGetLevel(const std::string& sceneName);
  // Starts loading the level's settings record, answered in a later frame (null, and a log line,
  // when the record is missing or no LevelSettings); false when the pack does not hold the level.
  bool TryGetLevelSettings(int level, LevelSettingsCallback callback);

  EState GetState() const { return _state; }
  bool IsLoad() const { return _state == EState::Loaded; }
  bool IsRevalidated() const { return _state == EState::Revalidated; }
  // "LevelPack #n", the pack's text form in log lines.
  std::string ToString() const;

  // Relative paths of the pack's two files: in the packaged data when packaged, else in the
  // persistent folder.
  std::string SceneBundlePath() const;
  std::string SettingsBundlePath() const;

  std::optional<std::vector<std::string>> ScenesName;
  std::shared_ptr<Bundle::AssetBundle> Bundle;
  std::shared_ptr<Bundle::AssetBundle> BundleSettings;
  Settings Setting;

 private:
  std::optional<std::string> Checksum(const std::string& relativePath) const;

  LevelPackPlace& _place;
  EState _state = EState::Created;
  std::unique_ptr<::Bundle::SceneSource> _sceneSource;
  // Pending settings loads are dropped once the pack was unloaded or destroyed.
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::PackManager
