// What the producers the player drags workers into cost a frame. Thirty mills holding three workers
// each, their states ticking and every worker waiting inside: at most 2x a frame of thirty timed
// producers. And a site three workers share, each worker's work step reporting to it every frame:
// at most 1.5x a frame of one worker's work on a plain object.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "kernel/Interactable/ITaskStateProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "states/BaseState/BaseState.h"
#include "states/DroppableProducingProviderState/DroppableProducingProviderState.h"
#include "states/ResourceProviderState/ResourceProviderState.h"
#include "states/SeveralWorkerState/SeveralWorkerState.h"
#include "workers/ai/AIInteractProgressOtherTask.h"
#include "workers/ai/AIInteractProgressPrimaryTask.h"
#include "workers/ai/AIInteractTask.h"
#include "workers/ai/AIWaitAndFunction.h"
#include "bench/objects/BenchStandIns.h"
#include "bench/objects/WayPointGrid.h"

namespace {

using Game::AI::AITask;
using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::States::BaseState;
using Game::Entities::Interactable::States::DroppableProducingProviderState;
using Game::Entities::Interactable::States::ResourceProviderState;
using Game::Entities::Interactable::States::SeveralWorkerState;
using Game::Entities::Workers::IAIFacade;
using Game::Entities::Settings::BalanceSettings;

constexpr int ProducerCount = 30;
constexpr int WorkersInside = 3;

// A worker standing at its work: a view that shows where it stands, the animation doing nothing.
// It never walks here.
class Hand final : public Engine::Component,
                   public IAIFacade,
                   public Game::Entities::Workers::IAIViewController {
 public:
  Game::Entities::Workers::IAIMovementController& GetMovementController() override {
    throw std::logic_error("a hand at work does not walk");
  }
  Game::Entities::Workers::IAIViewController& GetViewController() override { return *this; }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { return Animation; }
  void SetVisibility(bool flag) override { Visible = flag; }
  void SetDirection(Game::Entities::Workers::eDirection) override {}
  Engine::Vec3 GetPosition() const override { return GetGameObject().Position(); }
  void ShowTeleportationEffect() override {}

  Bench::StillAnimation Animation;
  bool Visible = true;
};

// A mill's producing stage that lets the bench hold a worker the way a worker's walk in ends; its
// wait inside then counts it as working.
class Mill final : public DroppableProducingProviderState {
 public:
  void TakeIn(IAIFacade& worker) {
    worker.GetViewController().SetVisibility(false);
    _workers.push_back(&worker);
  }
};

// The engine with a fixed 0.1 s frame, a game in Gameplay and the bars' signals declared, bound as
// the objects' scope binds them.
struct Scene {
  Scene() : Core(Bench::FixedFrameConfig()) {
    namespace DB = Game::UI::DroppableBar::Signals;
    namespace PB = Game::UI::ProducingBar::Signals;
    Bus.DeclareSignal<DB::DroppableProducingStartSignal>();
    Bus.DeclareSignal<DB::DroppableProducingChangedSignal>();
    Bus.DeclareSignal<DB::DroppableProducingStopSignal>();
    Bus.DeclareSignal<PB::ProducingStartSignal>();
    Bus.DeclareSignal<PB::ProducingStopSignal>();
    Bus.DeclareSignal<Game::Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal>();
    Bus.DeclareSignal<Game::Managers::BonusManager::Signals::UpdateBonusSignal>();
    Scope.Bind<DI::SignalBus>().FromInstance(Bus);
    Scope.Bind<Game::Managers::GameManager::IGameManager>().FromInstance(Play);
    // The world's clock reads 0.1 s from the first frame on.
    Core.StepFrame();
  }

  template <typename S, typename... Args>
  S& MakeState(const char* name, std::shared_ptr<const BalanceSettings> balance, Args&&... args) {
    Engine::GameObject& root = Core.GetWorld().Create(name);
    root.SetPosition({static_cast<float>(Made++), 0, 0});
    auto& state = Core.GetWorld().Create("State", &root).Add<S>(std::forward<Args>(args)...);
    state.BalanceSettings = std::move(balance);
    return state;
  }
  void Construct(BaseState& state) {
    DI::Resolver resolver(Scope);
    state.Construct(resolver);
  }
  Hand& MakeHand() {
    Engine::GameObject& object = Core.GetWorld().Create("Worker");
    return object.Add<Hand>();
  }

