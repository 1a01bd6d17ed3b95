/*
 * Drives GamepadInputManager with a virtual pad and checks the signals it sends, the candidates it
 * collects and the object it focuses. A test sets controls on the pad source, which has no effect
 * until a frame is stepped; the fixture's phase hook then ticks the manager, and two journals
 * record what went out on the shared signal bus. Focus tests plug a pad in, change the state to
 * Gameplay and step once, so that the candidates are collected before a direction or the confirm
 * button is pressed. Taking a journal empties it, so an expectation covers just what happened
 * since the last take. The cone arithmetic and the settings without a profile are tested without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flow/GameManager/GameManager.h"
#include "frame/GameManager/GamePauseManager.h"
#include "frame/Gamepad/ControllSettings.h"
#include "frame/Gamepad/GamepadActivity.h"
#include "frame/Gamepad/GamepadInputManager.h"
#include "frame/Gamepad/InputButtonBindings.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/InputManagerSettings.h"
#include "frame/Input/Signals/CheckGamepadSignal.h"
#include "frame/Input/Signals/GameobjectAvailableSignal.h"
#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "frame/Input/Signals/GamepadRaycastSignal.h"
#include "frame/Input/Signals/InputFilterSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Input/Signals/InputKeyUpSignal.h"
#include "frame/SceneManager/Signals/SceneUnloadSignal.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/gamepad/GamepadSystem.h"
#include "platform/gamepad/VirtualGamepadSource.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "services/SaveManager/MemorySaveStorage.h"
#include "tests/frame/InputTestWorld.h"
#include "windows/TutorialWindow/TutorialWindow.h"
#include "windows/WindowManager/WindowManager.h"

using namespace InputTest;
using Gamepad::Control;
using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::GamepadInputManager;
using Game::Managers::GamepadInputManager::PlayerActionTypes;

namespace {

// A tutorial window with nothing to draw: showing and hiding flip a flag that IsShowing returns,
// and the arguments of Show are ignored.
struct TestTutorialWindow final : Game::UI::Windows::TutorialWindow::TutorialWindow {
  bool Showing = false;
  void Show(const std::vector<std::any>&) override { Showing = true; }
  void Hide() override { Showing = false; }
  bool IsShowing() const override { return Showing; }
};

// Answers the puzzle questions from a flag and remembers the last profile and level asked about,
// so a test can check what the manager passed in.
struct TestPuzzles final : Game::Managers::PuzzleManager::PuzzleManager {
  bool Collected = false;
  // Mutable because the question that fills it in is a const method.
  mutable std::string AskedProfile;
  // Stays -1 until the first question, which tells "never asked" apart from a real level.
  mutable int AskedLevel = -1;
  bool CheckPuzzleCollectedOnLevel(const std::string& profile, int level) const override {
    AskedProfile = profile;
    AskedLevel = level;
    return Collected;
  }
  bool IsLevelGetPuzzlePart(const std::string&, int) const override { return false; }
};

const char* StyleName(Gamepad::DeviceStyle style) {
  switch (style) {
    case Gamepad::DeviceStyle::Xbox: return "Xbox";
    case Gamepad::DeviceStyle::PlayStation: return "PlayStation";
    case Gamepad::DeviceStyle::Nintendo: return "Nintendo";
    default: return "Unknown";
  }
}

// The gamepad's own signals as "Kind:detail".
class GamepadJournal {
 public:
  // The callbacks capture this object, so a journal has to stay where it was built; copying or
  // moving it would leave them writing to the old one.
  explicit GamepadJournal(DI::SignalBus& bus) {
    namespace S = Game::Managers::InputManager::Signals;
    _subs.push_back(bus.Subscribe<S::GamepadIsAtachedSignal>(
        [this](const S::GamepadIsAtachedSignal& s) { _entries.push_back(std::string("Attached:") + StyleName(s.DeviceType)); }));
    _subs.push_back(bus.Subscribe<S::GamepadDisconnectSignal>([this] { _entries.push_back("Disconnect"); }));
    // A focus on nothing is sent with a null target and is written as "-", so losing the focus
    // shows up in the journal too.
    _subs.push_back(bus.Subscribe<S::GameobjectAvailableSignal>([this](const S::GameobjectAvailableSignal& s) {
      _entries.push_back("Focus:" + (s.Target ? s.Target->Name() : std::string("-")));
    }));
    // The action goes in as its enum number, the same form Key() gives, and "+window" is added
    // when the signal says a window is open.
    _subs.push_back(bus.Subscribe<S::InputKeyDownSignal>([this](const S::InputKeyDownSignal& s) {
      _entries.push_back("KeyDown:" + std::to_string(static_cast<int>(s.ActionType)) + (s.IsSomeWindowOpen ? "+window" : ""));
    }));
    _subs.push_back(bus.Subscribe<S::InputKeyUpSignal>([this](const S::InputKeyUpSignal& s) {
      _entries.push_back("KeyUp:" + std::to_string(static_cast<int>(s.ActionType)));
    }));
  }
  // Hands over the entries and starts afresh. The clear is needed because a moved-from vector is
  // not guaranteed to be empty.
  Entries Take() {
    auto out = std::move(_entries);
    _entries.clear();
    return out;
  }

 private:
  Entries _entries;
  // Declared after the entries, so it is destroyed before the list its callbacks write to.
  std::vector<DI::Subscription> _subs;
};

// Builds the expected detail from the enum itself, so renumbering the actions breaks no test.
std::string Key(PlayerActionTypes type) { return std::to_string(static_cast<int>(type)); }

class GamepadInputManagerTest : public ::testing::Test, public InputWorldBase {
 protected:
  GamepadInputManagerTest() {
    Bus().DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    Bus().DeclareSignal<Game::Managers::SceneManager::Signals::SceneUnloadSignal>();
    // The state machine is never started: the state follows the signals the test fires.
    auto& holder = World().Create("GameManager");
    // Switched off before the component is added; in the other order the game manager would join
    // an active object.
    holder.SetActive(false);
    auto& gameManager = holder.Add<Game::Managers::GameManager::GameManager>(*engine);
    pause = std::make_unique<Game::Managers::GameManager::GamePauseManager>(Bus());
    windows = std::make_unique<Game::UI::Windows::WindowManager>(Bus(), gameManager, *pause);
    windows->RegisterWindow(tutorial);
    windows->Initialize();
    controls.Initialize();
    // A profile that never stored the flag reads as off (see SettingsStoreTheFlagWithTheProfile),
    // so the fixture has to switch the gamepad on before any test plugs a pad in.
    controls.SetGamepad(true);
    bindings = Game::Managers::GamepadInputManager::InputButtonBindings::CreateWithDefaultBindings(system);
    // The manager is handed the fixture's own members, so they must all be built by now and must
    // stay alive until the destructor resets it.
    manager = std::make_unique<GamepadInputManager>(GamepadInputManager::Collaborators{
        *engine, Bus(), system, *bindings, *pause, settings, *windows, saves, controls, Picks, nullptr, &puzzles});
    manager->Initialize();
    // Hooked after Initialize, so the first tick meets an initialized manager. From here a stepped
    // frame ticks it without the test calling it.
    hook = engine->AddPhaseHook(Engine::FramePhase::ContainerTick, [this] { manager->Tick(); });
  }
  ~GamepadInputManagerTest() override {
    // The hook goes first because its callback dereferences the manager. The manager goes next,
    // explicitly: the states and journals are declared after it and would otherwise be destroyed
    // while it still exists.
    hook.Unsubscribe();
    manager.reset();
  }

  // An object with a state controller (and a box) at `at`; the returned state is the test's to set.
  TestState& Candidate(const std::string& name, Vec2 at, bool worker = false) {
    auto& object = worker ? Thing<TestWorker>(name, {at.x, at.y, 0}) : Thing<TestBuilding>(name, {at.x, at.y, 0});
    // Held by pointer, so the reference returned to the test stays valid when later candidates
    // make the vector grow.
    states.push_back(std::make_unique<TestState>());
    states.back()->Object = &object;
    // Attached to their waypoints, as most objects are; a detached one is refocused every frame.
    states.back()->PathSettings.Attached = true;
    // The controller gets a plain pointer; the fixture's list owns the state.
    object.Add<TestController>().Current = states.back().get();
    return *states.back();
  }
  // A candidate at `bearing` degrees and `distance` from `from`, measured as the focus search does.
  TestState& CandidateAt(const std::string& name, Vec2 from, float bearing, float distance) {
    // Bearing 0 points down and the angle grows towards the right, hence sine for x and minus
    // cosine for y. From the origin, bearing 90 at distance 2 gives (2, 0), and bearing 0 at
    // distance 3 gives (0, -3).
    float rad = bearing * std::numbers::pi_v<float> / 180;
    return Candidate(name, {from.x + distance * std::sin(rad), from.y - distance * std::cos(rad)});
  }
  // Adds a PlayStation pad and steps one frame so that the manager attaches it, then drops the
  // gamepad entries of that frame. The pointer journal is not emptied here, so tests that compare
  // it clear it themselves.
  int64_t Plug() {
    int64_t id = pads.AddDevice(Gamepad::DeviceStyle::PlayStation);
    Step();
    gamepadJournal.Take();
    return id;
  }
  void Press(int64_t pad, Control control, bool down = true) { pads.SetControl(pad, control, down); }
  // Steps a frame with the control down and then lets it go without stepping. The manager learns
  // of the release in the next frame, so a test that wants to see it must step once more.
  void Tap(int64_t pad, Control control) {
    Press(pad, control);
    Step();
    Press(pad, control, false);
  }

  Gamepad::VirtualGamepadSource pads;
  // Takes the pad source by reference, so it has to be declared after it; the same goes for the
  // settings below and their saves.
  Gamepad::GamepadSystem system{pads, engine.get()};
  std::unique_ptr<Game::Managers::GamepadInputManager::InputButtonBindings> bindings;
  std::unique_ptr<Game::Managers::GameManager::GamePauseManager> pause;
  TestTutorialWindow tutorial;
  std::unique_ptr<Game::UI::Windows::WindowManager> windows;
  Game::Managers::SaveManager::MemorySaveManager saves;
  Game::UserSettings::ControllSettings controls{saves};
  Game::Managers::InputManager::InputManagerSettings settings;
  TestPuzzles puzzles;
  std::unique_ptr<GamepadInputManager> manager;
  std::vector<std::unique_ptr<TestState>> states;
  Engine::Subscription hook;
  // Both journals are built before the constructor's body runs, so they are already listening
  // while the managers are initialized.
  SignalJournal journal{Bus()};
  GamepadJournal gamepadJournal{Bus()};
};

}  // namespace

// --- Attach and detach ---

TEST_F(GamepadInputManagerTest, TheFirstTickWithADeviceAttachesItWithItsStyle) {
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{}));
  EXPECT_FALSE(manager->IsAttached());
  pads.AddDevice(Gamepad::DeviceStyle::Nintendo);
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"Attached:Nintendo"}));
  EXPECT_TRUE(manager->IsAttached());
  EXPECT_TRUE(manager->IsGamepadConnected());
  // A second frame with the same pad stays silent: attaching is reported once, not per tick.
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{}));
}

TEST_F(GamepadInputManagerTest, SwitchingTheGamepadOffDisconnectsOnceAtTheNextTick) {
  Plug();
  controls.SetGamepad(false);
  // Changing the setting sends nothing by itself; the manager notices it at its next tick.
  EXPECT_EQ(gamepadJournal.Take(), (Entries{}));
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"Disconnect"}));
  Step(3);
  EXPECT_EQ(gamepadJournal.Take(), (Entries{}));
  // A check is answered at once, without a frame, and repeats the current standing even though the
  // disconnect was already reported.
  Bus().Fire(Game::Managers::InputManager::Signals::CheckGamepadSignal{});
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"Disconnect"}));
}

TEST_F(GamepadInputManagerTest, AnUnpluggedPadDisconnectsAndAPadPluggedLaterAttaches) {
  int64_t id = Plug();
  pads.RemoveDevice(id);
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"Disconnect"}));
  EXPECT_FALSE(manager->IsAttached());
  pads.AddDevice(Gamepad::DeviceStyle::Xbox);
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"Attached:Xbox"}));
}

TEST_F(GamepadInputManagerTest, ACheckReportsTheAttachedStyle) {
  Plug();
  Bus().Fire(Game::Managers::InputManager::Signals::CheckGamepadSignal{});
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"Attached:PlayStation"}));
}

TEST_F(GamepadInputManagerTest, SettingsStoreTheFlagWithTheProfile) {
  auto& storage = *saves.GetActiveStorage();
  EXPECT_TRUE(storage.GetGamepad());  // the fixture switched it on
  controls.SetGamepad(false);
  EXPECT_FALSE(storage.GetGamepad());
  // A second save manager in which nothing was ever stored, so the flag read from it is the
  // default and not what the fixture wrote.
  Game::Managers::SaveManager::MemorySaveManager fresh;
  Game::UserSettings::ControllSettings neverStored(fresh);
  neverStored.Initialize();
  EXPECT_FALSE(neverStored.Gamepad());
}

TEST(ControllSettings, WithoutAProfileTheGamepadIsOnAndNothingIsStored) {
  // Saves with no active profile: the profile storage is null while the common one exists, so a
  // wrongly placed write could be found there.
  struct NoProfiles final : Game::Managers::SaveManager::ISaveManager {
    Game::Managers::SaveManager::MemorySaveStorage common;
    Game::Managers::SaveManager::ISaveStorage* GetActiveStorage() override { return nullptr; }
    Game::Managers::SaveManager::ISaveStorage& GetCommonStorage() override { return common; }
    void Save() override {}
  } saves;
  Game::UserSettings::ControllSettings controls(saves);
  controls.Initialize();
  EXPECT_TRUE(controls.Gamepad());
  // With no storage to write to, the change still has to take effect in memory.
  controls.SetGamepad(false);
  EXPECT_FALSE(controls.Gamepad());
  EXPECT_FALSE(saves.common.Has("gamepad"));
}

// --- Key signals ---

TEST_F(GamepadInputManagerTest, KeySignalsFollowTheActionsInTheirOrder) {
  int64_t pad = Plug();
  Press(pad, Control::DPadDown);
  Press(pad, Control::FaceButton1);
  Step();
  // Down was pressed first, yet Accept is reported first: the order is that of the actions, not of
  // the presses.
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"KeyDown:" + Key(PlayerActionTypes::Accept), "KeyDown:" + Key(PlayerActionTypes::Down)}));
  // Releasing Accept while Up goes down: the key-down first, then the release with no target.
  Press(pad, Control::FaceButton1, false);
  Press(pad, Control::DPadDown, false);
  Press(pad, Control::DPadUp);
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"KeyDown:" + Key(PlayerActionTypes::Up), "KeyUp:" + Key(PlayerActionTypes::Down)}));
  // The release of Accept gives no key-up in the gamepad journal; it appears here, as a pointer
  // release with no target.
  EXPECT_EQ(journal.Take(), (Entries{"PreUp:-"}));
  Press(pad, Control::DPadUp, false);
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"KeyUp:" + Key(PlayerActionTypes::Up)}));
}

TEST_F(GamepadInputManagerTest, KeyDownsSayWhetherAWindowIsOpen) {
  int64_t pad = Plug();
  windows->Show<TestTutorialWindow>();
  Press(pad, Control::Start);
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"KeyDown:" + Key(PlayerActionTypes::Options) + "+window"}));
  Press(pad, Control::Start, false);
  Press(pad, Control::Back);  // the options button has two controls
  Step();
  // Start is let go in the same frame in which Back goes down, so the action is held throughout
  // and gives neither a key-up nor a second key-down.
  EXPECT_EQ(gamepadJournal.Take(), (Entries{}));
}

TEST_F(GamepadInputManagerTest, NothingButAttachingHappensWhileALevelLoads) {
  int64_t pad = Plug();
  // The state changes before the press, so the frame that sees the button already belongs to the
  // loading level.
  ChangeState(GameState::Map, GameState::LevelLoading);
  Press(pad, Control::FaceButton1);
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{}));
}

// --- Focus ---

TEST_F(GamepadInputManagerTest, FocusStartsOnTheFirstCandidateAndFollowsThePushedDirection) {
  Candidate("centre", {0, 0});
  Candidate("right", {3, 0});
  Candidate("up", {0, 3});
  int64_t pad = Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"Focus:centre"}));
  EXPECT_EQ(manager->Focus()->Name(), "centre");
  Press(pad, Control::LeftStickRight);
  // The first periodic refresh comes 0.25 s after creation, and only with input.
  Step(2);
  EXPECT_EQ(manager->Focus()->Name(), "right");
  // Two frames were stepped but there is one move: nothing lies further right than "right", so the
  // focus stays there.
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"KeyDown:" + Key(PlayerActionTypes::Right), "Focus:right"}));
  Press(pad, Control::LeftStickRight, false);
  Press(pad, Control::LeftStickUp);
  // From "right", "up" lies up and to the left, at bearing 225: inside the up cone of 120 to 240.
  Step(3);
  EXPECT_EQ(manager->Focus()->Name(), "up");
  Press(pad, Control::LeftStickUp, false);
  Press(pad, Control::LeftStickDown);
  // Down from "up": "centre" (bearing 0, 3 away) beats "right" (bearing 45, 4.2 away).
  Step(3);
  EXPECT_EQ(manager->Focus()->Name(), "centre");
}

TEST_F(GamepadInputManagerTest, HeldDirectionStepsOncePerRefresh) {
  Candidate("a", {0, 0});
  Candidate("b", {2, 0});
  Candidate("c", {4, 0});
  int64_t pad = Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  Press(pad, Control::DPadRight);
  Step();  // 0.25 s after creation: the first refresh
  // "c" lies in the same direction, but "b" is nearer, 2 away against 4.
  EXPECT_EQ(manager->Focus()->Name(), "b");
  Step(2);  // 0.25 of the next 0.3 s
  EXPECT_EQ(manager->Focus()->Name(), "b");
  // One more frame takes the wait past 0.3 s, and the direction still held moves the focus again.
  Step();
  EXPECT_EQ(manager->Focus()->Name(), "c");
}

TEST_F(GamepadInputManagerTest, WithNoCandidatesTheFocusIsNone) {
  Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  // An empty search is reported too, with a null target, instead of staying silent.
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"Focus:-"}));
  EXPECT_EQ(manager->Focus(), nullptr);
  EXPECT_EQ(manager->GetPointerPosition(), Game::Managers::InputManager::IInputManager::NoPointer);
}

TEST_F(GamepadInputManagerTest, CandidatesAreReachableInteractableLitAndNotTheVillagerBuilding) {
  Candidate("ok", {0, 0});
  Candidate("blocked", {1, 0}).PathAvailable = false;
  // Its ordinary path is blocked, but the gamepad path alone is enough to qualify.
  auto& hero = Candidate("heroOnly", {2, 0});
  hero.PathAvailable = false;
  hero.GamepadPath = true;
  Candidate("asleep", {3, 0}).Interactable = false;
  Candidate("dark", {4, 0}).Lit = false;
  Candidate("VillagerBuilding", {5, 0});
  // A state of another family is skipped instead of failing the search.
  auto& foreign = Thing<TestBuilding>("foreign", {6, 0, 0});
  ForeignState other;
  foreign.Add<TestController>().Current = &other;
  Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  std::vector<std::string> names;
  for (auto& c : manager->Candidates()) names.push_back(c->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"ok", "heroOnly"}));
  system.ChooseInactiveObjects = true;
  manager->SetHoveredObject(nullptr);  // nothing to hover: a no-op
  World().FindByName("ok")->SetActive(false);  // forces a rebuild
  Step();
  names.clear();
  for (auto& c : manager->Candidates()) names.push_back(c->Name());
  // With the flag set a blocked path no longer rules an object out, while the sleeping, the dark
  // and the villager building still stay out. "ok" is missing because it was just switched off.
  EXPECT_EQ(names, (std::vector<std::string>{"blocked", "heroOnly"}));
}

TEST_F(GamepadInputManagerTest, TheLevelsPuzzlePieceJoinsUntilFound) {
  Candidate("ok", {0, 0});
  auto& piece = World().Create("piece");
  auto& part = piece.Add<TestPuzzlePiece>();
  Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  ASSERT_EQ(manager->Candidates().size(), 2u);
  // The piece has no state controller; it comes in by its own component, after the ordinary
  // candidates.
  EXPECT_EQ(manager->Candidates()[1]->Name(), "piece");
  part.Collected = true;
  // Switching the other candidate off makes the manager collect again, which is when the found
  // piece drops out.
  World().FindByName("ok")->SetActive(false);
  Step();
  EXPECT_TRUE(manager->Candidates().empty());
}

TEST_F(GamepadInputManagerTest, UnderATutorialOnlyFilteredObjectsAreCandidates) {
  Candidate("a", {0, 0});
  auto& b = Candidate("b", {2, 0});
  Plug();
  windows->Show<TestTutorialWindow>();
  // Without the filter "a" would take the focus, as the first candidate.
  Bus().Fire(Game::Managers::InputManager::Signals::InputFilterSignal{{b.Object}});
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  EXPECT_EQ(manager->Focus()->Name(), "b");
}

TEST(GamepadCone, BearingsAndTheConeAroundAPush) {
  using M = GamepadInputManager;
  EXPECT_FLOAT_EQ(M::DirectionAngle({0, -1}), 0);
  EXPECT_FLOAT_EQ(M::DirectionAngle({1, 0}), 90);
  EXPECT_FLOAT_EQ(M::DirectionAngle({0, 1}), 180);
  EXPECT_FLOAT_EQ(M::DirectionAngle({-1, 0}), 270);
  // A push of zero length has no direction and gives 0, the same as down.
  EXPECT_FLOAT_EQ(M::DirectionAngle({0, 0}), 0);
  EXPECT_NEAR(M::Bearing({0, 0}, {1, 0}), 90, 1e-4f);  // to the right
  EXPECT_NEAR(M::Bearing({0, 0}, {0, -1}), 0, 1e-4f);  // below
  EXPECT_NEAR(M::Bearing({0, 0}, {-1, 0}), 270, 1e-4f);
  // A is the angle of the push, B the bearing of a candidate, both in degrees.
  struct Case {
    float A, B;
    bool In;
  };
  // A push at 0 shows the wrap and the edges: 60 and 300 are in, 61 and 299 are out, and 360
  // counts like 0.
  const Case cases[] = {
      {90, 40, true},  {90, 80, true},  {90, 140, true}, {90, 160, false}, {30, 15, false},
      {30, 340, true}, {30, 90, true},  {30, 91, false}, {0, 0, true},     {0, 60, true},
      {0, 61, false},  {0, 300, true},  {0, 360, true},  {0, 299, false},
  };
  for (const auto& c : cases) EXPECT_EQ(M::IsInCone(c.A, c.B), c.In) << "A " << c.A << " bearing " << c.B;
}

TEST_F(GamepadInputManagerTest, NearestQualifyingCandidateWinsAndDistanceZeroNever) {
  Candidate("focus", {0, 0});
  CandidateAt("b40", {0, 0}, 40, 3);
  CandidateAt("b80", {0, 0}, 80, 2);
  CandidateAt("b140", {0, 0}, 140, 2.5f);
  CandidateAt("b160", {0, 0}, 160, 1);
  // At distance 0 it would win any contest for the nearest if it were not passed over.
  Candidate("same", {0, 0});  // at the focus itself
  Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  auto* focus = World().FindByName("focus");
  auto* found = manager->FindNearestObject(focus, {1, 0});
  ASSERT_NE(found, nullptr);
  // The push to the right takes in 40, 80 and 140 but not 160, so "b160" loses although it is
  // nearest at 1. Of the rest, "b80" at 2 beats "b140" at 2.5 and "b40" at 3.
  EXPECT_EQ(found->Name(), "b80");
  EXPECT_EQ(manager->FindNearestObject(focus, {-1, 0}), nullptr);  // left: nothing qualifies
  // Down: "same" is nearer at bearing 0 but lies on the focus itself.
  EXPECT_EQ(manager->FindNearestObject(focus, {0, -1})->Name(), "b40");
  EXPECT_EQ(manager->FindNearestObject(nullptr, {1, 0}), nullptr);
}

// --- Confirm ---

TEST_F(GamepadInputManagerTest, ConfirmOnABuildingPlaysAWholeTap) {
  Candidate("house", {1, 2});
  int64_t pad = Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  journal.Take();
  // Positions are kept apart from the entries, so both have to be emptied before the tap.
  journal.TakePositions();
  Tap(pad, Control::FaceButton1);
  // The whole tap is sent in the frame of the press, while the button is still down.
  EXPECT_EQ(journal.Take(), (Entries{"PreDown:house", "PreMoved:house", "PreUp:house", "Down:house", "Up:house"}));
  auto positions = journal.TakePositions();
  ASSERT_EQ(positions.size(), 2u);
  // The tap lands on the building's own position.
  EXPECT_EQ(positions[0], (Vec2{1, 2}));
  Step();
  EXPECT_EQ(journal.Take(), (Entries{"PreUp:-"}));  // the release of Accept
}

TEST_F(GamepadInputManagerTest, ConfirmOnAWorkerHoldsAndDropsItAndLeavesNoFocus) {
  Candidate("worker", {0, 0}, true);
  int64_t pad = Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  journal.Take();
  Tap(pad, Control::FaceButton1);
  // A worker is picked up and dropped instead of tapped: there is a Moved and a closing Out, and
  // no Down or Up.
  EXPECT_EQ(journal.Take(), (Entries{"PreDown:worker", "PreMoved:worker", "Moved:worker", "PreUp:worker", "Out:worker"}));
  EXPECT_EQ(manager->Focus(), nullptr);
}

TEST_F(GamepadInputManagerTest, ConfirmWithNoFocusPressesNothing) {
  int64_t pad = Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  journal.Take();
  Tap(pad, Control::FaceButton1);
  // The press is still announced, with no target, but no move or release follows in that frame.
  EXPECT_EQ(journal.Take(), (Entries{"PreDown:-"}));
}

TEST_F(GamepadInputManagerTest, PausedWithoutATutorialTheConfirmWaits) {
  Candidate("house", {0, 0});
  int64_t pad = Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step();
  journal.Take();
  // Paused after the focus was found and the journal emptied, so the empty result comes from the
  // pause and not from a missing target.
  pause->SetGamePaused(true);
  Tap(pad, Control::FaceButton1);
  EXPECT_EQ(journal.Take(), (Entries{}));
}

TEST_F(GamepadInputManagerTest, RaycastAtAPointPressesTheFirstHitOtherObjectsFirst) {
  Thing<TestWorker>("worker", {0, 0, -5});
  Thing<TestBuilding>("house", {0.5f, 0, 0});
  // Answered inside the signal, with no pad plugged in and no frame stepped. Both objects are
  // under the point, and the building is chosen over the worker.
  Bus().Fire(Game::Managers::InputManager::Signals::GamepadRaycastSignal{{0, 0}});
  EXPECT_EQ(journal.Take(), (Entries{"PreDown:house"}));
  Bus().Fire(Game::Managers::InputManager::Signals::GamepadRaycastSignal{{20, 20}});
  // A point that hits nothing sends nothing, unlike a confirm without focus, which still sends a
  // press with no target.
  EXPECT_EQ(journal.Take(), (Entries{}));
}

TEST_F(GamepadInputManagerTest, RecentInputIsTheActiveDevicesInputThisFrame) {
  Game::Managers::GamepadInputManager::GamepadActivity activity(system);
  int64_t pad = Plug();
  EXPECT_FALSE(activity.HadRecentInput());
  Press(pad, Control::FaceButton2);
  Step();
  EXPECT_TRUE(activity.HadRecentInput());
  // Any button counts as input, but this one does not act as the pointer; FaceButton1 below does.
  EXPECT_FALSE(manager->IsPointerDown());
  Press(pad, Control::FaceButton1);
  Step();
  EXPECT_TRUE(manager->IsPointerDown());
}

TEST_F(GamepadInputManagerTest, AFocusWhosePathIsNotAttachedIsRefocusedEveryFrame) {
  // Five in a row, 2 apart from x = 0 to 8, so the name of the focus tells how many moves were
  // made.
  for (int i = 0; i < 5; ++i) Candidate(std::string(1, char('a' + i)), {2.0f * i, 0}).PathSettings.Attached = false;
  int64_t pad = Plug();
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  Step(2);  // the first refresh is due, but the pad is idle
  Press(pad, Control::DPadRight);
  Step();  // the detached focus moves, and the periodic refresh moves it once more
  EXPECT_EQ(manager->Focus()->Name(), "c");
  // The periodic refresh is not due again yet, so from here a frame gives one move: "c" to "d",
  // then "d" to "e".
  Step();
  EXPECT_EQ(manager->Focus()->Name(), "d");
  Step();
  EXPECT_EQ(manager->Focus()->Name(), "e");
}

TEST_F(GamepadInputManagerTest, AttachingAtTheChangeToGameplayAsksForThatProfilesLevel) {
  saves.GetActiveStorage()->SetCurrentLevel(7);
  pads.AddDevice(Gamepad::DeviceStyle::Xbox);
  // Updates the pad layer directly, because stepping a frame would tick the manager and attach the
  // pad before the state changes.
  system.Update();  // the pad layer knows the device; the manager has not ticked since
  ChangeState(GameState::PreGameplay, GameState::Gameplay);
  // The pad is attached within the state change itself, before any tick.
  EXPECT_EQ(gamepadJournal.Take(), (Entries{"Attached:Xbox"}));
  Step();  // the next rebuild asks with what the change noted
  EXPECT_EQ(puzzles.AskedProfile, "Player");
  EXPECT_EQ(puzzles.AskedLevel, 7);
}
