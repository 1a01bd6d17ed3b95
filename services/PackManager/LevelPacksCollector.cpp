/*
 * Keeps the list of packs, chooses the loader for each and answers scene and settings requests
 * from whichever pack holds the level. Initialize comes first: it rebuilds the list from the saved
 * record, queues those packs and the packaged ones with the offline loader, and then subscribes to
 * the signal that saves the record again. Later requests turn a level into a pack number and fetch
 * a pack that is not listed through the online loader. The list owns the packs while the loaders
 * work on references, so a pack leaves both loaders before it is destroyed.
 */
#include "services/PackManager/LevelPacksCollector.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Files.h"
#include "services/PackManager/IPackLoader.h"
#include "services/PackManager/LevelPackNames.h"
#include "services/PackManager/LevelPackVerificator.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::PackManager {

LevelPacksCollector::LevelPacksCollector(LevelPackPlace& place, LevelPackVerificator& levelPackVerificator,
                                         IPackLoader& packLoaderOnlineService, IPackLoader& packLoaderOfflineService,
                                         SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus,
                                         int countPack, int lengthPack, std::string version, bool isEditor)
    : _place(place),
      _levelPackVerificator(levelPackVerificator),
      _packLoaderOnlineService(packLoaderOnlineService),
      _packLoaderOfflineService(packLoaderOfflineService),
      _saveManager(saveManager),
      _signalBus(signalBus),
      _countPack(countPack),
      _lengthPack(lengthPack),
      _version(std::move(version)),
      _isEditor(isEditor) {}

LevelPacksCollector::~LevelPacksCollector() = default;

// A download killed while it wrote its file leaves a temporary file beside the pack, which nothing
// else would ever remove: "levelpack<n>[_settings]" + AtomicFile's infix + six characters.
void LevelPacksCollector::RemoveDownloadLeftovers() {
  namespace fs = std::filesystem;
  auto folder = _place.PersistentFiles.Resolve(_place.Platform);
  if (!folder) return;
  const std::string infix(Storage::AtomicFile::TempInfix);
  int removed = 0;
  std::error_code ec;
  // The error_code forms do not throw: when the folder does not exist, the loop ends at once and
  // nothing is removed.
  for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The infix must be followed by exactly six characters up to the end of the name. A finished
    // file such as "levelpack2_settings" has no infix and is kept.
    const size_t at = name.find(infix);
    if (!name.starts_with("levelpack") || at == std::string::npos || name.size() != at + infix.size() + 6) continue;
    std::error_code removeError;
    // Uses an error code of its own, so a file that cannot be removed is left uncounted and does
    // not end the loop.
    if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) ++removed;
  }
  if (removed > 0) _place.Log.Info("Removed " + std::to_string(removed) + " unfinished pack downloads");
}

