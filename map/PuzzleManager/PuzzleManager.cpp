/*
 * Keeps the profiles' puzzle progress in memory and in their save storages. Queries go through
 * Find and Load, which parses a storage's record again only when it is not the one cached; changes
 * go through Load and Entry, and Store then writes the whole record back. One storage's record is
 * cached at a time, so calls for profiles in different storages take turns with the cache.
 * Collecting a piece also fires achievement signals, and two gamepad signals drive
 * IsCursorEnabled.
 */
#include "map/PuzzleManager/PuzzleManager.h"

#include <algorithm>

#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "map/PuzzleManager/PuzzleRecord.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"

namespace Game::Managers::PuzzleManager {

using SaveManager::ISaveStorage;
using SocialPlatform::Signals::AchievementProgressedSignal;

namespace {

struct PuzzleAchievement {
  int Pieces;
  const char* Event;
};

// By the number of pieces the profile has found, in firing order; the checks stop at the first row
// the count falls short of.
constexpr PuzzleAchievement PuzzleAchievements[] = {
    {1, "first_puzzle"},
    {10, "puzzles_10"},
    {20, "puzzles_20"},
    {40, "puzzles_40"},
};

}  // namespace

// Leaves the save manager and the bus null: StorageOf then gives null, the records live in
// _unsaved and no achievement is fired.
PuzzleManager::PuzzleManager() = default;

PuzzleManager::PuzzleManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus)
    : PuzzleManager(saveManager, signalBus, Engine::NullLog()) {}

// Each gamepad signal is subscribed only if the bus declares it, so the manager can also be built
// on a bus without them.
PuzzleManager::PuzzleManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus, Engine::ILog& log)
    : _saveManager(&saveManager), _signalBus(&signalBus), _log(&log) {
  using namespace InputManager::Signals;
  // Only these two signals move the flag: it starts false whatever devices are attached.
  if (signalBus.IsDeclared<GamepadIsAtachedSignal>())
    _gamepadAttached = signalBus.Subscribe<GamepadIsAtachedSignal>([this] { IsCursorEnabled = true; });
  if (signalBus.IsDeclared<GamepadDisconnectSignal>())
    _gamepadDisconnected = signalBus.Subscribe<GamepadDisconnectSignal>([this] { IsCursorEnabled = false; });
}

PuzzleManager::~PuzzleManager() = default;

// Every change was stored when it was made; storing again here could only write into a profile
// that has become active since.
void PuzzleManager::Dispose() {
  _gamepadAttached.Unsubscribe();
  _gamepadDisconnected.Unsubscribe();
}

// A name without a storage of its own falls back to the active storage. The result can still be
// null, which the callers take as having nowhere to save.
ISaveStorage* PuzzleManager::StorageOf(const std::string& profileName) const {
  if (!_saveManager) return nullptr;
  if (ISaveStorage* own = _saveManager->GetByNameStorageReferences(profileName)) return own;
  return _saveManager->GetActiveStorage();
}

// The reference leads to the shared cache, or to _unsaved without a storage. A later Load for
// another storage replaces the cached contents, so use it before loading again.
PuzzleManager::Settings& PuzzleManager::Load(const std::string& profileName) const {
  ISaveStorage* storage = StorageOf(profileName);
  if (!storage) return _unsaved;
  SaveManager::SaveRecord stored = storage->GetPuzzleSettings();
  // The same object from the same storage means that nothing was replaced, so the parsed copy
  // still stands, along with any change not stored yet.
  if (storage == _storage && stored && stored == _stored) return _settings;
  // A storage without the record gives a new one each time: what was set but not stored yet stays.
  const bool absent = !storage->Has(PuzzleRecord::Key);
  if (storage == _storage && absent && _readAbsent) return _settings;
  _settings = PuzzleRecord::FromRecord(stored, _log ? *_log : Engine::NullLog());
  // The graph leads into an object built by an earlier Store, not into the one just read. Without
  // it the next position save builds the whole record again.
  _graph.reset();
  _storage = storage;
  _stored = std::move(stored);
  _changed = false;
  _readAbsent = absent;
  return _settings;
}

