/*
 * Checks full screen and the custom cursor from three sides: what the settings report, what the
 * profile stores and what reaches the screen device. Values are applied inside the call, except
 * the cursor picture, which is loaded in the next frame's async step. That delay is why tests step
 * the engine before looking at the texture, and why switching off or destroying the settings in
 * between matters. A last test repeats the cursor case in the fully composed game.
 */
#include <gtest/gtest.h>

#include "frame/Cameras/IScreenDevice.h"
#include "frame/Cameras/ScreenSettings.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "services/SaveManager/MemorySaveStorage.h"
#include "tests/frame/FrameTestWorld.h"

using Game::UserSettings::CursorMode;
using Game::UserSettings::NullScreenDevice;
using Game::UserSettings::ScreenSettings;

namespace {

// Stands for a game in which no profile is active; the common storage exists only to show that
// nothing is written to it.
struct NoProfiles final : Game::Managers::SaveManager::ISaveManager {
  Game::Managers::SaveManager::MemorySaveStorage common;
  Game::Managers::SaveManager::ISaveStorage* GetActiveStorage() override { return nullptr; }
  Game::Managers::SaveManager::ISaveStorage& GetCommonStorage() override { return common; }
  void Save() override {}
};

class ScreenSettingsTest : public ::testing::Test {
 protected:
  ScreenSettingsTest() { engine.Log().AddSink(log); }
  ScreenSettings Make(Game::Managers::SaveManager::ISaveManager& saves) {
    // The picture loader reads the fixture's cursor when it is called, not when the settings are
    // made, and notes every path it is asked for.
    return ScreenSettings(
        saves, screen, engine.Async(),
        [this](std::string_view path) {
          asked.emplace_back(path);
          return path == ScreenSettings::CursorPath ? cursor : nullptr;
        },
        engine.Log());
  }

  Engine::Engine engine;
  std::shared_ptr<Engine::CapturingLogSink> log = std::make_shared<Engine::CapturingLogSink>();
  NullScreenDevice screen;
  std::shared_ptr<const Render::Texture> cursor = std::make_shared<Render::Texture>(4, 4);
  std::vector<std::string> asked;
};

}  // namespace

TEST_F(ScreenSettingsTest, WithoutAProfileFullScreenAndTheCustomCursorAreOn) {
  // With no profile the cursor defaults to on, whereas a profile that never stored the value gives
  // off, as the next test shows.
  NoProfiles saves;
  auto settings = Make(saves);
  settings.Initialize();
  EXPECT_TRUE(settings.Fullscreen());
  EXPECT_TRUE(settings.CustomCursor());
  EXPECT_TRUE(screen.FullScreen);
  EXPECT_FALSE(saves.common.Has("fullscreen"));
  // The picture is not read inside the call: it arrives in the next frame's async step.
  EXPECT_EQ(screen.CursorChanges, 0);
  engine.StepFrame();
  // Exactly one request for the picture, under the path the settings use.
  EXPECT_EQ(asked, (std::vector<std::string>{"Cursor/MouseCursor"}));
  EXPECT_EQ(screen.CursorTexture, cursor);
  EXPECT_EQ(screen.Mode, CursorMode::ForceSoftware);
  EXPECT_EQ(screen.CursorHotSpot, (Engine::Vec2{0.2f, 0.93f}));
}

TEST_F(ScreenSettingsTest, AProfileThatNeverStoredThemHasFullScreenOnAndTheCursorOff) {
  Game::Managers::SaveManager::MemorySaveManager saves;
  auto settings = Make(saves);
  settings.Initialize();
  EXPECT_TRUE(settings.Fullscreen());
  EXPECT_FALSE(settings.CustomCursor());
  // No frame is needed here: the default cursor involves no picture, so it is applied within
  // Initialize.
  EXPECT_EQ(screen.CursorTexture, nullptr);
  EXPECT_EQ(screen.Mode, CursorMode::Auto);
  EXPECT_EQ(screen.CursorHotSpot, (Engine::Vec2{0, 0}));
  // Written back to the profile.
  auto* storage = saves.GetActiveStorage();
  EXPECT_TRUE(storage->Has("fullscreen"));
  EXPECT_TRUE(storage->Has("custom_cursor"));
}

