/*
 * Boots the game to its menu for a test and gives short access to the menu's nodes, services,
 * saves and sounds. The constructor boots first, then finds the canvas, takes the container for it
 * and only then subscribes to the sound signal on that container's bus. If a step fails it reports
 * the failure and returns early, so a test has to assert Ready() before it uses the helpers that
 * go through Menu or Canvas.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "tests/frame/FrameTestWorld.h"

namespace MapTest {

// The game booted to its menu with a fresh profile; the menu scene's scope, its bus and the sounds
// played on it at hand.
struct MenuSafeKit {
  // Declared first and so destroyed last: the subscription and the sound list below are gone
  // before the world they belong to.
  FrameTest::FrameTestWorld World{Options()};
  Engine::GameObject* Canvas = nullptr;
  DI::Container* Menu = nullptr;
  std::vector<Game::Managers::AudioManager::EUIAudioClip> Sounds;
  DI::Subscription Hearing;

  MenuSafeKit() {
    World.BootToMenu();
    // A fatal gtest failure inside the boot only returns from the function that raised it, so it
    // has to be asked for here. The logged errors are then copied into the test's output to show
    // the cause.
    if (testing::Test::HasFatalFailure()) {
      for (const auto& entry : World.Log->Entries())
        if (entry.Level == Engine::LogLevel::Error) ADD_FAILURE() << entry.Text;
      return;
    }
    Canvas = World.engine->GetWorld().FindByName("MenuCanvas");
    if (!Canvas) {
      ADD_FAILURE() << "no menu canvas";
      return;
    }
    // Has to precede the subscription, since Bus() resolves through Menu.
    Menu = World.contexts->ContainerFor(*Canvas);
    // The handler captures this kit's address, so the kit must stay where it was built and not be
    // copied or moved.
    Hearing = Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { Sounds.push_back(s.AudioClip); });
  }
  static FrameTest::WorldOptions Options() {
    FrameTest::WorldOptions options;
    options.WithSplashPictures = false;
    return options;
  }
  bool Ready() const { return Menu != nullptr && !testing::Test::HasFatalFailure(); }

  DI::SignalBus& Bus() { return Menu->Resolve<DI::SignalBus>(); }
  template <typename T>
  T& Get() {
    return Menu->Resolve<T>();
  }
  Engine::GameObject& Node(const std::string& path) {
    Engine::GameObject* node = Canvas->Find(path);
    // Throwing names the missing path, where a null pointer would fail later without telling which
    // node was meant.
    if (!node) throw std::runtime_error("no node MenuCanvas/" + path);
    return *node;
  }
  std::string Text(const std::string& path) { return Node(path).Get<UI::Text>()->GetText(); }
  // Takes the parents into account, so an active node under an inactive one counts as hidden,
  // unlike a check of ActiveSelf().
  bool Active(const std::string& path) { return Node(path).ActiveInHierarchy(); }
  Game::Managers::SaveManager::ISaveStorage& Storage() { return *World.Saves().GetActiveStorage(); }
  std::string Profile() { return World.Saves().GetActiveStorageReference()->DisplayName; }
  // Records levels 0 .. count-1 as won for the active profile, through the level records.
  void CompleteLevels(int count) {
    auto& records = World.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
    // Levels count from zero: a count of 9 records 0 to 8, and 0 records nothing. Later calls go
    // over the earlier levels again.
    for (int level = 0; level < count; ++level) records.LevelCompleted(level, 3, 100, Profile(), 60);
  }
  // The menu comes back: the chests redraw.
  void BackToMenu() {
    using Game::Managers::GameManager::GameState;
    // Only announces the change from map to menu; the kit itself does not switch the game's state.
    Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{GameState::Menu, GameState::Map});
  }
  // Frames of 1/30 s.
  void StepSeconds(double seconds) { World.Step(static_cast<int>(seconds * 30 + 0.5)); }
  // Counts what was heard since the boot or since the test last cleared Sounds.
  size_t Count(Game::Managers::AudioManager::EUIAudioClip clip) const {
    return static_cast<size_t>(std::count(Sounds.begin(), Sounds.end(), clip));
  }
};

}  // namespace MapTest
