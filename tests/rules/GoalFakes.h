/*
 * A test makes a GoalScope over a running level world, fills the settings record and adds fake
 * objects, and then calls Build, which binds the goal managers into a child container and
 * initializes them. After that it drives the goals from outside, by firing signals on the scope's
 * own bus, changing the stock or stepping frames. Results come back by three roads: Describe turns
 * goals into text, Heard collects fired signals, and the journal shared by the fake objects keeps
 * what those objects were told. The scope borrows the fakes it binds, so it is torn down before
 * they are.
 */
#pragma once
// Stand-ins for the objects and tasks the goals point at, and a small goal scope under the booted
// game's application scope: the real stock, audio, routines and pause, fake objects in the world,
// and a level settings record given by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/kernel/ContractDefaults.h"
#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/GoalManager/IGoal.h"
#include "kernel/GoalManager/IGoalTarget.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/storage/RemoteConfig.h"
#include "rules/GoalManager/GoalAudioHandler.h"
#include "rules/GoalManager/GoalCount.h"
#include "rules/GoalManager/GoalCountMenu.h"
#include "rules/GoalManager/GoalEvent.h"
#include "rules/GoalManager/GoalEventMenu.h"
#include "rules/GoalManager/GoalHighlightHandler.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/GoalManager/GoalManagerInstaller.h"
#include "rules/GoalManager/GoalTask.h"
#include "rules/GoalManager/GoalTaskMenu.h"
#include "rules/GoalManager/IGoalProviderState.h"
#include "rules/GoalManager/Signals/GoalBehindMapSignal.h"
#include "rules/GoalManager/Signals/GoalCompleteSignal.h"
#include "rules/GoalManager/Signals/GoalEventSignal.h"
#include "rules/GoalManager/Signals/GoalProgressUpdated.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/ResourceManager/ResourceManagerInstaller.h"
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "tests/frame/InteractableTargetStub.h"
#include "tests/rules/LevelWorld.h"
#include "workers/InteractableManager/InteractableManagerInstaller.h"

namespace GoalTest {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::IState;
using Game::Managers::GoalManager::IGoal;
using Game::Managers::GoalManager::IGoalTarget;
using Game::Managers::TaskManager::ETaskStatus;
using Game::Managers::TaskManager::Task;

// What the fake objects were told, in order: "<name>:highlight" or "<name>:provide(soft|hard)".
struct NotifyJournal {
  std::vector<std::string> Entries;
  // Hands over the entries and leaves the journal empty, so the next Take returns just what was
  // noted in between.
  std::vector<std::string> Take() { return std::exchange(Entries, {}); }
};

// The state that reports the object's goal tag when entered.
struct FakeGoalProviderState final : IState, Game::Managers::GoalManager::IGoalProviderState {
  Engine::GameObject* GetGameObject() const override { return nullptr; }
};
// Differs from the state above only in lacking the IGoalProviderState base, so a test chooses the
// behaviour by the type of state it puts into States.
struct FakePlainState final : IState {
  Engine::GameObject* GetGameObject() const override { return nullptr; }
};

// An interactable object as the goals see it: its goal tag, whether its work is done, what it gives,
// and what it was told to show.
class FakeGoalObject final : public Engine::Component,
                             public IGoalTarget,
                             public FrameTest::InteractableTargetStub,
                             public Game::Entities::Interactable::IStateController,
                             public KernelTest::TaskTargetDefaults<>,
                             public Game::Interfaces::IResourceProvider,
                             public Game::Entities::Interactable::IPlayerNotifyController {
 public:
  std::string Tag;
  // Drives two answers at once: setting it makes IsLastState true and IsInteractable false. It is
  // independent of States, so a test that models finished work sets both as needed.
  bool LastState = false;
  // Borrowed pointers, so the test keeps the states alive. The front one is the current state; an
  // empty list means no current state and no spot state.
  std::vector<IState*> States;
  std::vector<ResourceStack> Gives;
  // May be null, in which case notes are dropped. AddObject points it at the scope's journal.
  NotifyJournal* Journal = nullptr;

  // IGoalTarget
  Engine::GameObject& GetGameObject() const override { return Engine::Component::GetGameObject(); }
  bool IsCountGoals() const override { return true; }
  std::string GetGoalTag() const override { return Tag; }
  // IInteractableTarget
  bool IsInteractable() const override { return !LastState; }
  bool IsAvailable() const override { return true; }
  // IStateController
  IState* GetCurrentState() const override { return States.empty() ? nullptr : States.front(); }
  std::vector<IState*> GetStates() const override { return States; }
  bool IsSpotState() const override { return !States.empty(); }
  bool IsLastState() const override { return LastState; }
  // Looks at the length of States alone: two states give false, one gives true, and an empty list
  // gives true as well.
  bool IsPreLastState() const override { return States.size() <= 1; }
  // ITaskTarget
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  Game::Entities::Enums::EWorkerType GetWorkerType() const override {
    return Game::Entities::Enums::EWorkerType::Worker;
  }
  std::vector<ResourceStack> GetRequireResourceStack() override { return {}; }
  // IResourceProvider
  std::vector<ResourceStack> GetProvidedResources() override { return Gives; }
  std::vector<ResourceStack> GetProvidedResourcesForDeadlockManager() override { return Gives; }
  std::vector<ResourceStack> GetProvidedResourcesWithAdditional() override { return Gives; }
  Game::Interfaces::DropResources GetDropResources() override { return {}; }
  // IPlayerNotifyController
  void NotifyHighlightGoal() override { Note("highlight"); }
  void NotifyCanProvideResources(bool softMode) override { Note(softMode ? "provide(soft)" : "provide(hard)"); }

 private:
  // The name is read at the moment of the call, so an object named Tree_1 that is told to
  // highlight adds "Tree_1:highlight".
  void Note(const std::string& what) {
    if (Journal) Journal->Entries.push_back(GetGameObject().Name() + ":" + what);
  }
};

// A task target that is not an object facade (no states to be in).
class FakeBareTaskTarget final : public KernelTest::TaskTargetDefaults<> {
 public:
  // Keeps a reference only; the object has to outlive this target.
  explicit FakeBareTaskTarget(Engine::GameObject& object) : _object(object) {}
  Engine::GameObject& GetSceneObject() override { return _object; }
  Game::Entities::Enums::EWorkerType GetWorkerType() const override {
    return Game::Entities::Enums::EWorkerType::Worker;
  }
  std::vector<ResourceStack> GetRequireResourceStack() override { return {}; }

