#pragma once
#include "tests/frame/HeadlessTestEngine.h"
#include "tests/frame/InteractableTargetStub.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Input/IUIElement.h"
#include "frame/Input/InputManagerInstaller.h"
#include "frame/Input/PickRules.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/Signals/InputMovedSignal.h"
#include "frame/Input/Signals/InputOutSignal.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/InputPreMovedSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "frame/Input/Signals/InputUpSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Workers/IWorker.h"
#include "tests/kernel/ContractDefaults.h"
#include "map/MapRegistration.h"
#include "map/Puzzle/PuzzlePartEntity.h"
#include "objects/ObjectsRegistration.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "states/BaseState/BaseState.h"
#include "workers/WorkersRegistration.h"

namespace InputTest {

using Engine::GameObject;
using Engine::TouchPhase;
using Engine::Vec2;
namespace Signals = Game::Managers::InputManager::Signals;

// Stand-ins for the objects that later subsystems build: just the interfaces picking looks for.
struct TestWorker final : Engine::Component, KernelTest::WorkerDefaults<> {
  // One fixed worker type is reported; the remaining worker answers come from the shared defaults.
  Game::Entities::Enums::EWorkerType GetWorkerType() const override { return Game::Entities::Enums::EWorkerType::MainHero; }
  void StartExitSequence(GameObject*) override {}
  GameObject& GetSceneObject() override { return GetGameObject(); }
};
struct TestBuilding final : Engine::Component, KernelTest::InteractableDefaults<> {
  GameObject& GetSceneObject() override { return GetGameObject(); }
};
// Interactable and droppable at once. Clearing DroppableState makes it refuse drops while it stays
// an ordinary target.
struct TestDroppable final : Engine::Component,
                             KernelTest::InteractableDefaults<>,
                             Game::Entities::Interactable::IDroppableTarget {
  bool DroppableState = true;
  GameObject& GetSceneObject() override { return GetGameObject(); }
  bool IsDroppableState() const override { return DroppableState; }
};
struct TestPuzzlePiece final : Game::Entities::Puzzle::PuzzlePartEntity {
  bool Collected = false;
  bool IsPuzzleCollected() const override { return Collected; }
};
// Not a component, so it is not attached to an object; it simply reports itself as showing at all
// times.
struct TestBlocker final : Game::Managers::InputManager::IUIElement {
  bool IsShowing() const override { return true; }
};

// An object state with the answers a test sets.
struct TestState final : Game::Entities::Interactable::States::BaseState {
  // Not owned, and null until a test sets it. The defaults below describe a lit object that can be
  // reached, but not by the gamepad's path.
  GameObject* Object = nullptr;
  bool PathAvailable = true;
  bool GamepadPath = false;
  bool Lit = true;
  GameObject* GetGameObject() const override { return Object; }
  bool IsPathAvailable() const override { return PathAvailable; }
  bool IsGamepadTargetPathAvailable() const override { return GamepadPath; }
  bool IsLightRealAvailable() const override { return Lit; }
};
// A state of some other family: not a BaseState.
struct ForeignState final : Game::Entities::Interactable::IState {
  GameObject* GetGameObject() const override { return nullptr; }
};
struct TestController final : Engine::Component, Game::Entities::Interactable::IStateController {
  // Not owned: the state must outlive its use here. Null stands for an object without a state.
  Game::Entities::Interactable::IState* Current = nullptr;
  Game::Entities::Interactable::IState* GetCurrentState() const override { return Current; }
  std::vector<Game::Entities::Interactable::IState*> GetStates() const override {
    // Without a state the list is empty rather than holding one null, so callers can use each
    // element.
    if (!Current) return {};
    return {Current};
  }
  bool IsLastState() const override { return false; }
  bool IsSpotState() const override { return false; }
  bool IsPreLastState() const override { return false; }
};

// Writes each input signal as "Kind:target" ("-" for none), in firing order.
class SignalJournal {
 public:
  // The order of these lines does not affect the journal; entries follow the order in which
  // signals fire.
  explicit SignalJournal(DI::SignalBus& bus) {
    Track<Signals::InputPreDownSignal>(bus, "PreDown");
    Track<Signals::InputPreMovedSignal>(bus, "PreMoved");
    Track<Signals::InputMovedSignal>(bus, "Moved");
    Track<Signals::InputPreUpSignal>(bus, "PreUp");
    Track<Signals::InputDownSignal>(bus, "Down");
    Track<Signals::InputUpSignal>(bus, "Up");
    Track<Signals::InputOverSignal>(bus, "Over");
    Track<Signals::InputOutSignal>(bus, "Out");
  }
  // Everything since the last call.
  std::vector<std::string> Take() {
    // A moved-from vector has no guaranteed content, so it is cleared explicitly to start the next
    // batch empty.
    auto out = std::move(_entries);
    _entries.clear();
    return out;
  }
  // Kept apart from the entries: signals without a position add nothing here, so indexes in the
  // two lists need not match.
  std::vector<Vec2> TakePositions() {
    auto out = std::move(_positions);
    _positions.clear();
    return out;
  }

