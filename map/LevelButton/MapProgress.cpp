#include "map/LevelButton/MapProgress.h"

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "map/Buttons/LevelPackCheck.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UI::LevelButton {

int LevelRecords::GetLevelCompletedCount(const std::string& profileName) {
  return _manager.GetLevelCompletedCount(profileName);
}
bool LevelRecords::CheckCompliteLevel(const std::string& profileName, int level) {
  return _manager.CheckCompliteLevel(profileName, level);
}
int LevelRecords::IsLevelGetStar(const std::string& profileName, int level) {
  return _manager.IsLevelGetStar(profileName, level);
}

MapServices ResolveMapServices(DI::Resolver& r, OwnedMapServices& owned, bool withPackCheck) {
  MapServices s;
  s.SignalBus = &r.Resolve<DI::SignalBus>();
  s.SaveManager = &r.Resolve<Managers::SaveManager::ISaveManager>();
  s.GameManager = &r.Resolve<Managers::GameManager::IGameManager>();
  s.Settings = &r.Resolve<Managers::GameManager::IGameSettingsProvider>();
  if (auto* records = r.TryResolve<ILevelRecords>()) {
    s.Records = records;
  } else {
    owned.Records = std::make_unique<LevelRecords>(r.Resolve<Managers::LevelCompletedManager::LevelCompletedManager>());
    s.Records = owned.Records.get();
  }
  s.Puzzles = &r.Resolve<Managers::PuzzleManager::PuzzleManager>();
  s.DevMode = r.TryResolve<Helpers::DevModeManager::DevModeManager>();
  s.Icons = r.TryResolve<IUIIconLocator>();
  s.Localization = r.TryResolve<Localization::LocalizationSystem>();
  if (withPackCheck) {
    if (auto* check = r.TryResolve<Buttons::LevelPackCheck>()) {
      s.PackCheck = check;
    } else {
      owned.PackCheck = std::make_unique<Buttons::LevelPackCheck>(
          r.Resolve<Managers::PackManager::PackManager>(), r.Resolve<Managers::NetworkManager::NetworkManager>(),
          r.Resolve<Managers::FreeSpaceManager::FreeSpaceManager>(), r.Resolve<Windows::IWindowManager>());
      s.PackCheck = owned.PackCheck.get();
    }
  }
  return s;
}

namespace {

// The developer switch is a field of the manager where the game has one.
template <typename Manager>
bool ReadDevModeFlag(const Manager* manager) {
  if constexpr (requires { manager->DevModeFlag; }) {
    return manager && manager->DevModeFlag;
  } else {
    (void)manager;
    return false;
  }
}

}  // namespace

bool IsDevMode(const Helpers::DevModeManager::DevModeManager* devMode) { return ReadDevModeFlag(devMode); }

std::string ActiveProfileName(Managers::SaveManager::ISaveManager& saveManager) {
  auto reference = saveManager.GetActiveStorageReference();
  return reference ? reference->DisplayName : std::string();
}

int32_t CountCompletedBonusLevels(ILevelRecords& records, const std::string& profileName,
                                  const Managers::GameManager::GameSettings& settings, int32_t chapter) {
  if (chapter == LateChapter) return 0;
  int32_t count = 0;
  for (int32_t level = settings.FirstBonusLevel; level <= settings.LastBonusLevel; ++level)
    if (records.CheckCompliteLevel(profileName, level)) ++count;
  return count;
}

std::string StandLabel(int32_t level, int32_t chapter, const Managers::GameManager::GameSettings& s) {
  const int32_t inChapter = level > s.LastBonusLevel ? s.FirstBonusLevel + level - s.LastBonusLevel - chapter * s.ChapterLength
                                                     : level - chapter * s.ChapterLength + 1;
  return std::to_string(chapter + 1) + "." + std::to_string(inChapter);
}

}  // namespace Game::UI::LevelButton
