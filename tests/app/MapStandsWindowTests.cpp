// The first chapter's map for a fresh profile, from the packaged data, drawn by the SDL back end
// under SDL's dummy video driver: level 1 selected and lit where the strip scrolled it, level 2's
// stand closed, so that a tap on it changes nothing; the launch buttons' Play and the menu button drawn
// in their colours. The frame is kept as screenshots/map0-fresh.png.
#include <gtest/gtest.h>

#include "kernel/GameManager/GameState.h"
#include "map/LevelButton/UILevelButton.h"
#include "platform/ui/Image.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/FrameReadBack.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::UI::LevelButton::UILevelButton;

struct MapStandsWindow : ::testing::Test {
  LevelPlay::SdlPackagedGame Sdl;
  FrameTest::FrameTestWorld& World() { return Sdl.Game.World(); }
  Engine::GameObject& Object(const char* name) {
    auto* object = World().engine->GetWorld().FindByName(name, true);
    if (!object) throw std::logic_error(std::string("the map has no ") + name);
    return *object;
  }
  Game::Managers::SaveManager::ISaveStorage& Storage() {
    return *World().Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  }
  // The middle of a stand on the screen, in pixels from the lower-left corner.
  Engine::Vec2 ScreenCentre(const Engine::GameObject& stand) {
    const Engine::Rect r = stand.Get<UI::RectTransform>()->WorldRect();
    const auto& canvas = *Object("MapCanvas").Get<UI::Canvas>();
    return canvas.WorldToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
  }
};

TEST_F(MapStandsWindow, AFreshProfileSeesLevelOneSelectedWhereTheStripScrolledItAndLevelTwoClosed) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  ASSERT_TRUE(Sdl.Game.BootToMenu());
  World().Manager().ChangeState(GameState::Map);
  ASSERT_TRUE(World().RunUntil([&] { return World().engine->Scenes().IsLoaded("map_0") && World().Scenes().IsReady(); }));
  World().Step(30);  // the strip's scroll has ended

  auto& first = Object("Level0");
  auto& second = Object("Level1");
  auto* firstStand = first.Get<UILevelButton>();
  ASSERT_TRUE(firstStand && firstStand->Current.Get());
  EXPECT_TRUE(firstStand->Current.Get()->GetGameObject().ActiveSelf());
  EXPECT_EQ(Storage().GetCurrentLevel(), 0);

  // The first stand is left of the middle: the strip was held at its end, half its width to the right.
  const auto& content = *Object("Content").Get<UI::RectTransform>();
  EXPECT_NEAR(content.AnchoredPosition().x, content.Size().x / 2, 0.5);
  const Engine::Vec2 firstAt = ScreenCentre(first);
  const Engine::Vec2 expected{640 + content.AnchoredPosition().x + first.Get<UI::RectTransform>()->AnchoredPosition().x,
                              360 + first.Get<UI::RectTransform>()->AnchoredPosition().y};
  EXPECT_NEAR(firstAt.x, expected.x, 2);
  EXPECT_NEAR(firstAt.y, expected.y, 2);
  EXPECT_GT(firstAt.x, 0);
  EXPECT_LT(firstAt.x, 640);

  auto shot = Sdl.CaptureFrame(std::string(APP_SCREENSHOT_DIR) + "/map0-fresh.png");
  ASSERT_TRUE(shot.Shot);
  // Below the middle, clear of the marker above it: the lit stand's yellow, and the closed stand's grey.
  EXPECT_TRUE(LevelPlay::Near(LevelPlay::PixelAt(*shot.Shot, firstAt + Engine::Vec2{0, -35}), LevelPlay::Hex(0xf0d060),
                              "the selected stand"));
  const Engine::Vec2 secondAt = ScreenCentre(second);
  EXPECT_TRUE(LevelPlay::Near(LevelPlay::PixelAt(*shot.Shot, secondAt + Engine::Vec2{0, -35}), LevelPlay::Hex(0x7a7a7a),
                              "the closed stand"));

  // The launch buttons' Play and the way back to the menu are really drawn, in their own colours.
  const LevelPlay::Frame frame(*shot.Shot, *Object("MapCanvas").Get<UI::Canvas>());
  auto* play = Object("MapCanvas").Find("LaunchButtons/PlayButton");
  auto* menu = Object("MapCanvas").Find("MenuButton/Button");
  ASSERT_TRUE(play && menu);
  EXPECT_TRUE(LevelPlay::Near(frame.At(*play, 0.1f, 0.5f), LevelPlay::Hex(0x58a848), "the Play button"));
  EXPECT_TRUE(LevelPlay::Near(frame.At(*menu, 0.1f, 0.5f), LevelPlay::Hex(0xb05040), "the menu button"));

  LevelPlay::LevelTapper finger(World(), {});
  finger.Tap(secondAt);
  World().Step(5);
  EXPECT_EQ(Storage().GetCurrentLevel(), 0);
  EXPECT_EQ(World().Manager().GetCurrentState(), GameState::Map);
  EXPECT_TRUE(firstStand->Current.Get()->GetGameObject().ActiveSelf());
}

}  // namespace
