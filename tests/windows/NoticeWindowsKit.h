#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"

namespace WindowsTest {

// The game booted to its menu with its real content delivery (offline: the network check fails),
// analytics writing to the test's folder, and the interface sounds it plays written down.
struct NoticeWorld {
  FrameTest::FrameTestWorld World{Options()};
  std::vector<Game::Managers::AudioManager::EUIAudioClip> Sounds;
  std::vector<DI::Subscription> Listening;

  NoticeWorld() {
    World.BootToMenu();
    if (testing::Test::HasFatalFailure()) return;
    Listening.push_back(World.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { Sounds.push_back(s.AudioClip); }));
  }
  static FrameTest::WorldOptions Options() {
    FrameTest::WorldOptions options;
    options.WithSplashPictures = false;
    options.ContentDelivery = true;
    return options;
  }
  std::string Text(const std::string& key) { return World.Resolve<Game::Localization::LocalizationSystem>()._(key); }
  static float Alpha(const Engine::Component& window) {
    return window.GetGameObject().Get<UI::CanvasGroup>()->Alpha();
  }
  // Frames of 1/30 s.
  void StepSeconds(double seconds) { World.Step(static_cast<int>(seconds * 30 + 0.5)); }
  // What the analytics services wrote once the game went to the background.
  std::string AnalyticsFile(const char* name) {
    World.Backend->QueueApplicationPause(true);
    World.Step();
    World.Backend->QueueApplicationPause(false);
    World.Step();
    return TempFolder::ReadAll(World.persistentFolder.Path() / "analytics" / name);
  }
  bool IsOpen(const Game::UI::Windows::IWindow& window) {
    for (auto* w : World.Windows().OpenedWindows)
      if (w == &window) return true;
    return false;
  }
};

}  // namespace WindowsTest
