/*
 * Checks that a game pause sets the time scale of every skeleton under an object to zero, and that
 * the resume restores the scale each one had. The fixture puts three views with different scales
 * under one root; the tests switch the pause through the manager and read the scales from the
 * views. The controller reacts only between its Initialize and its Dispose.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "objects/SkeletalAnimationPauseController/SkeletalAnimationPauseController.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "tests/platform/core/EngineFixture.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::SkeletalAnimationPauseController;

// An object with three skeletons, one of them on an inactive child, running at 1, 0.5 and 2.
class SkeletalAnimationPauseControllerTest : public ::testing::Test, public EngineFixture {
 protected:
  SkeletalAnimationPauseControllerTest() {
    bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    root = &World().Create("Mill");
    // The wheel hangs below the sails, so a search of the root's direct children alone would miss
    // its skeleton. The inactive child must be searched too.
    auto& sails = World().Create("Sails", root);
    auto& wheel = World().Create("Wheel", &sails);
    auto& hidden = World().Create("Hidden", root);
    hidden.SetActive(false);
    const float scales[] = {1, 0.5f, 2};
    // The first test compares the controller's list with this order: root, wheel, hidden.
    Engine::GameObject* holders[] = {root, &wheel, &hidden};
    for (int i = 0; i < 3; ++i) {
      auto& view = holders[i]->Add<Skeleton::SkeletalView>(skeletons, engine->Time(), engine->Log());
      view.SetTimeScale(scales[i]);
      views.push_back(&view);
    }
  }
  std::vector<float> Scales() const {
    std::vector<float> out;
    for (auto* view : views) out.push_back(view->TimeScale());
    return out;
  }

  // Must stand before the pause manager, which is built from it: members are initialised in the
  // order of their declaration.
  DI::SignalBus bus;
  Game::Managers::GameManager::GamePauseManager pause{bus};
  Skeleton::SkeletonLibrary skeletons;
  Engine::GameObject* root = nullptr;
  std::vector<Skeleton::SkeletalView*> views;
};

TEST_F(SkeletalAnimationPauseControllerTest, APauseStopsEverySkeletonAndTheResumeGivesBackItsOwnScale) {
  SkeletalAnimationPauseController controller(&bus, *root);
  pause.SetGamePaused(true);  // not yet initialised: nothing collected, nothing stopped
  EXPECT_EQ(Scales(), (std::vector<float>{1, 0.5f, 2}));
  pause.SetGamePaused(false);
  controller.Initialize();
  EXPECT_EQ(controller.SkeletalAnimations(), views);
  // Collecting does not read the scales: the saved ones stand at 1 until a pause, though two of
  // the views run at 0.5 and 2.
  EXPECT_EQ(controller.SkeletalAnimationTimeScales(), (std::vector<float>{1, 1, 1}));

  pause.SetGamePaused(true);
  EXPECT_EQ(Scales(), (std::vector<float>{0, 0, 0}));
  // The pause flag is told again (a second window opens): the scales saved stay those that ran.
  pause.SetGamePaused(true);
  EXPECT_EQ(Scales(), (std::vector<float>{0, 0, 0}));
  // Had the repeated pause saved again, it would have saved zeros, and this resume would leave all
  // three stopped.
  pause.SetGamePaused(false);
  EXPECT_EQ(Scales(), (std::vector<float>{1, 0.5f, 2}));

  // Told "running" again while running: a scale a state set meanwhile stays.
  views[0]->SetTimeScale(1.5f);
  pause.SetGamePaused(false);
  EXPECT_EQ(Scales(), (std::vector<float>{1.5f, 0.5f, 2}));
  // The new scale is what this pause saves: the first view goes from 1.5 to 0 and back to 1.5, not
  // to the 1 of the pause before.
  pause.SetGamePaused(true);
  pause.SetGamePaused(false);
  EXPECT_EQ(Scales(), (std::vector<float>{1.5f, 0.5f, 2}));

  controller.Dispose();
  pause.SetGamePaused(true);
  EXPECT_EQ(Scales(), (std::vector<float>{1.5f, 0.5f, 2}));
  controller.Dispose();  // a second time is harmless
}

TEST_F(SkeletalAnimationPauseControllerTest, IsBoundForTheObjectsRootAndSkipsAPartThatIsGone) {
  DI::Container scope;
  scope.Bind<DI::SignalBus>().FromInstance(bus);
  SkeletalAnimationPauseController::Bind(scope, *root);
  // Initialising the scope initialises the controller too, so it collects the views while all
  // three still exist.
  scope.Initialize();
  ASSERT_NE(scope.TryResolve<SkeletalAnimationPauseController>(), nullptr);
  // The parent is the sails object, and the wheel's view goes with it. After the step views[1]
  // must not be touched, so the views are read one by one and not through Scales.
  World().Destroy(*views[1]->GetGameObject().Parent());
  Step();
  pause.SetGamePaused(true);
  EXPECT_EQ(views[0]->TimeScale(), 0.0f);
  EXPECT_EQ(views[2]->TimeScale(), 0.0f);
  pause.SetGamePaused(false);
  EXPECT_EQ(views[0]->TimeScale(), 1.0f);
  EXPECT_EQ(views[2]->TimeScale(), 2.0f);
  scope.Dispose();
}

}  // namespace
}  // namespace ObjectsTest
