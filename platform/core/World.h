#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/SlotMap.h"
#include "platform/core/Subscription.h"

namespace Engine {

class ILog;
class ITime;
class RoutineScheduler;

// What the engine knows of one scene. Objects keep their scene's id.
struct SceneInfo {
  SceneId Id = 0;
  std::string Name;
  std::string Path;
  bool IsLoaded = false;
  std::vector<GameObject*> Roots;
};

// Owns every game object and component of the run: the slot map behind handles, the scenes' root
// lists, deferred destruction and the scene-wide finds. Lists come back in "engine order": scenes
// in load order with the persistent objects last, and inside a scene pre-order by sibling index.
class World {
 public:
  static constexpr SceneId PersistentScene = -1;

  World(ILog& log, const ITime& time);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  ILog& Log() const { return _log; }
  const ITime& Time() const { return _time; }
  RoutineScheduler& Routines() { return *_routines; }

  // Objects ----------------------------------------------------------------------------------------
  // A new active object: under `parent` (in the parent's scene), or a root of the active scene.
  GameObject& Create(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; `delaySeconds` of scaled time first when given. Twice does nothing.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component);
  // Frees at once; only for scene unloads and teardown, never from inside frame hooks of the object.
  void DestroyImmediate(GameObject& object);
  // Keeps the object (a root) across single-mode scene loads.
  void KeepAcrossScenes(GameObject& object);
  Object* Lookup(ObjectId id) const;
  // Runs at the end of every frame: frees what Destroy asked for.
  void FlushDestroyed(float deltaTime);

  // Scenes -----------------------------------------------------------------------------------------
  SceneId CreateScene(std::string name, std::string path);
  SceneInfo* GetScene(SceneId id);
  SceneInfo* FindScene(std::string_view name);
  // Loaded scenes in load order (the persistent scene is not among them).
  std::vector<SceneInfo*> LoadedScenes();
  SceneId ActiveScene() const { return _activeScene; }
  void SetActiveScene(SceneId id);
  // Frees every object of the scene at once and forgets the scene.
  void RemoveScene(SceneId id);
  std::vector<GameObject*> GetRootObjects(SceneId id);

  // Finds ------------------------------------------------------------------------------------------
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = false);
  GameObject* FindByName(std::string_view name, bool includeInactive = false);
  GameObject* FindByTag(std::string_view tag);
  std::vector<GameObject*> FindAllByTag(std::string_view tag);
  template <typename T>
  std::vector<T*> FindAll(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachObject([&](GameObject& o) {
      for (auto& c : o.Components()) {
        if (c->_destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
    }, includeInactive);
    return out;
  }
  template <typename T>
  T* FindFirst(bool includeInactive = false) {
    auto all = FindAll<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // Frame steps the engine drives ----------------------------------------------------------------
  void RunPendingStarts();
  void RunUpdates();
  void RunLateUpdates();
  void BroadcastApplicationPause(bool paused);

  // Listeners told when an object is really destroyed (after its OnDestroyed hooks): the DI glue
  // disposes the object's scope here.
  using DestroyListener = std::function<void(GameObject&)>;
  [[nodiscard]] Subscription AddDestroyListener(DestroyListener listener);

  // While a build is open, components added do not run OnCreated/OnEnabled; the builder runs them
  // after injection (see ObjectBuilder).
  void BeginBuild() { ++_buildDepth; }
  void EndBuild() { --_buildDepth; }
  bool IsBuilding() const { return _buildDepth > 0; }
  // Awakes a component made during a build: OnCreated, then OnEnabled when active and enabled.
  void Awake(Component& component);

  // Internal, used by GameObject and Component.
  void RegisterComponent(Component& component);
  void OnHierarchyActiveChanged(GameObject& root, const std::vector<std::pair<GameObject*, bool>>& before);
  void OnComponentEnabledChanged(Component& component, bool wasActive);
  std::vector<GameObject*>& SiblingList(GameObject& object);

 private:
  struct DelayedDestroy {
    Handle<GameObject> Target;
    float Remaining;
  };

  ObjectId Register(Object& object);
  void Unregister(Object& object);
  void FreeSubtree(GameObject& object);
  void RunFrameHook(void (Component::*hook)(), bool Component::*skip, const char* what);
  void Visit(GameObject& o, const std::function<void(GameObject&)>& fn, bool includeInactive);

  ILog& _log;
  const ITime& _time;
  std::unique_ptr<RoutineScheduler> _routines;
  SlotMap<Object*, ObjectId> _slots;
  uint64_t _nextSerial = 1;
  std::vector<std::unique_ptr<GameObject>> _owned;  // index by nothing; freed by pointer search
  std::vector<Component*> _components;              // creation order; nulls compacted after flush
  std::vector<Component*> _pendingStart;
  std::vector<Handle<GameObject>> _pendingDestroy;
  std::vector<Handle<Component>> _pendingComponentDestroy;
  std::vector<DelayedDestroy> _delayedDestroy;
  std::vector<SceneInfo> _scenes;  // load order
  SceneInfo _persistent;
  SceneId _activeScene = 0;
  SceneId _nextSceneId = 1;
  int _buildDepth = 0;
  bool _componentsDirty = false;
  ListenerList<GameObject&> _destroyListeners;
};

}  // namespace Engine
