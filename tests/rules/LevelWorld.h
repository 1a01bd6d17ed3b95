#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/SceneManager/SceneManager.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

namespace RulesTest {

struct LevelWorldOptions {
  // Packaged files to add or replace in the built data (path → text), e.g. "cfg/remote_config.json".
  std::vector<std::pair<std::string, std::string>> Files;
  double FrameDelta = 1.0 / 30.0;
  // The stored preferences to boot from (they must outlive the world); none: a fresh player.
  Storage::IPlayerPrefs* Prefs = nullptr;
  // With the renderer and the interface, so the pointer reaches the HUD's elements.
  bool WithDrawing = false;
};

// The packaged game booted headless to the menu with the real saves (in memory), pack 1, the
// remote patches and the level rules, ready to load a level scene through LevelLoading as the
// map's play button does.
class LevelWorld {
 public:
  using GameState = Game::Managers::GameManager::GameState;

  explicit LevelWorld(LevelWorldOptions options = {}) {
    const auto& built = FrameTest::BuiltContent::Get();
    if (!built.Ok()) {
      ADD_FAILURE() << built.Output();
      return;
    }
    FrameTest::WorldOptions world;
    world.DataFolder = built.Data().string();
    world.Prefs = options.Prefs ? options.Prefs : &_prefs;
    world.ContentDelivery = true;
    world.FrameDelta = options.FrameDelta;
    world.Files = std::move(options.Files);
    world.WithDrawing = options.WithDrawing;
    Game = std::make_unique<FrameTest::FrameTestWorld>(world);
    Game->BootToMenu();
  }

  // Stores `level` as the active profile's current level and loads its scene through LevelLoading;
  // returns once the level waits in PreGameplay (the loading window ready, the briefing open).
  void EnterLevel(int level) {
    auto* storage = Saves().GetActiveStorage();
    ASSERT_NE(storage, nullptr);
    storage->SetCurrentLevel(level);
    Bus().Fire(Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{level});
    Game->Manager().ChangeState(GameState::LevelLoading);
    const std::string scene = "level_" + std::to_string(level);
    ASSERT_TRUE(Game->RunUntil([&] {
      return Game->Manager().GetCurrentState() == GameState::PreGameplay && Game->Scenes().IsReady() &&
             Game->engine->Scenes().IsLoaded(scene);
    })) << "the level never reached PreGameplay";
  }
  // Closes the loading and briefing windows, as the player's taps do, and starts the play.
  void StartGameplay() {
    using Game::UI::Windows::BriefingWindow::BriefingWindow;
    using Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow;
    auto& loading = Game->Windows().GetWindow<LoadingLevelWindow>();
    auto& briefing = Game->Windows().GetWindow<BriefingWindow>();
    Game->Windows().Hide(loading);
    Game->Windows().Hide(briefing);
    // Their fade-outs end at once, as if the player had waited for them.
    Game->tweens->Complete(*loading.GetGameObject().Get<UI::CanvasGroup>(), true);
    Game->tweens->Complete(*briefing.GetGameObject().Get<UI::CanvasGroup>(), true);
    Game->Manager().ChangeState(GameState::Gameplay);
    Game->Step();
  }
  void EnterGameplay(int level) {
    EnterLevel(level);
    if (testing::Test::HasFatalFailure()) return;
    StartGameplay();
  }

  // The level scene's scope (its root object "Level" belongs to it).
  DI::Container& Level() {
    auto* root = Game->engine->GetWorld().FindByName("Level");
    if (!root) throw std::logic_error("no level scene is loaded");
    auto* container = Game->contexts->ContainerFor(*root);
    if (!container) throw std::logic_error("the level scene has no scope");
    return *container;
  }
  template <typename T>
  T& InLevel() {
    return Level().Resolve<T>();
  }
  template <typename T>
  T& App() {
    return Game->Resolve<T>();
  }
  Game::Managers::SaveManager::ISaveManager& Saves() { return App<Game::Managers::SaveManager::ISaveManager>(); }
  Game::Managers::SaveManager::ISaveStorage& Profile() { return *Saves().GetActiveStorage(); }
  DI::SignalBus& Bus() { return Game->Bus(); }
  void Step(int frames = 1) { Game->Step(frames); }
  GameState State() { return Game->Manager().GetCurrentState(); }

 private:
  // Before the world: the save manager writes the profiles when its scope goes.
  Storage::MemoryPlayerPrefs _prefs;

 public:
  std::unique_ptr<FrameTest::FrameTestWorld> Game;
};

}  // namespace RulesTest
