#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "services/SaveManager/SaveValue.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
class ISaveStorage;
}  // namespace Game::Managers::SaveManager

namespace Game::Managers::LevelCompletedManager {

struct LevelRecordGraph;

// The finished levels of each profile (best stars, score and time, the chapter it was first won
// in) and the level achievements.
//
// A profile's records live in that profile's own storage: every call reads the record of the
// storage of the profile named (the active one when no profile has that name), so a profile switch
// never carries one profile's records into another's storage. Every change is stored at once, so
// nothing waits for the end of the run.
class LevelCompletedManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  struct LevelInfo {
    // The stored current chapter when the level was first recorded.
    int32_t Chapter = 0;
    // The map portal effect of this level was already shown.
    bool FxMapActivity = false;
    // Best stars, 0 to 3.
    int32_t IsStar = 0;
    int32_t Level = 0;
    // Best score.
    int32_t Score = 0;
    // Best (smallest) time, seconds.
    float Time = 0;
    friend bool operator==(const LevelInfo&, const LevelInfo&) = default;
  };
  struct ProfileInfo {
    // The profile's display name.
    std::string ProfileName;
    std::map<int32_t, LevelInfo> ProfileData;
    friend bool operator==(const ProfileInfo&, const ProfileInfo&) = default;
  };
  // The saved record: one entry per profile, looked up by name, first match.
  struct Settings {
    std::vector<ProfileInfo> CompletedLevel;
    friend bool operator==(const Settings&, const Settings&) = default;
  };

  LevelCompletedManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus, Engine::ILog& log);
  ~LevelCompletedManager() override;

  void Initialize() override;
  void Dispose() override;

  // Records a finished level: keeps the best stars, score and time field by field, counts the level
  // achievements, fires LevelCompletedSignal with this result's stars and stores the record.
  void LevelCompleted(int level, int isStar, int isScore, const std::string& profileName, float time);

  // Queries never make an entry: a profile without one has no records.
  int GetLevelCompletedCount(const std::string& profileName);
  bool CheckCompliteLevel(const std::string& profileName, int level);
  // The recorded stars of the level; 0 without a record.
  int IsLevelGetStar(const std::string& profileName, int level);
  int GetAllProfileScore(const std::string& profileName);
  // How many of the profile's records were first made in chapter `chapters`.
  int GetLevelCompliteToChapters(const std::string& profileName, int chapters);
  // A copy of the profile's entry, or none.
  std::optional<ProfileInfo> GetProfileInfo(const std::string& profileName);
  // Sets the flag of an existing record; nothing without one.
  void SetLevelInfoFXMapActivity(const std::string& profileName, int level, bool key);
  bool GetLevelInfoFXMapActivity(const std::string& profileName, int level);

 private:
  // The record of the storage that keeps `profileName`'s levels, read again only when the stored
  // record is no longer the one read or written last.
  Settings& Load(const std::string& profileName);
  SaveManager::ISaveStorage* StorageOf(const std::string& profileName);
  ProfileInfo* Find(const std::string& profileName);
  const LevelInfo* FindLevel(const std::string& profileName, int level);
  // Stores `settings` (the record Load gave for `storage`) into `storage`.
  void Store(SaveManager::ISaveStorage* storage, const Settings& settings);
  // Stores one changed level of the entry `profile` by changing the stored record in place, when
  // that record is the one this manager built and nobody else holds it; false otherwise.
  bool StoreLevel(SaveManager::ISaveStorage* storage, const Settings& settings, size_t profile, const LevelInfo& info);
  // `allDoorsRecorded`: the profile has a record of the level that counts towards "open_all_doors".
  void CheckLevelAchievements(bool allDoorsRecorded, int level, int isStar);
  void OnDevModeChanged(bool flag);

  SaveManager::ISaveManager& _saveManager;
  DI::SignalBus& _signalBus;
  Engine::ILog& _log;
  Settings _settings;
  // Where _settings came from: the storage and the stored record object (held, so that a newer
  // record can never take its address).
  SaveManager::ISaveStorage* _storage = nullptr;
  SaveManager::SaveRecord _stored;
  // Where the levels sit in _stored, when this manager built it; null after a read.
  std::unique_ptr<LevelRecordGraph> _graph;
  // The records kept while there is no storage at all.
  Settings _unsaved;
  DI::Subscription _devModeChanged;
};

}  // namespace Game::Managers::LevelCompletedManager
