#pragma once
#include <vector>

#include "kernel/FXDropResourcesManager/IFXDropResourcesManager.h"

namespace Game::FX {

// Resource icon flights from the objects to the resource display. For now it keeps each flight it
// was asked for, in order; the icons and their paths come with the resource display.
class FXDropResourcesManager final : public IFXDropResourcesManager {
 public:
  struct Flight {
    std::vector<Entities::ResourceStack> Resources;
    Engine::Vec3 From;
    bool Golden = false;
  };

  void DropResources(const std::vector<Entities::ResourceStack>& resources, Engine::Vec3 from, bool golden) override {
    _flights.push_back({resources, from, golden});
  }
  const std::vector<Flight>& Flights() const { return _flights; }

 private:
  std::vector<Flight> _flights;
};

}  // namespace Game::FX
