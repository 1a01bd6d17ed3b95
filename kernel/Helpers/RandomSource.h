#pragma once
#include <memory>

#include "platform/core/Random.h"

namespace Game::Helpers {

// Where a component draws its random numbers: the source its scope gave it, else one of its own,
// made at the first draw. A given source must outlive the component.
class RandomSource {
 public:
  void Set(Engine::IRandom* random) { _given = random; }
  bool IsGiven() const { return _given != nullptr; }
  Engine::IRandom& Get() {
    if (_given) return *_given;
    if (!_own) _own = std::make_unique<Engine::SeededRandom>();
    return *_own;
  }

 private:
  Engine::IRandom* _given = nullptr;
  std::unique_ptr<Engine::IRandom> _own;
};

}  // namespace Game::Helpers
