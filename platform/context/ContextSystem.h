#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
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

  // A new component on an existing object, created now for a binding that wants "a new component
  // on this object" (an object scope's installer adding to its own object); injected from the scope
  // being installed (else from the object's own) and awoken like NewComponentOnNewObject's.
  template <typename T, typename... Args>
  T& NewComponentOn(Engine::GameObject& object, Args&&... args);

  // The same, injected from `scope` whatever is being installed (see BindNewComponentOn).
  template <typename T>
  T& NewComponentFor(DI::Container& scope, Engine::GameObject& object);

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
    std::unique_ptr<DI::Container> Container;  // null once the scope is gone (a gap until compaction)
    Engine::Handle<Engine::GameObject> Owner;  // object scopes
    const Engine::GameObject* OwnerKey = nullptr;
    int SceneId = 0;
    bool Initialized = false;
  };
  // Scopes in creation order. Removal leaves a gap, so a walk by index in progress stays right and
  // removal costs nothing; the gaps are closed once they outnumber the scopes, when no walk runs.
  struct ScopeList {
    std::vector<Scope> Items;
    std::size_t Gaps = 0;
    std::size_t InitializedUpTo = 0;  // every scope before this index has been initialised
  };
  Engine::GameObject& CreateObjectFor(InstallContext& context, const std::string& name);
  // The first installer of `installers` that is not registered, or empty.
  std::string UnknownInstaller(const nlohmann::json& installers) const;
  // A component just added for a scope (inside an open build of the world): injected with the build
  // under way when there is one, else injected from `scope` (or its object's scope) and awoken now.
  void AdoptNewComponent(Engine::Component& component, DI::Container* scope);
  // Around adding such a component: it waits for its injection before it is awoken.
  void BeginComponentBuild();
  void EndComponentBuild();
  void OnSceneUnloading(Engine::SceneInfo& scene);
  void OnObjectDestroyed(Engine::GameObject& object);
  void InitializePending();
  void InitializeList(ScopeList& list);
  // The three container tick phases. Each runs from a flat list of what the scopes tick (built again
  // whenever a scope or a tick list changed), so a frame reads those objects and no scope at all;
  // should a tick change anything, the walk goes on scope by scope from where it was.
  enum Phase : int { InputPhase = 0, TickPhase = 1, LatePhase = 2 };
  enum ListNumber : uint8_t { ApplicationList = 0, SceneList = 1, ObjectList = 2 };
  struct TickEntry {
    void* Item;          // the phase's interface (IInputTickable, ITickable or ILateTickable)
    uint32_t Scope;      // index in its list (0 for the application scope)
    uint32_t Position;   // in its scope's tick list
    uint32_t End;        // its scope's tick list size when the roster was built
    ListNumber List;
  };
  template <Phase P>
  void RunPhase();
  void RebuildRosters();
  template <Phase P>
  void ResumeByScope(const TickEntry& stoppedAt, std::size_t scenesAtStart, std::size_t objectsAtStart);
  template <Phase P>
  void TickScopes(ScopeList& list, std::size_t from, std::size_t count);
  void NoteScopesChanged() { ++_tickChanges; }
  // Takes the scope out of its list (disposing is the caller's) and returns its container.
  std::unique_ptr<DI::Container> RemoveScope(ScopeList& list, std::size_t index);
  void CompactIfSparse(ScopeList& list);
  DI::Container* ObjectContainer(const Engine::GameObject& object) const;

  Engine::Engine& _engine;
  const InstallerRegistry& _installers;
  uint64_t _tickChanges = 1;  // bumped by every scope and tick list change (declared before the scopes)
  uint64_t _rostersAt = 0;    // _tickChanges when the rosters were built
  std::vector<TickEntry> _rosters[3];
  std::unique_ptr<DI::Container> _application;
  bool _applicationInitialized = false;
  ScopeList _scenes;   // load order
  ScopeList _objects;  // creation order
  std::unordered_map<const Engine::GameObject*, std::size_t> _objectScopeAt;  // owner -> index in _objects
  int _walking = 0;  // tick walks and disposals under way: no compaction meanwhile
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