void LevelPacksCollector::Initialize() {
  RemoveDownloadLeftovers();
  // Stays empty when there is no active storage or the record yields no settings; both cases start
  // from the list with pack 1 alone.
  std::optional<Settings> saved;
  if (SaveManager::ISaveStorage* storage = _saveManager.GetActiveStorage())
    saved = Settings::FromRecord(storage->GetPackCollectorSettings());
  if (saved) {
    _settings = std::move(*saved);
  } else {
    _settings = {};
    LevelPack::Settings first;
    first.Number = 1;
    first.Version = _version;
    // In the editor pack 1 is looked for in the persistent folder instead of the packaged data.
    first.IsStreamingAssets = !_isEditor;
    _settings.PackSettings.push_back(first);
  }

  _place.Log.Info("Current levelpacks:");
  for (const LevelPack::Settings& s : _settings.PackSettings)
    _place.Log.Info(std::to_string(s.Number) + " " + s.Version + " " + (s.IsStreamingAssets ? "True" : "False") + " " +
                    s.MainCheckSum.value_or("") + " " + s.SettingsCheckSum.value_or(""));

  for (const LevelPack::Settings& s : _settings.PackSettings) {
    // A record naming a pack twice or one outside the packs loads it once, or not at all.
    if (s.Number < 1 || s.Number > _countPack || FindPack(s.Number)) continue;
    auto pack = std::make_unique<LevelPack>(s.Number, s.Version, s.IsStreamingAssets, _place);
    // The remembered checksums stand until LoadedBundle and LoadedSettings hash the files afresh.
    pack->Setting.MainCheckSum = s.MainCheckSum;
    pack->Setting.SettingsCheckSum = s.SettingsCheckSum;
    // Taken before the move, which leaves the local pointer empty; the pack itself keeps its
    // address on the heap.
    LevelPack& ref = *pack;
    _levelPacks.emplace_back(s.Number, std::move(pack));
    _packLoaderOfflineService.Load(ref);
    _place.Log.Info("Load #" + std::to_string(s.Number) + " pack local");
  }
  // A further pack packaged with the game (both of its files in the packaged data) is read from the
  // device as pack 1 is, never downloaded.
  for (int n = 2; n <= _countPack && !_isEditor; ++n) {
    if (FindPack(n) || !_place.PackagedData.Exists(LevelPackNames::SceneBundlePath(_place.Platform, n)) ||
        !_place.PackagedData.Exists(LevelPackNames::SettingsBundlePath(_place.Platform, n)))
      continue;
    // Packaged files come with the running game, so they get its version.
    auto pack = std::make_unique<LevelPack>(n, _version, true, _place);
    LevelPack& ref = *pack;
    _levelPacks.emplace_back(n, std::move(pack));
    _packLoaderOfflineService.Load(ref);
    _place.Log.Info("Load #" + std::to_string(n) + " pack local");
  }
  // Takes up again a load of all packs that was under way at the last save. It must follow both
  // loops above: LoadPack skips the numbers they have listed and sends only the rest to the online
  // loader.
  if (_settings.IsLoadingAllLevelPack)
    for (int n = 1; n <= _countPack; ++n) LoadPack(n);

  _loadedSubscription = _signalBus.Subscribe<Signals::LoadedLevelPackSignal>([this] { SaveSettings(); });
}

// Ends the saving on loaded packs; the packs themselves stay in the list.
void LevelPacksCollector::Dispose() { _loadedSubscription = {}; }

LevelPack* LevelPacksCollector::FindPack(int number) const {
  for (const auto& [n, pack] : _levelPacks)
    if (n == number) return pack.get();
  return nullptr;
}

// Levels count from 0 and packs from 1, which leaves 0 free to mean no pack. With 3 packs of 10
// levels, level 9 is in pack 1, level 10 in pack 2, and level 30 in none.
int LevelPacksCollector::PackOfLevel(int level) const {
  for (int n = 1; n <= _countPack; ++n)
    if ((n - 1) * _lengthPack <= level && level < n * _lengthPack) return n;
  return 0;
}

// Without an active storage the player counts as being at level 0.
int LevelPacksCollector::CurrentLevel() const {
  SaveManager::ISaveStorage* storage = _saveManager.GetActiveStorage();
  return storage ? storage->GetCurrentLevel() : 0;
}

// The first pack that accepts ends the search, so one request is never answered by two packs. A
// pack refuses as long as its scene list or its settings bundle is absent.
void LevelPacksCollector::GetLevelSettings(int level, LevelSettingsCallback callback) {
  for (const auto& [n, pack] : _levelPacks)
    if (pack->TryGetLevelSettings(level, callback)) return;
}

// Does not ask for the Loaded state: a pack whose settings bundle is not in yet can already supply
// its scenes.
Engine::AsyncOp LevelPacksCollector::GetCurrentScene(const std::string& sceneName) {
  for (const auto& [n, pack] : _levelPacks)
    if (Engine::AsyncOp op = pack->TryGetLevel(sceneName)) return op;
  return nullptr;
}

bool LevelPacksCollector::ContainsScene(const std::string& sceneName) const {
  return std::any_of(_levelPacks.begin(), _levelPacks.end(),
                     [&](const auto& entry) { return entry.second->ContainsScene(sceneName); });
}

// Stricter than ContainsScene, because the pack must also be in the Loaded state. A pack awaiting
// revalidation does not count, even though its scenes can be found.
bool LevelPacksCollector::IsLoadedCurrentLevelPack() const {
  const std::string scene = LevelPackNames::LevelSceneName(CurrentLevel());
  return std::any_of(_levelPacks.begin(), _levelPacks.end(),
                     [&](const auto& entry) { return entry.second->IsLoad() && entry.second->ContainsScene(scene); });
}

