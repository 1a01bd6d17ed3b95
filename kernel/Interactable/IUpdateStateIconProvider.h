#pragma once

namespace Game::Entities::Interactable::Interfaces {

// Whether the object is in its first or its last state (the building icon asks).
class IUpdateStateIconProvider {
 public:
  virtual ~IUpdateStateIconProvider() = default;
  virtual bool IsSpotState() const = 0;
  virtual bool IsLastState() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
