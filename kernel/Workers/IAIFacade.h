#pragma once

namespace Game::Entities::Workers {

// A worker's facade, as a running drag announces it; the input layer only passes it on.
class IAIFacade {
 public:
  virtual ~IAIFacade() = default;
};

}  // namespace Game::Entities::Workers
