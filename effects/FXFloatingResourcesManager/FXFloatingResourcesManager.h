#pragma once
#include <cstddef>
#include <vector>

#include "kernel/FXFloatingResourcesManager/IFXFloatingResourcesManager.h"

namespace Game::FX {

// Rising "+n" labels over the objects. For now it keeps each label it was asked for, in order (the latest 256); the
// labels themselves come with the resource display.
class FXFloatingResourcesManager final : public IFXFloatingResourcesManager {
 public:
  static constexpr size_t KeptCount = 256;
  struct Label {
    std::vector<Entities::ResourceStack> Resources;
    Engine::Vec3 At;
    bool Negative = false;
  };

  void DropResources(const std::vector<Entities::ResourceStack>& resources, Engine::Vec3 at, bool negative) override {
    // A level runs long: only the latest are kept.
    if (_labels.size() == KeptCount) _labels.erase(_labels.begin());
    _labels.push_back({resources, at, negative});
  }
  const std::vector<Label>& Labels() const { return _labels; }

 private:
  std::vector<Label> _labels;
};

}  // namespace Game::FX