 private:
  Engine::GameObject& _object;
};

// A plain list in place of the registry. The pointers are borrowed and stay until the test erases
// them, and the list is returned by reference, so a later addition shows to whoever asks again.
class FakeInteractables final : public Game::Managers::InteractableManager::IInteractableManager {
 public:
  std::vector<Game::Entities::Interactable::IInteractableTarget*> Targets;
  const std::vector<Game::Entities::Interactable::IInteractableTarget*>& GetInteractableTargets() const override {
    return Targets;
  }
};

// The level settings record of the goal scope; answers at once unless told to wait.
class FixtureSettings final : public Game::Managers::LevelSettingsManager::ILevelSettingsProvider {
 public:
  // Copied at the moment of answering: edits made before the answer reach the receiver, edits made
  // afterwards do not.
  Game::Managers::LevelSettingsManager::LevelSettings Record;
  bool AnswerAtOnce = true;
  // The level number is ignored; whichever level is asked for, Record is the answer. When waiting,
  // one callback is held, and a second request replaces the first.
  void GetLevelSettings(int, Game::Managers::LevelSettingsManager::LevelSettingsCallback callback) override {
    if (AnswerAtOnce) callback(std::make_shared<Game::Managers::LevelSettingsManager::LevelSettings>(Record));
    else _pending = std::move(callback);
  }
  void Answer() {
    // The slot is emptied before the callback runs, so a request made from inside the callback is
    // kept for the next Answer. With nothing pending the call does nothing.
    auto callback = std::exchange(_pending, {});
    if (callback) callback(std::make_shared<Game::Managers::LevelSettingsManager::LevelSettings>(Record));
  }

