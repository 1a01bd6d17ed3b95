#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kernel/Helpers/BackgroundJob.h"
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
// server's patches arrive once the network is there. A patch applies whole or not at all. A large
// patch (from Helpers::LargeTextBytes on) is read on a thread of its own and applies in the first
// frame after it was read; a large device copy therefore applies a few frames after the start.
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

  // Reads the device copies (small ones at once), then starts the server downloads.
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
  // The same without the log, for any thread: the reason a patch is refused goes to `error`.
  static std::vector<RemoteLevelSettings> ReadLevelPatch(std::string_view text, std::string& error);
  static std::optional<RemoteChestSettings> ReadChestPatch(std::string_view text, std::string& error);
  static std::string WriteLevelPatch(const std::vector<RemoteLevelSettings>& levels);
  static std::string WriteChestPatch(const RemoteChestSettings& chests);

  const std::vector<RemoteLevelSettings>& LevelSettings() const { return _remoteLevelSettings; }
  bool IsFinished() const { return _finished; }

 private:
  // The level settings with a level patch merged in, and how writing their device copy went.
  struct MergedLevels {
    std::vector<RemoteLevelSettings> Levels;
    std::unordered_map<int32_t, size_t> Index;
    std::string Error;
    std::string SaveError;
  };
  struct ReadChests {
    std::optional<RemoteChestSettings> Chests;
    std::string Error;
  };

  Engine::Routine Load();
  // For any thread: `levels` with the patch `text` merged in (unchanged when it is broken), their
  // device copy written to `saveTo` when given. Logs nothing.
  static MergedLevels MergeLevelPatch(std::vector<RemoteLevelSettings> levels, std::string_view text,
                                      Storage::Files* saveTo);
  // Whether merging `text` into what is held now is worth a thread of its own.
  bool IsLargeLevelMerge(std::string_view text) const;
  // Takes a merge in whole and logs what went wrong in it.
  void Apply(MergedLevels merged);
  const RemoteLevelSettings* Find(int32_t level) const;

  std::string _url;
  std::string _version;
  Net::IHttp& _http;
  AsyncManager::AsyncManager& _asyncManager;
  std::function<bool()> _isNetworkAvailable;
  Storage::Files& _files;
  Engine::ILog& _log;
  // In the order read (a patch's levels come in key order: "0", "1", "10", …) with merged new ones after; the
  // device copy is written in this order.
  std::vector<RemoteLevelSettings> _remoteLevelSettings;
  // Level to its place in _remoteLevelSettings, so merging and look-ups do not search the list.
  std::unordered_map<int32_t, size_t> _levelIndex;
  std::optional<RemoteChestSettings> _remoteChestSettings;
  // Large device copies found at initialisation, read by the download routine before anything else.
  std::optional<std::string> _deviceLevelPatch;
  std::optional<std::string> _deviceChestPatch;
  const std::vector<ChestManager::ChestSet> _noSets;
  Engine::RoutineHandle _routine;
  Game::Helpers::RetryDelay _retryDelay;
  bool _finished = false;
};

}  // namespace Game::Managers::RemoteSettingsManager
