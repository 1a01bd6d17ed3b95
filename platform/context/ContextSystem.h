#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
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

  // A copy of `prefab` made now, while `context`'s scope is being installed: placed in that scope's
  // scene (under `parent` when given; kept across scenes for the application scope), and every
  // component of the copy is injected at once from the scope with what is bound so far. It is awoken
  // before this returns; the scope's Initialize runs later, as for the scene's own objects.
  Engine::GameObject& InstantiateNow(InstallContext& context, const Engine::PrefabData& prefab,
                                     Engine::GameObject* parent = nullptr);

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
    uint32_t OwnerSlot = 0;  // the owner's slot in the world, which _objectScopeBySlot is read by
    int SceneId = 0;
    bool Initialized = false;
    // Where its ticks sit in each phase's roster as last built (a count of 0: none).
    uint32_t RosterFirst[3] = {0, 0, 0};
    uint32_t RosterCount[3] = {0, 0, 0};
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
  // `parents`: the list's scopes are parents of others (scene scopes), initialised as InitializeParent does.
  void InitializeList(ScopeList& list, bool parents);
  // Initialises the application or a scene scope; builds made meanwhile initialise no scope.
  void InitializeParent(DI::Container& container);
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
  // Takes the scope out of its list (disposing is the caller's) and returns its container. While the
  // rosters are current its ticks are only struck out of them, so they are not built again.
  // The container no longer counts tick changes: what it does from here on ticks nothing.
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
  // The object scopes by their owner's slot in the world: index in _objects plus one, 0 for none. A
  // slot reused by another object is told apart by the scope's owner.
  std::vector<uint32_t> _objectScopeBySlot;
  static constexpr std::size_t NoScope = ~std::size_t{0};
  // The index in _objects of the object's own scope, or NoScope.
  std::size_t ObjectScopeIndex(const Engine::GameObject& object) const;
  void SetObjectScopeIndex(uint32_t slot, std::size_t index);
  int _walking = 0;  // tick walks and disposals under way: no compaction meanwhile
  std::vector<std::pair<Engine::Handle<Engine::Component>, DI::Container*>> _createdByInstallers;
  // Where each build under way began in _createdByInstallers: a build nested in another (a
  // template made during installation) awakes only what was made for it.
  std::vector<std::size_t> _buildMarks;
  DI::Container* _installingInto = nullptr;
  DI::Container* _injectingFrom = nullptr;  // InstantiateNow's scope, for the build it makes
  int _creatingDepth = 0;  // OnObjectsCreated calls under way (nested builds)
  bool _initializingParent = false;  // the application or a scene scope is in its Initialize
  std::vector<Engine::Subscription> _hooks;
  Engine::Subscription _destroyListener;
  Engine::Subscription _unloadListener;
  Engine::Subscription _quitListener;
  bool _disposed = false;
};

}  // namespace Context

#include "platform/context/ContextSystem.inl"
