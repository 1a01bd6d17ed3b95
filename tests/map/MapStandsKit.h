/*
 * Lets map tests build stands by hand against the services of the booted packaged game. MapKit
 * boots the game, wraps its level records and pack check, and bundles them with fakes for jigsaws
 * and game states into the MapServices a stand is given. A test checks Ready first, prepares
 * progress with Complete and Select, makes objects with Parts, then reads the pictures shown, the
 * states requested or the record reads counted. Saves and level records are the game's own, so
 * changes made through the kit are seen by the game as well.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "map/Buttons/LevelPackCheck.h"
#include "map/LevelButton/MapProgress.h"
#include "map/LevelButton/UIScrollContent.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "tests/windows/PackagedMenuKit.h"
#include "windows/WindowManager/WindowManager.h"

namespace MapTest {

// The jigsaw records as a test sets them: pieces found per level, jigsaws completed per chapter.
class FakePuzzles final : public Game::Managers::PuzzleManager::PuzzleManager {
 public:
  std::set<int> Pieces;
  std::set<int> CompletedChapters;
  // The profile name is ignored and both piece queries answer from the same set, so a test cannot
  // make them disagree or differ between profiles.
  bool IsLevelGetPuzzlePart(const std::string&, int level) const override { return Pieces.count(level) > 0; }
  bool CheckPuzzleCollectedOnLevel(const std::string&, int level) const override { return Pieces.count(level) > 0; }
  bool IsPuzzleCompleted(const std::string&, int chapter) const override { return CompletedChapters.count(chapter) > 0; }
};

// The game states asked for, without leaving the map.
class StandsGameManager final : public Game::Managers::GameManager::IGameManager {
 public:
  std::vector<Game::Managers::GameManager::GameState> Requested;
  Game::Managers::GameManager::GameState GetCurrentState() const override {
    return Game::Managers::GameManager::GameState::Map;
  }
  // The request is noted and nothing else happens: GetCurrentState goes on answering Map, so
  // several clicks can be tested in a row and their order read from Requested.
  void ChangeState(Game::Managers::GameManager::GameState state) override { Requested.push_back(state); }
};

// The real level records, with their reads counted.
class CountingRecords final : public Game::UI::LevelButton::ILevelRecords {
 public:
  explicit CountingRecords(Game::Managers::LevelCompletedManager::LevelCompletedManager& manager) : _real(manager) {}
  // Passed through without counting; RecordReads covers the two per-level queries below.
  int GetLevelCompletedCount(const std::string& name) override { return _real.GetLevelCompletedCount(name); }
  bool CheckCompliteLevel(const std::string& name, int level) override {
    ++RecordReads;
    return _real.CheckCompliteLevel(name, level);
  }
  int IsLevelGetStar(const std::string& name, int level) override {
    ++RecordReads;
    return _real.IsLevelGetStar(name, level);
  }
  // Grows for the life of the object, so a test compares the value before and after the action it
  // measures.
  long RecordReads = 0;

 private:
  Game::UI::LevelButton::LevelRecords _real;
};

// Developer mode on or off where the game's developer manager has the switch; false when it has none.
template <typename Manager>
bool SetDevMode(Manager& manager, bool on) {
  // The check depends on the template parameter, so a manager without the switch still compiles
  // and takes the other branch. The false result tells the test that developer mode could not be
  // set.
  if constexpr (requires { manager.DevModeFlag; }) {
    manager.DevModeFlag = on;
    return true;
  } else {
    (void)manager;
    (void)on;
    return false;
  }
}

// The packaged game booted to its menu (fresh profile, offline), with the map's collaborators
// taken from it: the real saves, level records, icon locator, signal bus and pack check; the jigsaw
// records and the game states are the test's.
struct MapKit {
  // Must stay the first member: World is initialised from it, and since members are destroyed in
  // reverse order, Records and PackCheck go before the services they refer to.
  WindowsTest::PackagedMenuKit Game;
  FrameTest::FrameTestWorld* World = Game.World.get();
  FakePuzzles Puzzles;
  StandsGameManager States;
  Game::Helpers::DevModeManager::DevModeManager DevMode;
  std::unique_ptr<CountingRecords> Records;
  std::unique_ptr<Game::UI::Buttons::LevelPackCheck> PackCheck;
  std::string Name;

  MapKit() {
    // If the game did not boot, Records and PackCheck stay null and Name empty, so tests assert
    // Ready before using the kit.
    if (!Game.Ready()) return;
    Records = std::make_unique<CountingRecords>(
        World->Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>());
    PackCheck = std::make_unique<Game::UI::Buttons::LevelPackCheck>(
        World->Resolve<Game::Managers::PackManager::PackManager>(),
        World->Resolve<Game::Managers::NetworkManager::NetworkManager>(),
        World->Resolve<Game::Managers::FreeSpaceManager::FreeSpaceManager>(),
        World->Resolve<Game::UI::Windows::IWindowManager>());
    // A copy taken once: if a test switches profile later, Complete still records for this name,
    // while Storage follows the active profile.
    Name = Saves().GetActiveStorageReference()->DisplayName;
  }
  bool Ready() const { return Game.Ready(); }

  Game::Managers::SaveManager::ISaveManager& Saves() { return World->Resolve<Game::Managers::SaveManager::ISaveManager>(); }
  Game::Managers::SaveManager::ISaveStorage& Storage() { return *Saves().GetActiveStorage(); }
  const Game::Managers::GameManager::GameSettings& Settings() {
    return World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>().GetGameSettings();
  }
  DI::SignalBus& Bus() { return World->Bus(); }
  Engine::World& Objects() { return World->engine->GetWorld(); }

  // Levels recorded for the profile with `stars` each.
  void Complete(int from, int to, int stars = 1) {
    auto& records = World->Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
    // Both ends are included: Complete(0, 2) records levels 0, 1 and 2, and a range with from
    // above to records nothing.
    for (int level = from; level <= to; ++level) records.LevelCompleted(level, stars, 100, Name, 30);
  }
  // All three values are written each time, so a comics chosen earlier is reset to -1 unless the
  // caller passes one.
  void Select(int chapter, int level, int comics = -1) {
    Storage().SetCurrentChapter(chapter);
    Storage().SetCurrentLevel(level);
    Storage().SetCurrentComics(comics);
  }

  // The result holds plain pointers into the kit and the game, so the kit must outlive every stand
  // built with it. GameManager is the fake, so a stand's state change lands in States.Requested
  // and the booted game stays where it is. Scroll is null unless the caller supplies a strip.
  Game::UI::LevelButton::MapServices Services(Game::UI::LevelButton::UIScrollContent* scroll = nullptr) {
    Game::UI::LevelButton::MapServices s;
    s.SignalBus = &Bus();
    s.SaveManager = &Saves();
    s.GameManager = &States;
    s.Settings = &World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>();
    s.Records = Records.get();
    s.Puzzles = &Puzzles;
    s.DevMode = &DevMode;
    s.Icons = &World->Resolve<Game::UI::IUIIconLocator>();
    s.Scroll = scroll;
    s.PackCheck = PackCheck.get();
    s.Localization = &World->Resolve<Game::Localization::LocalizationSystem>();
    return s;
  }

  // A stand's object as the map scenes author it: a button, its idle and selected pictures, the
  // player's marker and a caption, at `x` on the strip.
  struct StandParts {
    Engine::GameObject* Object = nullptr;
    UI::Button* Button = nullptr;
    UI::Image* Current = nullptr;
    UI::Image* Enable = nullptr;
    UI::Image* Hero = nullptr;
    UI::Image* Lock = nullptr;
    UI::Text* Number = nullptr;
  };
  // The pointers returned belong to objects in the game's world. Every stand's children carry the
  // same names, such as "Current", so with several stands use these pointers and not a search by
  // name.
  StandParts Parts(const std::string& name, float x = 0, Engine::GameObject* parent = nullptr) {
    StandParts p;
    p.Object = &Objects().Create(name);
    if (parent) p.Object->SetParent(parent);
    p.Object->Add<UI::RectTransform>().SetAnchoredPosition({x, 0});
    p.Button = &p.Object->Add<UI::Button>();
    // Reads p.Object when called, so the stand's own object has to be created first.
    auto child = [&](const char* childName) -> Engine::GameObject& {
      auto& o = Objects().Create(childName);
      o.SetParent(p.Object);
      return o;
    };
    p.Current = &child("Current").Add<UI::Image>();
    p.Enable = &child("Enable").Add<UI::Image>();
    p.Hero = &child("Hero").Add<UI::Image>();
    p.Lock = &child("Lock").Add<UI::Image>();
    p.Number = &child("Number").Add<UI::Text>();
    return p;
  }
  // A missing sprite gives the text "(none)", so a comparison fails with a readable message
  // instead of following a null pointer.
  static std::string SpriteName(const UI::Image& image) {
    return image.GetSprite() ? image.GetSprite()->Name() : std::string("(none)");
  }
  // Null counts as not shown. The object's own active flag is read, so a hidden parent does not
  // make this false.
  static bool Shown(const Engine::Component* c) { return c && c->GetGameObject().ActiveSelf(); }
  bool IsOpen(const Game::UI::Windows::IWindow& window) {
    // Compared by address, so another open window of the same type does not count.
    for (auto* open : World->Windows().OpenedWindows)
      if (open == &window) return true;
    return false;
  }
};

}  // namespace MapTest
