/*
 * Puts worker houses together in code, so that a test can author every field and watch what the
 * house does with it. The HouseWorld constructor registers its types, then builds the worker
 * templates, the factory and the worker registry, each needed by the next. MakeHouse turns a
 * HouseShape into an object tree, a signal bus and a constructed building, and leaves Initialize
 * to the test. The building is given addresses of the world's members, so the HouseWorld must
 * outlive its houses. Results come back through the stage flags, the Signals list and the calls
 * noted by the recording controllers.
 */
#pragma once
// Level 0 in play with worker houses made by hand over the real building registry and a real worker
// registry whose factory makes workers of every kind from test templates (each worker composed in
// its own scope, with a recording controller). The house's stages are doubles that take orders
// while their flag says so.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Settings/WorkerBuildingSettings.h"
#include "kernel/UIHint/IHintProvider.h"
#include "kernel/Workers/IHungryProvider.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "workers/worker/WorkerInstaller.h"
#include "workers/worker/WorkerView.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/ResourceBuilding/IBuildingStateAccess.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "objects/WorkerIcon/Signals/WorkerComponentSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/workers/AIFakes.h"
#include "tests/workers/WorkerLevelWorld.h"
#include "workers/tasks/WorkerFactory.h"
#include "workers/tasks/WorkerManager.h"

namespace HouseTest {

using Game::Entities::Enums::EWorkerState;
using Game::Entities::Enums::EWorkerType;
using Game::Entities::Interactable::IState;
using Game::Entities::Interactable::WorkerBuilding;
using Game::Entities::Workers::IWorker;
using Game::Entities::Workers::WorkerFacade;
using Game::Managers::GameManager::GameState;
using StartPosition = Game::Entities::Settings::WorkerBuildingSettings::StartPosition;
using EStart = StartPosition::EState;
namespace ComponentSignals = Game::Entities::Interactable::Components::Signals;
namespace ObjectSignals = Game::Entities::Interactable::Signals;

// One stage of a house: it takes orders and hints while its flag says so, and counts finishes.
class HouseStage : public Engine::Component,
                   public IState,
                   public KernelTest::InteractableDefaults<>,
                   public Game::UI::IHintProvider,
                   public Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider {
 public:
  // Starts true, so a false one has been written by the building through StageFlags.
  bool Interactable = true;
  int Finished = 0;
  Game::Entities::Settings::BalanceSettings Balance;

  // The qualified call is needed: a plain GetGameObject would name this override again and never
  // reach the component's.
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
  Engine::GameObject& GetSceneObject() override { return Component::GetGameObject(); }
  bool IsInteractable() const override { return Interactable; }
  // The argument is dropped; a test only learns how often the stage was finished.
  void OnInteractionFinished(int) override { ++Finished; }
  bool IsShowingHint() const override { return Interactable; }
  void OnHintShown(Game::UI::IUIHint&) override {}
  Engine::Vec3 GetHintPosition(Game::UI::EHintPositionType) const override { return {}; }
  // Points into the stage itself, so it is never null and shows the InteractionTime that MakeHouse
  // sets.
  const Game::Entities::Settings::BalanceSettings* GetBalanceSettings() const override { return &Balance; }
};

// Lets the building open and close the stage doubles by writing their flag directly.
class StageFlags final : public Game::Entities::Interactable::IBuildingStateAccess {
 public:
  bool SetInteractable(IState& state, bool interactable) const override {
    // The cast is unchecked, so every state handed in must be a HouseStage. MakeHouse gives its
    // buildings no others.
    static_cast<HouseStage&>(state).Interactable = interactable;
    return true;
  }
  // No stage double produces anything, so there is no last time to report.
  std::optional<float> GetProducerLastTime(const IState&) const override { return std::nullopt; }
};

// A dinosaur's view that keeps its hunger, as the dinosaur's own view will.
class HungryView final : public Game::Entities::Workers::WorkerView, public Game::Entities::Workers::IHungryProvider {
 public:
  bool IsHungryNow = false;
  // Counts every Feed, also one given while the dinosaur was not hungry.
  int Fed = 0;
  bool IsHungry() const override { return IsHungryNow; }
  void Feed() override {
    IsHungryNow = false;
    ++Fed;
  }
  void Hungry() override { IsHungryNow = true; }
  // Fixed at false whatever has been fed, so a test cannot use this view to reach the all-fed
  // case.
  bool IsAllFeed() const override { return false; }
};

// The dinosaur's installer: a recording controller and the hungry view, drawing nothing.
class HungryWorkerInstaller final : public Game::Entities::Workers::WorkerInstaller {
 public:
  using WorkerInstaller::WorkerInstaller;