 private:
  Game::Managers::LevelSettingsManager::LevelSettingsCallback _pending;
};

inline ResourceStack Stack(EResourceType type, int count) {
  ResourceStack stack;
  stack.ResourceType = type;
  stack.ResourceCount = count;
  // The effect type gets the same numeric value as the resource type, so the two enums have to
  // agree on the values used in tests.
  stack.EffectType = static_cast<Game::Entities::Enums::EResourceEffectType>(type);
  return stack;
}

// "count(Wood) Wood 20/20 [Tree_1,Tree_2]": kind, id, missing/total and the targets' names ("-"
// for an empty place).
inline std::string Describe(const IGoal& goal) {
  using namespace Game::Managers::GoalManager;
  // A goal that is none of the six kinds tested below keeps "?", which shows up in a failed
  // comparison.
  std::string kind = "?";
  if (auto* c = dynamic_cast<const GoalCount*>(&goal)) kind = "count(" + ToString(c->GetResourceType()) + ")";
  else if (auto* m = dynamic_cast<const GoalCountMenu*>(&goal)) kind = "menu-count(" + ToString(m->GetResourceType()) + ")";
  else if (dynamic_cast<const GoalEvent*>(&goal)) kind = "event";
  else if (dynamic_cast<const GoalEventMenu*>(&goal)) kind = "menu-event";
  else if (dynamic_cast<const GoalTask*>(&goal)) kind = "task";
  else if (dynamic_cast<const GoalTaskMenu*>(&goal)) kind = "menu-task";
  std::string targets;
  for (IGoalTarget* target : goal.GetGoalTargets()) {
    // The comma depends on text already being there, and a null target writes "-", so an empty
    // first place followed by Tree_2 reads "-,Tree_2" and the position of the gap stays visible.
    if (!targets.empty()) targets += ",";
    targets += target ? target->GetGameObject().Name() : "-";
  }
  return kind + " " + goal.GetId() + " " + std::to_string(goal.GetCurrentCount()) + "/" +
         std::to_string(goal.GetTotalCount()) + " [" + targets + "]";
}

// Keeps the order of the list, so comparisons also check goal order. Every pointer is dereferenced
// and must not be null.
inline std::vector<std::string> Describe(const std::vector<IGoal*>& goals) {
  std::vector<std::string> out;
  for (IGoal* goal : goals) out.push_back(Describe(*goal));
  return out;
}

struct GoalScopeOptions {
  // Goal definitions in the settings' own text form; they are copied into the record unparsed.
  std::vector<std::string> Goals;
  // The menu kinds, through the goal installer's menu bindings.
  bool Menu = false;
  // An interactable registry (the fake objects added with Registered).
  bool WithInteractables = true;
  // Read only when the level kinds are bound, as is HighlightTime; with Menu set neither has an
  // effect.
  bool WithAudio = false;
  float HighlightTime = 25;
};

// A goal scope under the booted game's application scope, with its own signal bus: the level kinds
// bound as the level scenes bind them (or the menu kinds through the installer), the real stock,
// the fixture's settings record, and fake objects created in the world before Build. Its own game
// state news: the test fires GameStateChangedSignal on Bus() without moving the real game.
class GoalScope {
 public:
  using Options = GoalScopeOptions;

  // Only fills in the record and builds nothing, so a test can still change Settings before Build.
  GoalScope(RulesTest::LevelWorld& world, Options options) : _world(world), _options(std::move(options)) {
    Settings.Record.Level = 5;
    Settings.Record.FullTime = 300;
    Settings.Record.GoalDefinitions = _options.Goals;
  }
  ~GoalScope() {
    // The container goes first, while the objects and fakes its managers point at still exist. It
    // is null if Build was not called.
    if (_scope) _scope->Dispose();
    _scope.reset();
    for (auto& object : _objects)
      if (auto* o = object.Get()) _world.Game->engine->GetWorld().DestroyImmediate(*o);
  }

  // A fake object in the world (active unless told); `registered` puts it into the interactable registry.
  FakeGoalObject& AddObject(const std::string& name, const std::string& tag, float x = 0, bool active = true,
                            bool registered = true, Engine::GameObject* parent = nullptr) {
    auto& object = _world.Game->engine->GetWorld().Create(name, parent);
    object.SetPosition({x, 0, 0});
    // Only parentless objects are noted for clean-up; one created under a parent is left to that
    // parent.
    if (!parent) _objects.emplace_back(&object);
    auto& fake = object.Add<FakeGoalObject>();
    fake.Tag = tag;
    // All objects share one journal, so the order of notes holds across objects and not just
    // within each.
    fake.Journal = &Journal;
    if (!active) object.SetActive(false);
    // Registering only extends the list and fires no signal. A test that wants the creation
    // announced after Build fires that signal on Bus() itself.
    if (registered) Interactables.Targets.push_back(&fake);
    return fake;
  }

