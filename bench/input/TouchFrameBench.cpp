// One frame of the touch manager with a finger held on a level of 500 pickable objects: a pick,
// the interface test and a signal every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Input/InputManagerInstaller.h"
#include "frame/Input/InputManagerSettings.h"
#include "frame/Input/PickRules.h"
#include "frame/Input/Signals/InputPreMovedSignal.h"
#include "frame/Input/TouchInputManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"

namespace {

// The availability questions are answered with yes and a custom pipeline with no, so the target
// itself gives no reason to turn a pick down. The callbacks are empty and add next to nothing to
// the frame.
struct Building final : Engine::Component, Game::Entities::Interactable::IInteractableTarget {
  void OnInteractionStarted() override {}
  void OnInteractionProcessed(const std::string&) override {}
  void OnInteractionFinished(int) override {}
  bool IsInteractable() const override { return true; }
  bool IsAvailable() const override { return true; }
  bool IsPathAvailable() const override { return true; }
  bool IsAvailableForDeadlockManager() const override { return true; }
  bool IsInteractableOrWorking() const override { return true; }
  bool IsInteractableOrWorkingForDeadlockManager() const override { return true; }
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  bool IsProvideCustomPipeline() const override { return false; }
  void ProvisionCustomPipeline(Game::AI::AIController&, Game::Managers::TaskManager::Task&,
                               Game::Entities::Workers::IAIFacade&, float, bool) override {}
  void OnInteractionCancelled() override {}
  bool IsLightAvailable() const override { return true; }
};

// 500 one-unit boxes on a 25 × 20 grid, one unit apart, each an interactable object.
void MakeLevel(Engine::World& world) {
  for (int i = 0; i < 500; ++i) {
    auto& object = world.Create("object");
    // Steps of 2 leave a gap of one unit between the boxes. The integer division picks the row:
    // object 0 sits at (-24, -19, 0), object 26 at (-22, -17, 5) and object 499 at (24, 19, 2).
    object.SetPosition({(i % 25) * 2.0f - 24, (i / 25) * 2.0f - 19, static_cast<float>(i % 7)});
    object.Add<Physics2D::BoxCollider2D>();
    // The target shares its object with the collider, so a collider that is hit leads to it
    // through that object.
    object.Add<Building>();
  }
}

void BM_TouchManagerFrameWithAFingerDown(benchmark::State& state) {
  Engine::EngineConfig config;
  auto backend = std::make_unique<Engine::HeadlessBackend>();
  // The plain pointer is taken before ownership moves into the config and on to the engine. The
  // back end stays where it is in memory, so the pointer serves to feed input as long as the
  // engine keeps it.
  auto* input = backend.get();
  config.Backend = std::move(backend);
  Engine::Engine engine(std::move(config));
  Tween::TweenSystem tweens(engine.Log());
  DI::Container container;
  DI::SignalBusInstaller::Install(container);
  Game::Managers::InputManager::InputManagerInstaller::DeclareSignals(container);
  auto& bus = container.Resolve<DI::SignalBus>();
  // The game state signal is declared beside the input signals before the manager is built, so the
  // bus knows it by the time the manager starts.
  bus.DeclareSignal<Game::Managers::GameManager::Signals::GameStateChangedSignal>();
  auto& cameraObject = engine.GetWorld().Create("camera");
  cameraObject.Add<Render::Camera>().SetOrthographicSize(20);
  auto& view = cameraObject.Add<Game::Managers::CameraManager::CameraView>(tweens, engine.Log());
  Game::Managers::CameraManager::MainCamera camera(&view, bus, tweens, engine.Time());
  // Gives the interface test an event system to ask. No interface elements are made here, so the
  // test is measured on an empty interface.
  engine.GetWorld().Create("events").Add<UI::EventSystem>();
  MakeLevel(engine.GetWorld());
  Game::Managers::InputManager::InputManagerSettings settings;
  Game::Managers::InputManager::PickRules picks;
  // Built after everything it is given, and therefore destroyed before the camera, the bus and the
  // engine.
  Game::Managers::InputManager::TouchInputManager manager(engine, bus, settings, camera, picks, nullptr);
  manager.Initialize();
  int moves = 0;
  // The subscription gives the move signal a receiver, so the frame includes a delivery. It is
  // declared after the counter it writes to and goes away before it.
  auto listener = bus.Subscribe<Game::Managers::InputManager::Signals::InputPreMovedSignal>([&] { ++moves; });

  // The finger stays where it is: every frame picks again and fires a move.
  Engine::Touch touch;
  touch.Phase = Engine::TouchPhase::Stationary;
  touch.Position = {660, 380};
  input->Next().Touches.push_back(touch);
  // One engine frame brings the queued touch into the current input. The engine is not stepped
  // again, so each tick in the loop meets the same held finger and the time is the manager's own.
  engine.StepFrame();
  for (auto _ : state) manager.Tick();
  benchmark::DoNotOptimize(moves);
  // Called while the bus and the engine still exist, as the counterpart of the initialisation
  // above.
  manager.Dispose();
}
BENCHMARK(BM_TouchManagerFrameWithAFingerDown);

}  // namespace