 protected:
  // Bound under its own class as well as the interface, as one single object, so the calls the
  // worker makes land in the very controller that Calls looks up by class.
  void BindWorkerController(DI::Container& container) override {
    container.BindInterfacesAndSelfTo<WorkerLevelTest::RecordingController, Game::Entities::Workers::IWorkerController>()
        .AsSingle();
  }
  void BindWorkerView(DI::Container& container) override {
    using Game::Entities::Workers::WorkerView;
    // The usual view bindings come first; what follows only adds what HungryView needs on top of
    // them.
    WorkerInstaller::BindWorkerView(container);
    // Empty renderer lists under the three ids, given to HungryView alone, which is why it draws
    // nothing.
    for (const char* id : {WorkerView::TopRightRenderersId, WorkerView::BottomRightRenderersId, WorkerView::BottomRenderersId})
      container.Bind<WorkerView::RendererList>().WithId(id).FromValue(WorkerView::RendererList{}).WhenInjectedInto<HungryView>();
    // A fake animation is added only where none is bound yet, so a binding made earlier in this
    // container is kept and not doubled.
    if (!container.HasLocalBinding<Game::Entities::Workers::IAIAnimationController>())
      container.BindInterfacesAndSelfTo<WorkersTest::FakeAnimation, Game::Entities::Workers::IAIAnimationController>()
          .AsSingle();
  }
};

// What a test house is authored with.
struct HouseShape {
  // Also the start of the stage names, as in Home_0, and the name the log messages give for the
  // house.
  std::string Name = "Home";
  int States = 4;
  int StartState = 0;
  // 0 stands for the last stage, as does a number past it: 4 stages then allow upgrades up to
  // index 3.
  int MaximumState = 0;
  EWorkerType Type = EWorkerType::Worker;
  // By worker slot and relative to the house. A slot past the end starts inside, at the house
  // itself, with a warning.
  std::vector<StartPosition> Starts;
  std::vector<Engine::Vec3> Icons;
  std::string GoalTag;
  // False leaves the four worker signals undeclared on the house's bus, which makes the building
  // refuse to be built.
  bool WorkerSignals = true;
  // A negative x mirrors the house.
  Engine::Vec3 Scale{1, 1, 1};
  // Skeletal figures under the house (made before its controller), and their names.
  std::vector<std::string> Figures;
  // The interaction time of every stage.
  float InteractionTime = 0;
};

// A house as MakeHouse returns it, for a building class B. The pointers do not own what they point
// to; only the bus belongs to this struct.
template <typename B>
struct TestHouse {
  Engine::GameObject* Root = nullptr;
  B* Building = nullptr;
  std::vector<HouseStage*> States;
  std::vector<Engine::GameObject*> Figures;
  // The building holds a plain pointer to this bus, so keep the TestHouse for as long as the
  // building is used. Being held by pointer, the bus keeps its address when the struct is moved.
  std::unique_ptr<DI::SignalBus> Bus;
};

class HouseWorld : public WorkerLevelTest::WorkerLevelWorld {
 public:
  HouseWorld() {
    // The base world is built first and may already have failed fatally. Stopping here leaves the
    // factory and Workers null, so a test must check for the failure before it uses them.
    if (testing::Test::HasFatalFailure()) return;
    using WorkerLevelTest::TemplateShape;
    // One template per kind; the hero's first template has no collider, so that a test can tell
    // which template made a worker.
    world.Game->installers.Register<HungryWorkerInstaller>("HungryWorkerInstaller");
    // The dinosaur's template names its view and its installer as text, so both names must be
    // registered before a worker is made from it.
    GameEngine().Registry().Register<HungryView>("HungryView");
    for (auto [type, collider] : {std::pair{EWorkerType::Worker, true}, std::pair{EWorkerType::MainHero, true},
                                  std::pair{EWorkerType::MainHeroZarozido, false}, std::pair{EWorkerType::Cloud, true},
                                  std::pair{EWorkerType::DinosaurHungry, true}}) {
      TemplateShape shape;
      shape.Name = Game::Entities::Enums::ToString(type);
      shape.Type = type;
      shape.Collider = collider;
      _templates.push_back({std::make_shared<const Engine::PrefabData>(Template(shape)), type});
    }
    // Only now, after the loop, are the templates complete for the factory; the registry below in
    // turn needs the factory.
    _factory = std::make_unique<Game::Managers::WorkerManager::WorkerFactory>(GameEngine(), SceneId(), _templates);
    Workers = std::make_unique<Game::Managers::WorkerManager::WorkerManager>(_factory.get(), Graph(), Bus());
  }

