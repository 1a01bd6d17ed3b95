#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "kernel/Interactable/IProgressBarSettingsProvider.h"
#include "kernel/Settings/BalanceSettings.h"
#include "states/BaseState/BaseState.h"
#include "tests/objects/ObjectWorld.h"

// The facade answers for whatever state is current at the moment of the question, however the
// current state came to change: a step, a jump, a list replaced, a state destroyed and another one
// made in its place.
namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::States::BaseState;
using Engine::Vec3;

// A state of no interface but IState's.
class PlainState final : public Engine::Component, public IState {
 public:
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
};

// States that are no engine components: one marks its bars at a point of its own, one has no bars.
class MarkedState final : public IState, public Game::Entities::Interactable::Interfaces::IProgressBarSettingsProvider {
 public:
  explicit MarkedState(Vec3 at) : _at(at) {}
  Engine::GameObject* GetGameObject() const override { return nullptr; }
  Vec3 GetProgressBarPosition() const override { return _at; }
  Vec3 GetRoundProgressBarPosition() const override { return _at + Vec3{0, 1, 0}; }

 private:
  Vec3 _at;
};

class BarlessState final : public IState {
 public:
  Engine::GameObject* GetGameObject() const override { return nullptr; }
};

// A facade that moves its current index by hand, as a derived controller may.
class HandSteppedController final : public StateController {
 public:
  void MoveTo(int index) { _currentState = index; }
};

void GiveBars(BaseState& state, float height) {
  state.ProgressBarSettings.Position = {0, height, 0};
  auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
  balance->WorkerCount = static_cast<int>(height);
  state.BalanceSettings = balance;
}

// The states' services, then the facade's initialisation.
template <typename O>
void Start(O& o) {
  Game::Entities::Interactable::States::BaseStateServices services;
  services.Aviability = o.Aviability.get();
  services.PathController = o.Controller;
  for (BaseState* state : o.States) state->Construct(services);
  o.Controller->Initialize();
}

TEST(StateControllerCurrentState, TheAnswersFollowEveryStepAndJump) {
  ObjectWorld w;
  auto o = w.Make<BaseState>("Bush", "Road_1", 3, 0, nullptr);
  GiveBars(*o.States[0], 1);
  GiveBars(*o.States[2], 3);
  Start(o);
  const Vec3 first = o.States[0]->GetPosition() + Vec3{0, 1, 0};
  const Vec3 last = o.States[2]->GetPosition() + Vec3{0, 3, 0};

  EXPECT_EQ(o.Controller->GetProgressBarPosition(), first);
  EXPECT_EQ(o.Controller->GetWorkerCount(), 1);
  o.Controller->NextState();  // a state without settings
  EXPECT_EQ(o.Controller->GetWorkerCount(), 0);
  o.Controller->NextState();
  EXPECT_EQ(o.Controller->GetProgressBarPosition(), last);
  EXPECT_EQ(o.Controller->GetWorkerCount(), 3);
  o.Controller->SetState(0);
  EXPECT_EQ(o.Controller->GetProgressBarPosition(), first);
  EXPECT_EQ(o.Controller->GetWorkerCount(), 1);
}

TEST(StateControllerCurrentState, AStateWithoutTheInterfaceGivesTheFallbackAfterOneWithIt) {
  ObjectWorld w;
  auto o = w.Make<PlainState>("Rock", "Road_1", 1, 0, nullptr);
  o.Controller->Initialize();
  const Vec3 at = o.Root->Position();
  EXPECT_EQ(o.Controller->GetProgressBarPosition(), at);

  MarkedState marked({5, 5, 0});
  o.Controller->States = {&marked};
  EXPECT_EQ(o.Controller->GetProgressBarPosition(), (Vec3{5, 5, 0}));
  EXPECT_EQ(o.Controller->GetRoundProgressBarPosition(), (Vec3{5, 6, 0}));
  BarlessState barless;
  o.Controller->States = {&barless};
  EXPECT_EQ(o.Controller->GetProgressBarPosition(), at);
  EXPECT_EQ(o.Controller->GetRoundProgressBarPosition(), at);
}

TEST(StateControllerCurrentState, AnIndexMovedByADerivedFacadeIsFollowed) {
  ObjectWorld w;
  auto o = w.Make<BaseState, HandSteppedController>("Farm", "Road_1", 2, 0, nullptr);
  GiveBars(*o.States[0], 1);
  GiveBars(*o.States[1], 2);
  Start(o);
  auto& controller = static_cast<HandSteppedController&>(*o.Controller);
  EXPECT_EQ(controller.GetWorkerCount(), 1);
  controller.MoveTo(1);
  EXPECT_EQ(controller.GetWorkerCount(), 2);
  controller.MoveTo(5);  // outside the list: no current state
  EXPECT_EQ(controller.GetWorkerCount(), 0);
  EXPECT_EQ(controller.GetProgressBarPosition(), o.Root->Position());
  controller.MoveTo(0);
  EXPECT_EQ(controller.GetWorkerCount(), 1);
}

TEST(StateControllerCurrentState, AStateDestroyedAndAnotherMadeAtItsAddressIsAskedAsTheNewOne) {
  ObjectWorld w;
  auto o = w.Make<PlainState>("Rock", "Road_1", 1, 0, nullptr);
  o.Controller->Initialize();
  const Vec3 at = o.Root->Position();

  // The same storage holds one state after another, as a reused allocation would.
  alignas(MarkedState) alignas(BarlessState) unsigned char place[sizeof(MarkedState) + sizeof(BarlessState)];
  IState* state = new (place) MarkedState({7, 7, 0});
  o.Controller->States = {state};
  EXPECT_EQ(o.Controller->GetProgressBarPosition(), (Vec3{7, 7, 0}));

  state->~IState();
  IState* other = new (place) BarlessState();
  ASSERT_EQ(static_cast<void*>(other), static_cast<void*>(place));
  EXPECT_EQ(o.Controller->GetProgressBarPosition(), at);

  other->~IState();
  IState* again = new (place) MarkedState({8, 8, 0});
  EXPECT_EQ(o.Controller->GetProgressBarPosition(), (Vec3{8, 8, 0}));
  EXPECT_EQ(o.Controller->GetRoundProgressBarPosition(), (Vec3{8, 9, 0}));
  o.Controller->States.clear();
  EXPECT_EQ(o.Controller->GetProgressBarPosition(), at);
  again->~IState();
}

TEST(StateControllerCurrentState, AStateComponentDestroyedAndReplacedLeavesNothingBehind) {
  ObjectWorld w;
  auto o = w.Make<BaseState>("Bush", "Road_1", 1, 0, nullptr);
  GiveBars(*o.States[0], 4);
  Start(o);
  EXPECT_EQ(o.Controller->GetWorkerCount(), 4);

  // The old state's component is freed at the end of the frame; a new one takes its place.
  Engine::GameObject* child = o.States[0]->GetGameObject();
  o.Controller->States.clear();
  child->GetWorld().Destroy(*o.States[0]);
  w.world_().Step();
  auto& fresh = child->Add<PlainState>();
  o.Controller->States = {&fresh};
  EXPECT_EQ(o.Controller->GetWorkerCount(), 0);
  EXPECT_EQ(o.Controller->GetProgressBarPosition(), o.Root->Position());
  auto& refilled = child->Add<BaseState>();
  GiveBars(refilled, 6);
  o.Controller->States = {&refilled};
  EXPECT_EQ(o.Controller->GetWorkerCount(), 6);
}

}  // namespace
}  // namespace ObjectsTest
