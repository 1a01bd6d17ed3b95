#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"

namespace Engine {
class Engine;
}

namespace Game::Entities {
class IAlignableEntity;
}

namespace Game::Managers::AlignManager {

// Keeps the depth of the map entities in line with their height on the screen: z = y − 20 × layer,
// so what stands lower, or on a higher layer, is nearer to the viewer. Static entities are aligned
// once when they register; the others are aligned at the very end of the frame's late step, and
// only in frames where their transform changed: each tracked transform tells the sorter when its
// changed flag goes up, so a frame costs what moved, not what is tracked.
class AlignManager final : public DI::IDisposable {
 public:
  static constexpr float LayerSize = 20.0f;
  // After the container late ticks and the components' late hooks.
  static constexpr int LateOrder = 1000;

  explicit AlignManager(Engine::Engine& engine);
  ~AlignManager() override;
  AlignManager(const AlignManager&) = delete;
  AlignManager& operator=(const AlignManager&) = delete;

  // A static entity is aligned now and not tracked; another is tracked (once) and aligned at the
  // end of the first frame in which its transform changes. A tracked transform takes the sorter as
  // its observer.
  void Register(Entities::IAlignableEntity& entity);
  // Stops tracking a non-static entity; nothing for one it does not track.
  void Unregister(Entities::IAlignableEntity& entity);
  // Puts the entity at its depth now, whatever its changed flag says; OnAligned is not called.
  static void Realign(Entities::IAlignableEntity& entity);

  // The end-of-frame pass: realigns the tracked entities whose transform changed, in list order.
  void LateTick();
  void Dispose() override;

  // Tells entities that outlive the level's scope (their destruction comes after it) that it is gone.
  Engine::LifetimeToken Token() const { return _life.Token(); }
  int TrackedCount() const { return static_cast<int>(_alignableEntities.size()); }

 private:
  // The observer of one tracked transform: notes the entity's place in the list.
  class Tracker final : public Engine::ITransformObserver {
   public:
    Tracker(AlignManager& manager, std::size_t index) : Index(index), _manager(manager) {}
    void OnTransformChanged(Engine::GameObject&) override { _manager._changed.push_back(Index); }
    std::size_t Index;

   private:
    AlignManager& _manager;
  };
  struct Entry {
    Entities::IAlignableEntity* Entity;
    Engine::Handle<Engine::GameObject> Transform;
    std::unique_ptr<Tracker> Observer;
  };

  void Release(Entry& entry);

  std::vector<Entry> _alignableEntities;
  // Places of the tracked entities whose transform reported a change since the last pass (a place
  // may repeat when someone else cleared the flag meanwhile).
  std::vector<std::size_t> _changed;
  std::vector<std::size_t> _pass;
  Engine::Subscription _lateHook;
  Engine::LifetimeGuard _life;
};

}  // namespace Game::Managers::AlignManager
