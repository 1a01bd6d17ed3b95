#include "platform/context/ContextSystem.h"

#include <algorithm>

#include "platform/context/IInjectable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/Resolver.h"

namespace Context {

ContextSystem::ContextSystem(Engine::Engine& engine, const InstallerRegistry& installers)
    : _engine(engine), _installers(installers) {
  engine.Builder().SetHook(this);
  _unloadListener = engine.Scenes().AddSceneUnloadingListener([this](Engine::SceneInfo& s) { OnSceneUnloading(s); });
  _destroyListener = engine.GetWorld().AddDestroyListener([this](Engine::GameObject& o) { OnObjectDestroyed(o); });
  _hooks.push_back(engine.AddPhaseHook(Engine::FramePhase::InputServices,
                                       [this] { ForEachScope([](DI::Container& c) { c.InputTick(); }); }));
  _hooks.push_back(engine.AddPhaseHook(Engine::FramePhase::ContainerTick,
                                       [this] { ForEachScope([](DI::Container& c) { c.Tick(); }); }));
  // Container late ticks come before the components' late hooks.
  _hooks.push_back(engine.AddPhaseHook(Engine::FramePhase::Late,
                                       [this] { ForEachScope([](DI::Container& c) { c.LateTick(); }); }, -10));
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
  for (auto& s : _scenes)
    if (s.SceneId == sceneId) return s.Container.get();
  return nullptr;
}

DI::Container* ContextSystem::ContainerFor(const Engine::GameObject& object) {
  for (const Engine::GameObject* o = &object; o; o = o->Parent()) {
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
      if (it->Owner.Get() == o) return it->Container.get();
  }
  if (auto* c = SceneContainer(object.Scene())) return c;
  return _application.get();
}

void ContextSystem::ForEachScope(const std::function<void(DI::Container&)>& fn) {
  if (_disposed) return;
  if (_application && _applicationInitialized) fn(*_application);
  // Copies of the pointers: a tick may load or unload scenes.
  std::vector<DI::Container*> scopes;
  for (auto& s : _scenes)
    if (s.Initialized) scopes.push_back(s.Container.get());
  for (auto& s : _objects)
    if (s.Initialized) scopes.push_back(s.Container.get());
  for (auto* c : scopes) {
    bool alive = std::any_of(_scenes.begin(), _scenes.end(), [c](auto& s) { return s.Container.get() == c; }) ||
                 std::any_of(_objects.begin(), _objects.end(), [c](auto& s) { return s.Container.get() == c; });
    if (alive && !c->IsDisposed()) fn(*c);
  }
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

void ContextSystem::TrackCreated(Engine::Component& component) {
  _createdByInstallers.emplace_back(Engine::Handle<Engine::Component>(&component), _installingInto);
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
  if (build.IsSceneLoad) {
    const nlohmann::json& ctx = build.SceneContext ? *build.SceneContext : nlohmann::json();
    std::string scope = ctx.is_object() ? ctx.value("scope", std::string("scene")) : std::string("none");
    if (scope == "application") {
      if (!_application) {
        _application = std::make_unique<DI::Container>();
        InstallContext context{_engine, *this, *_application, build.Roots, nullptr, true, build.Scene};
        RunInstallers(ctx.value("installers", nlohmann::json::array()), context);
      }
    } else if (scope == "scene") {
      auto container = _application ? _application->CreateChild() : std::make_unique<DI::Container>();
      InstallContext context{_engine, *this, *container, build.Roots, nullptr, false, build.Scene};
      _scenes.push_back({std::move(container), {}, build.Scene, false});
      RunInstallers(ctx.value("installers", nlohmann::json::array()), context);
    }
  }
  for (auto& [object, ctx] : build.ObjectContexts) {
    DI::Container* parent = object->Parent() ? ContainerFor(*object->Parent()) : ContainerFor(*object);
    auto container = parent ? parent->CreateChild() : std::make_unique<DI::Container>();
    InstallContext context{_engine, *this, *container, {object}, object, false, object->Scene()};
    _objects.push_back({std::move(container), Engine::Handle<Engine::GameObject>(object), object->Scene(), false});
    RunInstallers(ctx->value("installers", nlohmann::json::array()), context);
  }
  // Components the installers made, then the built ones, in creation order.
  for (size_t i = createdBefore; i < _createdByInstallers.size(); ++i) {
    auto& [handle, container] = _createdByInstallers[i];
    if (auto* c = handle.Get()) Inject(*c, container ? *container : *ContainerFor(c->GetGameObject()));
  }
  if (build.Inject) {
    for (auto* c : build.Components)
      if (auto* container = ContainerFor(c->GetGameObject())) Inject(*c, *container);
  }
}

void ContextSystem::OnObjectsAwake(Engine::BuildResult&) {
  auto created = std::move(_createdByInstallers);
  _createdByInstallers.clear();
  for (auto& [handle, container] : created)
    if (auto* c = handle.Get()) _engine.GetWorld().Awake(*c);
  if (_creatingDepth == 0) InitializePending();
}

void ContextSystem::InitializePending() {
  // Parents before children.
  if (_application && !_applicationInitialized) {
    _applicationInitialized = true;
    _application->Initialize();
  }
  for (size_t i = 0; i < _scenes.size(); ++i)
    if (!_scenes[i].Initialized) {
      _scenes[i].Initialized = true;
      _scenes[i].Container->Initialize();
    }
  for (size_t i = 0; i < _objects.size(); ++i)
    if (!_objects[i].Initialized) {
      _objects[i].Initialized = true;
      _objects[i].Container->Initialize();
    }
}

void ContextSystem::OnSceneUnloading(Engine::SceneInfo& scene) {
  for (size_t i = _objects.size(); i-- > 0;) {
    if (_objects[i].SceneId != scene.Id) continue;
    auto scope = std::move(_objects[i]);
    _objects.erase(_objects.begin() + static_cast<long>(i));
    scope.Container->Dispose();
  }
  for (size_t i = _scenes.size(); i-- > 0;) {
    if (_scenes[i].SceneId != scene.Id) continue;
    auto scope = std::move(_scenes[i]);
    _scenes.erase(_scenes.begin() + static_cast<long>(i));
    scope.Container->Dispose();
  }
}

void ContextSystem::OnObjectDestroyed(Engine::GameObject& object) {
  for (size_t i = _objects.size(); i-- > 0;) {
    if (_objects[i].Owner.Get() != &object) continue;
    auto scope = std::move(_objects[i]);
    _objects.erase(_objects.begin() + static_cast<long>(i));
    scope.Container->Dispose();
  }
}

void ContextSystem::DisposeAll() {
  if (_disposed) return;
  _disposed = true;
  auto disposeSafely = [this](DI::Container& c) {
    try {
      c.Dispose();
    } catch (const std::exception& e) {
      _engine.Log().Error(std::string("Dispose failed: ") + e.what());
    }
  };
  while (!_objects.empty()) {
    auto scope = std::move(_objects.back());
    _objects.pop_back();
    disposeSafely(*scope.Container);
  }
  while (!_scenes.empty()) {
    auto scope = std::move(_scenes.back());
    _scenes.pop_back();
    disposeSafely(*scope.Container);
  }
  if (_application) disposeSafely(*_application);
}

}  // namespace Context
