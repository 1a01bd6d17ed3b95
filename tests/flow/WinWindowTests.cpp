// The win window's Play: where the game goes after a won level.
#include <gtest/gtest.h>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/FrameTestWorld.h"
#include "windows/WinWindow/WinWindow.h"

namespace {

using namespace FrameTest;
using Game::Managers::GameManager::GameSettings;
using Game::UI::Windows::WinWindowParams;
using Game::UI::Windows::WinWindow::WinWindow;

// The same settings serve all cases, so the outcome depends on the level and chapter of the case
// alone.
struct FixedGameSettings final : Game::Managers::GameManager::IGameSettingsProvider {
  GameSettings Settings{78, 5, 16, 64, 68, 73};
  const GameSettings& GetGameSettings() const override { return Settings; }
};

// The state requests, without entering them.
struct RequestedStates final : Game::Managers::GameManager::IGameManager {
  std::vector<GameState> Requested;
  // The state stays Victory whatever is requested, so no level, map or comics is entered during
  // the test.
  GameState GetCurrentState() const override { return GameState::Victory; }
  void ChangeState(GameState state) override { Requested.push_back(state); }
};

TEST(WinWindow, PlayGoesToTheComicsTheMapOrTheNextLevel) {
  struct Case {
    const char* Name;
    int CurrentLevel;  // the won level + 1
    int Chapter;
    GameState Then;
    int Comics;  // -1: unchanged
  };
  // With 79 the won level is 78, equal to the first of the fixed settings. 16 and 5 are both in
  // chapter 0, yet 16 ends at the map and 5 goes straight on to the next level.
  for (Case c : {Case{"the last level before the bonus levels", 64, 3, GameState::Comics, 4},
                 Case{"the highest level", 79, 4, GameState::Comics, 6},
                 Case{"the last level of the chapter", 16, 0, GameState::Map, -1},
                 Case{"a bonus level", 66, 3, GameState::Map, -1},
                 Case{"the last bonus level", 69, 3, GameState::Map, -1},
                 Case{"inside a chapter", 5, 0, GameState::LevelLoading, -1},
                 Case{"inside the fifth chapter", 70, 4, GameState::LevelLoading, -1}}) {
    SCOPED_TRACE(c.Name);
    WorldOptions options;
    options.WithSplashPictures = false;
    FrameTestWorld world(options);
    world.BootToMenu();
    auto& storage = *world.Saves().GetActiveStorage();
    storage.SetCurrentChapter(c.Chapter);
    // The comics start at 2, a value no case sets, so an untouched value can be told from the 4
    // and 6 that two cases expect.
    storage.SetCurrentComics(2);
    FixedGameSettings settings;
    RequestedStates states;
    // States and settings are fakes, while saves and window manager belong to the world. The
    // window manager is passed as a lazy handle.
    WinWindow window(states, settings, world.Saves(), DI::Lazy<Game::UI::Windows::IWindowManager>(
                                                                   world.App().ResolverFor<WinWindow>()));
    world.Windows().RegisterWindow(window);
    WinWindowParams params;
    params.CurrentLevel = c.CurrentLevel;
    window.Show({std::any(params)});
    window.OnPlayClick();
    EXPECT_EQ(states.Requested, std::vector<GameState>{c.Then});
    EXPECT_EQ(storage.GetCurrentComics(), c.Comics < 0 ? 2 : c.Comics);
    EXPECT_FALSE(window.IsShowing());
    // The window is a local that dies before the world does. Without this call the manager would
    // be left with a window that no longer exists.
    world.Windows().UnregisterWindow(window);
  }
}

}  // namespace
