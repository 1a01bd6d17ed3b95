#pragma once

namespace Game::Entities::Interactable {

// Something that holds a worker while it produces (a producing state, a held-down button).
class IProducingProvider {
 public:
  virtual ~IProducingProvider() = default;
  virtual bool IsBusy() const = 0;
  // It has finished: the worker inside may go.
  virtual bool IsEmpty() const = 0;
  virtual void SetBusy() = 0;
  virtual void SetEmpty() = 0;
};

}  // namespace Game::Entities::Interactable