  // The level's buildings asset for the houses made from now on.
  void Asset(std::vector<Game::Managers::BuildingManager::BuildingLevelSettings> settings) {
    Game::Managers::BuildingManager::BuildingsAsset asset;
    asset.Settings = std::move(settings);
    // Replaces the manager, and the earlier one is destroyed. MakeHouse passes on the manager's
    // address, so call this before the house is made. The log is handed over so that the complaint
    // about an unlisted tag can be read by a test.
    _buildings = std::make_unique<Game::Managers::BuildingManager::BuildingManager>(asset, &GameEngine().Log());
  }
  Game::Managers::BuildingManager::BuildingManager& BuildingRegistry() {
    // Without a call to Asset a manager is made on first use with no asset at all, and the houses
    // then keep their own numbers.
    if (!_buildings) _buildings = std::make_unique<Game::Managers::BuildingManager::BuildingManager>(std::nullopt);
    return *_buildings;
  }

  // A house by WayPoint_House, constructed but not initialised; its worker signals are noted.
  template <typename B = WorkerBuilding>
  TestHouse<B> MakeHouse(const HouseShape& shape) {
    TestHouse<B> house;
    auto& world = GameEngine().GetWorld();
    house.Root = &world.Create(shape.Name);
    // The house stands 0.1 off the waypoint on x and y, so tests work out expected positions from
    // Root and not from the waypoint.
    house.Root->SetPosition(Point("House").GetGameObject().Position() + Engine::Vec3{0.1f, 0.1f, 0});
    house.Root->SetLocalScale(shape.Scale);
    for (const std::string& figure : shape.Figures)
      house.Figures.push_back(&world.Create(figure, house.Root));
    for (Engine::GameObject* figure : house.Figures)
      figure->template Add<Skeleton::SkeletalView>(Skeletons, GameEngine().Time(), GameEngine().Log());
    std::vector<IState*> states;
    // Each stage is a child object with a double on it, kept in two lists in the same order: as
    // HouseStage for the test to read, as IState for the building.
    for (int i = 0; i < shape.States; ++i) {
      auto& stage = world.Create(shape.Name + "_" + std::to_string(i), house.Root).template Add<HouseStage>();
      stage.Balance.InteractionTime = shape.InteractionTime;
      house.States.push_back(&stage);
      states.push_back(&stage);
    }
    auto& building = house.Root->template Add<B>();
    // The authored fields are filled in before Construct and Initialize, as loading from data
    // would have done.
    building.StartState = shape.StartState;
    // Compiled only for a building class that has the field, so MakeHouse also serves classes
    // without a cap. The two manager calls further down work the same way.
    if constexpr (requires { building.MaximumState; }) building.MaximumState = shape.MaximumState;
    building.WorkerType = shape.Type;
    building.GoalTag = shape.GoalTag;
    building.WorkerBuildingSettings.WorkerStartPositions = shape.Starts;
    building.WorkerBuildingSettings.WorkerIcons = shape.Icons;
    house.Building = &building;
    house.Bus = std::make_unique<DI::SignalBus>(&Bus());
    house.Bus->template DeclareSignal<ObjectSignals::AviabilityChangedSignal>();
    house.Bus->template DeclareSignal<ObjectSignals::LightChangeSignal>();
    house.Bus->template DeclareSignal<ObjectSignals::PathAviabilityChangedSignal>();
    house.Bus->template DeclareSignal<ObjectSignals::ResourcesAviabilityChangedSignal>();
    house.Bus->template DeclareSignal<ObjectSignals::InteractionFinishedSignal>();
    house.Bus->template DeclareSignal<ObjectSignals::StateChangedSignal>();
    // The notes are taken on the bus before the building is constructed, so not even its first
    // signal is missed.
    if (shape.WorkerSignals) {
      house.Bus->template DeclareSignal<ComponentSignals::WorkerCreatedSignal>();
      house.Bus->template DeclareSignal<ComponentSignals::WorkerRemovedSignal>();
      house.Bus->template DeclareSignal<ComponentSignals::WorkerExitSignal>();
      house.Bus->template DeclareSignal<ComponentSignals::WorkerEnterSignal>();
      Note<ComponentSignals::WorkerCreatedSignal>(*house.Bus, "created");
      Note<ComponentSignals::WorkerEnterSignal>(*house.Bus, "enter");
      Note<ComponentSignals::WorkerExitSignal>(*house.Bus, "exit");
      Note<ComponentSignals::WorkerRemovedSignal>(*house.Bus, "removed");
    }
    // The building gets addresses and no copies: a test can change GameStates or Pause afterwards
    // and the house will see it.
    building.Construct(states, &Graph(), &Pause.Manager, nullptr, house.Bus.get(), &Tasks(), &GameStates);
    if constexpr (requires { building.SetManagers(&BuildingRegistry(), Workers.get()); })
      building.SetManagers(&BuildingRegistry(), Workers.get());
    if constexpr (requires { building.SetStateAccess(&Flags); }) building.SetStateAccess(&Flags);
    return house;
  }

