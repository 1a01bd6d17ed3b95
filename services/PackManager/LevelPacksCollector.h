#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "services/PackManager/IPackCollector.h"
#include "services/PackManager/PackCollectorRecord.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Managers::PackManager {

class IPackLoader;
class LevelPackVerificator;

// The bound pack collector: the packs this device has (remembered in the active profile under
// "packs_settings"), which are loaded, which must be downloaded, and which must be checked against
// the server's checksums because they were obtained under another game version.
class LevelPacksCollector final : public IPackCollector, public DI::IInitializable, public DI::IDisposable {
 public:
  using Settings = PackCollectorRecord;

  // `isEditor` records pack 1 as not packaged in the default record. Every collaborator must
  // outlive the collector; LoadedLevelPackSignal must be declared.
  LevelPacksCollector(LevelPackPlace& place, LevelPackVerificator& levelPackVerificator,
                      IPackLoader& packLoaderOnlineService, IPackLoader& packLoaderOfflineService,
                      SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus, int countPack, int lengthPack,
                      std::string version, bool isEditor = false);
  ~LevelPacksCollector() override;

  void Initialize() override;
  void Dispose() override;

  void GetLevelSettings(int level, LevelSettingsCallback callback) override;
  Engine::AsyncOp GetCurrentScene(const std::string& sceneName) override;
  bool ContainsScene(const std::string& sceneName) const override;
  bool IsLoadedCurrentLevelPack() const override;
  ECheckingPackState TryLoadNextLevelPack() override;
  ECheckingPackState TryLoadLevelPack(int level) override;
  bool IsLoadedAllLevelPacks() const override;
  bool IsLoadingAllLevelPacks() const override;
  void LoadAllLevelPacks() override;
  void SaveSettings() override;

  // The pack of a level (1..CountPack), or 0 for none.
  int PackOfLevel(int level) const;
  // Null when the pack is unknown.
  LevelPack* FindPack(int number) const;
  const Settings& CurrentSettings() const { return _settings; }

 private:
  void RemoveDownloadLeftovers();
  ECheckingPackState TryLoad(int level, bool next);
  void LoadPack(int number);
  void RemovePack(int number);
  int CurrentLevel() const;

  LevelPackPlace& _place;
  LevelPackVerificator& _levelPackVerificator;
  IPackLoader& _packLoaderOnlineService;
  IPackLoader& _packLoaderOfflineService;
  SaveManager::ISaveManager& _saveManager;
  DI::SignalBus& _signalBus;
  Settings _settings;
  int _countPack;
  int _lengthPack;
  std::string _version;
  bool _isEditor;
  // In insertion order; every walk over the packs goes in that order.
  std::vector<std::pair<int, std::unique_ptr<LevelPack>>> _levelPacks;
  DI::Subscription _loadedSubscription;
};

}  // namespace Game::Managers::PackManager
