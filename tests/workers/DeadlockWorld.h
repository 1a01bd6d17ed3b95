#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/Buttons/ClampedButtonController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "states/BaseState/BaseState.h"
#include "states/ResourceProviderState/ResourceProviderState.h"
#include "tests/objects/ObjectWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "workers/DeadlockManager/DeadlockManager.h"
#include "workers/DeadlockManager/Handlers/DeadlockHandler.h"
#include "workers/DeadlockManager/Signals/DeadlockSignal.h"

// Level 0 in play with the dead-end watch over the level's own registry, task manager, workers,
// stock and analytics, and real objects built by hand (a facade over plain states with their
// balance): a worker house on WayPoint_House, a worker at the yard, and objects attached to the
// two bushes' waypoints at the end of the road. The watch is ticked after every frame, as the
// level's tick list would; the game state it reads is held by the test.
namespace DeadlockTest {

using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::StateController;
using Game::Entities::Interactable::States::BaseState;
using Game::Entities::Interactable::States::BaseStateServices;
using Game::Managers::DeadlockManager::DeadlockManager;
using Game::Managers::DeadlockManager::Signals::DeadlockSignal;
using Game::Managers::GameManager::GameState;
using Stacks = std::vector<Game::Entities::ResourceStack>;
using TasksTest::Stack;

// The game state as the watch sees it; changes are told on the level's bus as the machine tells them.
class HeldGameState final : public Game::Managers::GameManager::IGameManager {
 public:
  explicit HeldGameState(DI::SignalBus& bus) : _bus(bus) {}
  GameState State = GameState::Gameplay;
  GameState GetCurrentState() const override { return State; }
  void ChangeState(GameState gameState) override {
    const GameState old = State;
    State = gameState;
    _bus.Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{gameState, old});
  }

 private:
  DI::SignalBus& _bus;
};

// What one object is authored with.
struct Authored {
  Stacks Cost;
  Stacks Give;
  int WorkerCount = 1;
  bool Attached = true;
  bool Interactable = true;
};

class DeadlockWorld : public ObjectsTest::ObjectWorld {
 public:
  DeadlockWorld() : ObjectWorld(Stage::Gameplay) {
    if (testing::Test::HasFatalFailure()) return;
    if (!Bus().IsDeclared<DeadlockSignal>()) Bus().DeclareSignal<DeadlockSignal>();
    Home();
    Worker("Ann", "Yard");
    Engine::Engine& engine = *world.Game->engine;
    held = std::make_unique<HeldGameState>(Bus());
    manager = std::make_unique<DeadlockManager>(
        world.InLevel<Game::Managers::InteractableManager::IInteractableManager>(), Tasks(), *held, &Bus(),
        world.InLevel<Game::Managers::LevelSettingsManager::LevelSettingsManager>(),
        world.App<Game::Analytics::IGameAnalyticsGroup>(), world.App<Game::Analytics::AnalyticsGlobalContext>(),
        Registry(), engine.Time(), engine.Log());
    manager->Initialize();
    _heard = Bus().Subscribe<DeadlockSignal>([this](const DeadlockSignal& s) { Heard.push_back(s); });
  }
  ~DeadlockWorld() {
    if (handler) handler->Dispose();
    if (manager) manager->Dispose();
  }

  // The handler that tops the stock up, as the installer binds it when asked to.
  void EnableHandler() {
    handler = std::make_unique<Game::Managers::DeadlockManager::Handlers::DeadlockHandler>(
        Bus(), world.InLevel<Game::Managers::InteractableManager::IInteractableManager>(), Tasks(), Stock(),
        world.Game->engine->Log());
    handler->Initialize();
  }

  // A real object of one plain state by the waypoint, attached to it when authored so, registered
  // with the level as it initialises. S is its facade's class.
  template <typename S = StateController>
  StateController& Object(const std::string& name, const std::string& wayPoint, const Authored& authored) {
    auto built = Make<BaseState, S>(name, wayPoint, 1, 0, nullptr);
    Finish(built, *built.States[0], authored);
    StateController& controller = *built.Controller;
    _objects.push_back(std::move(built));
    return controller;
  }
  // A producer that works by itself: it never takes orders but yields its Give (into the stock at
  // once, then every 100 s).
  StateController& Producer(const std::string& name, const std::string& wayPoint, const Authored& authored) {
    auto built = Make<Game::Entities::Interactable::States::ResourceProviderState>(name, wayPoint, 1, 0, nullptr,
                                                                                   world.Game->engine->Time());
    auto& state = *built.States[0];
    state.Interactable = false;
    Finish(built, state, authored, 100);
    StateController& controller = *built.Controller;
    _producers.push_back(std::move(built));
    return controller;
  }

  // Frames of the level, the watch ticked after each (30 frames a second).
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      manager->Tick();
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30 + 0.5)); }

  bool Logged(const std::string& text) { return world.Game->Log->Contains(Engine::LogLevel::Info, text); }
  int LoggedCount(const std::string& text) { return world.Game->Log->Count(text); }

  // The dead ends the analytics heard, as their files hold them once the game goes to the background.
  std::vector<nlohmann::json> Reported() {
    world.Game->Backend->QueueApplicationPause(true);
    Frame();
    std::istringstream in(TempFolder::ReadAll(world.Game->persistentFolder.Path() / "analytics/engine.jsonl"));
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) {
      auto event = nlohmann::json::parse(line);
      if (event.value("event", "") == "deadlock_detected") events.push_back(std::move(event));
    }
    return events;
  }

  std::unique_ptr<HeldGameState> held;
  std::unique_ptr<DeadlockManager> manager;
  std::unique_ptr<Game::Managers::DeadlockManager::Handlers::DeadlockHandler> handler;
  std::vector<DeadlockSignal> Heard;

 private:
  template <typename Built, typename State>
  void Finish(Built& built, State& state, const Authored& authored, float cycle = 0) {
    auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
    balance->Cost = authored.Cost;
    balance->Give = authored.Give;
    balance->WorkerCount = authored.WorkerCount;
    balance->FloatParam0 = cycle;
    state.BalanceSettings = balance;
    state.PathSettings.Attached = authored.Attached;
    if (!authored.Interactable) state.Interactable = false;
    BaseStateServices services;
    services.Aviability = built.Aviability.get();
    services.PathController = built.Controller;
    services.ResourceManager = &Stock();
    services.SignalBus = built.Bus.get();
    if constexpr (std::is_same_v<State, Game::Entities::Interactable::States::ResourceProviderState>)
      state.Construct(services, held.get());
    else
      state.Construct(services);
    built.Controller->Initialize();
    built.Aviability->Initialize();
  }

  std::vector<ObjectsTest::Built<BaseState>> _objects;
  std::vector<ObjectsTest::Built<Game::Entities::Interactable::States::ResourceProviderState>> _producers;
  DI::Subscription _heard;
};

}  // namespace DeadlockTest
