/*
 * Keeps the best result of each finished level per profile, answers questions about them and
 * announces new finishes. Queries go through Find, which calls Load to bring the right storage's
 * records into one shared cache. Changes are made in that cache and written back at once, in place
 * through StoreLevel where possible and otherwise as a whole new record through Store. Since the
 * cache holds one storage at a time, pointers into it last only until another profile's records
 * are loaded.
 */
#include "rules/LevelCompletedManager/LevelCompletedManager.h"

#include <algorithm>

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelCompletedManager/LevelCompletedRecord.h"
#include "rules/LevelCompletedManager/Signals/LevelCompletedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"

namespace Game::Managers::LevelCompletedManager {

using SaveManager::ISaveStorage;
using SocialPlatform::Signals::AchievementProgressedSignal;

namespace {

// Level numbers start at 0 while the event names count from 1: level 9 fires "level_10". A level
// may have several rows, as 14 does.
struct LevelAchievement {
  int Level;
  const char* Event;
  int32_t Count;
};

// By the finished level's number, in firing order.
constexpr LevelAchievement LevelAchievements[] = {
    {0, "level_1", 1},          {9, "level_10", 1},         {14, "break_all_portals", 1}, {14, "chapter_1", 1},
    {29, "chapter_2", 1},       {44, "chapter_3", 1},       {58, "open_all_doors", 10},   {59, "kill_all_minions", 1},
    {59, "chapter_4", 1},       {78, "chapter_5", 1},
};

// The level whose record, once made, counts towards "open_all_doors" on every later finish.
constexpr int AllDoorsLevel = 58;

}  // namespace

LevelCompletedManager::LevelCompletedManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus,
                                             Engine::ILog& log)
    : _saveManager(saveManager), _signalBus(signalBus), _log(log) {}

LevelCompletedManager::~LevelCompletedManager() = default;

void LevelCompletedManager::Initialize() {
  _devModeChanged = _signalBus.Subscribe<Helpers::DevModeManager::Signals::DevModeChangedSignal>(
      [this](const auto& signal) { OnDevModeChanged(signal.Flag); });
}

// Every change was stored when it was made; storing again here could only write into a profile
// that has become active since.
void LevelCompletedManager::Dispose() { _devModeChanged.Unsubscribe(); }

// A name the save manager cannot resolve falls back to the active storage, so the result is null
// only when there is no active storage either.
ISaveStorage* LevelCompletedManager::StorageOf(const std::string& profileName) {
  if (ISaveStorage* own = _saveManager.GetByNameStorageReferences(profileName)) return own;
  return _saveManager.GetActiveStorage();
}

// The cache is reused only if both the storage and its record pointer are unchanged; a record
// replaced from outside forces a rebuild. A null record is never a hit. Without a storage, results
// go to a separate set that lives in memory only.
LevelCompletedManager::Settings& LevelCompletedManager::Load(const std::string& profileName) {
  ISaveStorage* storage = StorageOf(profileName);
  if (!storage) return _unsaved;
  SaveManager::SaveRecord stored = storage->GetLevelCompletedSettings();
  if (storage == _storage && stored && stored == _stored) return _settings;
  _settings = LevelCompletedRecord::FromRecord(stored, _log);
  // The graph belongs to the record being replaced. Keeping it would let a later in-place update
  // write into the wrong record.
  _graph.reset();
  _storage = storage;
  _stored = std::move(stored);
  return _settings;
}

void LevelCompletedManager::Store(ISaveStorage* storage, const Settings& settings) {
  if (!storage) return;
  // Settings other than the cached ones are written out without touching the cache, whose storage,
  // record and graph must keep describing the same data.
  if (&settings != &_settings) {
    storage->SetLevelCompletedSettings(LevelCompletedRecord::ToRecord(settings));
    return;
  }
  auto graph = std::make_unique<LevelRecordGraph>();
  SaveManager::SaveRecord record = LevelCompletedRecord::ToRecord(settings, graph.get());
  storage->SetLevelCompletedSettings(record);
  _storage = storage;
  _stored = std::move(record);
  _graph = std::move(graph);
}

// Edits the stored record in place and returns false when the caller must use Store instead. A
// fresh Load leaves no graph, so the first change after it takes the full path, which builds one
// for later changes to use.
bool LevelCompletedManager::StoreLevel(ISaveStorage* storage, const Settings& settings, size_t profile,
                                       const LevelInfo& info) {
  // Held by this manager and by the storage only: a record someone copied elsewhere (into another
  // profile, say) must not change there too.
  if (!storage || &settings != &_settings || storage != _storage || !_graph || _stored.use_count() != 2) return false;
  if (!LevelCompletedRecord::Update(*_graph, profile, info)) return false;
  storage->SetLevelCompletedSettings(_stored);
  return true;
}

// The result points into the cached list. Adding a profile can move the entries, and a reload
// replaces them, so it must not be kept across either.
LevelCompletedManager::ProfileInfo* LevelCompletedManager::Find(const std::string& profileName) {
  Settings& settings = Load(profileName);
  auto found = std::find_if(settings.CompletedLevel.begin(), settings.CompletedLevel.end(),
                            [&](const ProfileInfo& p) { return p.ProfileName == profileName; });
  return found == settings.CompletedLevel.end() ? nullptr : &*found;
}

const LevelCompletedManager::LevelInfo* LevelCompletedManager::FindLevel(const std::string& profileName, int level) {
  const ProfileInfo* profile = Find(profileName);
  if (!profile) return nullptr;
  auto found = profile->ProfileData.find(level);
  return found == profile->ProfileData.end() ? nullptr : &found->second;
}

