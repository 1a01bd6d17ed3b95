#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map/Buttons/LevelPackCheck.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class GameObject;
}
namespace UI {
class Button;
class Image;
}  // namespace UI
namespace Game::Helpers::DevModeManager {
class DevModeManager;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
struct GameSettings;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}
namespace Game::Managers::PuzzleManager {
class PuzzleManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
class ISaveStorage;
}  // namespace Game::Managers::SaveManager
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::UI::LevelButton {

class UIScrollContent;

// The level records the map reads, as the level-completed manager answers them. The map reads them
// through this so that a count of its reads can be taken around the real manager.
class ILevelRecords {
 public:
  virtual ~ILevelRecords() = default;
  virtual int GetLevelCompletedCount(const std::string& profileName) = 0;
  virtual bool CheckCompliteLevel(const std::string& profileName, int level) = 0;
  virtual int IsLevelGetStar(const std::string& profileName, int level) = 0;
};

// The real manager's answers.
class LevelRecords final : public ILevelRecords {
 public:
  explicit LevelRecords(Managers::LevelCompletedManager::LevelCompletedManager& manager) : _manager(manager) {}
  int GetLevelCompletedCount(const std::string& profileName) override;
  bool CheckCompliteLevel(const std::string& profileName, int level) override;
  int IsLevelGetStar(const std::string& profileName, int level) override;

 private:
  Managers::LevelCompletedManager::LevelCompletedManager& _manager;
};

// What the stands, the walk and the label work with. Everything but the optional ones must outlive
// the component that keeps it.
struct MapServices {
  DI::SignalBus* SignalBus = nullptr;
  Managers::SaveManager::ISaveManager* SaveManager = nullptr;
  Managers::GameManager::IGameManager* GameManager = nullptr;
  const Managers::GameManager::IGameSettingsProvider* Settings = nullptr;
  ILevelRecords* Records = nullptr;
  Managers::PuzzleManager::PuzzleManager* Puzzles = nullptr;
  // Optional: developer mode is off without it.
  const Helpers::DevModeManager::DevModeManager* DevMode = nullptr;
  // Optional: the stands draw no pictures without it.
  IUIIconLocator* Icons = nullptr;
  // Optional: the selection does not scroll without it.
  UIScrollContent* Scroll = nullptr;
  // Optional: a stand without it launches whatever the packs hold.
  Buttons::LevelPackCheck* PackCheck = nullptr;
  const Localization::LocalizationSystem* Localization = nullptr;
};

// The services of a component's scope, with the records and the pack check made for it (kept in
// `owned`) when the scope binds none of its own.
struct OwnedMapServices {
  std::unique_ptr<ILevelRecords> Records;
  std::unique_ptr<Buttons::LevelPackCheck> PackCheck;
};
MapServices ResolveMapServices(DI::Resolver& resolver, OwnedMapServices& owned, bool withPackCheck);

// The chapter the map's arithmetic treats as running on past the bonus levels.
inline constexpr int32_t LateChapter = 4;

bool IsDevMode(const Helpers::DevModeManager::DevModeManager* devMode);
std::string ActiveProfileName(Managers::SaveManager::ISaveManager& saveManager);
// The recorded bonus levels of the profile, or 0 when the chapter is the late one.
int32_t CountCompletedBonusLevels(ILevelRecords& records, const std::string& profileName,
                                  const Managers::GameManager::GameSettings& settings, int32_t chapter);
// "{0}.{1}": the chapter counted from one and the level counted from one inside it.
std::string StandLabel(int32_t level, int32_t chapter, const Managers::GameManager::GameSettings& settings);


// What every stand does alike.
// `onClick` and then the click sound on every click of `button` (none: nothing), while the
// subscriptions kept in `into` live.
void AddClickWithSound(::UI::Button* button, DI::SignalBus& bus, std::function<void()> onClick,
                       std::vector<Engine::Subscription>& into);
// The selected look (the lit picture and the player's marker) or the idle one.
void ShowSelected(const Engine::Handle<::UI::Image>& current, const Engine::Handle<::UI::Image>& hero,
                  const Engine::Handle<::UI::Image>& enable, bool selected);
// Brings the stand to the middle of the strip.
void ScrollTo(const Engine::GameObject& stand, UIScrollContent* scroll);
// Starts `level` as the current level, storing `chapter` first when given, once a pack on the device
// holds the level; otherwise the pack check asks for the pack and says why, and nothing starts.
void LaunchFromStand(const MapServices& services, int32_t level, std::optional<int32_t> chapter = std::nullopt);

}  // namespace Game::UI::LevelButton