ECheckingPackState LevelPacksCollector::TryLoadNextLevelPack() { return TryLoad(CurrentLevel(), true); }
ECheckingPackState LevelPacksCollector::TryLoadLevelPack(int level) { return TryLoad(level, false); }

ECheckingPackState LevelPacksCollector::TryLoad(int level, bool next) {
  const int n = PackOfLevel(level);
  if (n == 0) return ECheckingPackState::None;
  if (LevelPack* pack = FindPack(n)) {
    if (pack->IsRevalidated()) {
      // This check also passes while the server's checksums have not all been read, and the pack
      // is then accepted as it is.
      if (_levelPackVerificator.CheckLevelPackChecksum(*pack)) {
        pack->Validate();
        return ECheckingPackState::Complete;
      }
      // Must come before the LoadPack below, which does nothing while the number is still listed.
      // The pack is destroyed here, so the local pointer must not be used afterwards.
      RemovePack(n);
    } else {
      if (!next) return ECheckingPackState::Complete;
      LoadPack(n);
      return ECheckingPackState::Load;
    }
  }
  LoadPack(n);
  return ECheckingPackState::Load;
}

// Measured against the number of packs in the game, not the length of the list, so a pack not yet
// listed gives false. Each place that adds a pack asks FindPack first, so no number is counted
// twice.
bool LevelPacksCollector::IsLoadedAllLevelPacks() const {
  const auto loaded = std::count_if(_levelPacks.begin(), _levelPacks.end(),
                                    [](const auto& entry) { return entry.second->IsLoad(); });
  return loaded == _countPack;
}

// True while every pack is listed and at least one is not through. Loaded packs count too, because
// packs finish one after another: of 4 packs, 2 Loaded and 2 Created give true, 4 Loaded give
// false. One pack that is unlisted or awaiting revalidation gives false.
bool LevelPacksCollector::IsLoadingAllLevelPacks() const {
  const auto loading = std::count_if(_levelPacks.begin(), _levelPacks.end(), [](const auto& entry) {
    LevelPack::EState s = entry.second->GetState();
    return s == LevelPack::EState::Created || s == LevelPack::EState::LoadedBundle || s == LevelPack::EState::Loaded;
  });
  return loading == _countPack && !IsLoadedAllLevelPacks();
}

void LevelPacksCollector::LoadAllLevelPacks() {
  for (int n = 1; n <= _countPack; ++n) LoadPack(n);
}

void LevelPacksCollector::LoadPack(int number) {
  // A listed number is skipped whatever its state, so repeated calls queue nothing twice. Fetching
  // such a pack anew takes RemovePack first.
  if (number > _countPack || number < 1 || FindPack(number)) return;
  auto pack = std::make_unique<LevelPack>(number, _version, false, _place);
  LevelPack& ref = *pack;
  _levelPacks.emplace_back(number, std::move(pack));
  _packLoaderOnlineService.Load(ref);
  _place.Log.Info("Load #" + std::to_string(number) + " pack online");
}

// The order matters: both loaders let go of the pack while it still exists, Unload then releases
// the bundles and deletes downloaded files, and erasing the entry destroys the pack last. An
// unlisted number is ignored.
void LevelPacksCollector::RemovePack(int number) {
  auto found = std::find_if(_levelPacks.begin(), _levelPacks.end(), [&](const auto& e) { return e.first == number; });
  if (found == _levelPacks.end()) return;
  _packLoaderOnlineService.Remove(*found->second);
  _packLoaderOfflineService.Remove(*found->second);
  found->second->Unload();
  _levelPacks.erase(found);
  _place.Log.Info("Remove #" + std::to_string(number) + " pack from device");
}

// Writes the list anew each time. Packs still loading are left out, so the next start does not
// take them for packs on the device; the flag for loading all packs brings them back if a full
// load was under way.
void LevelPacksCollector::SaveSettings() {
  _settings.PackSettings.clear();
  for (const auto& [n, pack] : _levelPacks)
    if (pack->IsLoad() || pack->IsRevalidated()) _settings.PackSettings.push_back(pack->Setting);
  _settings.IsLoadingAllLevelPack = IsLoadingAllLevelPacks();
  if (SaveManager::ISaveStorage* storage = _saveManager.GetActiveStorage())
    storage->SetPackCollectorSettings(_settings.ToRecord());
  _saveManager.Save();
}

}  // namespace Game::Managers::PackManager
