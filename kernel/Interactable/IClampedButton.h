#pragma once

namespace Game::Entities::Interactable::Interfaces {

// A button that a worker holds down for as long as the player lets it. Holding one changes the
// level while it lasts, so the dead-end check never calls a level with such a button stuck.
class IClampedButton {
 public:
  virtual ~IClampedButton() = default;
};

}  // namespace Game::Entities::Interactable::Interfaces
