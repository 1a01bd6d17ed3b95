/*
 * Runs tutorial state machines in a small engine world and checks what their actions ask the
 * overlay to show and which state follows. A run writes a graph and a prefab as JSON into the
 * packaged data, instantiates the prefab, hands the options to its actions and steps a frame to
 * start the machine. A shown step lands in StepWindows as an argument list, which a test reads by
 * position; running its callback and stepping again brings the transition. The last test has
 * FSMMap hand out the options instead, with its services taken from a container.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/FSMCustom/FSMMap.h"
#include "flow/FSMCustom/TutorialActions.h"
#include "flow/FSMCustom/TutorialOptions.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/fsm/Fsm.h"
#include "platform/fsm/FsmLibrary.h"
#include "platform/fsm/RegisterComponents.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "tests/platform/core/EngineFixture.h"
#include "windows/TutorialWindow/TutorialWindow.h"
#include "workers/AlignManager/MapEntity.h"

namespace {

namespace FSM = Game::FSMCustom;
using FSM::EArrowType;
using FSM::EState;
using Game::UI::Windows::TutorialWindow::TutorialWindow;

// A tutorial overlay that only keeps what it was asked to show.
struct FakeTutorialWindow final : Engine::Component, TutorialWindow {
  void Show(const std::vector<std::any>&) override {}
  void Hide() override {}
  bool IsShowing() const override { return false; }
};

// Writes down the tutorial steps shown; the test runs their callbacks.
class StepWindows final : public Game::UI::Windows::IWindowManager {
 public:
  // The overlay is a component on an object in the given world, which owns it; this class keeps a
  // reference and a registered pointer, so the world has to outlive it.
  explicit StepWindows(Engine::World& world) : _window(world.Create("TutorialWindow(Clone)").Add<FakeTutorialWindow>()) {
    _registered.push_back(&_window);
  }
  // One argument list for each Show, in call order. By position: 0 is the text, 1 the EState, 2
  // the target object, 3 its arrow, 4 the callback, and for the two-object action 5 the second
  // object and 6 its arrow. The any_cast in a test has to name the exact stored type or it throws.
  std::vector<std::vector<std::any>> Shown;

  // The step's callback: what the overlay runs once the player did what it asks.
  void Complete(size_t step) { std::any_cast<std::function<void()>>(Shown.at(step).at(4))(); }

  void Hide(Game::UI::Windows::IWindow&) override {}
  const std::vector<Game::UI::Windows::IWindow*>& GetOpenedWindows() const override { return _opened; }
  bool HasOpenedWindows() const override { return false; }
  bool IsTutorialWindowShowing() const override { return false; }

 protected:
  // Nothing is opened, only recorded, so GetOpenedWindows stays empty and a step ends when the
  // test calls Complete, not by the overlay closing.
  void ShowWindow(Game::UI::Windows::IWindow&, const std::vector<std::any>& args) override { Shown.push_back(args); }
  const std::vector<Game::UI::Windows::IWindow*>& RegisteredWindows() const override { return _registered; }
  // No window is known by type and RememberWindow drops what it is given, so the registered list
  // is all this class offers to a lookup.
  void* KnownWindow(const std::type_info&) const override { return nullptr; }
  void RememberWindow(const std::type_info&, void*) const override {}

 private:
  FakeTutorialWindow& _window;
  std::vector<Game::UI::Windows::IWindow*> _registered;
  std::vector<Game::UI::Windows::IWindow*> _opened;
};

// A level with a bush on the map and a stone that is only scenery, and tutorial machines on "Tutorial"
// objects whose actions get the options the test gives.
struct TutorialFixture : EngineFixture {
  // Actions and component types are registered before any prefab is instantiated, because the
  // prefab names both by text. The members below are already built when this body runs, so their
  // addresses can go into the options.
  TutorialFixture() {
    FSM::RegisterTutorialActions(Library.Actions());
    StateMachine::RegisterComponents(engine->Registry(), Library, World());
    Engine::GameObject& level = World().Create("Level");
    World().Create("Bush").SetParent(&level);
    level.Find("Bush")->Add<Game::Entities::MapEntity>();
    World().Create("Stone").SetParent(&level);
    // Every slot exists from the start, as an empty any. A test that needs another service, such
    // as the save manager, fills its slot before calling Run.
    Options.assign(FSM::TutorialOptionCount, std::any());
    // std::any gives back only the exact type it was given. The cast to the interface pointer
    // matters: stored as StepWindows*, the value could not be read as IWindowManager*. The same
    // holds for the const pointer to the version below.
    Options[FSM::WindowManagerSlot] = static_cast<Game::UI::Windows::IWindowManager*>(&Windows);
    Options[FSM::GameVersionSlot] = static_cast<const Game::Configuration::GameVersion*>(&Version);
  }
  // A machine of one state "Step" with the one action, the options handed over, started.
  StateMachine::Fsm& Run(const std::string& action) {
    // The counter gives each run its own file names, Tutorial1, Tutorial2 and so on, so a second
    // run in one fixture does not collide with the graph or prefab of the first.
    const std::string name = "Tutorial" + std::to_string(++_graphs);
    // The events tell the outcomes apart: FINISHED and SKIP_GUIDE_TUTORIAL lead to Done,
    // GUIDE_TUTORIAL to Guide. AGAIN brings the machine from Done back into Step, for tests of a
    // second entry.
    Data->AddText("fsm/" + name + ".json", R"({"start": "Step", "states": [{"name": "Step",
      "transitions": [{"event": "FINISHED", "to": "Done"}, {"event": "GUIDE_TUTORIAL", "to": "Guide"},
                      {"event": "SKIP_GUIDE_TUTORIAL", "to": "Done"}],
      "actions": [)" + action + R"(]}, {"name": "Done", "transitions": [{"event": "AGAIN", "to": "Step"}]}, {"name": "Guide"}]})");
    const std::string path = "prefabs/" + name + ".json";
    // The prefab refers to the graph by its bare name, without the fsm folder or the extension.
    Data->AddText(path, R"({"name": "Tutorial", "components": [{"type": "Fsm", "fields": {"graph": ")" + name + R"("}}]})");
    auto prefab = engine->GetAssets().LoadPrefab(path);
    Engine::GameObject& object = engine->Builder().Instantiate(*prefab, nullptr, std::nullopt);
    auto& fsm = *object.Get<StateMachine::Fsm>();
    // The options have to arrive before the Step below, which starts the machine and enters the
    // first state; an action entered earlier would run without its window manager. Actions that
    // are no ITutorialProvider are passed over.
    fsm.ForEachAction([this](const std::string&, StateMachine::FsmAction& a) {
      if (auto* provider = dynamic_cast<FSM::Interfaces::ITutorialProvider*>(&a)) provider->SetOption(Options);
    });
    Step();
    return fsm;
  }
  // Finds children of Level by path, inactive ones too, which the activation test relies on.
  Engine::GameObject* Object(const std::string& path) { return World().FindByName("Level")->Find(path); }

  // The library is built over the packaged data before Run adds any graph, so graphs have to be
  // looked up when a machine asks for them.
  StateMachine::FsmLibrary Library{engine->PackagedData()};
  StepWindows Windows{World()};
  Game::Configuration::GameVersion Version;
  std::vector<std::any> Options;

 private:
  int _graphs = 0;
};

}  // namespace

TEST(TutorialFSMProvider, OpensTheOverlayOnAMapTargetAndItsStateFinishesWhenTheOverlayCallsBack) {
  struct Case {
    const char* Params;
    bool Shown;
    EState State;
    const char* Target;  // path under "Level", or "" for none
  };
  // State and Target are compared only for rows that open the overlay. For the others the test
  // ends at the empty Shown list and the machine still waiting in Step.
  const Case cases[] = {
      {R"({"TargetGameObject": "Level/Bush", "Enum": "TargetClick", "FSMMessage": "tutorial.bush", "Arrow": "Up"})", true,
       EState::TargetClick, "Bush"},
      // Scenery is no target: nothing opens and the step waits.
      {R"({"TargetGameObject": "Level/Stone", "FSMMessage": "tutorial.stone"})", false, EState::AnyClick, ""},
      // Without a target only the states that point at the HUD open the overlay.
      {R"({"Enum": "TimeBar", "FSMMessage": "tutorial.time"})", true, EState::TimeBar, ""},
      {R"({"Enum": "BonusEmptyClick", "FSMMessage": "tutorial.bonus"})", true, EState::BonusEmptyClick, ""},
      {R"({"Enum": "AnyClick", "FSMMessage": "tutorial.any"})", false, EState::AnyClick, ""},
      {R"({"TargetGameObject": "Level/Nowhere", "Enum": "TargetClick"})", false, EState::TargetClick, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Params);
    TutorialFixture f;
    auto& fsm = f.Run(std::string(R"({"type": "TutorialFSMProvider", "params": )") + c.Params + "}");
    ASSERT_EQ(f.Windows.Shown.size(), c.Shown ? 1u : 0u);
    EXPECT_EQ(fsm.ActiveStateName(), "Step");
    if (!c.Shown) continue;
    const auto& args = f.Windows.Shown[0];
    EXPECT_EQ(std::any_cast<EState>(args.at(1)), c.State);
    // Without a target the argument is still a GameObject pointer, only a null one, so the cast
    // succeeds and the comparison is with nullptr.
    Engine::GameObject* target = std::any_cast<Engine::GameObject*>(args.at(2));
    EXPECT_EQ(target, *c.Target ? f.Object(c.Target) : nullptr);
    // The callback marks the action as done; the machine is given a frame to act on that before
    // its state is checked.
    f.Windows.Complete(0);
    f.Step();
    EXPECT_EQ(fsm.ActiveStateName(), "Done");
  }
}

TEST(TutorialFSMProvider, ARelaxedProfileGetsTheEasyTextOnceOnEveryEntry) {
  // Hard is the control: the same flag in the same graph must leave the text unchanged there.
  for (auto difficulty : {Game::Managers::GameManager::EGameDifficulty::Relax, Game::Managers::GameManager::EGameDifficulty::Hard}) {
    TutorialFixture f;
    Game::Managers::SaveManager::MemorySaveManager saves;
    ASSERT_NE(saves.GetActiveStorage(), nullptr);
    saves.GetActiveStorage()->SetGameDifficulty(difficulty);
    // The slot is filled before Run, since Run hands the options to the actions.
    f.Options[FSM::SaveManagerSlot] = static_cast<Game::Managers::SaveManager::ISaveManager*>(&saves);
    auto& fsm = f.Run(R"({"type": "TutorialFSMProvider", "params": {"TargetGameObject": "Level/Bush",
                          "FSMMessage": "tutorial.bush", "HaveEasyDiffcultyText": true}})");
    f.Windows.Complete(0);
    f.Step();
    // The event enters Step again at once, without a frame, and so shows the second overlay.
    ASSERT_TRUE(fsm.SendEvent("AGAIN"));
    ASSERT_EQ(f.Windows.Shown.size(), 2u);
    // The second entry guards against a suffix that piles up. If the action changed its own stored
    // text, the second showing would read tutorial.bushEasyEasy.
    const char* expected =
        difficulty == Game::Managers::GameManager::EGameDifficulty::Relax ? "tutorial.bushEasy" : "tutorial.bush";
    EXPECT_EQ(std::any_cast<std::string>(f.Windows.Shown[0].at(0)), expected);
    EXPECT_EQ(std::any_cast<std::string>(f.Windows.Shown[1].at(0)), expected);
  }
}

TEST(TutorialTwoObjectFSMProvider, PointsAtBothObjectsAndAsksForATapOnTheFirstOrAnyTap) {
  for (bool targetClick : {true, false}) {
    SCOPED_TRACE(targetClick);
    TutorialFixture f;
    // The second target is Stone, which has no MapEntity. TutorialFSMProvider opens nothing for it
    // as a target, but here it is accepted as the second object.
    f.Run(std::string(R"({"type": "TutorialTwoObjectFSMProvider", "params": {"FirstTargetGameObject": "Level/Bush",
           "SecondTargetGameObject": "Level/Stone", "FSMMessage": "tutorial.two", "FirstArrow": "Right",
           "SecondArrow": "Down", "IsTargetClick": )") +
          (targetClick ? "true" : "false") + "}}");
    ASSERT_EQ(f.Windows.Shown.size(), 1u);
    const auto& args = f.Windows.Shown[0];
    EXPECT_EQ(std::any_cast<EState>(args.at(1)), targetClick ? EState::TwoObjectTargetClick : EState::TwoObjectAnyClick);
    EXPECT_EQ(std::any_cast<EArrowType>(args.at(3)), EArrowType::Right);
    EXPECT_EQ(std::any_cast<Engine::GameObject*>(args.at(5)), f.Object("Stone"));
    EXPECT_EQ(std::any_cast<EArrowType>(args.at(6)), EArrowType::Down);
  }
}

TEST(GuideCheckGameVersionFSMProvider, ABuildWithoutTheGuideSkipsItsTutorial) {
  struct Case {
    Game::Configuration::GameBuildType Build;
    const char* Then;
  };
  // Done is reached by FINISHED as well as by SKIP_GUIDE_TUTORIAL, so the first row shows that the
  // guide is passed over, not which event did it. Guide has one way in, GUIDE_TUTORIAL.
  for (const Case& c : {Case{Game::Configuration::GameBuildType::Dalvo, "Done"},
                        Case{Game::Configuration::GameBuildType::Yurn, "Guide"}}) {
    TutorialFixture f;
    // The options hold a pointer to Version, so a build type set after the fixture is built still
    // reaches the action, as long as it is set before Run.
    f.Version.BuildType = c.Build;
    auto& fsm = f.Run(R"({"type": "GuideCheckGameVersionFSMProvider"})");
    EXPECT_EQ(fsm.ActiveStateName(), c.Then);
  }
}

TEST(SendTutorialAnalyticsEvent, TheTutorialTypeCarriesTheAnalyticsLevelAndTheStepOfTheId) {
  struct Case {
    int Level;
    const char* Id;
    const char* Type;
  };
  // The level in the result comes from the first argument, not from the id: level 4 with level_3_2
  // gives level_4_2. The step is the part after the second underscore, so level_0_1_extra has step
  // 1. An id without that part, or with nothing in it as in level_5_, gets step 0.
  const Case cases[] = {{4, "level_3_2", "level_4_2"}, {4, "intro", "level_4_0"}, {4, "", "level_4_0"},
                        {1, "level_0_1_extra", "level_1_1"}, {7, "level_5_", "level_7_0"}};
  for (const Case& c : cases)
    EXPECT_EQ(FSM::SendTutorialAnalyticsEvent::TutorialType(c.Level, c.Id), c.Type) << c.Id;
}

TEST(FSMActivateMultipleGameObjects, ActivatesTheSceneObjectsOfItsListAndFinishesAtOnce) {
  TutorialFixture f;
  f.Object("Bush")->SetActive(false);
  f.Object("Stone")->SetActive(false);
  // Level/Gone does not exist. A missing object is passed over and does not keep the state from
  // finishing.
  auto& fsm = f.Run(R"({"type": "FSMActivateMultipleGameObjects", "params": {"Targets": ["Level/Bush", "Level/Gone"]}})");
  EXPECT_TRUE(f.Object("Bush")->ActiveSelf());
  // Stone was switched off as well but is not in the list, so it has to stay off.
  EXPECT_FALSE(f.Object("Stone")->ActiveSelf());
  EXPECT_EQ(fsm.ActiveStateName(), "Done");
}

TEST(FSMMap, HandsEveryTutorialActionItsOptionsAndStartsTheMachineAtEachGameplayEntry) {
  TutorialFixture f;
  DI::Container container;
  auto bus = std::make_unique<DI::SignalBus>();
  // The reference is taken before the bus moves into the container, which owns it from then on;
  // the unique_ptr is empty afterwards.
  DI::SignalBus& signals = *bus;
  container.Bind<DI::SignalBus>().FromInstance(std::move(bus));
  container.Bind<Game::UI::Windows::IWindowManager>().FromInstance(static_cast<Game::UI::Windows::IWindowManager&>(f.Windows));
  using Game::Managers::GameManager::GameState;
  using Game::Managers::GameManager::Signals::GameStateChangedSignal;
  // The signal is declared before the map is initialized and before the first Fire.
  signals.DeclareSignal<GameStateChangedSignal>();
  f.Data->AddText("fsm/Intro.json", R"({"start": "Wait", "states": [
    {"name": "Wait", "transitions": [{"event": "ON_GAME_STARTED", "to": "Bush"}]},
    {"name": "Bush", "transitions": [{"event": "FINISHED", "to": "Wait"}],
     "actions": [{"type": "TutorialFSMProvider", "params": {"TargetGameObject": "Level/Bush", "Enum": "TargetClick"}},
                 {"type": "FSMActivateMultipleGameObjects"}]}]})");
  f.Data->AddText("prefabs/intro.json", R"({"name": "Tutorial", "components": [{"type": "Fsm", "fields": {"graph": "Intro"}}]})");
  auto prefab = f.engine->GetAssets().LoadPrefab("prefabs/intro.json");
  Engine::GameObject& object = f.engine->Builder().Instantiate(*prefab, nullptr, std::nullopt);
  auto& map = object.Add<FSM::FSMMap>();
  {
    // The resolver lives only for this block, so the map has to fetch what it needs within
    // Construct and must not keep a reference to it.
    DI::Resolver resolver(container);
    map.Construct(resolver);
  }
  // Initialize comes before the first Step, so the actions have their options by the time the
  // machine starts.
  map.Initialize();
  EXPECT_EQ(map.Options().size(), static_cast<size_t>(FSM::TutorialOptionCount));
  f.Step();
  auto& fsm = *object.Get<StateMachine::Fsm>();
  EXPECT_EQ(fsm.ActiveStateName(), "Wait");
  EXPECT_TRUE(f.Windows.Shown.empty());
  // Another state leaves the machine waiting.
  signals.Fire(GameStateChangedSignal{GameState::PreGameplay, GameState::LevelLoading});
  EXPECT_EQ(fsm.ActiveStateName(), "Wait");
  // The first field is the state entered, the second the one left. The signal above also names
  // PreGameplay, but as the state entered, and does not start the machine. The change shows right
  // after Fire, without a Step.
  signals.Fire(GameStateChangedSignal{GameState::Gameplay, GameState::PreGameplay});
  EXPECT_EQ(fsm.ActiveStateName(), "Bush");
  // The action got the window manager from the options.
  ASSERT_EQ(f.Windows.Shown.size(), 1u);
  // FINISHED takes the machine back to Wait. That matters for what follows, because Wait is the
  // one state with a transition for ON_GAME_STARTED.
  f.Windows.Complete(0);
  f.Step();
  EXPECT_EQ(fsm.ActiveStateName(), "Wait");
  // Every entry into play starts it again.
  signals.Fire(GameStateChangedSignal{GameState::Gameplay, GameState::GameOver});
  EXPECT_EQ(fsm.ActiveStateName(), "Bush");
  EXPECT_EQ(f.Windows.Shown.size(), 2u);
}
