/*
 * Runs the jigsaw records on real saves and achievements without booting the game. The constructor
 * prepares the log and the bus once, and Start builds prefs, saves, achievements and puzzles in
 * that order, each on top of the ones before. Stop takes them down in reverse and stores the
 * profile on the way, so Restart shows what survives on disk. Log, folder, bus and the heard
 * progress outlast a restart.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"
#include "services/SaveManager/Signals/SaveSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"
#include "tests/platform/storage/TempFolder.h"

namespace MapTest {

// The jigsaw records over the real saves in a temporary folder (the default profile "Player") and
// the real achievement service with the four jigsaw achievements; every progress event is written
// down. Restart stores everything and builds the services again from the folder.
struct PuzzleKit {
  using PuzzleManager = Game::Managers::PuzzleManager::PuzzleManager;
  using AchievementProgressedSignal = Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal;

  // The log, folder and bus stand before the services because these are built on them, and members
  // are destroyed in reverse order.
  Engine::Log Log;
  std::shared_ptr<Engine::CapturingLogSink> Lines = std::make_shared<Engine::CapturingLogSink>();
  TempFolder Folder;
  DI::SignalBus Bus;
  std::unique_ptr<Storage::FilePlayerPrefs> Prefs;
  std::unique_ptr<Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager> Saves;
  std::unique_ptr<Game::Managers::AchievementManager::AchievementManager> Achievements;
  std::unique_ptr<PuzzleManager> Puzzles;
  std::vector<AchievementProgressedSignal> Progress;
  DI::Subscription Listening;

  PuzzleKit() {
    using namespace Game::Managers;
    Log.AddSink(Lines);
    // The signals are declared before the subscription below and before Start builds the services
    // that share this bus.
    Bus.DeclareSignal<SaveManager::Signals::SaveSignal>();
    Bus.DeclareSignal<SocialPlatform::Signals::AchievementProgressedSignal>();
    Bus.DeclareSignal<SocialPlatform::Signals::AchievementUnlockedSignal>();
    Bus.DeclareSignal<GameManager::Signals::GameStateChangedSignal>();
    Bus.DeclareSignal<InputManager::Signals::GamepadIsAtachedSignal>();
    Bus.DeclareSignal<InputManager::Signals::GamepadDisconnectSignal>();
    // Subscribed before Start, so progress fired while the services initialize is heard too. Once
    // is enough, as Restart keeps the same bus.
    Listening = Bus.Subscribe<AchievementProgressedSignal>(
        [this](const AchievementProgressedSignal& s) { Progress.push_back(s); });
    Start();
  }
  ~PuzzleKit() { Stop(); }

  void Start() {
    using namespace Game::Managers;
    // The folder is the same at each start, which is how a restarted kit finds the earlier
    // profile.
    Prefs = std::make_unique<Storage::FilePlayerPrefs>(Folder.Path(), Log);
    Saves = std::make_unique<SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager>(
        SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager::Settings{}, Bus, *Prefs, Log);
    Saves->Initialize();
    Achievements = std::make_unique<AchievementManager::AchievementManager>(
        *Saves, Bus,
        std::vector<AchievementManager::Achievement>{
            {"first_puzzle", 1}, {"puzzles_10", 10}, {"puzzles_20", 20}, {"puzzles_40", 40}},
        Log);
    Achievements->Initialize();
    Puzzles = std::make_unique<PuzzleManager>(*Saves, Bus, Log);
  }
  void Stop() {
    // Makes a second call harmless: a test may stop the kit by hand, and the destructor then finds
    // nothing to do.
    if (!Saves) return;
    Puzzles->Dispose();
    Puzzles.reset();
    Achievements->Dispose();
    Achievements.reset();
    // Comes after the puzzles and achievements are disposed, so anything they still write to the
    // profile is included, and before Prefs goes, which the saves refer to.
    Saves->Save();
    Saves->Dispose();
    Saves.reset();
    Prefs.reset();
  }
  void Restart() {
    Stop();
    Start();
  }

  // Needs a started kit. Ask for it again after Restart and do not keep the reference, because
  // Saves is rebuilt there.
  Game::Managers::SaveManager::ISaveStorage& Profile() { return *Saves->GetActiveStorage(); }
  std::string Name() const { return Saves->GetActiveStorageReference()->DisplayName; }
  // The events heard since the last call, by name.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> events;
    // A count of 1 gives the bare name, any other is appended: puzzles_10 with count 3 becomes
    // "puzzles_10 x3".
    for (const auto& s : Progress) events.push_back(s.Event + (s.Count == 1 ? "" : " x" + std::to_string(s.Count)));
    // Emptying the list makes each call report only what is new; Restart does not empty it, so
    // events from before a restart remain until taken.
    Progress.clear();
    return events;
  }
};

}  // namespace MapTest
