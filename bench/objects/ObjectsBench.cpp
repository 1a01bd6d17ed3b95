// What the object facade costs over its states: a frame of 500 objects whose current states are
// idle producers, ticked through their facades, beside 500 direct Tick calls on the same states
// (within 2x); and a question the facade forwards to its current state beside the same question
// asked of the state (within 5x).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "states/ResourceProviderState/ResourceProviderState.h"

namespace {

using Game::Entities::Interactable::IState;
using Game::Entities::Interactable::StateController;
using Game::Entities::Interactable::States::ResourceProviderState;
using Game::Managers::GameManager::GameState;

constexpr int ObjectCount = 500;

class Playing final : public Game::Managers::GameManager::IGameManager {
 public:
  GameState GetCurrentState() const override { return GameState::Gameplay; }
  void ChangeState(GameState) override {}
};

// 500 farms whose cycle never ends while measured: every tick only counts down.
struct Farms {
  Farms() : Pause(Bus) {
    Bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
    balance->FloatParam0 = 1e9f;
    Engine::World& world = Core.GetWorld();
    for (int i = 0; i < ObjectCount; ++i) {
      Engine::GameObject& root = world.Create("Farm");
      root.SetPosition({static_cast<float>(i % 25), static_cast<float>(i / 25), 0});
      Engine::GameObject& child = world.Create("Producing", &root);
      auto& state = child.Add<ResourceProviderState>(Core.Time());
      state.BalanceSettings = balance;
      state.Construct(Game::Entities::Interactable::States::BaseStateServices{}, &Game);
      auto& facade = root.Add<StateController>();
      facade.Construct(std::vector<IState*>{&state}, nullptr, &Pause, nullptr, nullptr, nullptr, &Game);
      facade.Initialize();
      States.push_back(&state);
      Facades.push_back(&facade);
    }
    Core.StepFrame();
  }

  Engine::Engine Core;
  DI::SignalBus Bus;
  Game::Managers::GameManager::GamePauseManager Pause;
  Playing Game;
  std::vector<ResourceProviderState*> States;
  std::vector<StateController*> Facades;
};

void FacadeTicks(benchmark::State& state) {
  Farms farms;
  for (auto _ : state)
    for (StateController* facade : farms.Facades) facade->Tick();
}
BENCHMARK(FacadeTicks);

void DirectStateTicks(benchmark::State& state) {
  Farms farms;
  for (auto _ : state)
    for (ResourceProviderState* farm : farms.States) farm->Tick();
}
BENCHMARK(DirectStateTicks);

// The whole engine frame, in which the facades tick from their frame hook.
void EngineFrameOfFacades(benchmark::State& state) {
  Farms farms;
  for (auto _ : state) farms.Core.StepFrame();
}
BENCHMARK(EngineFrameOfFacades);

void ForwardedProgressBarPosition(benchmark::State& state) {
  Farms farms;
  StateController& facade = *farms.Facades[7];
  for (auto _ : state) benchmark::DoNotOptimize(facade.GetProgressBarPosition());
}
BENCHMARK(ForwardedProgressBarPosition);

void StateProgressBarPosition(benchmark::State& state) {
  Farms farms;
  ResourceProviderState& farm = *farms.States[7];
  for (auto _ : state) benchmark::DoNotOptimize(farm.GetProgressBarPosition());
}
BENCHMARK(StateProgressBarPosition);

void ForwardedWorkerType(benchmark::State& state) {
  Farms farms;
  StateController& facade = *farms.Facades[7];
  for (auto _ : state) benchmark::DoNotOptimize(facade.GetWorkerType());
}
BENCHMARK(ForwardedWorkerType);

void StateWorkerType(benchmark::State& state) {
  Farms farms;
  ResourceProviderState& farm = *farms.States[7];
  for (auto _ : state) benchmark::DoNotOptimize(farm.GetBalanceSettings()->WorkerType);
}
BENCHMARK(StateWorkerType);

}  // namespace
