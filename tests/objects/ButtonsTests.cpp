// Buttons and the mechanisms they steer, over the bare test level's real scope with a real worker:
// each object made from a template written here and composed by its own scope.
#include <gtest/gtest.h>

#include "frame/Input/Signals/InputDownSignal.h"
#include "hud/CancelButton/CancelButtonManager.h"
#include "kernel/Cameras/EVirtualLayer.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorkerManager.h"
#include "objects/Buttons/ButtonController.h"
#include "objects/Buttons/ButtonControllerForReverse.h"
#include "objects/Buttons/ClampedButtonController.h"
#include "objects/Buttons/ReturnSteeringStateController.h"
#include "objects/Buttons/SteeringStateController.h"
#include "tests/objects/ObstacleWorld.h"

namespace ObstacleTest {
namespace {

namespace Objects = Game::Entities::Interactable;
using Game::Components::EVirtualLayer;
using Objects::Interfaces::IButton;

// The first stage of a button, index 0 in the tests below.
json Up(bool interactable = true) {
  return Stage("Up", "BaseState", {{"BalanceSettings", "obstacles.stump"}, {"Interactable", interactable}});
}
// The second stage, index 1. By default it takes no interaction, so a button that is down cannot
// be ordered again.
json Down(bool interactable = false) {
  return Stage("Down", "BaseState", {{"BalanceSettings", "obstacles.stump"}, {"Interactable", interactable}});
}

// Up comes before Down because the order of the stages gives their indices. downTakesTaps leaves
// Down interactable, for levers that are tapped a second time to let go.
json ButtonTemplate(const std::string& name, const std::string& controller = "ButtonController",
                    const std::string& installer = "InteractableInstaller", bool downTakesTaps = false) {
  return Template(name, controller, {{"Layer", "Layer5"}}, {Up(), Down(downTakesTaps)}, installer);
}

// Ends an interaction directly through the target's interface, with no worker and no waiting.
// Press, further down, goes the long way through a task.
void Finish(Objects::StateController& object) {
  static_cast<Objects::IInteractableTarget&>(object).OnInteractionFinished(1);
}

// A listener that writes each press of a button into the journal.
void Hear(Objects::ButtonController& button, Journal& journal, const std::string& name, bool complete = false) {
  // The journal's address is the key of the subscription, so a second call with the same journal
  // on one button would add nothing. The name is copied into the listener, but the journal is held
  // by reference and must outlive the presses. With `complete` the listener asks for the button to
  // stay down.
  button.Subscrube(&journal, [&journal, name, complete](IButton& pressed) {
    journal.push_back("press " + name);
    if (complete) pressed.Complete();
  });
}

// The fixture bears the name of the class under test, which is why the tests write
// Objects::ButtonController for the real one.
struct ButtonController : ::testing::Test {
  ObstacleWorld level;
};

// When the listener lets go, seven presses are heard and each leaves the button at state 0 on
// Layer5. When it completes the button, one press leaves it at state 1 on Layer4, and Return
// brings it back up. A layer lost or gained at each press would add up over the seven.
TEST_F(ButtonController, PressedAndLetGoItIsUpAgainOnItsOwnLayerHoweverOftenItIsPressed) {
  if (HasFatalFailure()) return;
  struct Case {
    const char* Name;
    bool Completes;
    int State;
    EVirtualLayer Layer;
  };
  for (const Case& c : {Case{"a listener that lets it go", false, 0, EVirtualLayer::Layer5},
                        Case{"a listener that keeps it down", true, 1, EVirtualLayer::Layer4}}) {
    SCOPED_TRACE(c.Name);
    auto& button = level.Place<Objects::ButtonController>(ButtonTemplate("Button"), "Road_2");
    Journal heard;
    Hear(button, heard, "Button", c.Completes);
    for (int press = 0; press < 7; ++press) {
      if (!c.Completes) Finish(button);
    }
    // The button that is kept down is pressed just once; the loop above does nothing for it.
    if (c.Completes) Finish(button);
    EXPECT_EQ(button.GetCurrentStateIndex(), c.State);
    EXPECT_EQ(button.Layer, c.Layer) << "each press gives back the layer it took";
    EXPECT_EQ(heard.size(), c.Completes ? 1u : 7u);
    button.Return();
    EXPECT_EQ(button.GetCurrentStateIndex(), 0);
    EXPECT_EQ(button.Layer, EVirtualLayer::Layer5) << "up again on its own layer";
    // Removed, with a frame run after it, before the next case places another "Button" at the same
    // point. The journal its listener writes to is still alive then.
    button.SafeDestroy();
    level.Frame();
  }
}

// Subscriptions are kept by the address given. The second use of &heard is ignored and the first
// listener stays, so one press writes "first" and "second" but not "first again".
TEST_F(ButtonController, ListenersHearEachPressInOrderAndAreRegisteredOnce) {
  if (HasFatalFailure()) return;
  auto& button = level.Place<Objects::ButtonController>(ButtonTemplate("Button"), "Road_2");
  Journal heard;
  button.Subscrube(&heard, [&heard](IButton&) { heard.push_back("first"); });
  button.Subscrube(&heard, [&heard](IButton&) { heard.push_back("first again"); });
  // Serves only as a second address to subscribe under; its value is never read.
  int second = 0;
  button.Subscrube(&second, [&heard](IButton&) { heard.push_back("second"); });
  Finish(button);
  EXPECT_EQ(heard, (Journal{"first", "second"}));
}

TEST_F(ButtonController, WithFewerThanTwoStatesItIsNotBuiltAndTheLevelGoesOn) {
  if (HasFatalFailure()) return;
  // A single stage, one fewer than a button needs to go down.
  const auto data = Engine::ParsePrefabData(
      Template("Lonely", "ButtonController", json::object(), {Up()}), "tests/Lonely");
  level.Runtime().Builder().Instantiate(data, &level.Object("Level"), level.Point("Road_2").GetGameObject().Position());
  level.Frame();
  // Checked before back() is called, which must not be done on an empty list.
  ASSERT_FALSE(level.Errors().empty());
  EXPECT_NE(level.Errors().back().find("Level/Lonely"), std::string::npos) << level.Errors().back();
  EXPECT_NE(level.Errors().back().find("it is not built"), std::string::npos) << level.Errors().back();
  // The whole object is gone from the world, not just its controller.
  EXPECT_EQ(level.Runtime().GetWorld().FindByName("Lonely"), nullptr);
}

struct SteeringStateController : ::testing::Test {
  ObstacleWorld level;
  // The house's workers.
  int workers = 1;
  // Runs after the constructors, so a derived fixture can set `workers` in its own constructor and
  // get that many.
  void SetUp() override {
    if (HasFatalFailure()) return;
    level.PlaceWorkerHouse(workers);
  }
  // A gate by the yard (on no one's way), steered by the buttons named. Closed, it counts as
  // interactable, or each press would find it on its last state and reset it.
  json Gate(const std::string& controller, json buttons) {
    // Closed is state 0 and Open state 1. The buttons are given as references such as {"ref":
    // 500}, matching the ids that PlaceWithButtons hands out. Neither stage is attached to the
    // path, so the gate blocks nobody.
    json gate = Template("Gate", controller, {{"Layer", "Layer5"}, {"Buttons", std::move(buttons)}},
                         {Stage("Closed", "BaseState", {{"BalanceSettings", "obstacles.stump"}, {"PathSettings", {{"Attached", false}}}}),
                          Stage("Open", "BaseState", {{"Interactable", false}, {"PathSettings", {{"Attached", false}}}})});
    return gate;
  }
  // Places `gate` in one file with the buttons, so that its references find them.
  Objects::SteeringStateController& PlaceWithButtons(json gate, std::vector<json> buttons,
                                                     const std::vector<std::string>& wayPoints) {
    // The buttons and the gate become children of one root, "Yard". Each button needs a way point
    // at the same index in `wayPoints`.
    json root = {{"name", "Yard"}, {"children", json::array()}};
    for (size_t i = 0; i < buttons.size(); ++i) {
      json button = buttons[i]["root"];
      // Ids follow the order of the list: the first button is 500, the second 501. The references
      // in the gate's template have to be written to match.
      button["id"] = 500 + static_cast<int>(i);
      button["position"] = {level.Point(wayPoints[i]).GetGameObject().Position().x,
                            level.Point(wayPoints[i]).GetGameObject().Position().y + 0.2f, 0};
      root["children"].push_back(button);
    }
    json g = gate["root"];
    g["position"] = {level.Point("Yard").GetGameObject().Position().x,
                     level.Point("Yard").GetGameObject().Position().y + 0.4f, 0};
    root["children"].push_back(g);
    const auto data = Engine::ParsePrefabData(json{{"root", root}}, "tests/Yard");
    auto& yard = level.Runtime().Builder().Instantiate(data, &level.Object("Level"), Engine::Vec3{});
    auto* steering = yard.GetInChildren<Objects::SteeringStateController>(true);
    if (!steering) throw std::logic_error("the gate was not built");
    level.Frame();
    return *steering;
  }
  // Finds a placed button by its object's name. The type defaults to the plain button; the
  // cooldown button and the levers are asked for by their own. A wrong name or type throws instead
  // of giving null.
  template <typename T = Objects::ButtonController>
  T& ButtonOf(const std::string& name) {
    auto* object = level.Runtime().GetWorld().FindByName(name);
    if (!object || !object->Get<T>()) throw std::logic_error("no button " + name);
    return *object->Get<T>();
  }
  // Orders the button as a task for a worker and lets the level run, so the worker has time to
  // walk there and finish. The time is a parameter because the way may be longer.
  void Press(Objects::StateController& button, double seconds = 8) {
    ASSERT_TRUE(level.Tasks().TryPushTask(button, false));
    level.Seconds(seconds);
  }
};

// The gate waits for all its buttons. After the left one it is still at state 0, though that
// button stays down; after the right one it steps to state 1.
TEST_F(SteeringStateController, TwoPlainButtonsPressedByAWorkerStayDownAndTheSecondOpensTheGate) {
  if (HasFatalFailure()) return;
  auto& gate = PlaceWithButtons(Gate("SteeringStateController", {{{"ref", 500}}, {{"ref", 501}}}),
                                {ButtonTemplate("Left"), ButtonTemplate("Right")}, {"Bush_1", "Bush_2"});
  auto& left = ButtonOf("Left");
  auto& right = ButtonOf("Right");
  Press(left);
  EXPECT_EQ(left.GetCurrentStateIndex(), 1) << "kept down by the gate";
  EXPECT_EQ(gate.GetCurrentStateIndex(), 0) << "one press of two leaves the gate as it was";
  Press(right);
  EXPECT_EQ(right.GetCurrentStateIndex(), 1);
  EXPECT_EQ(gate.GetCurrentStateIndex(), 1);
  // One layer down from the Layer5 its template gives it.
  EXPECT_EQ(gate.Layer, EVirtualLayer::Layer4) << "open, it is drawn under the workers";
}

// With an empty list there is nothing to wait for, so the gate is at state 1 as soon as it is
// placed. The second half gives it a reference that leads to an object without a button.
TEST_F(SteeringStateController, WithoutButtonsItStepsAtOnceAndABadButtonEntryKeepsItFromBeingBuilt) {
  if (HasFatalFailure()) return;
  auto& gate = PlaceWithButtons(Gate("SteeringStateController", json::array()), {}, {});
  EXPECT_EQ(gate.GetCurrentStateIndex(), 1);
  gate.SafeDestroy();
  level.Frame();
  json yard = {{"root", {{"name", "Odd"}, {"id", 700}, {"children", json::array()}}}};
  json bad = Gate("SteeringStateController", {{{"ref", 700}}});
  // Renamed so that the lookup below cannot be answered by the first gate.
  bad["root"]["name"] = "BadGate";
  yard["root"]["children"].push_back(bad["root"]);
  const auto data = Engine::ParsePrefabData(yard, "tests/Odd");
  level.Runtime().Builder().Instantiate(data, &level.Object("Level"), Engine::Vec3{});
  level.Frame();
  EXPECT_EQ(level.Runtime().GetWorld().FindByName("BadGate"), nullptr);
  ASSERT_FALSE(level.Errors().empty());
  // The message gives the field and the index in the list, 0 for the first and sole entry.
  EXPECT_NE(level.Errors().back().find("field \"Buttons\"[0]"), std::string::npos) << level.Errors().back();
}

TEST_F(SteeringStateController, ACooldownButtonTellsItsListenersWhenTheCooldownStartsAndWhenItSpringsBack) {
  if (HasFatalFailure()) return;
  json sluiceButton = Template("Wheel", "ButtonControllerForReverse", {{"_cooldownState", {{"ref", 801}}}},
                               {Up(), Stage("Turning", "CooldownState", {{"BalanceSettings", "obstacles.cooldown"}})});
  // The second stage, Turning, gets the id that _cooldownState refers to. PlaceWithButtons gives
  // the wheel itself the id 500, so the two do not clash.
  sluiceButton["root"]["children"][1]["id"] = 801;
  auto& sluice = PlaceWithButtons(Gate("SteeringStateController", {{{"ref", 500}}}), {sluiceButton}, {"Bush_1"});
  auto& wheel = ButtonOf<Objects::ButtonControllerForReverse>("Wheel");
  Journal heard;
  Hear(wheel, heard, "Wheel");
  // The wheel goes to state 1 at once, but its listeners hear of it only in the next frame. The
  // gate opens on that first call.
  Finish(wheel);
  EXPECT_EQ(wheel.GetCurrentStateIndex(), 1);
  EXPECT_TRUE(heard.empty()) << "not before the cooldown is seen running";
  level.Frame();
  EXPECT_EQ(heard, (Journal{"press Wheel"}));
  EXPECT_EQ(sluice.GetCurrentStateIndex(), 1) << "open while the wheel turns";
  // Long enough for the cooldown to run out. The listeners are called a second time, and that call
  // finds the gate on its last state and so resets it to 0.
  level.Seconds(21);
  EXPECT_EQ(heard, (Journal{"press Wheel", "press Wheel"}));
  EXPECT_EQ(wheel.GetCurrentStateIndex(), 0) << "sprung back";
  EXPECT_EQ(sluice.GetCurrentStateIndex(), 0) << "closed again";
}

TEST_F(SteeringStateController, ACooldownButtonWithoutItsCooldownIsNotBuilt) {
  if (HasFatalFailure()) return;
  const auto data = Engine::ParsePrefabData(
      Template("Wheel", "ButtonControllerForReverse", json::object(), {Up(), Down()}), "tests/Wheel");
  level.Runtime().Builder().Instantiate(data, &level.Object("Level"), level.Point("Road_2").GetGameObject().Position());
  level.Frame();
  EXPECT_EQ(level.Runtime().GetWorld().FindByName("Wheel"), nullptr);
  ASSERT_FALSE(level.Errors().empty());
  // Both stages are there, so the error has to name the reference that was left out.
  EXPECT_NE(level.Errors().back().find("_cooldownState"), std::string::npos) << level.Errors().back();
}

struct ClampedButtonController : SteeringStateController {
  Game::UI::CancelButtonManager& CancelButtons() { return level.world.InLevel<Game::UI::CancelButtonManager>(); }
  // Enters through the input signal with the button as the object touched, so the order is given
  // by the game's own handling of a tap. The frame after it lets that take effect.
  void Tap(Objects::StateController& button) {
    level.Bus().Fire(Game::Managers::InputManager::Signals::InputDownSignal{
        Engine::Handle<Engine::GameObject>(&button.GetSceneObject())});
    level.Frame();
  }
};

TEST_F(ClampedButtonController, AWorkerHoldsItTheBridgeFollowsAndASecondTapLetsGoDespiteIgnoreCancel) {
  // The lever's Down stage is left interactable, since the second tap comes while it is down. One
  // worker is enough, as it stays at the lever.
  if (HasFatalFailure()) return;
  auto& bridge = PlaceWithButtons(Gate("ReturnSteeringStateController", {{{"ref", 500}}}),
                                  {ButtonTemplate("Lever", "ClampedButtonController", "ClampedButtonInstaller", true)},
                                  {"Bush_1"});
  auto& lever = ButtonOf<Objects::ClampedButtonController>("Lever");
  Journal heard;
  Hear(lever, heard, "Lever");
  lever.SubscrubeCancel(&heard, [&heard](IButton&) { heard.push_back("release Lever"); });
  EXPECT_FALSE(lever.IsAvailableBonus()) << "no hammer on a held button";
  Tap(lever);
  // The check answers true when no task exists for the target, so false here means that an order
  // was placed.
  ASSERT_FALSE(level.Tasks().CheckTaskNotDuplicated(lever)) << "the tap ordered a worker";
  level.Seconds(8);
  EXPECT_TRUE(lever.IsBusy());
  EXPECT_FALSE(lever.IsAvailable()) << "held, it takes no other order";
  EXPECT_EQ(lever.GetCurrentStateIndex(), 1);
  EXPECT_EQ(bridge.GetCurrentStateIndex(), 1) << "down while held";
  EXPECT_EQ(heard, (Journal{"press Lever"}));
  ASSERT_EQ(CancelButtons().ButtonCount(), 1);
  auto* cancel = CancelButtons().Find(lever);
  ASSERT_NE(cancel, nullptr);
  // The cancel button has to stand where the lever says, not merely exist.
  EXPECT_EQ(cancel->GetGameObject().Position(), lever.GetCancelButtonPosition());
  level.Seconds(10);
  EXPECT_EQ(bridge.GetCurrentStateIndex(), 1) << "held for as long as the player lets it";

  // Set on the running task to show that a tap on the lever itself still lets go.
  level.Tasks().GetTaskForTarget(lever)->SetIgnoreCancel(true);
  Tap(lever);
  level.Seconds(1);
  EXPECT_TRUE(lever.IsEmpty());
  EXPECT_EQ(lever.GetCurrentStateIndex(), 0);
  EXPECT_EQ(bridge.GetCurrentStateIndex(), 0) << "up again once let go";
  // The release is heard through the separate cancel subscription, and once only.
  EXPECT_EQ(heard, (Journal{"press Lever", "release Lever"}));
  EXPECT_TRUE(level.Tasks().CheckTaskNotDuplicated(lever)) << "the order is gone";
  EXPECT_EQ(CancelButtons().ButtonCount(), 0);

  // No lever is held by now, so it is the victory alone that brings the bridge back to state 1.
  level.Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{
      Game::Managers::GameManager::GameState::Victory, Game::Managers::GameManager::GameState::Gameplay});
  EXPECT_EQ(bridge.GetCurrentStateIndex(), 1) << "down for good once the level is won";
}

// Two levers on one bridge and a worker for each.
struct TwoClampedButtons : ClampedButtonController {
  // Set in the constructor because SetUp places the house with this number right after.
  TwoClampedButtons() { workers = 2; }
};

TEST_F(TwoClampedButtons, TakingTheSecondLetsGoOfTheFirstSoThatOneIsHeldAtATime) {
  if (HasFatalFailure()) return;
  auto& bridge = PlaceWithButtons(
      Gate("ReturnSteeringStateController", {{{"ref", 500}}, {{"ref", 501}}}),
      {ButtonTemplate("Lever_1", "ClampedButtonController", "ClampedButtonInstaller", true),
       ButtonTemplate("Lever_2", "ClampedButtonController", "ClampedButtonInstaller", true)},
      {"Bush_1", "Bush_2"});
  auto& first = ButtonOf<Objects::ClampedButtonController>("Lever_1");
  auto& second = ButtonOf<Objects::ClampedButtonController>("Lever_2");
  Journal heard;
  for (auto* lever : {&first, &second}) {
    // Copied, since the listener keeps it beyond this turn of the loop.
    const std::string name = lever->GetSceneObject().Name();
    Hear(*lever, heard, name);
    lever->SubscrubeCancel(&heard, [&heard, name](IButton&) { heard.push_back("release " + name); });
  }
  Tap(first);
  level.Seconds(8);
  ASSERT_TRUE(first.IsBusy());
  ASSERT_EQ(bridge.GetCurrentStateIndex(), 1);

  // The first worker is still holding its lever, so this order needs the second one.
  Tap(second);
  ASSERT_FALSE(level.Tasks().CheckTaskNotDuplicated(second)) << "the second worker is ordered to the second lever";
  level.Seconds(8);
  EXPECT_TRUE(second.IsBusy());
  EXPECT_EQ(second.GetCurrentStateIndex(), 1);
  EXPECT_TRUE(first.IsEmpty()) << "let go as the second is taken";
  EXPECT_EQ(first.GetCurrentStateIndex(), 0);
  EXPECT_TRUE(level.Tasks().CheckTaskNotDuplicated(first)) << "the first lever's order is gone";
  // Both levers write into one journal, which shows the order between them: the first is released
  // before the second is pressed, so at no time are two held.
  EXPECT_EQ(heard, (Journal{"press Lever_1", "release Lever_1", "press Lever_2"}));
  EXPECT_EQ(bridge.GetCurrentStateIndex(), 1) << "held again, by the second lever";
  // One cancel button in all, and the two lookups that follow show that it belongs to the second
  // lever.
  EXPECT_EQ(CancelButtons().ButtonCount(), 1);
  EXPECT_NE(CancelButtons().Find(second), nullptr) << "the held lever shows its cancel button";
  EXPECT_EQ(CancelButtons().Find(first), nullptr) << "the released one shows none";
}

struct RuneStonesController : SteeringStateController {};

TEST_F(RuneStonesController, AWrongStoneBringsAllBackUpAndTheRightOrderFreesTheWayForGood) {
  if (HasFatalFailure()) return;
  // The stones have a single stage, so success cannot be seen as a step of their state; it shows
  // in the path and the layer. The order of the references is the right order of the presses: 500,
  // 501, 502 for Rune_1, Rune_2, Rune_3.
  json stones = Template("Stones", "RuneStonesController",
                         {{"Layer", "Layer5"}, {"Buttons", {{{"ref", 500}}, {{"ref", 501}}, {{"ref", 502}}}}},
                         {Stage("Standing", "BaseState", {{"BalanceSettings", "obstacles.stump"}, {"PathSettings", {{"Attached", true}}}})},
                         "RuneStonesInstaller");
  auto& steering = PlaceWithButtons(stones, {ButtonTemplate("Rune_1"), ButtonTemplate("Rune_2"), ButtonTemplate("Rune_3")},
                                    {"Bush_1", "Bush_2", "Road_2"});
  auto& runes = static_cast<Objects::SteeringStateController&>(steering);
  auto& one = ButtonOf("Rune_1");
  auto& two = ButtonOf("Rune_2");
  auto& three = ButtonOf("Rune_3");
  ASSERT_TRUE(level.Attached("Yard", runes)) << "the stones close their way";
  Finish(one);
  EXPECT_EQ(one.GetCurrentStateIndex(), 1) << "the first stone stays down";
  // The third is pressed where the second was due. All come back up, including the first, which
  // had been right.
  Finish(three);
  for (auto* stone : {&one, &two, &three}) EXPECT_EQ(stone->GetCurrentStateIndex(), 0) << "all back up";
  EXPECT_EQ(one.Layer, EVirtualLayer::Layer5) << "up again on its own layer";
  EXPECT_TRUE(level.Attached("Yard", runes));
  // The whole order is needed again from the first stone, since the mistake cleared what had been
  // done.
  for (auto* stone : {&one, &two, &three}) Finish(*stone);
  for (auto* stone : {&one, &two, &three}) EXPECT_EQ(stone->GetCurrentStateIndex(), 1);
  EXPECT_FALSE(level.Attached("Yard", runes)) << "the way is free";
  EXPECT_EQ(runes.Layer, EVirtualLayer::Layer3) << "two layers down";
  EXPECT_EQ(runes.GetCurrentStateIndex(), 0) << "their own state never steps";
  one.Return();
  // Pressing the second stone first would be a mistake if the order still counted. The third
  // staying down and the way staying free show that it no longer does.
  Finish(two);
  EXPECT_EQ(three.GetCurrentStateIndex(), 1) << "presses after the way opened change nothing";
  EXPECT_FALSE(level.Attached("Yard", runes));
  const auto box = runes.GetBounds();
  // The box is raised 0.2 above the object's position and is 1.2 wide.
  EXPECT_FLOAT_EQ(box.Center.y, runes.GetGameObject().Position().y + 0.2f);
  EXPECT_FLOAT_EQ(box.Size.x, 1.2f);
}

}  // namespace
}  // namespace ObstacleTest
