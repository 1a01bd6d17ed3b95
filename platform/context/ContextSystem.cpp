#include "platform/context/ContextSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/context/IInjectable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IInputTickable.h"
#include "platform/di/ILateTickable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Installer.h"
#include "platform/di/Resolver.h"

namespace Context {

namespace {
// Marks a walk over the scope lists: removals meanwhile leave gaps instead of moving scopes.
struct WalkGuard {
  int& Count;
  explicit WalkGuard(int& count) : Count(count) { ++Count; }
  ~WalkGuard() { --Count; }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;
};
}  // namespace

ContextSystem::ContextSystem(Engine::Engine& engine, const InstallerRegistry& installers)
    : _engine(engine), _installers(installers) {
  engine.Builder().SetHook(this);
  _unloadListener = engine.Scenes().AddSceneUnloadingListener([this](Engine::SceneInfo& s) { OnSceneUnloading(s); });
  _destroyListener = engine.GetWorld().AddDestroyListener([this](Engine::GameObject& o) { OnObjectDestroyed(o); });
  _hooks.push_back(engine.AddPhaseHook(Engine::FramePhase::InputServices, [this] { RunPhase<InputPhase>(); }));
  _hooks.push_back(engine.AddPhaseHook(Engine::FramePhase::ContainerTick, [this] { RunPhase<TickPhase>(); }));
  // Container late ticks come before the components' late hooks.
  _hooks.push_back(engine.AddPhaseHook(Engine::FramePhase::Late, [this] { RunPhase<LatePhase>(); }, -10));
  _quitListener = engine.AddQuitListener([this] { DisposeAll(); });
}

ContextSystem::~ContextSystem() {
  DisposeAll();
  _hooks.clear();
  _destroyListener.Unsubscribe();
  _unloadListener.Unsubscribe();
  _quitListener.Unsubscribe();
  _engine.Builder().SetHook(nullptr);
}

DI::Container* ContextSystem::SceneContainer(int sceneId) {
  for (auto& s : _scenes.Items)
    if (s.Container && s.SceneId == sceneId) return s.Container.get();
  return nullptr;
}

std::size_t ContextSystem::ObjectScopeIndex(const Engine::GameObject& object) const {
  const uint32_t slot = object.Id().Index;
  if (slot >= _objectScopeBySlot.size() || _objectScopeBySlot[slot] == 0) return NoScope;
  const std::size_t index = _objectScopeBySlot[slot] - 1;
  if (index >= _objects.Items.size() || _objects.Items[index].OwnerKey != &object || !_objects.Items[index].Container)
    return NoScope;
  return index;
}

void ContextSystem::SetObjectScopeIndex(uint32_t slot, std::size_t index) {
  if (slot >= _objectScopeBySlot.size()) _objectScopeBySlot.resize(std::max<std::size_t>(slot + 1, 2 * _objectScopeBySlot.size()));
  _objectScopeBySlot[slot] = static_cast<uint32_t>(index + 1);
}

DI::Container* ContextSystem::ObjectContainer(const Engine::GameObject& object) const {
  const std::size_t index = ObjectScopeIndex(object);
  if (index == NoScope) return nullptr;
  const Scope& scope = _objects.Items[index];
  return scope.Owner.Get() == &object ? scope.Container.get() : nullptr;
}

DI::Container* ContextSystem::ContainerFor(const Engine::GameObject& object) {
  for (const Engine::GameObject* o = &object; o; o = o->Parent()) {
    if (auto* c = ObjectContainer(*o)) return c;
  }
  if (auto* c = SceneContainer(object.Scene())) return c;
  return _application.get();
}

namespace {
constexpr std::size_t TickAhead = 8;
constexpr std::size_t ReadAheadFrom = 4096;

template <int P>
void TickItem(void* item) {
  if constexpr (P == 0)
    static_cast<DI::IInputTickable*>(item)->InputTick();
  else if constexpr (P == 1)
    static_cast<DI::ITickable*>(item)->Tick();
  else
    static_cast<DI::ILateTickable*>(item)->LateTick();
}

template <int P>
void TickContainer(DI::Container& c, std::size_t first, std::size_t end) {
  if constexpr (P == 0)
    c.InputTick(first, end);
  else if constexpr (P == 1)
    c.Tick(first, end);
  else
    c.LateTick(first, end);
}

template <int P>
auto ItemsOf(const DI::Container& c) {
  if constexpr (P == 0)
    return c.InputTickables();
  else if constexpr (P == 1)
    return c.Tickables();
  else
    return c.LateTickables();
}
}  // namespace

template <ContextSystem::Phase P>
void ContextSystem::RunPhase() {
  if (_disposed) return;
  if (_rostersAt != _tickChanges) RebuildRosters();
  const uint64_t start = _tickChanges;
  const std::size_t scenesAtStart = _scenes.Items.size();
  const std::size_t objectsAtStart = _objects.Items.size();
  WalkGuard walk(_walking);
  const std::vector<TickEntry>& roster = _rosters[P];
  // A big level's ticked objects do not stay in the cache from one frame to the next: each is asked
  // for from memory a few entries before its turn. A small level's stay, and reading ahead would
  // only cost it.
  const bool readAhead = roster.size() >= ReadAheadFrom;
  for (std::size_t k = 0; k < roster.size(); ++k) {
    if (readAhead && k + TickAhead < roster.size())
      if (const void* later = roster[k + TickAhead].Item) __builtin_prefetch(later);
    void* item = roster[k].Item;
    if (!item) continue;  // its scope is gone
    TickItem<P>(item);
    if (_tickChanges != start) {
      // Something changed under the roster (a scope came or went, a tick list grew): what is left
      // runs scope by scope, as the scopes stand now.
      const TickEntry stoppedAt = roster[k];
      ResumeByScope<P>(stoppedAt, scenesAtStart, objectsAtStart);
      return;
    }
  }
}

void ContextSystem::RebuildRosters() {
  for (auto& roster : _rosters) roster.clear();
  auto add = [this](DI::Container& c, ListNumber list, std::size_t scope, Scope* at) {
    if (!c.IsTicking()) return;
    auto addPhase = [&](Phase phase, const auto& items) {
      std::vector<TickEntry>& roster = _rosters[phase];
      const auto end = static_cast<uint32_t>(items.size());
      if (at) {
        at->RosterFirst[phase] = static_cast<uint32_t>(roster.size());
        at->RosterCount[phase] = end;
      }
      for (uint32_t j = 0; j < end; ++j)
        roster.push_back({static_cast<void*>(items[j]), static_cast<uint32_t>(scope), j, end, list});
    };
    addPhase(InputPhase, c.InputTickables());
    addPhase(TickPhase, c.Tickables());
    addPhase(LatePhase, c.LateTickables());
  };
  // Application, scenes in load order, then the object scopes by creation; the walk by scope below
  // takes them in the same order.
  if (_application && _applicationInitialized) add(*_application, ApplicationList, 0, nullptr);
  for (ScopeList* list : {&_scenes, &_objects})
    for (std::size_t i = 0; i < list->Items.size(); ++i) {
      Scope& scope = list->Items[i];
      for (auto& count : scope.RosterCount) count = 0;
      if (scope.Container && scope.Initialized)
        add(*scope.Container, list == &_scenes ? SceneList : ObjectList, i, &scope);
    }
  _rostersAt = _tickChanges;
}

template <ContextSystem::Phase P>
void ContextSystem::ResumeByScope(const TickEntry& stoppedAt, std::size_t scenesAtStart, std::size_t objectsAtStart) {
  if (_disposed) return;
  // The rest of the scope that was ticking, up to where its own walk would have stopped; a scope
  // taken out of its list meanwhile is skipped.
  DI::Container* current = nullptr;
  if (stoppedAt.List == ApplicationList) {
    current = _application.get();
  } else {
    ScopeList& list = stoppedAt.List == SceneList ? _scenes : _objects;
    if (stoppedAt.Scope < list.Items.size()) current = list.Items[stoppedAt.Scope].Container.get();
  }
  if (current) TickContainer<P>(*current, stoppedAt.Position + 1, stoppedAt.End);
  // Then the scopes after it. A list reached from here on counts its scopes as it stands then, so
  // scopes added by a tick of an earlier list tick too; those added to the list under way wait.
  switch (stoppedAt.List) {
    case ApplicationList:
      TickScopes<P>(_scenes, 0, _scenes.Items.size());
      TickScopes<P>(_objects, 0, _objects.Items.size());
      break;
    case SceneList:
      TickScopes<P>(_scenes, stoppedAt.Scope + 1, scenesAtStart);
      TickScopes<P>(_objects, 0, _objects.Items.size());
      break;
    case ObjectList:
      TickScopes<P>(_objects, stoppedAt.Scope + 1, objectsAtStart);
      break;
  }
}

template <ContextSystem::Phase P>
void ContextSystem::TickScopes(ScopeList& list, std::size_t from, std::size_t count) {
  // By index over the scopes present: removals leave gaps (skipped), nothing moves meanwhile; the
  // size is read again since quitting from a tick empties the lists.
  for (std::size_t i = from; i < count && i < list.Items.size(); ++i) {
    DI::Container* c = list.Items[i].Container.get();
    if (c && list.Items[i].Initialized && !c->IsDisposed()) TickContainer<P>(*c, 0, ItemsOf<P>(*c).size());
  }
}

std::unique_ptr<DI::Container> ContextSystem::RemoveScope(ScopeList& list, std::size_t index) {
  Scope& scope = list.Items[index];
  if (&list == &_objects && scope.OwnerSlot < _objectScopeBySlot.size() &&
      _objectScopeBySlot[scope.OwnerSlot] == index + 1)
    _objectScopeBySlot[scope.OwnerSlot] = 0;
  ++list.Gaps;
  if (_rostersAt == _tickChanges) {
    for (int phase = 0; phase < 3; ++phase)
      for (uint32_t k = 0; k < scope.RosterCount[phase]; ++k) _rosters[phase][scope.RosterFirst[phase] + k].Item = nullptr;
  } else {
    NoteScopesChanged();
  }
  for (auto& count : scope.RosterCount) count = 0;
  scope.Container->CountTickChangesIn(nullptr);
  return std::move(scope.Container);
}

void ContextSystem::CompactIfSparse(ScopeList& list) {
  if (_walking > 0 || list.Gaps * 2 <= list.Items.size()) return;
  std::size_t kept = 0;
  std::size_t initializedUpTo = 0;
  for (std::size_t i = 0; i < list.Items.size(); ++i) {
    if (i == list.InitializedUpTo) initializedUpTo = kept;
    if (!list.Items[i].Container) continue;
    if (kept != i) list.Items[kept] = std::move(list.Items[i]);
    if (&list == &_objects) SetObjectScopeIndex(list.Items[kept].OwnerSlot, kept);
    ++kept;
  }
  if (list.InitializedUpTo >= list.Items.size()) initializedUpTo = kept;
  list.Items.resize(kept);
  list.InitializedUpTo = initializedUpTo;
  list.Gaps = 0;
  NoteScopesChanged();  // the scopes moved
}

Engine::GameObject& ContextSystem::CreateObjectFor(InstallContext& context, const std::string& name) {
  auto& world = _engine.GetWorld();
  if (context.Owner) return world.Create(name, context.Owner);
  Engine::SceneId previous = world.ActiveScene();
  if (context.SceneId != 0) world.SetActiveScene(context.SceneId);
  Engine::GameObject& object = world.Create(name);
  world.SetActiveScene(previous);
  if (context.IsApplicationScope) world.KeepAcrossScenes(object);
  return object;
}

void ContextSystem::BeginComponentBuild() { _engine.GetWorld().BeginBuild(); }
void ContextSystem::EndComponentBuild() { _engine.GetWorld().EndBuild(); }

void ContextSystem::AdoptNewComponent(Engine::Component& component, DI::Container* scope) {
  if (_creatingDepth > 0) {
    // The build under way injects it with its own components and awakes it after them.
    _createdByInstallers.emplace_back(Engine::Handle<Engine::Component>(&component), scope);
    return;
  }
  // Made later (a binding first resolved while the scopes run): nothing else will, so now.
  DI::Container* from = scope ? scope : ContainerFor(component.GetGameObject());
  if (from) Inject(component, *from);
  _engine.GetWorld().Awake(component);
}

std::string ContextSystem::UnknownInstaller(const nlohmann::json& installers) const {
  if (!installers.is_array()) return {};
  for (const auto& entry : installers) {
    std::string type = entry.is_string() ? entry.get<std::string>() : entry.value("type", std::string());
    if (!_installers.Find(type)) return type.empty() ? std::string("(none)") : type;
  }
  return {};
}

void ContextSystem::RunInstallers(const nlohmann::json& installers, InstallContext& context) {
  if (installers.is_null()) return;
  if (!installers.is_array()) throw Engine::SceneDataError("\"installers\" must be an array");
  DI::Container* previous = _installingInto;
  _installingInto = &context.Container;
  for (const auto& entry : installers) {
    std::string type = entry.is_string() ? entry.get<std::string>() : entry.value("type", std::string());
    const auto* factory = _installers.Find(type);
    if (!factory) {
      _installingInto = previous;
      throw Engine::SceneDataError("Unknown installer \"" + type + "\"");
    }
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& settings = entry.is_object() && entry.contains("settings") ? entry["settings"] : empty;
    auto installer = (*factory)(settings, context);
    context.Container.Install(*installer);
  }
  _installingInto = previous;
}

Engine::GameObject& ContextSystem::InstantiateNow(InstallContext& context, const Engine::PrefabData& prefab,
                                                 Engine::GameObject* parent) {
  auto& world = _engine.GetWorld();
  Engine::SceneId previous = world.ActiveScene();
  if (!parent && context.SceneId != 0 && world.GetScene(context.SceneId)) world.SetActiveScene(context.SceneId);
  if (!parent && context.Owner) parent = context.Owner;
  // The copy's components are injected from the scope being installed, whatever scene it sits in.
  struct Restore {
    ContextSystem& System;
    Engine::World& World;
    Engine::SceneId Scene;
    DI::Container* Into;
    ~Restore() {
      World.SetActiveScene(Scene);
      System._injectingFrom = Into;
    }
  } restore{*this, world, previous, _injectingFrom};
  _injectingFrom = &context.Container;
  Engine::GameObject& object = _engine.Builder().Instantiate(prefab, parent);
  if (context.IsApplicationScope && !object.Parent()) world.KeepAcrossScenes(object);
  return object;
}

void ContextSystem::Inject(Engine::Component& component, DI::Container& container) {
  if (auto* injectable = dynamic_cast<IInjectable*>(&component)) {
    DI::Resolver resolver(container, &typeid(component));
    injectable->Construct(resolver);
  }
}

void ContextSystem::OnObjectsCreated(Engine::BuildResult& build) {
  // Injection can build more objects (a service that instantiates its template); those nested
  // builds must not initialise the scopes that this build is still filling.
  struct Depth {
    int& Count;
    explicit Depth(int& count) : Count(count) { ++Count; }
    ~Depth() { --Count; }
  } depth(_creatingDepth);
  size_t createdBefore = _createdByInstallers.size();
  _buildMarks.push_back(createdBefore);
  if (build.IsSceneLoad) {
    const nlohmann::json& ctx = build.SceneContext ? *build.SceneContext : nlohmann::json();
    std::string scope = ctx.is_object() ? ctx.value("scope", std::string("scene")) : std::string("none");
    if (scope == "application") {
      if (!_application) {
        _application = std::make_unique<DI::Container>();
        _application->CountTickChangesIn(&_tickChanges);
        InstallContext context{_engine, *this, *_application, build.Roots, nullptr, true, build.Scene};
        RunInstallers(ctx.value("installers", nlohmann::json::array()), context);
      }
    } else if (scope == "scene") {
      auto container = _application ? _application->CreateChild() : std::make_unique<DI::Container>();
      container->CountTickChangesIn(&_tickChanges);
      InstallContext context{_engine, *this, *container, build.Roots, nullptr, false, build.Scene};
      _scenes.Items.push_back({std::move(container), {}, nullptr, 0, build.Scene, false});
      RunInstallers(ctx.value("installers", nlohmann::json::array()), context);
    }
  }
  for (auto& [object, ctx] : build.ObjectContexts) {
    // An object whose context names an installer nobody registered cannot be composed: it is not
    // built, and the rest of the scene goes on.
    if (std::string unknown = UnknownInstaller(ctx->value("installers", nlohmann::json::array())); !unknown.empty()) {
      _engine.Log().Error("ContextSystem: the object " + object->Path() + " names an unknown installer \"" + unknown +
                          "\"; it is not built");
      _engine.GetWorld().Destroy(*object);
      continue;
    }
    DI::Container* parent = object->Parent() ? ContainerFor(*object->Parent()) : ContainerFor(*object);
    auto container = parent ? parent->CreateChild() : std::make_unique<DI::Container>();
    container->CountTickChangesIn(&_tickChanges);
    InstallContext context{_engine, *this, *container, {object}, object, false, object->Scene()};
    SetObjectScopeIndex(object->Id().Index, _objects.Items.size());
    _objects.Items.push_back({std::move(container), Engine::Handle<Engine::GameObject>(object), object,
                              object->Id().Index, object->Scene(), false});
    RunInstallers(ctx->value("installers", nlohmann::json::array()), context);
  }
  // Components the installers made, then the built ones, in creation order.
  for (size_t i = createdBefore; i < _createdByInstallers.size(); ++i) {
    auto& [handle, container] = _createdByInstallers[i];
    if (auto* c = handle.Get()) Inject(*c, container ? *container : *ContainerFor(c->GetGameObject()));
  }
  if (build.Inject) {
    DI::Container* from = _injectingFrom;
    _injectingFrom = nullptr;  // builds nested in this one's injection find their own scopes
    for (auto* c : build.Components)
      if (auto* container = from ? from : ContainerFor(c->GetGameObject())) Inject(*c, *container);
    _injectingFrom = from;
  }
}

void ContextSystem::OnObjectsAwake(Engine::BuildResult&) {
  const std::size_t mark = _buildMarks.empty() ? 0 : _buildMarks.back();
  if (!_buildMarks.empty()) _buildMarks.pop_back();
  // Only this build's: an outer build still has its own to inject.
  std::vector<std::pair<Engine::Handle<Engine::Component>, DI::Container*>> created(
      std::make_move_iterator(_createdByInstallers.begin() + static_cast<std::ptrdiff_t>(mark)),
      std::make_move_iterator(_createdByInstallers.end()));
  _createdByInstallers.resize(mark);
  for (auto& [handle, container] : created)
    if (auto* c = handle.Get()) _engine.GetWorld().Awake(*c);
  if (_creatingDepth == 0) InitializePending();
}

void ContextSystem::InitializePending() {
  // Parents before children, also when a parent's start-up builds objects (a camera made from its
  // template): such a build leaves the scopes below to the start-up under way, which comes to them
  // once the parent's own services have run their Initialize.
  if (_initializingParent) return;
  if (_application && !_applicationInitialized) {
    _applicationInitialized = true;
    NoteScopesChanged();
    InitializeParent(*_application);
  }
  InitializeList(_scenes, true);
  InitializeList(_objects, false);
}

void ContextSystem::InitializeParent(DI::Container& container) {
  struct Flag {
    bool& Value;
    explicit Flag(bool& value) : Value(value) { Value = true; }
    ~Flag() { Value = false; }
  } flag(_initializingParent);
  container.Initialize();
}

void ContextSystem::InitializeList(ScopeList& list, bool parents) {
  // By index from the first scope not yet initialised: an Initialize may build objects, and so add
  // scopes (initialised in turn) or run this again.
  while (list.InitializedUpTo < list.Items.size()) {
    Scope& scope = list.Items[list.InitializedUpTo++];
    if (!scope.Container || scope.Initialized) continue;
    scope.Initialized = true;
    NoteScopesChanged();
    if (parents)
      InitializeParent(*scope.Container);
    else
      scope.Container->Initialize();
  }
}

void ContextSystem::OnSceneUnloading(Engine::SceneInfo& scene) {
  // The scene's object scopes, newest first, then the scene's own.
  for (ScopeList* list : {&_objects, &_scenes}) {
    WalkGuard walk(_walking);
    for (std::size_t i = list->Items.size(); i-- > 0;) {
      if (!list->Items[i].Container || list->Items[i].SceneId != scene.Id) continue;
      auto container = RemoveScope(*list, i);
      container->Dispose();
    }
  }
  CompactIfSparse(_objects);
  CompactIfSparse(_scenes);
}

void ContextSystem::OnObjectDestroyed(Engine::GameObject& object) {
  const std::size_t index = ObjectScopeIndex(object);
  if (index == NoScope) return;
  auto container = RemoveScope(_objects, index);
  CompactIfSparse(_objects);
  container->Dispose();
}

void ContextSystem::DisposeAll() {
  if (_disposed) return;
  _disposed = true;
  NoteScopesChanged();
  auto disposeSafely = [this](DI::Container& c) {
    try {
      c.Dispose();
    } catch (const std::exception& e) {
      _engine.Log().Error(std::string("Dispose failed: ") + e.what());
    }
  };
  WalkGuard walk(_walking);
  for (ScopeList* list : {&_objects, &_scenes}) {
    // Newest first; a Dispose that destroys objects finds its scope already out of the list.
    for (std::size_t i = list->Items.size(); i-- > 0;) {
      if (i >= list->Items.size() || !list->Items[i].Container) continue;
      auto container = RemoveScope(*list, i);
      disposeSafely(*container);
    }
    list->Items.clear();
    list->Gaps = 0;
    list->InitializedUpTo = 0;
  }
  if (_application) disposeSafely(*_application);
}

}  // namespace Context
