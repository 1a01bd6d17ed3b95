#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {
class ILog;
}

namespace Game::Entities::Interactable::States {

// The authored stand places of an object that several workers work at, as offsets from it. A
// stand asked for past the last one is the last one, with one warning per object.
class WorkerStands {
 public:
  Engine::Vec3 At(const std::vector<Engine::Vec3>& offsets, int index, Engine::Vec3 origin, Engine::ILog* log,
                  const std::string& stateType, const std::string& objectPath) const;

 private:
  mutable bool _warned = false;
};

}  // namespace Game::Entities::Interactable::States