void LevelCompletedManager::LevelCompleted(int level, int isStar, int isScore, const std::string& profileName,
                                           float time) {
  ISaveStorage* storage = StorageOf(profileName);
  Settings& settings = Load(profileName);
  const int32_t chapter = storage ? storage->GetCurrentChapter() : 0;
  ProfileInfo* profile = Find(profileName);
  const bool newProfile = !profile;
  if (newProfile) {
    settings.CompletedLevel.push_back(ProfileInfo{profileName, {}});
    profile = &settings.CompletedLevel.back();
  }
  // A first finish stores the values as given. A replay keeps the best of each separately: 2
  // stars, 50 seconds and 900 points followed by 3 stars, 60 seconds and 800 points leave 3, 50
  // and 900. The chapter and map effect flag stay as they were.
  auto [entry, made] = profile->ProfileData.try_emplace(level, LevelInfo{chapter, false, isStar, level, isScore, time});
  if (!made) {
    LevelInfo& info = entry->second;
    info.IsStar = std::max(info.IsStar, isStar);
    info.Time = std::min(info.Time, time);
    info.Score = std::max(info.Score, isScore);
  }
  // Stored before anyone hears of it: a listener that asks about another profile reloads the
  // records of that profile's storage, and this result must already be safe in its own.
  const bool allDoors = profile->ProfileData.contains(AllDoorsLevel);
  const auto index = static_cast<size_t>(profile - settings.CompletedLevel.data());
  // The record graph finds a profile by its position in the list. A new profile is not in the
  // stored record yet, so it goes straight to the full store.
  if (newProfile || !StoreLevel(storage, settings, index, entry->second)) Store(storage, settings);
  CheckLevelAchievements(allDoors, level, isStar);
  _signalBus.Fire(Signals::LevelCompletedSignal{level, isStar});
}

// Achievements do not depend on whether the result improved: each finish with 3 stars fires the
// three star events again, with a count of 1 each.
void LevelCompletedManager::CheckLevelAchievements(bool allDoorsRecorded, int level, int isStar) {
  if (allDoorsRecorded) _signalBus.Fire(AchievementProgressedSignal{"open_all_doors", 10});
  for (const LevelAchievement& row : LevelAchievements)
    if (row.Level == level) _signalBus.Fire(AchievementProgressedSignal{row.Event, row.Count});
  if (isStar == 3) {
    for (const char* event : {"level_3stars", "level_10_3stars", "level_30_3stars"})
      _signalBus.Fire(AchievementProgressedSignal{event, 1});
  }
}

// Counts different levels, since a replay updates its existing entry.
int LevelCompletedManager::GetLevelCompletedCount(const std::string& profileName) {
  const ProfileInfo* profile = Find(profileName);
  return profile ? static_cast<int>(profile->ProfileData.size()) : 0;
}

bool LevelCompletedManager::CheckCompliteLevel(const std::string& profileName, int level) {
  return FindLevel(profileName, level) != nullptr;
}

int LevelCompletedManager::IsLevelGetStar(const std::string& profileName, int level) {
  const LevelInfo* info = FindLevel(profileName, level);
  return info ? info->IsStar : 0;
}

// Adds up the best score of each level, not the score of every run.
int LevelCompletedManager::GetAllProfileScore(const std::string& profileName) {
  const ProfileInfo* profile = Find(profileName);
  int sum = 0;
  if (profile)
    for (const auto& [level, info] : profile->ProfileData) sum += info.Score;
  return sum;
}

// Goes by the chapter recorded at a level's first finish, which replays do not change.
int LevelCompletedManager::GetLevelCompliteToChapters(const std::string& profileName, int chapters) {
  const ProfileInfo* profile = Find(profileName);
  if (!profile) return 0;
  return static_cast<int>(std::count_if(profile->ProfileData.begin(), profile->ProfileData.end(),
                                        [chapters](const auto& entry) { return entry.second.Chapter == chapters; }));
}

// Returns a copy, so the caller can keep it after the cache is reloaded.
std::optional<LevelCompletedManager::ProfileInfo> LevelCompletedManager::GetProfileInfo(const std::string& profileName) {
  const ProfileInfo* profile = Find(profileName);
  if (!profile) return std::nullopt;
  return *profile;
}

void LevelCompletedManager::SetLevelInfoFXMapActivity(const std::string& profileName, int level, bool key) {
  ProfileInfo* profile = Find(profileName);
  if (!profile) return;
  auto found = profile->ProfileData.find(level);
  if (found == profile->ProfileData.end()) return;
  found->second.FxMapActivity = key;
  ISaveStorage* storage = StorageOf(profileName);
  // Find has just cached this storage's record, so while the storage returns the same one, Load
  // gives back the settings that hold the edit.
  Settings& settings = Load(profileName);
  if (!StoreLevel(storage, settings, static_cast<size_t>(profile - settings.CompletedLevel.data()), found->second))
    Store(storage, settings);
}

bool LevelCompletedManager::GetLevelInfoFXMapActivity(const std::string& profileName, int level) {
  const LevelInfo* info = FindLevel(profileName, level);
  return info && info->FxMapActivity;
}

// Acts only when the mode is switched off. If the current level is ahead of the finished count,
// the signal carries that count: 12 finished at current level 20 sends 12, while 20 or more
// finished sends nothing.
void LevelCompletedManager::OnDevModeChanged(bool flag) {
  if (flag) return;
  ISaveStorage* storage = _saveManager.GetActiveStorage();
  if (!storage) return;
  auto reference = _saveManager.GetActiveStorageReference();
  const int completed = GetLevelCompletedCount(reference ? reference->DisplayName : std::string());
  if (completed < storage->GetCurrentLevel())
    _signalBus.Fire(LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{completed});
}

}  // namespace Game::Managers::LevelCompletedManager
