// Level 1 from the packaged data, played by a finger through the game's touch input: a farm ordered
// before its wood is in shows the shortfall bubble, a held finger on a bush shows its yield, and a
// worked bush shows its interaction bar on the game canvas.
#include <gtest/gtest.h>

#include <string>

#include "frame/Canvases/UIGameCanvas.h"
#include "hud/InteractionBar/InteractionBarManager.h"
#include "hud/UIHint/UIHintManager.h"
#include "kernel/Tasks/Task.h"
#include "kernel/UIHint/IHintProvider.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/ui/Text.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "workers/tasks/TaskManager.h"

namespace LevelPlay {
namespace {

using Game::UI::UIHint;
using Game::UI::UIHintType;

std::string FirstItemText(const UIHint& hint) {
  if (hint.Rows().empty()) return "(no row)";
  for (auto* child : hint.Rows().front()->GetGameObject().Children())
    if (child->ActiveSelf() && child->Name() != "Header")
      if (auto* text = child->GetInChildren<UI::Text>()) return text->GetText();
  return "(no item)";
}

TEST(PackagedGame, Level1ShowsARefusalBubbleALongPressBubbleAndAnInteractionBarOnTheGameCanvas) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefsFolder;
  PackagedGame game(built.Data(), prefsFolder.Path());
  ASSERT_TRUE(game.BootToMenu());
  auto& world = game.World();
  ASSERT_TRUE(game.StartLevel(1));
  LevelTapper tapper(world, {});
  ASSERT_TRUE(tapper.StartPlay());
  auto& hints = game.Level().Resolve<Game::UI::UIHintManager>();
  Engine::GameObject& canvas = game.Level().Resolve<Game::UI::UIGameCanvas>().GetGameObject();
  auto* farm = world.engine->GetWorld().FindByName("Farm");
  auto* bush = world.engine->GetWorld().FindByName("Bush_1");
  ASSERT_TRUE(farm && bush);
  auto& farmHints = *farm->Get<Game::UI::IHintProvider>();
  auto& bushHints = *bush->Get<Game::UI::IHintProvider>();

  // The farm tapped before its wood is in: the shortfall bubble, which fades after a second.
  tapper.Tap(tapper.ScreenPointOf(*farm));
  UIHint* refused = hints.Find(hints.GetActiveHint(farmHints));
  ASSERT_NE(refused, nullptr) << "no bubble over the farm";
  EXPECT_EQ(refused->GetHintType() & UIHintType::ErrorNoResources, UIHintType::ErrorNoResources);
  EXPECT_EQ(refused->GetGameObject().Parent(), canvas.Find("Hints"));
  EXPECT_EQ(FirstItemText(*refused).front(), '-');
  world.Step(45);
  EXPECT_FALSE(hints.GetActiveHint(farmHints)) << "faded after its second";

  // A finger held on a bush: its yield, gone when the finger lifts.
  const Engine::Vec2 atBush = tapper.ScreenPointOf(*bush);
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, atBush, {}});
  world.Step(25);
  UIHint* held = hints.Find(hints.GetActiveHint(bushHints));
  ASSERT_NE(held, nullptr) << "no bubble under the held finger";
  EXPECT_EQ(held->GetHintType() & UIHintType::Give, UIHintType::Give);
  EXPECT_EQ(FirstItemText(*held).front(), '+');
  world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, atBush, {}});
  world.Step(2);
  EXPECT_FALSE(hints.GetActiveHint(bushHints)) << "the lifted finger takes it away";

  // The bush tapped: once its worker works, its bar stands on the game canvas.
  tapper.Tap(atBush);
  auto& tasks = game.Level().Resolve<Game::Managers::TaskManager::TaskManager>();
  auto task = tasks.GetTaskForTarget(*bush->Get<Game::Entities::Interactable::StateController>());
  ASSERT_NE(task, nullptr) << "the tap did not order the bush";
  auto& bars = game.Level().Resolve<Game::UI::InteractionBar::InteractionBarManager>();
  ASSERT_TRUE(tapper.PlayUntil([&] { return bars.Find(*task) != nullptr; }, 30 * 30));
  EXPECT_EQ(bars.Find(*task)->GetGameObject().Parent(), canvas.Find("InteractionBar"));
  EXPECT_TRUE(bars.Find(*task)->GetGameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace LevelPlay