  // Comes after the settings and objects are prepared and before the accessors below are used, as
  // they all work on the container made here.
  void Build() {
    using namespace Game::Managers;
    namespace Goals = Game::Managers::GoalManager;
    // The settings manager reads the level from the profile, as in the game.
    _world.Profile().SetCurrentLevel(Settings.Record.Level);
    // What is not bound below, such as the save, pause and async managers, is resolved from the
    // application scope above this one.
    _scope = _world.Game->App().CreateChild();
    // A bus of its own keeps the signals fired by a test away from the listeners of the running
    // game.
    DI::SignalBusInstaller::Install(*_scope);
    auto& bus = _scope->Resolve<DI::SignalBus>();
    bus.DeclareSignal<LevelSettingsManager::Signals::LevelSettingsInitializedSignal>();
    bus.DeclareSignal<GameManager::Signals::GameStateChangedSignal>();
    bus.DeclareSignal<TaskManager::Signals::TaskStatusChangedSignal>();
    bus.DeclareSignal<TaskManager::Signals::TaskRemovedSignal>();
    // The registry's signals, as its installer declares them; the registry itself is a fake.
    InteractableManager::InteractableManagerInstaller::DeclareSignals(bus);
    // The member itself is bound, so AnswerAtOnce and Answer() still steer the manager's request
    // after Build.
    _scope->Bind<LevelSettingsManager::ILevelSettingsProvider>().FromInstance(Settings);
    _scope->BindInterfacesAndSelfTo<LevelSettingsManager::LevelSettingsManager, DI::IInitializable, DI::IDisposable>()
        .FromMethod(DI::Make<LevelSettingsManager::LevelSettingsManager, SaveManager::ISaveManager,
                             LevelSettingsManager::ILevelSettingsProvider, GameManager::IGameManager,
                             DI::Optional<RemoteSettingsManager::RemoteSettingsManager>, Storage::RemoteConfig,
                             DI::SignalBus>())
        .AsSingle()
        .NonLazy();
    // With this off the goal manager has to cope without a registry, which it allows for by asking
    // through TryResolve.
    if (_options.WithInteractables)
      _scope->Bind<InteractableManager::IInteractableManager>().FromInstance(Interactables);
    // The menu branch leaves all goal bindings to the installer. The stock and the goal signals
    // are set up by hand in the level branch only, so the stock helpers below are meant for level
    // goals.
    if (_options.Menu) {
      Context::InstallContext context{*_world.Game->engine, *_world.Game->contexts, *_scope, {}, nullptr, false, 0};
      Goals::GoalManagerInstaller::Settings settings;
      settings.MenuSceneContext = true;
      Goals::GoalManagerInstaller(settings, context).InstallBindings(*_scope);
    } else {
      BindLevelGoals(bus);
    }
    // Last, so that both branches have finished binding before the initializable managers start
    // and look each other up.
    _scope->Initialize();
  }

  DI::Container& Scope() { return *_scope; }
  DI::SignalBus& Bus() { return _scope->Resolve<DI::SignalBus>(); }
  Game::Managers::GoalManager::GoalManager& Goals() {
    return _scope->Resolve<Game::Managers::GoalManager::GoalManager>();
  }
  Game::Managers::ResourceManager::ResourceManager& Stock() {
    return _scope->Resolve<Game::Managers::ResourceManager::ResourceManager>();
  }
  // The count is passed on as given, in a list of one stack: Push with 5 hands the stock a single
  // stack of 5.
  void Push(EResourceType type, int count) { Stock().Push({Stack(type, count)}); }
  void Pop(EResourceType type, int count) { Stock().Pop({Stack(type, count)}); }
  void FireEvent(const std::string& name, IGoalTarget* target = nullptr) {
    Bus().Fire(Game::Managers::GoalManager::Signals::GoalEventSignal{name, target});
  }
  // A task on `target` changes to `status` (a finished one also leaves the task manager).
  void TaskEnds(Game::Managers::TaskManager::ITaskTarget& target, ETaskStatus status) {
    auto task = std::make_shared<Task>(target, std::vector<ResourceStack>{}, 0, false,
                                       Game::Managers::TaskManager::ETaskType::Sync);
    // Set before firing, so a listener that reads the task finds the same status as in the signal.
    // Both signals then go out whatever the status is, the change first and the removal second,
    // carrying the same task.
    task->SetStatus(status);
    Bus().Fire(Game::Managers::TaskManager::Signals::TaskStatusChangedSignal{task, status});
    Bus().Fire(Game::Managers::TaskManager::Signals::TaskRemovedSignal{task});
  }
  // One game frame; the goal scope is not one the game ticks, so it is ticked here.
  void Frame(int frames = 1) {
    // The world steps first, so the handlers ticked after it work with the new frame. Frame(3)
    // gives three such pairs, and zero gives none.
    for (int i = 0; i < frames; ++i) {
      _world.Step();
      _scope->Tick();
    }
  }

