// The two canvases: made from their templates when their scopes install, with every node the HUD
// and the effects look up, drawn through the interface camera.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "hud/Canvases/CanvasAligner.h"
#include "hud/Canvases/CanvasPaths.h"
#include "hud/UIErrorSignal/UIErrorSignal.h"
#include "hud/UIFpsCounter/UIFpsCounter.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "tests/hud/HudWorld.h"

namespace {

// Checks the canvases as the game installs them: each path in the two path lists must lead to a
// node, and some of the pieces on those nodes are run as well. The game canvas belongs to a level,
// so the tests that need it call Play first and stop if that fails; the global canvas is there
// without a level. The frame rate counter and the error flash change over stepped frames, so their
// checks depend on the number of steps. The last test installs a template with one node renamed.
TEST(HudCanvas, TheGameCanvasHoldsEveryNodeAndSharesTheWorldCamerasView) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  for (std::string_view path : Game::UI::CanvasPaths::GameCanvas)
    EXPECT_NE(hud.Canvas().Find(path), nullptr) << path;
  auto* canvas = hud.Canvas().Get<UI::Canvas>();
  ASSERT_NE(canvas, nullptr);
  Render::Camera* world = hud.Level.App<Game::Managers::CameraManager::MainCamera>().GetView();
  Render::Camera* drawing = canvas->DrawingCamera();
  ASSERT_NE(drawing, nullptr);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(drawing->OrthographicSize(), world->OrthographicSize());
  // Only x and y have to agree; the depth of the two cameras is left open.
  EXPECT_EQ(drawing->GetGameObject().Position().XY(), world->GetGameObject().Position().XY());
  // One space: a HUD element's world position shows where the world camera shows that point.
  const Engine::GameObject& slot = hud.Stock().Slots().at(0)->GetGameObject();
  const auto screen = hud.Level.Game->engine->Screen();
  EXPECT_EQ(canvas->WorldToScreen(slot.Position()), world->WorldToScreen(slot.Position(), screen));
}

TEST(HudCanvas, TheGlobalCanvasIsMadeFromItsTemplateWithAHiddenFrameRateCounter) {
  HudTest::HudWorld hud;
  auto& global = hud.Level.App<Game::UI::UIGlobalCanvas>();
  for (std::string_view path : Game::UI::CanvasPaths::GlobalCanvas)
    EXPECT_NE(global.GetGameObject().Find(path), nullptr) << path;
  EXPECT_NE(global.GetCamera(), nullptr);
  auto& counter = hud.Level.App<Game::UI::UIFpsCounter>();
  auto* label = counter.GetGameObject().Get<UI::Text>();
  ASSERT_NE(label, nullptr);
  // The counter hides by switching its text component off, so its object can still be found and
  // listen for the signal.
  EXPECT_FALSE(label->Enabled());
  hud.Level.Bus().Fire(Game::Helpers::DevModeManager::Signals::DevModeChangedSignal{true});
  EXPECT_TRUE(label->Enabled());
  hud.Step(20);  // over half a second at 30 frames a second
  EXPECT_EQ(label->GetText(), "30 FPS");
  hud.Level.Bus().Fire(Game::Helpers::DevModeManager::Signals::DevModeChangedSignal{false});
  EXPECT_FALSE(label->Enabled());
}

TEST(HudCanvas, TheReferenceHeightFollowsTheAspectRatio) {
  HudTest::HudWorld hud;
  Game::UI::CanvasAligner aligner(*hud.Level.Game->engine);
  // Between 4:3 and 16:9 the height falls in a straight line by 140, or 315 per unit of aspect:
  // 1.5 lies 1/6 above 4:3 and loses 52.5. Wider screens stay at 940, while narrower ones go on
  // growing: 1.25 gains 26.25.
  struct Case {
    float Aspect;
    float Height;
  } cases[] = {{4.0f / 3, 1080}, {16.0f / 9, 940}, {2, 940}, {1.5f, 1080 - 52.5f}, {1.25f, 1080 + 26.25f}};
  for (const auto& c : cases) EXPECT_NEAR(aligner.HeightFor(c.Aspect), c.Height, 0.01f) << c.Aspect;
}

TEST(HudCanvas, TheErrorFlashIsNotRestartedWhileItRuns) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto& flash = hud.In<Game::UI::UIErrorSignal>();
  EXPECT_EQ(&flash.GetGameObject(), &hud.Node("ErrorSignal"));
  flash.OnNotEnoughResources(nullptr, {});
  hud.Step(3);
  const Engine::Color midway = hud.Node("ErrorSignal").Get<UI::Image>()->GetColor();
  EXPECT_GT(midway.a, 0);
  flash.OnNotEnoughResources(nullptr, {});
  hud.Step();
  // The alpha is still rising at this point, so it must pass the midway value; a restart would
  // have dropped it below.
  EXPECT_GT(hud.Node("ErrorSignal").Get<UI::Image>()->GetColor().a, midway.a) << "the flash started over";
  hud.Step(15);
  EXPECT_FALSE(flash.IsFlashing());
  EXPECT_EQ(hud.Node("ErrorSignal").Get<UI::Image>()->GetColor(), (Engine::Color{1, 0, 0, 0}));
}

// A file that cannot be opened gives an empty string, which the caller notices when its search
// finds nothing.
std::string Packaged(const char* path) {
  std::ifstream in(FrameTest::BuiltContent::Get().Data() / path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HudCanvas, AGameCanvasTemplateWithoutANodeFailsTheLevelsInstallNamingTemplateAndNode) {
  std::string broken = Packaged("prefabs/ui/GameCanvas.json");
  const auto at = broken.find("\"ErrorSignal\"");
  ASSERT_NE(at, std::string::npos);
  // 13 is the length of ErrorSignal, 11 letters, with its two quotes.
  broken.replace(at, 13, "\"ErrorSignals\"");
  RulesTest::LevelWorldOptions options;
  options.Files = {{"prefabs/ui/GameCanvas.json", broken}};
  HudTest::HudWorld hud(options);
  auto* storage = hud.Level.Saves().GetActiveStorage();
  ASSERT_NE(storage, nullptr);
  storage->SetCurrentLevel(0);
  hud.Level.Game->Manager().ChangeState(Game::Managers::GameManager::GameState::LevelLoading);
  // Enough steps for the loading to reach the install of the level's scope, where the template is
  // checked.
  hud.Step(60);
  bool named = false;
  for (const auto& entry : hud.Level.Game->Log->Entries())
    named |= entry.Level == Engine::LogLevel::Error &&
             entry.Text.find("the canvas template prefabs/ui/GameCanvas.json has no node \"ErrorSignal\"") !=
                 std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_EQ(hud.Level.Game->engine->GetWorld().FindByName("GameCanvas(Clone)"), nullptr) << "a broken canvas was left";
}

}  // namespace
