#pragma once
#include <cstddef>
#include <vector>

#include "kernel/FXDropResourcesManager/IFXDropResourcesManager.h"

namespace Game::FX {

// Resource icon flights from the objects to the resource display. For now it keeps each flight it
// was asked for, in order (the latest 256); the icons and their paths come with the resource display.
class FXDropResourcesManager final : public IFXDropResourcesManager {
 public:
  static constexpr size_t KeptCount = 256;
  struct Flight {
    std::vector<Entities::ResourceStack> Resources;
    Engine::Vec3 From;
    bool Golden = false;
  };

  void DropResources(const std::vector<Entities::ResourceStack>& resources, Engine::Vec3 from, bool golden) override {
    // A level runs long: only the latest are kept.
    if (_flights.size() == KeptCount) _flights.erase(_flights.begin());
    _flights.push_back({resources, from, golden});
  }
  const std::vector<Flight>& Flights() const { return _flights; }

 private:
  std::vector<Flight> _flights;
};

}  // namespace Game::FX
