#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/SpellManager/ESpellType.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "rules/Helpers/ProfileStorage.h"
#include "services/SaveManager/SaveValue.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Managers::AchievementManager {

struct AchievementRecordGraph;

// One authored achievement: its id and the count that completes it.
struct Achievement {
  std::string Event;
  int32_t GoalCount = 1;
};

// The achievement counters of each profile. Progress signals for authored ids add to the active
// profile's counter; reaching the goal completes the achievement (marked before
// AchievementUnlockedSignal fires, so listeners read it complete). The records of a profile live in
// that profile's storage: a profile switch stores them there and reads the new profile's.
class AchievementManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  struct AchievementInfo {
    std::string Event;
    int32_t CurrentCount = 0;
    bool IsComplete = false;
    friend bool operator==(const AchievementInfo&, const AchievementInfo&) = default;
  };
  struct ProfileInfo {
    std::string ProfileName;
    std::map<std::string, AchievementInfo> AchievementData;
    std::map<SpellManager::ESpellType, bool> SpellUsageData;
    friend bool operator==(const ProfileInfo&, const ProfileInfo&) = default;
  };
  struct Settings {
    std::vector<ProfileInfo> AchievementData;
    friend bool operator==(const Settings&, const Settings&) = default;
  };

  // Throws std::logic_error when two authored achievements share an Event (at Initialize).
  AchievementManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus,
                     std::vector<Achievement> achievements, Engine::ILog& log);
  ~AchievementManager() override;

  void Initialize() override;
  void Dispose() override;

  // The profile's entry, made (empty) when missing.
  ProfileInfo& GetProfileInfo(const std::string& profileName);
  // Makes the profile's record of `id` when missing (also for an id that is not authored).
  bool IsAchievementUnlocked(const std::string& id, const std::string& profileName);
  bool IsAchievementUnlocked(const Achievement& achievement, const std::string& profileName);
  int32_t GetUnlockedAchievementsCount(const std::string& profileName);
  void SetSpellUsage(SpellManager::ESpellType spellType);
  bool IsAllSpellUsed();
  const Settings& GetSettings() const { return _settings; }

 private:
  std::string ActiveName() const;
  void OnProgressed(const std::string& event, int32_t count);
  void Unlock(const Achievement& achievement, const std::string& profileName);
  void CompleteSpellUsage();
  void Store();
  // Stores one changed counter of the profile, in place when the stored record is the one built
  // last and no record was added since; the whole record otherwise.
  void StoreProgress(const std::string& profileName, const std::string& event);
  void FollowProfile();
  void Load();

  Helpers::ProfileStorage _profile;
  DI::SignalBus& _signalBus;
  std::vector<Achievement> _achievements;
  std::map<std::string, const Achievement*> _achievementsDictionary;
  Engine::ILog& _log;
  Settings _settings;
  // The record stored last and where its counters sit; null when it must be built anew.
  SaveManager::SaveRecord _stored;
  std::unique_ptr<AchievementRecordGraph> _graph;
  bool _isInitialized = false;
  DI::Subscription _progressed;
  DI::Subscription _gameStateChanged;
  DI::Subscription _profileSwitched;
};

}  // namespace Game::Managers::AchievementManager