 private:
  template <typename S>
  void Track(DI::SignalBus& bus, std::string kind) {
    // The callback holds this journal's address, so the journal must stay where it was created
    // while subscribed. The kind is captured by value because the parameter ends with this call.
    _subscriptions.push_back(bus.Subscribe<S>([this, kind](const S& s) {
      auto* target = s.Target.Get();
      // The name is copied when the signal fires, so the entry stays readable if the target is
      // destroyed later. A press on "house" gives "Down:house", and one on nothing gives "Down:-".
      _entries.push_back(kind + ":" + (target ? target->Name() : "-"));
      // Decided at compile time for each signal type, so one template serves signals that call the
      // field Position, CurrentPosition or neither.
      if constexpr (requires { s.Position; }) _positions.push_back(s.Position);
      if constexpr (requires { s.CurrentPosition; }) _positions.push_back(s.CurrentPosition);
    }));
  }
  std::vector<std::string> _entries;
  std::vector<Vec2> _positions;
  // Declared last and so destroyed first, before the two lists its callbacks write to.
  std::vector<DI::Subscription> _subscriptions;
};

using Entries = std::vector<std::string>;

// A headless engine (1280 × 720, frames of 1/8 s), a signal bus with the input signals and the
// state signal, an event system and the world camera at the origin (size 5: 72 pixels a unit).
class InputWorldBase {
 public:
  static constexpr double FrameDelta = 0.125;

  InputWorldBase() {
    // A local helper whose parts are moved out. The engine itself stays at the same address, so
    // the bare Backend pointer remains valid after the helper is gone.
    FrameTest::HeadlessTestEngine core(FrameDelta);
    Backend = core.Backend;
    Log = core.Log;
    engine = std::move(core.engine);
    tweens = std::move(core.tweens);
    // Needed only to satisfy the registration calls. No contexts are built in this world, so it
    // can end with the constructor.
    Context::InstallerRegistry installers;
    Game::RegisterWorkers(engine->Registry(), installers, Picks, *tweens);
    Game::RegisterObjects(Picks);
    Game::RegisterMap(engine->Registry(), installers, Picks, *tweens);
    // The bus must be installed before signals can be declared on it, and Bus resolves it from
    // this container.
    DI::SignalBusInstaller::Install(container);
    Game::Managers::InputManager::InputManagerInstaller::DeclareSignals(container);
    Bus().DeclareSignal<Game::Managers::GameManager::Signals::GameStateChangedSignal>();

    auto& cameraObject = World().Create("WorldCamera");
    cameraObject.SetLocalPosition({0, 0, -10});
    cameraObject.Add<Render::Camera>().SetOrthographicSize(CameraSize);
    auto& view = cameraObject.Add<Game::Managers::CameraManager::CameraView>(*tweens, engine->Log());
    // Takes the view by address. The view belongs to the world's camera object.
    mainCamera = std::make_unique<Game::Managers::CameraManager::MainCamera>(&view, Bus(), *tweens, engine->Time());
    World().Create("EventSystem").Add<UI::EventSystem>();
  }
  // The explicit resets bring the tweens and the engine down before the container and pick rules,
  // which member order alone would destroy first.
  virtual ~InputWorldBase() {
    tweens.reset();
    engine.reset();
  }

  Engine::World& World() { return engine->GetWorld(); }
  DI::SignalBus& Bus() { return container.Resolve<DI::SignalBus>(); }
  // Screen pixels of a world point through the camera as made (the conversion outlives the camera).
  Vec2 ScreenOf(Vec2 world) {
    Engine::ScreenSize screen = engine->Screen();
    // With a height of 720 and size 5, k is 720 / 10 = 72. World point (2, 1) becomes (640 + 144,
    // 360 + 72) = (784, 432). The camera's current position is not read, so a test that moves it
    // must allow for that.
    float k = screen.Height / (2 * CameraSize);
    return {screen.Width * 0.5f + world.x * k, screen.Height * 0.5f + world.y * k};
  }
  static constexpr float CameraSize = 5;

  // An object with a 1 × 1 box at `at` carrying T (none: a collider on nothing pickable).
  template <typename T = void>
  GameObject& Thing(const std::string& name, Engine::Vec3 at, Vec2 size = {1, 1}, GameObject* parent = nullptr) {
    auto& object = World().Create(name, parent);
    object.SetPosition(at);
    object.Add<Physics2D::BoxCollider2D>().SetSize(size);
    // With T left as void the object gets only its box, which gives a collider that no pick rule
    // has a component to match.
    if constexpr (!std::is_void_v<T>) object.Add<T>();
    return object;
  }
  // Queues one touch for the next frame, at a world point.
  void Touch(int finger, TouchPhase phase, Vec2 world) {
    // Several calls before one Step put several fingers into the same frame; phases of one finger
    // need a Step between them.
    Engine::Touch t;
    t.FingerId = finger;
    t.Phase = phase;
    t.Position = ScreenOf(world);
    Backend->Next().Touches.push_back(t);
  }
  void Step(int frames = 1) {
    // At 1/8 s a frame, Step(8) advances the clock by one second.
    for (int i = 0; i < frames; ++i) engine->StepFrame();
  }
  void ChangeState(Game::Managers::GameManager::GameState from, Game::Managers::GameManager::GameState to) {
    // The signal takes the new state first, the reverse of this method's parameters.
    Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{to, from});
  }

  // Owned by the engine, so it must not be used once the engine is reset.
  Engine::HeadlessBackend* Backend = nullptr;
  std::shared_ptr<Engine::CapturingLogSink> Log;
  std::unique_ptr<Engine::Engine> engine;
  std::unique_ptr<Tween::TweenSystem> tweens;
  DI::Container container;
  // Picking as the game declares it: the workers', objects' and map's kinds.
  Game::Managers::InputManager::PickRules Picks;
  std::unique_ptr<Game::Managers::CameraManager::MainCamera> mainCamera;
};

}  // namespace InputTest
