/*
 * Plays a level to check the cancel buttons that stand over objects with an order. The first test
 * follows a button's life through the manager: spawned once per object, then gone with its task or
 * with the level's end. The second taps a button through the pointer input and checks what becomes
 * of the task, its protection and the button, and what analytics hears. Tasks are pushed before
 * the buttons are spawned, because the outcome is read from the task manager.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "hud/CancelButton/CancelButtonManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/Tasks/Task.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/SaveManager/ISaveManager.h"
#include "tests/hud/HudWorld.h"
#include "tests/services/SilentAnalytics.h"
#include "workers/tasks/TaskManager.h"

namespace {

using Game::Entities::Interactable::StateController;
using Game::Managers::TaskManager::TaskManager;
using Game::UI::CancelButton;
using Game::UI::CancelButtonManager;

// Keeps the level number of each cancel reported, so a test can check both how often and for which
// level it came.
struct CancelsHeard : ServicesTest::SilentAnalytics {
  std::vector<int> Levels;
  void TaskCancelled(int level) override { Levels.push_back(level); }
};

// Throws on a missing object or controller, since a returned reference could not express either.
StateController& Bush(HudTest::HudWorld& w, const char* name) {
  Engine::GameObject* object = w.Level.Game->engine->GetWorld().FindByName(name);
  if (!object || !object->Get<StateController>()) throw std::logic_error(std::string("no object ") + name);
  return *object->Get<StateController>();
}

// A finger's tap in the middle of the button, through the real pointer routing.
void TapOn(HudTest::HudWorld& w, CancelButton& button) {
  // The button's centre is in world coordinates, while a touch is given in screen coordinates, so
  // the canvas converts it.
  const auto box = button.GetGameObject().Get<UI::RectTransform>()->WorldRect();
  const Engine::Vec2 at =
      w.Canvas().Get<UI::Canvas>()->WorldToScreen({box.x + box.width / 2, box.y + box.height / 2, 0});
  auto& next = w.Level.Game->Backend->Next();
  next.Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
  w.Step();
  // The finger lifts at the same point but one frame later, so that press and release are seen as
  // separate phases.
  w.Level.Game->Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
  w.Step();
}

// A level world the pointer reaches.
RulesTest::LevelWorldOptions Pointed() {
  RulesTest::LevelWorldOptions options;
  options.WithDrawing = true;
  return options;
}

}  // namespace

TEST(CancelButtonManager, OneButtonPerObjectOverItsCancelPointGoingWithTheTaskOrTheLevelsEnd) {
  HudTest::HudWorld w(Pointed());
  if (!w.Play(0)) return;
  auto& buttons = w.In<CancelButtonManager>();
  auto& tasks = w.In<TaskManager>();
  StateController& one = Bush(w, "Bush_1");
  StateController& two = Bush(w, "Bush_2");
  // The order must exist first: its removal is what takes the button away further down.
  ASSERT_TRUE(tasks.TryPushTask(one, false));

  buttons.Spawn(one);
  buttons.Spawn(one);
  ASSERT_EQ(buttons.ButtonCount(), 1) << "a second Spawn for the same object shows nothing new";
  CancelButton* button = buttons.Find(one);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetGameObject().Name(), "CancelButton");
  EXPECT_EQ(button->GetGameObject().Parent()->Name(), "CancelButton") << "under the game canvas's node";
  EXPECT_TRUE(button->GetGameObject().ActiveSelf());
  EXPECT_EQ(button->GetGameObject().Position(), one.GetCancelButtonPosition());

  // This bush never had a button, and the other bush's button must not be touched by mistake.
  buttons.Remove(two);
  EXPECT_EQ(buttons.ButtonCount(), 1) << "removing an object without a button changes nothing";
  ASSERT_TRUE(tasks.TryForceCancelTask(one));
  w.Step(2);
  EXPECT_EQ(buttons.Find(one), nullptr) << "the task's removal takes the button";
  // The pointer taken before the removal is still read here, so the test relies on the button's
  // object being switched off rather than destroyed.
  EXPECT_FALSE(button->GetGameObject().ActiveSelf());

  // Neither bush has an order now, so these two buttons can only go through the change of state
  // below.
  buttons.Spawn(one);
  buttons.Spawn(two);
  EXPECT_EQ(buttons.ButtonCount(), 2);
  w.Level.Game->Manager().ChangeState(Game::Managers::GameManager::GameState::Victory);
  w.Step();
  EXPECT_EQ(buttons.ButtonCount(), 0);
}

// Both cases start from a protected order and differ only in whether the task manager allows
// cancelling. Each gets its own world, so nothing carries over from the one before.
TEST(CancelButton, ATapCallsTheHeldOrderOffReportingItAndARefusalKeepsItsProtection) {
  struct Case {
    const char* Name;
    bool AllowCancel;
    bool OrderGoes;
  };
  const Case cases[] = {
      {"a protected order is called off", true, true},
      {"a refused cancel keeps the order and its protection", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    HudTest::HudWorld w(Pointed());
    if (!w.Play(0)) return;
    auto& buttons = w.In<CancelButtonManager>();
    auto& tasks = w.In<TaskManager>();
    StateController& bush = Bush(w, "Bush_1");
    ASSERT_TRUE(tasks.TryPushTask(bush, false));
    auto task = tasks.GetTaskForTarget(bush);
    ASSERT_NE(task, nullptr);
    // Without this protection the first case would not show that a tap gets past it.
    task->SetIgnoreCancel(true);
    tasks.ToggleCancel(c.AllowCancel);
    buttons.Spawn(bush);
    CancelButton& button = *buttons.Find(bush);
    CancelsHeard analytics;
    // Constructed again after Spawn to swap in the recording analytics; the button would otherwise
    // report to where the test cannot look.
    button.Construct(w.Level.Saves(), analytics, w.Level.App<Game::Analytics::AnalyticsGlobalContext>(), tasks);

    TapOn(w, button);
    // Play(0) starts the level by index, and the report carries 1, one above it.
    EXPECT_EQ(analytics.Levels, (std::vector<int>{1})) << "reported, refused or not, with the level's number";
    w.Step();
    if (c.OrderGoes) {
      EXPECT_EQ(tasks.GetTaskForTarget(bush), nullptr);
      EXPECT_EQ(buttons.Find(bush), nullptr) << "the button went with the task";
    } else {
      // It must be the very same task, not a new one ordered for the same bush.
      EXPECT_EQ(tasks.GetTaskForTarget(bush), task);
      EXPECT_TRUE(task->IsIgnoreCancel());
      EXPECT_EQ(buttons.Find(bush), &button) << "the tap itself does not remove the button";
    }
  }
}
