#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"

namespace DI {
class Container;
}

namespace Engine {
class Component;
class Engine;
class GameObject;
struct SceneInfo;
}  // namespace Engine

namespace Context {

// Joins the engine's object builds to the container: the application scope, one scope per scene and
// one per object context. It runs the installers a scene or template lists (in authored order),
// injects every component that wants it, initialises the new scopes (parents first), ticks the scopes
// in the engine's container phases (application, scenes in load order, object scopes by creation),
// and disposes a scope when its scene unloads, its object is destroyed, or the application quits.
//
// Authored context: {"scope": "application" | "scene", "installers": [{"type": name, "settings": {...}}]}.
// The application scope is made by the first scene that asks for it; its installers run once.
class ContextSystem final : public Engine::IBuildHook {
 public:
  ContextSystem(Engine::Engine& engine, const InstallerRegistry& installers);
  ~ContextSystem() override;

  DI::Container* ApplicationContainer() { return _application.get(); }
  DI::Container* SceneContainer(int sceneId);
  // The container that serves an object: its nearest object context, else its scene's, else the application's.
  DI::Container* ContainerFor(const Engine::GameObject& object);

  // A new component on a new object, created now for a binding that wants "a new component on a new
  // object" (application-scope objects are kept across scenes). Its Construct runs with the scope's
  // other injections; it is awoken after them.
  template <typename T, typename... Args>
  T& NewComponentOnNewObject(InstallContext& context, const std::string& name, Args&&... args);

  // Runs the authored installers into `container`.
  void RunInstallers(const nlohmann::json& installers, InstallContext& context);
  // Injects one component from its scope, if it wants injection.
  void Inject(Engine::Component& component, DI::Container& container);
  // Disposes every scope, children first (the quit path).
  void DisposeAll();

  // IBuildHook
  void OnObjectsCreated(Engine::BuildResult& build) override;
  void OnObjectsAwake(Engine::BuildResult& build) override;

 private:
  struct Scope {
    std::unique_ptr<DI::Container> Container;
    Engine::Handle<Engine::GameObject> Owner;  // object scopes
    int SceneId = 0;
    bool Initialized = false;
  };
  Engine::GameObject& CreateObjectFor(InstallContext& context, const std::string& name);
  void TrackCreated(Engine::Component& component);
  void OnSceneUnloading(Engine::SceneInfo& scene);
  void OnObjectDestroyed(Engine::GameObject& object);
  void InitializePending();
  void ForEachScope(const std::function<void(DI::Container&)>& fn);

  Engine::Engine& _engine;
  const InstallerRegistry& _installers;
  std::unique_ptr<DI::Container> _application;
  bool _applicationInitialized = false;
  std::vector<Scope> _scenes;   // load order
  std::vector<Scope> _objects;  // creation order
  std::vector<std::pair<Engine::Handle<Engine::Component>, DI::Container*>> _createdByInstallers;
  DI::Container* _installingInto = nullptr;
  int _creatingDepth = 0;  // OnObjectsCreated calls under way (nested builds)
  std::vector<Engine::Subscription> _hooks;
  Engine::Subscription _destroyListener;
  Engine::Subscription _unloadListener;
  Engine::Subscription _quitListener;
  bool _disposed = false;
};

}  // namespace Context

#include "platform/context/ContextSystem.inl"
