/*
 * Builds a briefing window for tests over the booted game, replacing the parts a test wants to
 * steer or watch. BriefingKit instantiates the packaged template, connects its goal slots to
 * FakeIcons, then constructs and initialises the window with its own game manager and analytics
 * beside services resolved from the world. A sprite added to Icons under a name is what a goal
 * with that icon name receives. The window is not shown here; a test calls Briefing().Show()
 * itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/GoalManager/IGoal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "services/SaveManager/ISaveManager.h"
#include "tests/services/SilentAnalytics.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/BriefingWindow/BrifingGoalSlot.h"
#include "windows/BriefingWindow/BrifingGoals.h"

namespace WindowsTest {

struct FakeGoal final : Game::Managers::GoalManager::IGoal {
  FakeGoal(std::string id, int total, std::string icon) : Id(std::move(id)), Total(total), Icon(std::move(icon)) {}
  std::string Id;
  int Total;
  std::string Icon;
  int GetTotalCount() const override { return Total; }
  // Current and total counts are the same number, yet the goal never reports itself complete: a
  // goal made with 5 reads as 5 of 5 and is still open.
  int GetCurrentCount() const override { return Total; }
  bool IsComplete() const override { return false; }
  bool IsCompleteTarget(const Game::Managers::GoalManager::IGoalTarget*) const override { return false; }
  bool HasTarget(const Game::Managers::GoalManager::IGoalTarget*) const override { return false; }
  std::vector<Game::Managers::GoalManager::IGoalTarget*> GetGoalTargets() const override { return {}; }
  std::string GetGoalIcon() const override { return Icon; }
  std::string GetId() const override { return Id; }
};

// Goal icons and named pictures, of the sizes a test gives; every other picture is missing.
struct FakeIcons final : Game::UI::IUIIconLocator {
  std::map<std::string, std::shared_ptr<const Render::Sprite>> Goals;
  // The sprite covers its whole texture, so a test picks the picture's size directly: 64 by 32
  // gives the rectangle (0, 0, 64, 32). Adding a name again replaces its sprite. Icons have to be
  // added before they are asked for, because lookups are answered at once.
  void Add(const std::string& name, int width, int height) {
    auto texture = std::make_shared<const Render::Texture>(width, height);
    Goals[name] = std::make_shared<const Render::Sprite>(texture, Engine::Rect{0, 0, float(width), float(height)},
                                                         Engine::Vec2{0.5f, 0.5f}, 1.0f, name);
  }
  // Only the goal's icon name matters, so two goals naming the same icon share one sprite.
  void GetGoalIconAsync(const Game::Managers::GoalManager::IGoal& goal, SpriteCallback callback) override {
    GetGoalIconAsync(goal.GetGoalIcon(), std::move(callback));
  }
  // Despite the name, the callback runs before this returns, so tests need no extra frame for a
  // picture. An unknown name still gets its call, with a null sprite.
  void GetGoalIconAsync(const std::string& icon, SpriteCallback callback) override {
    auto found = Goals.find(icon);
    callback(found == Goals.end() ? nullptr : found->second);
  }
  // This lookup and the other null ones answer straight away instead of dropping the callback, so
  // the asking code gets its reply and takes its path for a missing picture.
  void GetResourceIconAsync(Game::Entities::Enums::EResourceType, SpriteCallback c) override { c(nullptr); }
  void GetBoosterIconAsync(const Game::Managers::BoosterManager::IBooster&, const std::string&, SpriteCallback c) override {
    c(nullptr);
  }
  void GetGamepadIconAsync(const std::string&, SpriteCallback c) override { c(nullptr); }
  void GetBonusIconAsync(const Game::Managers::BonusManager::IBonus&, const std::string&, SpriteCallback c) override {
    c(nullptr);
  }
  void GetWorkerIconAsync(Game::Entities::Enums::EWorkerType, SpriteCallback c) override { c(nullptr); }
  // Pictures asked for by their own name come from the same table.
  void GetIconToStringAsync(const std::string& name, SpriteCallback c) override { GetGoalIconAsync(name, std::move(c)); }
  void GetHintIconAsync(Game::UI::UIHintType, SpriteCallback c) override { c(nullptr); }
  void GetFlyingResourceIconAsync(Game::Entities::Enums::EResourceEffectType, int, SpriteCallback c) override {
    c(nullptr);
  }
  void GetFlyingResourceGoldIconAsync(Game::Entities::Enums::EResourceEffectType, int, SpriteCallback c) override {
    c(nullptr);
  }
  void GetResourceIconMiniAsync(Game::Entities::Enums::EResourceType, SpriteCallback c) override { c(nullptr); }
  void GetResourceTapIconAsync(Game::Entities::Enums::EResourceType, SpriteCallback c) override { c(nullptr); }
  void GetOutlineIconAsync(Game::Effects::EOutlineType, Game::Effects::EOutlineThickness, SpriteCallback c) override {
    c(nullptr);
  }
  void GetSpellIconAsync(Game::Managers::SpellManager::ESpellType, const std::string&, SpriteCallback c) override {
    c(nullptr);
  }
  void GetSpellBackIconAsync(Game::Managers::SpellManager::ESpellType, const std::string&, SpriteCallback c) override {
    c(nullptr);
  }
};

// Keeps screen calls as text in the order they came, with the screen as its enum number: "visit
// 7", or "spent 7 2" for two seconds on it. Other analytics calls are not written to the log.
struct ScreenAnalytics final : ServicesTest::SilentAnalytics {
  std::vector<std::string> Calls;
  void ScreenVisit(EScreenType screen) override { Calls.push_back("visit " + std::to_string(int(screen))); }
  void ScreenSpentTime(EScreenType screen, int seconds) override {
    Calls.push_back("spent " + std::to_string(int(screen)) + " " + std::to_string(seconds));
  }
};

// A briefing of its own, made from the packaged template over the booted game, with goal icons,
// analytics and a game manager the test holds.
struct BriefingKit : BootedWorld {
  FakeIcons Icons;
  ScreenAnalytics Analytics;
  RecordingGameManager Manager;
  Game::UI::Windows::BriefingWindow::BriefingWindow* Window = nullptr;

  BriefingKit() {
    // Set before the window is constructed, so it finds the game in this state from its first look
    // at the manager.
    Manager.State = Game::Managers::GameManager::GameState::PreGameplay;
    auto& root = Instantiate("prefabs/BriefingWindow.json");
    auto& goals = *root.GetInChildren<Game::UI::Windows::BriefingWindow::BrifingGoals>(true);
    // The slots are collected before the loop reads them, and each gets its icons and bus before
    // the window is handed the goals.
    goals.CollectSlots();
    for (auto* slot : goals.Slots()) slot->Costruct(&Icons, World.Bus());
    // The goals already come with the template, while the window component is added to its root
    // here.
    Window = &root.Add<Game::UI::Windows::BriefingWindow::BriefingWindow>();
    Window->Construct({World.Windows(), Manager, World.Resolve<Game::Managers::GameManager::IGameSettingsProvider>(),
                       World.Resolve<Game::Managers::SaveManager::ISaveManager>(), World.Bus(), goals,
                       World.Resolve<Game::Localization::LocalizationSystem>(), &Analytics, *World.tweens,
                       World.engine->Time(), World.engine->Log()});
    // Needs the services passed to Construct just above.
    Window->Initialize();
  }
  Game::UI::Windows::BriefingWindow::BriefingWindow& Briefing() { return *Window; }
  // Dereferences the active storage unchecked, so a profile has to be active when this is called.
  Game::Managers::SaveManager::ISaveStorage& Profile() { return *World.Saves().GetActiveStorage(); }
  // Looks texts up in the running game's current language, so tests compare against the same table
  // the window reads. The arguments are views and need to live only until the call ends.
  std::string Text(const std::string& key, std::initializer_list<std::string_view> args = {}) {
    return World.Resolve<Game::Localization::LocalizationSystem>()._(key, args);
  }
};

}  // namespace WindowsTest