TEST_F(ScreenSettingsTest, WritesAreStoredAndApplied) {
  Game::Managers::SaveManager::MemorySaveManager saves;
  auto settings = Make(saves);
  settings.Initialize();
  settings.SetFullscreen(false);
  EXPECT_FALSE(screen.FullScreen);
  EXPECT_FALSE(saves.GetActiveStorage()->GetFullscreen());
  settings.SetCustomCursor(true);
  EXPECT_TRUE(saves.GetActiveStorage()->GetCustomCursor());
  engine.StepFrame();
  EXPECT_EQ(screen.CursorTexture, cursor);
  // The next run reads them back.
  auto again = Make(saves);
  again.Initialize();
  EXPECT_FALSE(again.Fullscreen());
  EXPECT_TRUE(again.CustomCursor());
}

TEST_F(ScreenSettingsTest, ACursorSwitchedOffBeforeItsPictureArrivesStaysOff) {
  Game::Managers::SaveManager::MemorySaveManager saves;
  auto settings = Make(saves);
  settings.SetCustomCursor(true);
  settings.SetCustomCursor(false);
  engine.StepFrame();
  EXPECT_EQ(screen.CursorTexture, nullptr);
  EXPECT_EQ(screen.Mode, CursorMode::Auto);
  // The picture was not even requested: the pending load noticed the change before reading, rather
  // than dropping a finished picture.
  EXPECT_TRUE(asked.empty());
}

TEST_F(ScreenSettingsTest, AMissingPictureLeavesTheDefaultCursorInSoftwareMode) {
  Game::Managers::SaveManager::MemorySaveManager saves;
  // Makes the loader return null, the same result as for a missing or unreadable file.
  cursor = nullptr;
  auto settings = Make(saves);
  settings.SetCustomCursor(true);
  engine.StepFrame();
  EXPECT_EQ(screen.CursorTexture, nullptr);
  // The mode still follows the setting, which stays on; only the texture falls back.
  EXPECT_EQ(screen.Mode, CursorMode::ForceSoftware);
  EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning,
                            "The cursor picture \"Cursor/MouseCursor\" is missing or unreadable: the default cursor is "
                            "shown instead"));
}

TEST_F(ScreenSettingsTest, APictureArrivingAfterTheSettingsAreGoneIsDropped) {
  Game::Managers::SaveManager::MemorySaveManager saves;
  {
    // The inner scope destroys the settings while their load is still pending. The step afterwards
    // must neither use them nor touch the screen.
    auto settings = Make(saves);
    settings.SetCustomCursor(true);
  }
  engine.StepFrame();
  EXPECT_EQ(screen.CursorChanges, 0);
}

// The game's own composition: the picture that ships, a file that is no picture, and none at all.
TEST(ScreenSettingsInTheGame, TheCustomCursorDrawsTheShippedPictureOrSaysWhyNot) {
  struct Case {
    const char* What;
    bool Packaged;
    // Null keeps whatever the package holds; otherwise these bytes take the place of the picture
    // file.
    const char* Replacement;
    bool Drawn;
  };
  const Case cases[] = {
      {"shipped", true, nullptr, true},
      {"not a picture", true, "a cursor, honest", false},
      {"missing", false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    FrameTest::WorldOptions options;
    // This option governs the cursor picture as well as the splash pictures, so turning it off
    // produces the missing case.
    options.WithSplashPictures = c.Packaged;
    if (c.Replacement) options.Files = {{"Cursor/MouseCursor.png", c.Replacement}};
    FrameTest::FrameTestWorld world(options);
    world.Boot();
    world.Resolve<ScreenSettings>().SetCustomCursor(true);
    // One frame for the async load, as in the fixture tests above.
    world.Step();
    EXPECT_EQ(world.screen.CursorTexture != nullptr, c.Drawn);
    EXPECT_EQ(world.screen.Mode, CursorMode::ForceSoftware);
    // The warning appears exactly when no picture is drawn, so the shipped case also proves that a
    // good picture loads without it.
    EXPECT_EQ(world.Log->Contains(Engine::LogLevel::Warning,
                                  "The cursor picture \"Cursor/MouseCursor\" is missing or unreadable: the default "
                                  "cursor is shown instead"),
              !c.Drawn);
  }
}