// The pointer leads into the cached vector, which a later Load or Entry may change, so callers use
// it at once.
const PuzzleManager::ProfileInfo* PuzzleManager::Find(const std::string& profileName) const {
  const Settings& settings = Load(profileName);
  auto found = std::find_if(settings.PuzzlesData.begin(), settings.PuzzlesData.end(),
                            [&](const ProfileInfo& p) { return p.ProfileName == profileName; });
  return found == settings.PuzzlesData.end() ? nullptr : &*found;
}

size_t PuzzleManager::Entry(Settings& settings, const std::string& profileName) {
  auto found = std::find_if(settings.PuzzlesData.begin(), settings.PuzzlesData.end(),
                            [&](const ProfileInfo& p) { return p.ProfileName == profileName; });
  if (found != settings.PuzzlesData.end()) return static_cast<size_t>(found - settings.PuzzlesData.begin());
  ProfileInfo made;
  made.ProfileName = profileName;
  settings.PuzzlesData.push_back(std::move(made));
  // A new entry exists only in memory and has no place in the graph. The flag makes the next
  // position save write the full record instead of updating in place.
  if (&settings == &_settings) _changed = true;
  return settings.PuzzlesData.size() - 1;
}

void PuzzleManager::Store(ISaveStorage* storage, Settings& settings) {
  if (!storage) return;
  // The cache fields describe _settings alone, so another record is written without touching them.
  if (&settings != &_settings) {
    storage->SetPuzzleSettings(PuzzleRecord::ToRecord(settings));
    return;
  }
  // The graph is filled while the record is built, so its pointers lead into the very object
  // handed to the storage.
  auto graph = std::make_unique<PuzzleRecordGraph>();
  SaveManager::SaveRecord record = PuzzleRecord::ToRecord(settings, graph.get());
  storage->SetPuzzleSettings(record);
  _storage = storage;
  // Remembering the object just written lets the next Load skip parsing when the storage gives the
  // same object back.
  _stored = std::move(record);
  _graph = std::move(graph);
  _changed = false;
  _readAbsent = false;
}

PuzzleManager::ProfileInfo PuzzleManager::GetProfileInfo(const std::string& profileName) const {
  if (const ProfileInfo* profile = Find(profileName)) return *profile;
  ProfileInfo empty;
  empty.ProfileName = profileName;
  return empty;
}

// The change stays in memory until something stores it; loading another storage's record before
// that drops it.
void PuzzleManager::SetProfilePuzzleLevelInfo(const std::string& profileName, const PuzzleLevelInfo& levelInfo) {
  Settings& settings = Load(profileName);
  const size_t index = Entry(settings, profileName);
  settings.PuzzlesData[index].PuzzleLevelData.insert_or_assign(levelInfo.Level, levelInfo);
  if (&settings == &_settings) _changed = true;
}

void PuzzleManager::CollectPuzzleOnLevel(int level, const std::string& profileName) {
  ISaveStorage* storage = StorageOf(profileName);
  // The chapter comes from the storage that keeps the profile's entry; without a storage the piece
  // is filed under chapter 0.
  const int32_t chapter = storage ? storage->GetCurrentChapter() : 0;
  SetProfilePuzzleLevelInfo(profileName, PuzzleLevelInfo{chapter, true, level});
  // Stored before anyone hears of it, as the level records are.
  Store(storage, storage ? _settings : _unsaved);
  CheckAchievements(profileName);
}

void PuzzleManager::CheckAchievements(const std::string& profileName) const {
  if (!_signalBus) return;
  const int pieces = GetPuzzleCollectedCount(profileName);
  for (const PuzzleAchievement& row : PuzzleAchievements) {
    // With 12 pieces, first_puzzle and puzzles_10 fire, and the row for 20 ends the loop.
    if (pieces < row.Pieces) break;
    _signalBus->Fire(AchievementProgressedSignal{row.Event, 1});
  }
}

