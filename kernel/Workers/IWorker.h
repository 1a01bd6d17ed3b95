#pragma once

namespace Game::Entities::Workers {

// Marks an engine object as a worker. Picking ranks workers and a pressed worker is locked so it
// can be dragged; the input layer only asks whether an object carries one.
class IWorker {
 public:
  virtual ~IWorker() = default;
};

}  // namespace Game::Entities::Workers
