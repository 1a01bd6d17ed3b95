#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"
#include "rules/Helpers/ProfileStorage.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Managers::GameManager {
class IGameSettingsProvider;
}
namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}

namespace Game::Managers::Cabinet {

class ICabinetItemButton;

// One item of the collection cabinet: its id (the name of its object on the screen) and price.
struct CabinetItemSettings {
  std::string Id;
  int32_t Price = 0;
};

// The collection cabinet: which items each profile has bought and for how many stars, and the
// stars left to spend (the stars won in levels minus the prices paid).
class CabinetManager final : public DI::IDisposable {
 public:
  struct CabinetObjectInfo {
    std::string Name;
    bool IsOpen = false;
    int32_t Price = 0;
    friend bool operator==(const CabinetObjectInfo&, const CabinetObjectInfo&) = default;
  };
  struct ProfileInfo {
    std::string ProfileName;
    std::map<std::string, CabinetObjectInfo> CabinetData;
  };
  struct Settings {
    std::vector<ProfileInfo> CabinetData;
  };

  // Reads the active profile's record and subscribes.
  CabinetManager(DI::SignalBus& signalBus, SaveManager::ISaveManager& saveManager,
                 const GameManager::IGameSettingsProvider& gameSettings,
                 LevelCompletedManager::LevelCompletedManager& levelCompletedManager,
                 std::vector<CabinetItemSettings> itemSettings, Engine::ILog& log);
  ~CabinetManager() override;
  void Dispose() override;

  // 0 for an id without settings.
  int32_t GetItemPrice(const std::string& item) const;
  bool IsUnlocked(const std::string& name);
  // Whether the stars left cover the price. A price that is not a whole number answers false with a
  // warning naming the item; nothing changes then.
  bool TryBuy(const std::string& item, const std::string& price);
  // Opens the item at that price. Throws std::invalid_argument as TryBuy does, changing nothing.
  void UnlockItem(const std::string& key, const std::string& price);
  int32_t GetSpendStars();
  int32_t GetStarBalance();
  const std::vector<ICabinetItemButton*>& GetButtons() const { return _buttonsList; }

 private:
  static int32_t ReadPrice(const std::string& item, const std::string& price);
  ProfileInfo& Profile();
  CabinetObjectInfo& Record(const std::string& item);
  void Store();
  // Stores the records into the profile they came from and reads the active profile's, once
  // another profile became active.
  void FollowProfile();

  DI::SignalBus& _signalBus;
  Helpers::ProfileStorage _profile;
  const GameManager::IGameSettingsProvider& _gameSettings;
  LevelCompletedManager::LevelCompletedManager& _levelCompletedManager;
  std::vector<CabinetItemSettings> _itemSettings;
  Engine::ILog& _log;
  Settings _settings;
  std::vector<ICabinetItemButton*> _buttonsList;
  int32_t _starBalance = 0;
  bool _isDisposed = false;
  DI::Subscription _gameStateChanged;
  DI::Subscription _itemCreated;
  DI::Subscription _profileSwitched;
};

}  // namespace Game::Managers::Cabinet