// The entry's presence is enough here; IsLevelGetPuzzlePart also looks at its IsPuzzle flag.
bool PuzzleManager::CheckPuzzleCollectedOnLevel(const std::string& profileName, int level) const {
  const ProfileInfo* profile = Find(profileName);
  return profile && profile->PuzzleLevelData.contains(level);
}

bool PuzzleManager::IsLevelGetPuzzlePart(const std::string& profileName, int level) const {
  const ProfileInfo* profile = Find(profileName);
  if (!profile) return false;
  auto found = profile->PuzzleLevelData.find(level);
  return found != profile->PuzzleLevelData.end() && found->second.IsPuzzle;
}

// Counts the level entries whatever their IsPuzzle flag says; the achievement rows are measured
// against this number.
int PuzzleManager::GetPuzzleCollectedCount(const std::string& profileName) const {
  const ProfileInfo* profile = Find(profileName);
  return profile ? static_cast<int>(profile->PuzzleLevelData.size()) : 0;
}

// Counts the pieces found in exactly this chapter, not up to it: with entries in chapters 0, 0 and
// 1, chapter 0 gives 2 and chapter 1 gives 1.
int PuzzleManager::GetPuzzleCompleteToChapters(const std::string& profileName, int chapter) const {
  const ProfileInfo* profile = Find(profileName);
  if (!profile) return 0;
  return static_cast<int>(std::count_if(profile->PuzzleLevelData.begin(), profile->PuzzleLevelData.end(),
                                        [chapter](const auto& entry) { return entry.second.Chapter == chapter; }));
}

void PuzzleManager::SetPuzzleCompleted(const std::string& profileName, int chapter) {
  ISaveStorage* storage = StorageOf(profileName);
  Settings& settings = Load(profileName);
  const size_t index = Entry(settings, profileName);
  settings.PuzzlesData[index].PuzzleCompletedData.insert_or_assign(chapter, true);
  Store(storage, settings);
}

bool PuzzleManager::IsPuzzleCompleted(const std::string& profileName, int chapter) const {
  CheckAchievements(profileName);
  // Looked up after the signals, since a listener that reloads the cache would leave an earlier
  // pointer dangling. The chapter's key alone decides; its stored flag is not read.
  const ProfileInfo* profile = Find(profileName);
  return profile && profile->PuzzleCompletedData.contains(chapter);
}

void PuzzleManager::SavePuzzlePartPosition(const PositionTable& table, const std::string& profileName, int level) {
  ISaveStorage* storage = StorageOf(profileName);
  Settings& settings = Load(profileName);
  const size_t index = Entry(settings, profileName);
  settings.PuzzlesData[index].PuzzlePartsPositions.insert_or_assign(level, table);
  // The puzzle screen stores every piece at once: while the stored object is the one this manager
  // built, holds every other change and nobody else holds it, one table changes in place.
  const bool inPlace = storage && &settings == &_settings && storage == _storage && _graph && !_changed &&
                       _stored.use_count() == 2 &&
                       PuzzleRecord::UpdatePosition(*_graph, index, level, table);
  // The two references counted above are _stored and the storage's own. UpdatePosition stands last
  // in that condition because it alters the object, so it runs only once the other tests have
  // passed.
  if (inPlace) storage->SetPuzzleSettings(_stored);
  else Store(storage, settings);
}

bool PuzzleManager::isPartPositionContainsKey(const std::string& profileName, int level) const {
  const ProfileInfo* profile = Find(profileName);
  return profile && profile->PuzzlePartsPositions.contains(level);
}

// The map is copied, but a value that is a pointer to an array or object still shares it with the
// cached record.
PositionTable PuzzleManager::GetPositionTable(const std::string& profileName, int level) const {
  const ProfileInfo* profile = Find(profileName);
  if (!profile) return {};
  auto found = profile->PuzzlePartsPositions.find(level);
  return found == profile->PuzzlePartsPositions.end() ? PositionTable{} : found->second;
}

}  // namespace Game::Managers::PuzzleManager
