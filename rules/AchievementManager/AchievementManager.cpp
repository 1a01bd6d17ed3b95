/*
 * Counts progress towards the authored achievements per profile and keeps the counts in the active
 * profile's save storage. Initialize indexes the authored list by id and loads the records; after
 * that a progress signal runs through OnProgressed, which raises the counter, calls Unlock once
 * the goal is reached and then saves through StoreProgress. The records in memory are the working
 * copy: Store rebuilds the whole saved record from them, while StoreProgress first tries to change
 * a single counter in the record stored last.
 */
#include "rules/AchievementManager/AchievementManager.h"

#include <stdexcept>

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Helpers/SaturatingCount.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/AchievementManager/AchievementRecord.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"

namespace Game::Managers::AchievementManager {

using SocialPlatform::Signals::AchievementProgressedSignal;
using SocialPlatform::Signals::AchievementUnlockedSignal;
using SpellManager::ESpellType;

// Subscribes before anything is loaded. Until Initialize has run, the dictionary is empty and
// _isInitialized is false, so both handlers return without touching the records.
AchievementManager::AchievementManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus,
                                       std::vector<Achievement> achievements, Engine::ILog& log)
    : _profile(saveManager), _signalBus(signalBus), _achievements(std::move(achievements)), _log(log) {
  _progressed = _signalBus.Subscribe<AchievementProgressedSignal>(
      [this](const AchievementProgressedSignal& signal) { OnProgressed(signal.Event, signal.Count); });
  _gameStateChanged = _signalBus.Subscribe<GameManager::Signals::GameStateChangedSignal>([this] { FollowProfile(); });
}

// Defined here, where AchievementRecordGraph is a complete type; the header only declares it, and
// the unique_ptr needs its definition to delete it.
AchievementManager::~AchievementManager() = default;

// Without storage it starts from empty settings. Authored ids the profile lacks get a zero
// counter, and emplace leaves existing counters alone; the record is written back only if such an
// id was added, not for filled-in spell flags.
void AchievementManager::Load() {
  SaveManager::ISaveStorage* storage = _profile.Bind();
  _settings = storage ? AchievementRecord::FromRecord(storage->GetAchievementsSettings(), _log) : Settings{};
  ProfileInfo& profile = GetProfileInfo(ActiveName());
  bool added = false;
  for (const Achievement& achievement : _achievements)
    if (profile.AchievementData.emplace(achievement.Event, AchievementInfo{achievement.Event, 0, false}).second)
      added = true;
  CompleteSpellUsage();
  if (added) Store();
}

// The dictionary points into _achievements, so that vector must not grow or be reordered
// afterwards. A duplicate id throws before Load, so no storage has been read or written by then.
void AchievementManager::Initialize() {
  for (const Achievement& achievement : _achievements)
    if (!_achievementsDictionary.emplace(achievement.Event, &achievement).second)
      throw std::logic_error("The achievement \"" + achievement.Event + "\" is authored twice");
  Load();
  _isInitialized = true;
  _profileSwitched = Helpers::ProfileStorage::HearSwitch(_signalBus, [this] { FollowProfile(); });
}

void AchievementManager::FollowProfile() {
  if (!_isInitialized || !_profile.IsSwitched()) return;
  // The records go back to the profile they came from before the new profile's are read.
  Store();
  Load();
}

std::string AchievementManager::ActiveName() const { return _profile.DisplayName(); }

// Adding an entry can move the others in the vector, so a reference from an earlier call must not
// be used after a call that may add a profile.
AchievementManager::ProfileInfo& AchievementManager::GetProfileInfo(const std::string& profileName) {
  for (ProfileInfo& profile : _settings.AchievementData)
    if (profile.ProfileName == profileName) return profile;
  ProfileInfo& made = _settings.AchievementData.emplace_back();
  made.ProfileName = profileName;
  return made;
}

bool AchievementManager::IsAchievementUnlocked(const std::string& id, const std::string& profileName) {
  ProfileInfo& profile = GetProfileInfo(profileName);
  // emplace returns the existing record unchanged or inserts an incomplete one. The insertion is
  // in memory only, until the next full Store.
  return profile.AchievementData.emplace(id, AchievementInfo{id, 0, false}).first->second.IsComplete;
}

bool AchievementManager::IsAchievementUnlocked(const Achievement& achievement, const std::string& profileName) {
  return IsAchievementUnlocked(achievement.Event, profileName);
}

// Counts every completed record of the profile, including ids that are not authored, unlike the
// count in Unlock.
int32_t AchievementManager::GetUnlockedAchievementsCount(const std::string& profileName) {
  int32_t count = 0;
  for (const auto& [id, info] : GetProfileInfo(profileName).AchievementData)
    if (info.IsComplete) ++count;
  return count;
}

