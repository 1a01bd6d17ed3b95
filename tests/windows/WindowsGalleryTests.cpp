// The windows gallery scene run headless on the packaged data, as "game --headless --scene windows"
// runs it: every gallery window in turn, each hidden through the manager before the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSystem.h"
#include "platform/render/Sprite.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "platform/ui/Image.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "windows/DialogueWindow/DialogueWindow.h"
#include "windows/WindowManager/WindowManager.h"
#include "windows/demo/GalleryWindows.h"

namespace {

TEST(WindowsGallery, RunHeadlessItShowsEachWindowForAboutTwoSecondsAndLeavesTheLastOpen) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  // The options carry a pointer to these prefs, so they are declared before the world and outlive
  // it.
  Storage::MemoryPlayerPrefs prefs;
  FrameTest::WorldOptions options;
  options.DataFolder = built.Data().string();
  options.Prefs = &prefs;
  options.ContentDelivery = true;
  FrameTest::FrameTestWorld world(options);
  world.engine->Scenes().LoadSceneAsync("windows", Engine::LoadSceneMode::Single);
  // The windows are reached through the loaded scene's container, so nothing is read before it
  // exists.
  ASSERT_TRUE(world.RunUntil([&] { return world.contexts->ApplicationContainer() != nullptr; }, 10));

  const auto gallery = Game::UI::Windows::Demo::GalleryWindows();
  std::vector<std::string> shown;
  std::vector<double> at;
  std::vector<size_t> openWhenShown;
  // The bound allows 60 frames for each window and 30 to spare, which makes 210 for a gallery of
  // three.
  for (int frame = 0; frame < 30 * 2 * static_cast<int>(gallery.size()) + 30; ++frame) {
    world.Step();
    // The whole log is read again after each frame, so old lines keep turning up. The search in
    // shown lets each type in once, which makes its time that of the first sighting.
    for (const auto& entry : world.Log->Entries()) {
      const std::string prefix = "windows demo: ";
      if (entry.Text.rfind(prefix, 0) != 0) continue;
      std::string type = entry.Text.substr(prefix.size());
      // The type is the first word after the prefix; a line without a further space is taken
      // whole.
      type = type.substr(0, type.find(' '));
      if (shown.size() < gallery.size() && std::find(shown.begin(), shown.end(), type) == shown.end()) {
        shown.push_back(type);
        at.push_back(world.Now());
        // The count is read in the frame that announced the window. The three lists grow together,
        // so one index fits them all.
        openWhenShown.push_back(world.Windows().OpenedWindows.size());
      }
    }
  }
  // The loop below indexes shown by the gallery's size, so a missing window has to end the test
  // here.
  ASSERT_EQ(shown.size(), gallery.size());
  for (size_t i = 0; i < gallery.size(); ++i) {
    EXPECT_EQ(shown[i], gallery[i].Type);
    EXPECT_EQ(openWhenShown[i], 1u) << shown[i] << ": the one before was hidden through the manager";
    if (i > 0) {
      EXPECT_NEAR(at[i] - at[i - 1], 2.0, 0.1) << shown[i];
    }
  }
  auto& dialogue = world.Windows().GetWindow<Game::UI::Windows::DialogueWindow::DialogueWindow>();
  ASSERT_EQ(world.Windows().OpenedWindows.size(), 1u);
  EXPECT_EQ(world.Windows().OpenedWindows.front(), &dialogue) << "the last stays open";
  const auto& portrait = dialogue.GetGameObject().Find("LeftCharacter")->Get<UI::Image>()->GetSprite();
  // The sprite must be there before its name is read.
  ASSERT_TRUE(portrait);
  EXPECT_EQ(portrait->Name(), "DialogueHero") << "the sample dialogue with its pictures";
  // A single error logged at any point of the run fails the test, even when every window appeared
  // on time.
  for (const auto& entry : world.Log->Entries()) EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
}

}  // namespace
