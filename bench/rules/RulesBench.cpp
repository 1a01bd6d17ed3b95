// Recording a finished level on a profile that has finished 120 levels, with the store of its
// record into the profile's storage, beside one Save of that profile (every storage serialised,
// encoded and written to the preferences). Recording a level should cost at most half a Save.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelCompletedManager/LevelCompletedRecord.h"
#include "rules/LevelCompletedManager/Signals/LevelCompletedSignal.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"
#include "services/SaveManager/Signals/SaveSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"

namespace {

using Game::Managers::LevelCompletedManager::LevelCompletedManager;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager;

constexpr int RecordCount = 120;

// One profile with 120 level records and the usual progress keys.
struct Profile {
  Profile() : Saves({}, Bus, Prefs, Log), Records(Saves, Bus, Log) {
    Bus.DeclareSignal<Game::Managers::SaveManager::Signals::SaveSignal>();
    Bus.DeclareSignal<Game::Managers::LevelCompletedManager::Signals::LevelCompletedSignal>();
    Bus.DeclareSignal<Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal>();
    auto& storage = *Saves.GetActiveStorage();
    Name = Saves.GetActiveStorageReference()->DisplayName;
    for (int level = 0; level < RecordCount; ++level) {
      storage.SetCurrentChapter(level / 15);
      Records.LevelCompleted(level, 1 + level % 3, 1000 + 37 * level, Name, 60.0f + static_cast<float>(level) * 0.25f);
    }
    storage.SetCurrentLevel(RecordCount);
    for (int level = 0; level < 100; level += 5) storage.IncreaseFailLevelCount(level);
    storage.SetMusicVolume(70.0f);
    storage.SetCoinCount(420);
    storage.SetStarCount(180);
    Saves.Save();
  }
  Storage::MemoryPlayerPrefs Prefs;
  Engine::Log Log;
  DI::SignalBus Bus;
  PlayerPrefsSaveManager Saves;
  LevelCompletedManager Records;
  std::string Name;
};

void BM_LevelCompletedWithItsStore(benchmark::State& state) {
  Profile profile;
  int i = 0;
  for (auto _ : state) {
    // A replay of a recorded level (a better score each time) and now and then a new one.
    profile.Records.LevelCompleted(i % RecordCount, 2, 5000 + i, profile.Name, 55.0f);
    ++i;
  }
  benchmark::DoNotOptimize(profile.Records.GetLevelCompletedCount(profile.Name));
}
BENCHMARK(BM_LevelCompletedWithItsStore);

// A level finished for the first time: one more record.
void BM_LevelCompletedOfANewLevel(benchmark::State& state) {
  Profile profile;
  int level = RecordCount;
  for (auto _ : state) profile.Records.LevelCompleted(level++, 1, 700, profile.Name, 70.0f);
}
BENCHMARK(BM_LevelCompletedOfANewLevel);

// The first finish after the record came from the storage (a restart, a profile switch): the
// record is read and built whole.
void BM_LevelCompletedFirstAfterARead(benchmark::State& state) {
  Profile profile;
  auto& storage = *profile.Saves.GetActiveStorage();
  const Game::Managers::SaveManager::SaveRecord read = storage.GetLevelCompletedSettings();
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    storage.SetLevelCompletedSettings(Game::Managers::LevelCompletedManager::LevelCompletedRecord::ToRecord(
        profile.Records.GetProfileInfo(profile.Name) ? Game::Managers::LevelCompletedManager::LevelCompletedManager::Settings{
                                                           {*profile.Records.GetProfileInfo(profile.Name)}}
                                                     : Game::Managers::LevelCompletedManager::LevelCompletedManager::Settings{}));
    state.ResumeTiming();
    profile.Records.LevelCompleted(i++ % RecordCount, 2, 5000, profile.Name, 55.0f);
  }
  benchmark::DoNotOptimize(read);
}
BENCHMARK(BM_LevelCompletedFirstAfterARead);

void BM_SaveOfThatProfile(benchmark::State& state) {
  Profile profile;
  for (auto _ : state) profile.Saves.Save();
}
BENCHMARK(BM_SaveOfThatProfile);

}  // namespace

// The two halves of the first finish after a read: reading the stored record, building it anew.
namespace {
void BM_RecordRead(benchmark::State& state) {
  Profile profile;
  auto record = profile.Saves.GetActiveStorage()->GetLevelCompletedSettings();
  for (auto _ : state)
    benchmark::DoNotOptimize(Game::Managers::LevelCompletedManager::LevelCompletedRecord::FromRecord(record, profile.Log));
}
BENCHMARK(BM_RecordRead);
void BM_RecordBuild(benchmark::State& state) {
  Profile profile;
  Game::Managers::LevelCompletedManager::LevelCompletedManager::Settings s{{*profile.Records.GetProfileInfo(profile.Name)}};
  for (auto _ : state) benchmark::DoNotOptimize(Game::Managers::LevelCompletedManager::LevelCompletedRecord::ToRecord(s));
}
BENCHMARK(BM_RecordBuild);
}  // namespace
