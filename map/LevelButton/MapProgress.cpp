/*
 * Holds what the map's stands share: gathering their services, counting and labelling levels,
 * wiring clicks, switching the selected look and launching a level. ResolveMapServices runs first
 * and fills the MapServices that LaunchFromStand later works from. The rest are free functions
 * that keep no state of their own; what must live on, such as subscriptions and fallback services,
 * goes into containers the caller passes in.
 */
#include "map/LevelButton/MapProgress.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/DevModeManager/DevModeManager.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "map/LevelButton/UIScrollContent.h"
#include "map/Buttons/LevelPackCheck.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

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

// The result holds bare pointers, some of them into `owned`, so `owned` must live as long as the
// result is used. Services fetched with TryResolve may be missing: records and the pack check then
// get a fallback built here, while developer mode, icons and localization stay null. Scroll is not
// set here.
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
  // Without the check PackCheck stays null, and LaunchFromStand then starts a level without asking
  // about its pack.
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

bool IsDevMode(const Helpers::DevModeManager::DevModeManager* devMode) { return devMode && devMode->DevModeFlag; }

// With no active storage reference the name is empty, and the record lookups are made with that.
std::string ActiveProfileName(Managers::SaveManager::ISaveManager& saveManager) {
  auto reference = saveManager.GetActiveStorageReference();
  return reference ? reference->DisplayName : std::string();
}

int32_t CountCompletedBonusLevels(ILevelRecords& records, const std::string& profileName,
                                  const Managers::GameManager::GameSettings& settings, int32_t chapter) {
  // Callers subtract this count from all completed levels to get progress in the main levels.
  // Returning 0 in the late chapter leaves the bonus levels counted in that progress.
  if (chapter == LateChapter) return 0;
  int32_t count = 0;
  for (int32_t level = settings.FirstBonusLevel; level <= settings.LastBonusLevel; ++level)
    if (records.CheckCompliteLevel(profileName, level)) ++count;
  return count;
}

std::string StandLabel(int32_t level, int32_t chapter, const Managers::GameManager::GameSettings& s) {
  // Levels past the bonus range are shifted back over it. With chapters of 15 and bonus levels 60
  // to 64, level 17 in chapter 1 gives 17 - 15 + 1, "2.3"; level 65 in chapter 4 gives 60 + 65 -
  // 64 - 60, "5.1".
  const int32_t inChapter = level > s.LastBonusLevel ? s.FirstBonusLevel + level - s.LastBonusLevel - chapter * s.ChapterLength
                                                     : level - chapter * s.ChapterLength + 1;
  return std::to_string(chapter + 1) + "." + std::to_string(inChapter);
}

void AddClickWithSound(::UI::Button* button, DI::SignalBus& bus, std::function<void()> onClick,
                       std::vector<Engine::Subscription>& into) {
  if (!button) return;
  into.push_back(button->AddListener(std::move(onClick)));
  // The sound is a listener of its own and captures the bus by reference, so the bus must outlive
  // the subscriptions in `into`.
  into.push_back(button->AddListener([&bus] {
    bus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  }));
}

// Each picture may be missing and is then skipped. The first two always switch together and the
// third the opposite way.
void ShowSelected(const Engine::Handle<::UI::Image>& current, const Engine::Handle<::UI::Image>& hero,
                  const Engine::Handle<::UI::Image>& enable, bool selected) {
  if (auto* i = current.Get()) i->GetGameObject().SetActive(selected);
  if (auto* i = hero.Get()) i->GetGameObject().SetActive(selected);
  if (auto* i = enable.Get()) i->GetGameObject().SetActive(!selected);
}

void ScrollTo(const Engine::GameObject& stand, UIScrollContent* scroll) {
  if (!scroll) return;
  if (auto* rect = stand.Get<::UI::RectTransform>()) {
    Engine::Vec2 at = rect->AnchoredPosition();
    // The content moves against the stand's own offset: a stand at (300, -40) sets the alignment
    // to (-300, 40).
    scroll->SetAlignment({-at.x, -at.y, 0});
  }
}

// `level` is used only for the pack check and is not stored here, so the caller has to have made
// it the current level already.
void LaunchFromStand(const MapServices& s, int32_t level, std::optional<int32_t> chapter) {
  // A level that no pack on the device holds cannot load: the check asks for its pack and says why.
  if (s.PackCheck && !s.PackCheck->EnsureOnDevice(level)) return;
  // Without an active storage the type and chapter are not written, but the state still changes.
  // Both writes come before ChangeState, so whatever reacts to the new state can read them.
  auto* storage = s.SaveManager->GetActiveStorage();
  if (storage) storage->SetTypeLevel(Managers::LevelSettingsManager::ELevelType::Current);
  s.SignalBus->Fire(Windows::Signals::EnablePlayButtonSignal{false});
  if (storage && chapter) storage->SetCurrentChapter(*chapter);
  s.GameManager->ChangeState(Managers::GameManager::GameState::LevelLoading);
}

}  // namespace Game::UI::LevelButton
