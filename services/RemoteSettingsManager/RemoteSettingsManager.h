#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kernel/Helpers/RetryDelay.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "services/RemoteSettingsManager/ChestSet.h"

namespace Engine {
class ILog;
}
namespace Net {
class IHttp;
}
namespace Storage {
class Files;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}

namespace Game::Managers::RemoteSettingsManager {

// Level time limits and chest contents changed from the content server without a new build. The
// last patch received is kept on the device and applies from the start of the next run; the
// server's patches arrive once the network is there. A patch applies whole or not at all.
class RemoteSettingsManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  static constexpr const char* LevelPatchFileName = "patch_level.json";
  static constexpr const char* ChestPatchFileName = "patch_chest.json";
  static constexpr const char* TimeKey = "level_time";
  static constexpr const char* GoldKey = "level_gold_time";
  // Times past this (in level time units) or chest counts past MaxChestCount are no real patch.
  static constexpr int32_t MaxLevelTime = 100000;
  static constexpr int32_t MaxChestCount = 1000000;

  struct RemoteLevelSettings {
    int32_t Level = 0;
    int32_t FullTime = 0;
    int32_t GoldTime = 0;
    friend bool operator==(const RemoteLevelSettings&, const RemoteLevelSettings&) = default;
  };
  struct RemoteChestSettings {
    std::vector<ChestManager::ChestSet> LevelSets;
    std::vector<ChestManager::ChestSet> StarSets;
  };

  // `files` is the persistent folder; `isNetworkAvailable` tells whether the server can be reached.
  RemoteSettingsManager(std::string url, std::string version, Net::IHttp& http, AsyncManager::AsyncManager& asyncManager,
                        std::function<bool()> isNetworkAvailable, Storage::Files& files, Engine::ILog& log);

  // Reads the device copies at once, then starts the server downloads.
  void Initialize() override;
  void Dispose() override;

  int32_t GetLevelFullTime(int32_t level, int32_t defaultValue) const;
  int32_t GetLevelGoldTime(int32_t level, int32_t defaultValue) const;
  bool IsLevelChestSetsAviable() const;
  const std::vector<ChestManager::ChestSet>& GetLevelChestSets() const;
  bool IsStarChestSetsAviable() const;
  const std::vector<ChestManager::ChestSet>& GetStarChestSets() const;
  int32_t GetCurrencyValue(int32_t currencyType, int32_t count, int32_t defaultValue) const;

  // The parsers and the device-copy writer; an empty map / none for a broken patch (logged).
  std::vector<RemoteLevelSettings> ParseLevelPatch(std::string_view text) const;
  std::optional<RemoteChestSettings> ParseChestPatch(std::string_view text) const;
  static std::string WriteLevelPatch(const std::vector<RemoteLevelSettings>& levels);
  static std::string WriteChestPatch(const RemoteChestSettings& chests);

  const std::vector<RemoteLevelSettings>& LevelSettings() const { return _remoteLevelSettings; }
  bool IsFinished() const { return _finished; }

 private:
  Engine::Routine Load();
  void Merge(const std::vector<RemoteLevelSettings>& levels);
  void SaveLevelPatch();
  const RemoteLevelSettings* Find(int32_t level) const;

  std::string _url;
  std::string _version;
  Net::IHttp& _http;
  AsyncManager::AsyncManager& _asyncManager;
  std::function<bool()> _isNetworkAvailable;
  Storage::Files& _files;
  Engine::ILog& _log;
  // In the order first seen, which the device copy keeps.
  std::vector<RemoteLevelSettings> _remoteLevelSettings;
  // Level to its place in _remoteLevelSettings, so merging and look-ups do not search the list.
  std::unordered_map<int32_t, size_t> _levelIndex;
  std::optional<RemoteChestSettings> _remoteChestSettings;
  const std::vector<ChestManager::ChestSet> _noSets;
  Engine::RoutineHandle _routine;
  Game::Helpers::RetryDelay _retryDelay;
  bool _finished = false;
};

}  // namespace Game::Managers::RemoteSettingsManager
