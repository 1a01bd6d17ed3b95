// The menu's chapter block drawn by the SDL back end under SDL's dummy video driver, on a fresh
// profile: the first chapter's cover shows open, and one press of the pager's forward arrow brings in
// the second chapter's cover, greyed under its lock. The frames are kept as
// screenshots/menu-chapter0.png and menu-chapter1-locked.png.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/services/BuiltContent.h"

namespace {

using LevelPlay::Hex;
using LevelPlay::Near;

struct MenuChaptersWindow : ::testing::Test {
  LevelPlay::SdlPackagedGame Sdl;
  void SetUp() override {
    ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
    ASSERT_TRUE(Sdl.Game.BootToMenu());
  }
  FrameTest::FrameTestWorld& World() { return Sdl.Game.World(); }
  Engine::GameObject& Object(const char* name) {
    auto* object = World().engine->GetWorld().FindByName(name, true);
    if (!object) throw std::logic_error(std::string("the menu has no ") + name);
    return *object;
  }
  const UI::Canvas& Canvas() { return *Object("MenuCanvas").Get<UI::Canvas>(); }
  Engine::Vec2 Centre(const char* name) {
    const Engine::Rect rect = Object(name).Get<UI::RectTransform>()->WorldRect();
    return Canvas().WorldToScreen({rect.x + rect.width / 2, rect.y + rect.height / 2, 0});
  }
  Render::DecodedImage Shot(const char* keep) {
    auto capture = Sdl.CaptureFrame(std::string(APP_SCREENSHOT_DIR) + "/" + keep);
    if (!capture.Shot) throw std::logic_error("the frame could not be read back");
    return *capture.Shot;
  }
};

TEST_F(MenuChaptersWindow, TheFirstCoverShowsOpenAndOnePagerPressBringsTheSecondInUnderItsLock) {
  if (HasFatalFailure()) return;
  World().Step(30);  // the cover has slid in
  const auto first = Shot("menu-chapter0.png");
  const LevelPlay::Frame before(first, Canvas());
  // The cover's left edge, clear of its number.
  EXPECT_TRUE(Near(before.At(Object("Chapter0"), 0.1f, 0.5f), Hex(0x6a9a5a), "chapter 0's cover"));
  EXPECT_FALSE(Object("Chapter0").Find("Lock")->ActiveSelf());

  LevelPlay::LevelTapper finger(World(), {});
  finger.Tap(Centre("NextChapterButton"));
  World().Step(30);
  const auto second = Shot("menu-chapter1-locked.png");
  const LevelPlay::Frame after(second, Canvas());
  const LevelPlay::Rgb grey{0x5a / 2, 0x7a / 2, 0xb0 / 2};
  EXPECT_TRUE(Near(after.At(Object("Chapter1"), 0.1f, 0.5f), grey, "chapter 1's cover, greyed"));
  EXPECT_TRUE(Near(after.At(*Object("Chapter1").Find("Lock"), 0.2f, 0.3f), Hex(0xe0b030),
                   "the lock over chapter 1"));
  EXPECT_FALSE(Object("ChapterButton").Get<UI::Button>()->Interactable()) << "chapter 1 is closed";
  EXPECT_TRUE(Object("PreviousChapterButton").ActiveSelf());
}

}  // namespace