  // A worker of the kind made from its template and left standing, as a level places one.
  WorkerFacade& Placed(EWorkerType type) {
    // A kind without a template and a worker of another class both end as null here, and the throw
    // stops the test at the cause. The worker has no house yet and is not in the registry.
    auto* worker = dynamic_cast<WorkerFacade*>(Workers->CreateWorker(type));
    if (!worker) throw std::logic_error("no worker template of the kind");
    return *worker;
  }
  // Compares addresses, so it asks for this very worker and not for one like it.
  bool IsInRegistry(IWorker& worker) {
    for (IWorker* one : Workers->GetAllWorkers())
      if (one == &worker) return true;
    return false;
  }
  // The cast is not checked, so pass only workers that are a WorkerFacade, as Placed makes sure of
  // for its own.
  WorkerFacade& Facade(IWorker* worker) { return *dynamic_cast<WorkerFacade*>(worker); }
  std::vector<std::string> Calls(IWorker* worker) {
    // A copy of the calls so far; ask again after a further step to see what it added.
    return Part<WorkerLevelTest::RecordingController>(Facade(worker)).Calls;
  }

  // The view of a dinosaur made by the registry.
  HungryView& ViewOf(IWorker* worker) { return dynamic_cast<HungryView&>(Facade(worker).GetWorkerView()); }

  // The worker signals the houses fired, as "created Worker0".
  std::vector<std::string> Signals;
  WorkersTest::FakeGameManager GameStates;
  WorkersTest::PauseFlag Pause;
  Skeleton::SkeletonLibrary Skeletons;
  StageFlags Flags;
  std::unique_ptr<Game::Managers::WorkerManager::WorkerManager> Workers;

 private:
  // The test worker template; a dinosaur's view keeps its hunger.
  static Engine::PrefabData Template(const WorkerLevelTest::TemplateShape& shape) {
    if (shape.Type != EWorkerType::DinosaurHungry) return WorkerLevelTest::WorkerTemplate(shape);
    // The test template with the hungry view in place of the walking one.
    nlohmann::json poses = nlohmann::json::array();
    // The braces matter: a list of pairs that start with a string becomes a JSON object, other
    // lists become arrays. The extra pair around each component therefore makes an array holding
    // one object.
    for (const char* pose : {"up_right", "down_right", "down"})
      poses.push_back({{"name", pose}, {"components", {{{"type", "SpriteRenderer"}}}}});
    // The kind stands here twice, once in the installer's settings and once in the facade's field,
    // and the two must agree.
    const nlohmann::json root = {
        {"name", shape.Name},
        {"context",
         {{"installers", {{{"type", "HungryWorkerInstaller"}, {"settings", {{"WorkerType", "DinosaurHungry"}}}}}}}},
        {"components", {{{"type", "WorkerFacade"}, {"fields", {{"WorkerType", "DinosaurHungry"}}}}}},
        {"children", {{{"name", "View"}, {"components", {{{"type", "HungryView"}}}}, {"children", poses}}}}};
    return Engine::ParsePrefabData(nlohmann::json{{"root", root}}, "tests/objects/" + shape.Name);
  }

  std::unique_ptr<Game::Managers::BuildingManager::BuildingManager> _buildings;
  template <typename S>
  void Note(DI::SignalBus& bus, const std::string& what) {
    // The handler runs long after this call, so it keeps its own copy of the word. A signal
    // without a worker is noted with "-". The subscription is stored in the world and so lasts as
    // long as it does.
    _subscriptions.push_back(bus.Subscribe<S>([this, what](const S& signal) {
      Signals.push_back(what + " " + (signal.Worker ? signal.Worker->GetSceneObject().Name() : "-"));
    }));
  }

  Game::Managers::WorkerManager::WorkerTemplates _templates;
  std::unique_ptr<Game::Managers::WorkerManager::WorkerFactory> _factory;
  std::vector<DI::Subscription> _subscriptions;
};

// Each axis may differ by less than 0.0001, since sums of floats such as 0.1 and 0.7 seldom come
// out exactly equal.
inline bool Near(Engine::Vec3 a, Engine::Vec3 b) {
  return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

// Only x varies: every start position made here lies 1 below the house, which is where the -1 in
// the expected positions comes from.
inline StartPosition Start(float x, EStart state) { return {{x, -1, 0}, state}; }

}  // namespace HouseTest