void AchievementManager::CompleteSpellUsage() {
  ProfileInfo& profile = GetProfileInfo(ActiveName());
  // Runs over the numeric values from 0 to BonusResources inclusive, so a spell type numbered
  // above it gets no entry. Flags already true stay true.
  for (int32_t type = 0; type <= static_cast<int32_t>(ESpellType::BonusResources); ++type)
    profile.SpellUsageData.emplace(static_cast<ESpellType>(type), false);
}

void AchievementManager::SetSpellUsage(ESpellType spellType) {
  GetProfileInfo(ActiveName()).SpellUsageData[spellType] = true;
  Store();
}

// Relies on the false entries made by CompleteSpellUsage: without them an unused type would be
// missing from the map and go unnoticed.
bool AchievementManager::IsAllSpellUsed() {
  for (const auto& [type, used] : GetProfileInfo(ActiveName()).SpellUsageData)
    if (!used) return false;
  return true;
}

void AchievementManager::OnProgressed(const std::string& event, int32_t count) {
  auto authored = _achievementsDictionary.find(event);
  if (authored == _achievementsDictionary.end()) return;
  // Comes before the name is read, so that after a profile switch the progress counts for the new
  // profile.
  FollowProfile();
  const std::string profileName = ActiveName();
  if (IsAchievementUnlocked(event, profileName)) return;
  AchievementInfo& info = GetProfileInfo(profileName).AchievementData[event];
  info.CurrentCount = Helpers::SaturatingAdd(info.CurrentCount, count);
  // With a goal of 5, a count of 3 and progress of 4, the sum 7 completes it, and Unlock sets the
  // counter back to exactly 5.
  if (info.CurrentCount >= authored->second->GoalCount) Unlock(*authored->second, profileName);
  StoreProgress(profileName, event);
}

void AchievementManager::Unlock(const Achievement& achievement, const std::string& profileName) {
  // Marked first: the window's slots read the record when the signal reaches them.
  GetProfileInfo(profileName).AchievementData[achievement.Event] =
      AchievementInfo{achievement.Event, achievement.GoalCount, true};
  _signalBus.Fire(AchievementUnlockedSignal{achievement.Event});
  size_t complete = 0;
  for (const Achievement& each : _achievements)
    if (IsAchievementUnlocked(each, profileName)) ++complete;
  // True when exactly one authored achievement is still open: with 10 authored, the ninth
  // completion gives 9 + 1 == 10. Once all ten are complete the sum is 11, so the signal is not
  // fired again.
  if (complete + 1 == _achievements.size()) _signalBus.Fire(AchievementProgressedSignal{"triumph", 1});
  Store();
}

void AchievementManager::Store() {
  SaveManager::ISaveStorage* storage = _profile.Get();
  if (!storage) return;
  // Made anew with each record, because the positions it holds belong to the record built along
  // with it.
  _graph = std::make_unique<AchievementRecordGraph>();
  _stored = AchievementRecord::ToRecord(_settings, _graph.get());
  storage->SetAchievementsSettings(_stored);
}

void AchievementManager::StoreProgress(const std::string& profileName, const std::string& event) {
  SaveManager::ISaveStorage* storage = _profile.Get();
  if (!storage) return;
  // The profile entries keep their order: the graph's index is the entry's.
  size_t index = 0;
  while (index < _settings.AchievementData.size() && _settings.AchievementData[index].ProfileName != profileName) ++index;
  const bool ours = _graph && _stored && storage->GetAchievementsSettings() == _stored;
  const auto& data = index < _settings.AchievementData.size() ? _settings.AchievementData[index].AchievementData
                                                              : std::map<std::string, AchievementInfo>{};
  auto info = data.find(event);
  // Differing sizes mean a profile or counter was added since the graph was built, so its
  // positions no longer fit. An unknown profile gives an empty map, and the check on info stops
  // before Profiles is indexed out of range.
  if (ours && info != data.end() && _graph->Profiles.size() == _settings.AchievementData.size() &&
      _graph->Profiles[index].size() == data.size() && AchievementRecord::Update(*_graph, index, info->second))
    return;
  Store();
}

void AchievementManager::Dispose() {
  // Saves before the subscriptions go, and only if the records were loaded; clearing the flag
  // keeps a second call from storing again.
  if (_isInitialized) Store();
  _progressed = {};
  _gameStateChanged = {};
  _profileSwitched = {};
  _isInitialized = false;
}

}  // namespace Game::Managers::AchievementManager
