#pragma once

namespace Game::Entities::Interactable::Interfaces {

// An object whose wait the visual state machine may cut short once it allows it (the geyser's rest).
class IFastResetProvider {
 public:
  virtual ~IFastResetProvider() = default;
  virtual void Reset() = 0;
  virtual bool IsAviabilityReset() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
