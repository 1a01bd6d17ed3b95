#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "effects/Common/EffectLifetime.h"
#include "effects/FXDropResourcesManager/FXDroppableResource.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "platform/tween/TweenHandle.h"

namespace Game::FX {

using FXDroppableResourcePool = Helpers::CustomMemoryPool<FXDroppableResource, FXDroppableResourceSpawn>;

// The resource icons one effect service has out of the shared icon pool, each with the tween that
// carries it: at the tween's end the icon goes back and `landed` runs; Dispose stops the tweens
// where they are and gives every icon back, and no `landed` runs after it.
class ResourceIconFlights {
 public:
  explicit ResourceIconFlights(FXDroppableResourcePool& pool) : _pool(pool) {}
  ResourceIconFlights(const ResourceIconFlights&) = delete;
  ResourceIconFlights& operator=(const ResourceIconFlights&) = delete;
  // Without Dispose the icons are left to their pool; the waiting routines still end.
  ~ResourceIconFlights();

  // The flag turns true once the icon landed (or the flights were disposed).
  std::shared_ptr<const bool> Launch(FXDroppableResource& icon, const Tween::TweenHandle& tween,
                                     std::function<void()> landed = {});
  void Dispose();

  FXDroppableResourcePool& Pool() const { return _pool; }
  int FlyingCount() const { return static_cast<int>(_flights.size()); }
  bool IsAlive() const { return _lifetime.IsAlive(); }
  std::shared_ptr<const bool> Token() const { return _lifetime.Token(); }

 private:
  struct Flight {
    Engine::Handle<Engine::Component> Icon;
    Tween::TweenHandle Tween;
    std::shared_ptr<bool> Done;
  };
  void Return(const Engine::Handle<Engine::Component>& icon);

  FXDroppableResourcePool& _pool;
  std::vector<Flight> _flights;
  EffectLifetime _lifetime;
};

}  // namespace Game::FX
