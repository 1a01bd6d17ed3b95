/*
 * Boots the packaged game for the achievements window tests and can swap its achievements window
 * for one built under a chosen build type. A StoredGame owns a temporary preferences folder and
 * the game running over it, and its accessors resolve services from that running game. An
 * OwnAchievementsWindow works on the world of a game already booted and takes over the window's
 * registration there, so it is declared after the StoredGame and goes before it.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/Configuration/GameVersion.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/di/Container.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/SaveStorageReference.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/AchievementsWindow/UIAchivementDisplaySlot.h"
#include "windows/AchievementsWindow/UiAchievementsWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace WindowsTest {

// The packaged game booted to its menu over stored preferences in a temporary folder.
struct StoredGame {
  // `drawn`: the interface is laid out and drawn every frame.
  explicit StoredGame(bool drawn = false)
      : Game(FrameTest::BuiltContent::Get().Data(), Prefs.Path(),
             [drawn](FrameTest::WorldOptions& options) { options.WithDrawing = drawn; }) {}
  // Declared ahead of Game because members are initialised in this order and Game's initialiser
  // takes Prefs.Path(). Destruction runs backwards, so the folder outlives the game.
  TempFolder Prefs;
  LevelPlay::PackagedGame Game;
  // The boot runs as the last member initialiser. A failed boot is only recorded here, so a test
  // has to check this before it touches the world.
  bool Booted = Game.BootToMenu();

  FrameTest::FrameTestWorld& World() { return Game.World(); }
  Game::Managers::AchievementManager::AchievementManager& Achievements() {
    return World().Resolve<Game::Managers::AchievementManager::AchievementManager>();
  }
  Game::Managers::SaveManager::ISaveManager& Saves() { return World().Resolve<Game::Managers::SaveManager::ISaveManager>(); }
  Game::Localization::LocalizationSystem& Texts() { return World().Resolve<Game::Localization::LocalizationSystem>(); }
  // An empty string stands for having no active storage.
  std::string ActiveName() {
    auto reference = Saves().GetActiveStorageReference();
    return reference ? reference->DisplayName : std::string();
  }
};

// An achievements window of the test's own edition, made from the packaged templates with its rows'
// factory over a scope below the application's; it takes the place of the game's among the windows.
struct OwnAchievementsWindow {
  using Window = Game::UI::Windows::AchievementsWindow::UiAchievementsWindow;
  using Factory = Game::UI::AchievementDisplay::UIAchivementDisplaySlot::Factory;

  Game::Configuration::GameVersion Version;
  std::unique_ptr<DI::Container> Scope;
  std::unique_ptr<Factory> Rows;
  Window* Made = nullptr;

  OwnAchievementsWindow(FrameTest::FrameTestWorld& world, Game::Configuration::GameBuildType build) {
    Version.BuildType = build;
    auto& windows = world.Windows();
    // Windows are looked up by type, so the game's own one leaves the registry before its
    // replacement is made.
    windows.UnregisterWindow(windows.GetWindow<Window>());
    auto& assets = world.engine->GetAssets();
    Made = &world.engine->Builder().Instantiate(*assets.LoadPrefab("prefabs/AchievementsWindow.json"), nullptr).Add<Window>();
    Scope = world.App().CreateChild();
    Scope->Bind<Window>().FromInstance(*Made);
    Rows = std::make_unique<Factory>(*Scope, assets.LoadPrefab("prefabs/AchievementRow.json"), *world.engine);
    Made->Construct({world.Resolve<Game::Localization::LocalizationSystem>(), world.Bus(), *Rows,
                     world.Resolve<Game::Managers::SaveManager::ISaveManager>(),
                     world.Resolve<Game::Managers::AchievementManager::AchievementManager>(), windows,
                     world.Resolve<Game::Managers::AsyncManager::AsyncManager>(), nullptr, Version, *world.tweens,
                     world.engine->Time()});
    // Comes after Construct has handed over the services; the tests read Slots() as soon as this
    // constructor returns.
    Made->Initialize();
  }
  // The factory was built over Scope, so it is dropped before the scope is disposed.
  ~OwnAchievementsWindow() {
    Rows.reset();
    Scope->Dispose();
  }
};

}  // namespace WindowsTest
