#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "frame/Gamepad/IGamepadActivity.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/frame/FrameTestWorld.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

namespace WindowsTest {

// ChangeState records the request and leaves State as it was, so the window sees one state until
// the test sets another, and repeated requests can be counted.
struct RecordingGameManager final : Game::Managers::GameManager::IGameManager {
  Game::Managers::GameManager::GameState State = Game::Managers::GameManager::GameState::PreGameplay;
  std::vector<Game::Managers::GameManager::GameState> Asked;
  Game::Managers::GameManager::GameState GetCurrentState() const override { return State; }
  void ChangeState(Game::Managers::GameManager::GameState state) override { Asked.push_back(state); }
};

struct FakePad final : Game::Managers::GamepadInputManager::IGamepadActivity {
  bool Input = false;
  bool HadRecentInput() const override { return Input; }
};

// The game booted to its menu, for windows made from their packaged templates.
struct BootedWorld {
  FrameTest::FrameTestWorld World{Options()};
  BootedWorld() {
    World.BootToMenu();
    // A fatal assertion inside the boot returns from its own function but does not stop this
    // constructor, so the failure is looked up here and the logged errors are added to the test's
    // output.
    if (testing::Test::HasFatalFailure())
      for (const auto& entry : World.Log->Entries())
        if (entry.Level == Engine::LogLevel::Error) ADD_FAILURE() << entry.Text;
  }
  static FrameTest::WorldOptions Options() {
    FrameTest::WorldOptions options;
    options.WithSplashPictures = false;
    return options;
  }
  Engine::GameObject& Instantiate(const char* path) {
    auto prefab = World.engine->GetAssets().LoadPrefab(path);
    return World.engine->Builder().Instantiate(*prefab, nullptr);
  }
  // A loading window of its own, over a game manager and a gamepad the test holds.
  Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow& MakeLoadingWindow(
      Game::Managers::GameManager::IGameManager& manager, const FakePad* pad) {
    auto& window = Instantiate("prefabs/LoadingLevelWindow.json")
                       .Add<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>();
    // A null pad is allowed and means there is no gamepad layer.
    window.Construct({World.Windows(), World.Resolve<Game::Localization::LocalizationSystem>(), World.Bus(), manager, pad,
                      *World.tweens, World.engine->Time(), World.engine->Log()});
    return window;
  }
  float Alpha(Engine::GameObject& window) { return window.Get<UI::CanvasGroup>()->Alpha(); }
  // Frames of 1/30 s.
  static int FramesOf(double seconds) { return static_cast<int>(seconds * 30 + 0.5); }
};

}  // namespace WindowsTest
