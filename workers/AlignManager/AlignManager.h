#pragma once
#include <vector>

#include "platform/core/LifetimeGuard.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"

namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine

namespace Game::Entities {
class IAlignableEntity;
}

namespace Game::Managers::AlignManager {

// Keeps the depth of the map entities in line with their height on the screen: z = y − 20 × layer,
// so what stands lower, or on a higher layer, is nearer to the viewer. Static entities are aligned
// once when they register; the others are aligned at the very end of the frame's late step, and
// only in frames where their transform changed.
class AlignManager final : public DI::IDisposable {
 public:
  static constexpr float LayerSize = 20.0f;
  // After the container late ticks and the components' late hooks.
  static constexpr int LateOrder = 1000;

  explicit AlignManager(Engine::Engine& engine);

  // A static entity is aligned now and not tracked; another is tracked (once) and aligned at the
  // end of the first frame in which its transform changes.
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
  struct Entry {
    Entities::IAlignableEntity* Entity;
    Engine::Handle<Engine::GameObject> Transform;
  };

  std::vector<Entry> _alignableEntities;
  Engine::Subscription _lateHook;
  Engine::LifetimeGuard _life;
};

}  // namespace Game::Managers::AlignManager
