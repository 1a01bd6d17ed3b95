#pragma once
#include <memory>

namespace Game::Managers::CancelManager {
class CancelCommand;
}

namespace Game::Managers::CancelManager::Signals {

// An undo command was made, complete; the undo stack takes it.
struct CancelCommandCreatedSignal {
  std::shared_ptr<::Game::Managers::CancelManager::CancelCommand> CancelCommand;
};

}  // namespace Game::Managers::CancelManager::Signals
