#pragma once

namespace Game::Managers::CancelManager {

// Something the player can undo.
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual bool IsPossible() const = 0;
  virtual void Execute() = 0;
};

}  // namespace Game::Managers::CancelManager