  Engine::Engine Core;
  DI::SignalBus Bus;
  DI::Container Scope;
  Bench::Playing Play;
  Bench::TenthOfASecond Clock;
  int Made = 0;
};

// Gold every 5 s; for a mill, per worker inside.
std::shared_ptr<const BalanceSettings> Yield() {
  auto balance = std::make_shared<BalanceSettings>();
  balance->FloatParam0 = 5;
  balance->Give = {ResourceStack{1, EResourceType::Gold}};
  return balance;
}

// The yields a run made, as the bars heard them.
template <typename Stopped>
struct Yields {
  explicit Yields(DI::SignalBus& bus) : Listening(bus.Subscribe<Stopped>([this] { ++Count; })) {}
  long Count = 0;
  DI::Subscription Listening;
};

// --- thirty mills of three workers against thirty timed producers --------------------------------

void ThirtyMillsOfThreeWorkers(benchmark::State& state) {
  Scene scene;
  std::vector<Mill*> mills;
  std::vector<std::unique_ptr<AITask>> waits;
  std::vector<Hand*> hands;
  for (int i = 0; i < ProducerCount; ++i) {
    Mill& mill = scene.MakeState<Mill>("Mill", Yield());
    scene.Construct(mill);
    mill.Enter();
    for (int w = 0; w < WorkersInside; ++w) {
      Hand& hand = scene.MakeHand();
      auto wait = std::make_unique<Game::AI::AIWaitAndFunction>([](IAIFacade&) {}, mill);
      mill.TakeIn(hand);
      wait->Start(hand);
      waits.push_back(std::move(wait));
      hands.push_back(&hand);
    }
    mills.push_back(&mill);
  }
  Yields<Game::UI::DroppableBar::Signals::DroppableProducingStopSignal> yields(scene.Bus);
  for (auto _ : state) {
    for (Mill* mill : mills) mill->Tick();
    for (size_t w = 0; w < waits.size(); ++w) benchmark::DoNotOptimize(waits[w]->Tick(*hands[w]));
  }
  state.counters["yields"] = static_cast<double>(yields.Count);
  state.counters["working"] = static_cast<double>(mills.front()->WorkingCount());
}
BENCHMARK(ThirtyMillsOfThreeWorkers);

void ThirtyTimedProducers(benchmark::State& state) {
  Scene scene;
  std::vector<ResourceProviderState*> producers;
  for (int i = 0; i < ProducerCount; ++i) {
    auto& producer = scene.MakeState<ResourceProviderState>("Farm", Yield(), scene.Clock);
    scene.Construct(producer);
    producer.Enter();
    producers.push_back(&producer);
  }
  Yields<Game::UI::ProducingBar::Signals::ProducingStopSignal> yields(scene.Bus);
  for (auto _ : state)
    for (ResourceProviderState* producer : producers) producer->Tick();
  state.counters["yields"] = static_cast<double>(yields.Count);
}
BENCHMARK(ThirtyTimedProducers);

// --- a site of three workers against one worker on a plain object --------------------------------

// What a worker's task points at: one worker, tapped, no cost.
class Order final : public Game::Managers::TaskManager::ITaskTarget {
 public:
  explicit Order(Engine::GameObject& object) : _object(object) {}
  Engine::GameObject& GetSceneObject() override { return _object; }
  Game::Entities::Enums::EWorkerType GetWorkerType() const override { return Game::Entities::Enums::EWorkerType::Worker; }
  Game::Entities::Enums::EHandleType GetHandleType() const override { return Game::Entities::Enums::EHandleType::Tap; }
  int GetWorkerCount() const override { return 1; }
  std::vector<ResourceStack> GetRequireResourceStack() override { return {}; }
  bool IsAllWorkersAtOnce() const override { return true; }
  Game::Managers::CancelManager::ECancelCommandType GetCancelType() const override { return {}; }
  bool IsCheckPathToTarget() const override { return false; }

 private:
  Engine::GameObject& _object;
};

// Work on the plain object that lasts far longer than any run.
constexpr float Forever = 1e9f;

void SiteOfThreeWorkers(benchmark::State& state) {
  Scene scene;
  auto balance = std::make_shared<BalanceSettings>();
  balance->InteractionTime = 30;
  balance->FloatParam0 = 1.5f;
  balance->WorkerCount = WorkersInside;
  auto& site = scene.MakeState<SeveralWorkerState>("Quarry", balance);
  site.InteractPositionSettings.Positions = {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}};
  scene.Construct(site);
  site.Enter();
  auto done = [&site] { return site.ProgressLeft() <= 0; };
  std::vector<std::unique_ptr<AITask>> steps;
  steps.push_back(std::make_unique<Game::AI::AIInteractProgressPrimaryTask>(0.0f, site, nullptr, nullptr, done, scene.Bus));
  for (int w = 1; w < WorkersInside; ++w)
    steps.push_back(std::make_unique<Game::AI::AIInteractProgressOtherTask>(0.0f, site, nullptr, done, scene.Bus));
  std::vector<Hand*> hands;
  for (auto& step : steps) {
    Hand& hand = scene.MakeHand();
    step->Start(hand);
    hands.push_back(&hand);
  }
  // A job done starts the next one on the same site.
  long jobs = 0;
  for (auto _ : state) {
    for (size_t w = 0; w < steps.size(); ++w) benchmark::DoNotOptimize(steps[w]->Tick(*hands[w]));
    if (done()) {
      site.Enter();
      ++jobs;
    }
  }
  state.counters["jobs"] = static_cast<double>(jobs);
}
BENCHMARK(SiteOfThreeWorkers);

void OneWorkerOnAPlainObject(benchmark::State& state) {
  Scene scene;
  auto balance = std::make_shared<BalanceSettings>();
  balance->InteractionTime = Forever;
  auto& object = scene.MakeState<BaseState>("Bush", balance);
  scene.Construct(object);
  object.Enter();
  Order order(*object.GetGameObject());
  auto task = std::make_shared<Game::Managers::TaskManager::Task>(order, std::vector<ResourceStack>{}, 0.0f, false,
                                                                  Game::Managers::TaskManager::ETaskType{});
  Hand& hand = scene.MakeHand();
  Game::AI::AIInteractTask work(Forever, 0.0f, object, hand, task, scene.Bus, scene.Clock);
  work.Start(hand);
  for (auto _ : state) benchmark::DoNotOptimize(work.Tick(hand));
}
BENCHMARK(OneWorkerOnAPlainObject);

}  // namespace
