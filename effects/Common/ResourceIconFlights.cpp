/*
 * Follows resource icons from launch to landing: the tween's completion marks the flight done,
 * drops it from the list, returns the icon and then runs `landed`.
 */
#include "effects/Common/ResourceIconFlights.h"

#include <algorithm>

namespace Game::FX {

std::shared_ptr<const bool> ResourceIconFlights::Launch(FXDroppableResource& icon, const Tween::TweenHandle& tween,
                                                        std::function<void()> landed) {
  const Engine::Handle<Engine::Component> handle(&icon);
  auto done = std::make_shared<bool>(false);
  auto alive = _lifetime.Token();
  tween.OnComplete([this, handle, done, alive, landed = std::move(landed)] {
    // `alive` is read before any member, since `this` may be gone by the time the tween completes;
    // `*done` keeps a landing from running twice.
    if (!*alive || *done) return;
    *done = true;
    std::erase_if(_flights, [&](const Flight& f) { return f.Icon == handle; });
    Return(handle);
    if (landed) landed();
  });
  _flights.push_back({handle, tween, done});
  return done;
}

void ResourceIconFlights::Return(const Engine::Handle<Engine::Component>& icon) {
  auto* resource = static_cast<FXDroppableResource*>(icon.Get());
  if (resource && _pool.IsActive(*resource)) _pool.Despawn(*resource);
}

ResourceIconFlights::~ResourceIconFlights() {
  _lifetime.End();
  for (const Flight& flight : _flights) *flight.Done = true;
}

void ResourceIconFlights::Dispose() {
  _lifetime.End();
  // The list is emptied first, so that nothing reached from Kill or Return finds these flights
  // still listed.
  auto flights = std::move(_flights);
  _flights.clear();
  for (const Flight& flight : flights) {
    *flight.Done = true;
    flight.Tween.Kill();
    Return(flight.Icon);
  }
}

}  // namespace Game::FX
