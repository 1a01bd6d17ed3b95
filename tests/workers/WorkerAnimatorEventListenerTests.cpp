#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/workers/HandledWorkers.h"

namespace TasksTest {
namespace {

using Game::Entities::Workers::EAIAnimationState;
using Game::Entities::Workers::WorkerAnimatorEventListener;

struct WorkerAnimatorEventListenerTest : ::testing::Test {
  HandledWorld world{TaskWorld::Stage::Gameplay};
  HandledWorker* worker = nullptr;
  WorkerAnimatorEventListener* listener = nullptr;
  std::vector<std::string> raised;
  Engine::Subscription subscription;

  void SetUp() override {
    if (HasFatalFailure()) return;
    worker = &world.Make("Ann", "Yard");
    listener = worker->GetGameObject().Find("View")->Get<WorkerAnimatorEventListener>();
    ASSERT_NE(listener, nullptr);
    subscription = listener->SubscribeAnimationEvent([this](WorkerAnimatorEventListener& sender, const std::string& text) {
      raised.push_back(sender.GetGameObject().Name() + ":" + text);
    });
    // The view's listener starts, then the ones it put on the poses.
    world.Frame(2);
  }
  Engine::GameObject& Pose(const char* name) { return *worker->GetGameObject().Find("View")->Find(name); }
  // The listener that the view's listener put on the pose's animator object when it started.
  WorkerAnimatorEventListener& PoseListener(const char* name) {
    auto* found = Pose(name).Get<WorkerAnimatorEventListener>();
    if (!found) throw std::logic_error(std::string("no listener on ") + name);
    return *found;
  }
};

TEST_F(WorkerAnimatorEventListenerTest, EveryImpactNameOfAPoseReachesTheViewAsHit) {
  ASSERT_NE(worker, nullptr);
  // The worker stands facing down: that pose is drawn.
  auto& pose = PoseListener("down");
  for (const char* function : WorkerAnimatorEventListener::HitFunctions) {
    raised.clear();
    EXPECT_TRUE(pose.Receive(function, "ignored")) << function;
    EXPECT_EQ(raised, (std::vector<std::string>{"View:hit"})) << function;
  }
  raised.clear();
  pose.Receive("OnAnimatorEvent", "spark");
  EXPECT_EQ(raised, (std::vector<std::string>{"View:spark"}));
  EXPECT_FALSE(pose.Receive("step", "left"));
}

TEST_F(WorkerAnimatorEventListenerTest, MomentsAreDroppedWhileTheirRenderersAreOffOrTheirObjectIsInactive) {
  ASSERT_NE(worker, nullptr);
  // The poses not drawn now keep quiet, the drawn one speaks.
  PoseListener("down_right").Receive("hit", "");
  PoseListener("up_right").Receive("hit", "");
  EXPECT_TRUE(raised.empty());
  // Hidden (in its building), nothing is drawn: even the view's own moments are dropped.
  worker->GetViewController().SetVisibility(false);
  PoseListener("down").Receive("hit", "");
  listener->Receive("gath", "");
  EXPECT_TRUE(raised.empty());
  worker->GetViewController().SetVisibility(true);
  PoseListener("down").Receive("hit", "");
  EXPECT_EQ(raised, (std::vector<std::string>{"View:hit"}));
  raised.clear();
  // A pose object switched off is not repeated, whatever its renderers.
  Pose("down").SetActive(false);
  PoseListener("down").Receive("hit", "");
  EXPECT_TRUE(raised.empty());
}

TEST_F(WorkerAnimatorEventListenerTest, TheShippedWorkClipsPlayOnTheWorkerWithAListenerForEveryMoment) {
  ASSERT_NE(worker, nullptr);
  auto& animation = worker->Animation();
  // Gathering, club, dig, axe, build, button: each work clip strikes within a second and a half.
  for (int type = 0; type <= 5; ++type) {
    raised.clear();
    animation.SetInteractAnimation(static_cast<float>(type));
    animation.SetState(EAIAnimationState::Working);
    world.Frame(45);
    EXPECT_FALSE(raised.empty()) << type;
    for (const auto& line : raised) EXPECT_EQ(line, "View:hit") << type;
    animation.SetState(EAIAnimationState::Staying);
    world.Frame();
  }
  for (const auto& entry : world.world.Game->Log->Entries())
    EXPECT_EQ(entry.Text.find("no listener"), std::string::npos) << entry.Text;
}

// In the worker's first frame the view's listener has just put listeners on the poses; they start
// only in the next, yet what the drawn pose strikes already counts.
TEST(WorkerAnimatorEventListener, AMomentOfTheDrawnPoseInTheWorkersFirstFrameReachesTheView) {
  HandledWorld world{TaskWorld::Stage::Gameplay};
  if (testing::Test::HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard");
  auto* listener = worker.GetGameObject().Find("View")->Get<WorkerAnimatorEventListener>();
  ASSERT_NE(listener, nullptr);
  std::vector<std::string> raised;
  const auto subscription = listener->SubscribeAnimationEvent(
      [&](WorkerAnimatorEventListener& sender, const std::string& text) {
        raised.push_back(sender.GetGameObject().Name() + ":" + text);
      });
  world.Frame();
  auto* pose = worker.GetGameObject().Find("View")->Find("down")->Get<WorkerAnimatorEventListener>();
  ASSERT_NE(pose, nullptr);
  ASSERT_FALSE(pose->HasStarted());
  pose->Receive("hit", "");
  EXPECT_EQ(raised, (std::vector<std::string>{"View:hit"}));
}

}  // namespace
}  // namespace TasksTest
