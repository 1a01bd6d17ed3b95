// Arming the hammer on a level of 300 objects (the start signal reaching every object's bonus
// handler, each asking its object whether the hammer can finish it, arming its tap and lighting it
// up; the cancel that puts everything back between rounds is not timed) beside 300 direct
// IsAvailableBonus calls on the same objects: within 2x.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/Handlers/InteractableBonusHandler.h"
#include "objects/InputHandler/IInputHandler.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "states/ResourceProviderState/ResourceProviderState.h"

namespace {

using Game::Entities::Interactable::IState;
using Game::Entities::Interactable::StateController;
using Game::Entities::Interactable::Handlers::InteractableBonusHandler;
using Game::Entities::Interactable::States::ResourceProviderState;
using Game::Managers::BonusManager::BonusType;
using Game::Managers::GameManager::GameState;
namespace BonusSignals = Game::Managers::BonusManager::Signals;

// Both benches build this many objects and go through all of them in each iteration, so their
// times compare directly.
constexpr int ObjectCount = 300;

class Playing final : public Game::Managers::GameManager::IGameManager {
 public:
  GameState GetCurrentState() const override { return GameState::Gameplay; }
  void ChangeState(GameState) override {}
};

class Tap final : public Game::Entities::Interactable::Interfaces::IInputHandler {
 public:
  // Keeps the callback instead of waiting for a real tap, and StopBonus clears it, so a non-empty
  // Callback means this object's tap is armed.
  void StartBonus(std::function<void()> callback) override { Callback = std::move(callback); }
  void StopBonus() override { Callback = nullptr; }
  std::function<void()> Callback;
};

// 300 buildings with a cost, each with its bonus handler on one level bus.
struct Level {
  // Members are built in the order they are declared, so Bus already exists when Pause receives
  // it.
  Level() : Pause(Bus) {
    Bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    Bus.DeclareSignal<BonusSignals::StartBonusSignal>();
    Bus.DeclareSignal<BonusSignals::StopBonusSignal>();
    Bus.DeclareSignal<BonusSignals::CancelBonusSignal>();
    Bus.DeclareSignal<BonusSignals::UpdateBonusSignal>();
    auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
    balance->FloatParam0 = 1e9f;
    balance->Cost = {Game::Entities::ResourceStack{1, Game::Entities::Enums::EResourceType::Wood}};
    Engine::World& world = Core.GetWorld();
    // Sized before the loop because every handler is given the address of its own element; growing
    // the vector afterwards would move the elements and leave those pointers dangling.
    Taps.resize(ObjectCount);
    for (int i = 0; i < ObjectCount; ++i) {
      Engine::GameObject& root = world.Create("Building");
      Engine::GameObject& child = world.Create("Stage", &root);
      auto& state = child.Add<ResourceProviderState>(Core.Time());
      state.BalanceSettings = balance;
      state.Construct(Game::Entities::Interactable::States::BaseStateServices{}, &Game);
      auto& facade = root.Add<StateController>();
      // The fifth argument is the bus and is null here, so the facade is not handed the bus; its
      // handler below is.
      facade.Construct(std::vector<IState*>{&state}, nullptr, &Pause, nullptr, nullptr, nullptr, &Game);
      facade.Initialize();
      Facades.push_back(&facade);
      InteractableBonusHandler::Collaborators c;
      c.Bus = &Bus;
      c.Recovery = &facade;
      c.Hammer = &facade;
      c.Effects = &facade;
      c.Input = &Taps[static_cast<size_t>(i)];
      Handlers.push_back(std::make_unique<InteractableBonusHandler>(c));
    }
    // One frame passes before any timing, so what the objects do on their first frame is not
    // measured.
    Core.StepFrame();
  }

  Engine::Engine Core;
  DI::SignalBus Bus;
  Game::Managers::GameManager::GamePauseManager Pause;
  Playing Game;
  std::vector<Tap> Taps;
  std::vector<StateController*> Facades;
  // Declared last, so destroyed first: the handlers go while the bus, the taps and the facades
  // they point to still exist.
  std::vector<std::unique_ptr<InteractableBonusHandler>> Handlers;
};

void ArmTheHammer(benchmark::State& state) {
  Level level;
  // A trial round outside the timing; without it the loop could measure a signal that arms
  // nothing.
  level.Bus.Fire(BonusSignals::StartBonusSignal{BonusType::MultifunctionalHammer});
  // Read straight after Fire, which works only because the handlers have run by the time Fire
  // returns. Only the last building is looked at, both its handler's flag and its tap.
  const bool armed = level.Handlers.back()->IsActiveHammerBonus() && level.Taps.back().Callback;
  level.Bus.Fire(BonusSignals::CancelBonusSignal{{BonusType::MultifunctionalHammer}});
  // With the error set before the loop, the loop below runs no iterations.
  if (!armed) state.SkipWithError("the buildings did not take the hammer");
  for (auto _ : state) {
    level.Bus.Fire(BonusSignals::StartBonusSignal{BonusType::MultifunctionalHammer});
    // The next start has to find the objects unarmed again, so the cancel belongs in every round.
    state.PauseTiming();
    level.Bus.Fire(BonusSignals::CancelBonusSignal{{BonusType::MultifunctionalHammer}});
    state.ResumeTiming();
  }
}
BENCHMARK(ArmTheHammer);

void DirectIsAvailableBonus(benchmark::State& state) {
  Level level;
  for (auto _ : state)
    for (StateController* facade : level.Facades) benchmark::DoNotOptimize(facade->IsAvailableBonus());
}
BENCHMARK(DirectIsAvailableBonus);

}  // namespace