  // Public so that a test can prepare and inspect them directly. The container refers to them, so
  // they must not be replaced while it lives.
  FixtureSettings Settings;
  FakeInteractables Interactables;
  NotifyJournal Journal;

 private:
  void BindLevelGoals(DI::SignalBus& bus) {
    using namespace Game::Managers;
    using namespace Game::Managers::GoalManager;
    using Targets = std::vector<IGoalTarget*>;
    using Manager = Game::Managers::GoalManager::GoalManager;
    bus.DeclareSignal<Signals::GoalEventSignal>();
    bus.DeclareSignal<Signals::GoalCompleteSignal>();
    bus.DeclareSignal<Signals::GoalBehindMapSignal>();
    bus.DeclareSignal<Signals::GoalProgressUpdated>();
    Game::Managers::ResourceManager::ResourceManagerInstaller().InstallBindings(*_scope);
    // All three factories return IGoal and are told apart by their parameter lists, so the order
    // of the types matters. The goal manager passes those arguments for each goal, while the
    // services named in Make come from the container.
    _scope->BindFactory<IGoal, Targets, std::string>(DI::Make<GoalTask, DI::SignalBus>());
    _scope->BindFactory<IGoal, std::string, std::string, int, Targets>(DI::Make<GoalEvent, DI::SignalBus>());
    _scope->BindFactory<IGoal, Targets, int, EResourceType, std::string>(
        DI::Make<GoalCount, Game::Managers::ResourceManager::ResourceManager, DI::SignalBus>());
    Engine::Engine& engine = *_world.Game->engine;
    // Copied into the factory below, which may run after this method has returned; the engine is
    // captured by reference because it outlives the scope.
    const float timeout = _options.HighlightTime;
    // Resolves the goal manager although that is bound further down. This works because the
    // function runs when the instance is needed, not when it is bound, and the goal manager does
    // not ask for this handler in return.
    _scope->BindInterfacesAndSelfTo<GoalHighlightHandler, DI::ITickable, DI::IDisposable>()
        .FromMethod([&engine, timeout](DI::Resolver& r) {
          return std::make_unique<GoalHighlightHandler>(
              timeout, r.Resolve<AsyncManager::AsyncManager>(), r.Resolve<GameManager::GamePauseManager>(),
              r.Resolve<Manager>(), r.Resolve<DI::SignalBus>(), engine.Time());
        })
        .AsSingle()
        .NonLazy();
    // Left unbound by default; the goal manager asks for it through TryResolve and so can be built
    // without it.
    if (_options.WithAudio)
      _scope->BindInterfacesAndSelfTo<GoalAudioHandler, DI::IInitializable, DI::IDisposable>()
          .FromMethod(DI::Make<GoalAudioHandler, AudioManager::AudioManager, AudioManager::IAudioLoader>())
          .AsSingle()
          .NonLazy();
    // The registry and the audio handler are the two optional parts here; everything else that is
    // resolved has to be bound in this scope or above it.
    _scope->BindInterfacesAndSelfTo<Manager, DI::IInitializable, DI::IDisposable>()
        .FromMethod([&engine](DI::Resolver& r) {
          return std::make_unique<Manager>(
              r.Resolve<GoalTaskFactory>(), r.Resolve<GoalCountFactory>(), r.Resolve<GoalEventFactory>(),
              r.Resolve<LevelSettingsManager::LevelSettingsManager>(),
              r.TryResolve<InteractableManager::IInteractableManager>(), r.TryResolve<GoalAudioHandler>(),
              r.Resolve<DI::SignalBus>(), false, engine.GetWorld(), engine.Log());
        })
        .AsSingle()
        .NonLazy();
  }

  RulesTest::LevelWorld& _world;
  Options _options;
  std::unique_ptr<DI::Container> _scope;
  // Handles and not pointers, because a test may destroy an object itself; Get then gives null and
  // the destructor skips it.
  std::vector<Engine::Handle<Engine::GameObject>> _objects;
};

// Records every firing of signal S on a bus, in order.
template <typename S>
class Heard {
 public:
  // The subscription captures this object's address, so a Heard has to stay where it was created.
  explicit Heard(DI::SignalBus& bus)
      : _subscription(bus.Subscribe<S>([this](const S& s) { Signals.push_back(s); })) {}
  std::vector<S> Signals;
  size_t Count() const { return Signals.size(); }

 private:
  // Declared after Signals on purpose of order: the vector exists before the first signal can
  // arrive and is destroyed after the subscription.
  DI::Subscription _subscription;
};

}  // namespace GoalTest
