#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/ITickable.h"

namespace Game::Managers::GameManager::States {

// One game state's behaviour: Start does the entering work, Tick the per-frame check, Dispose the
// clean-up. A new entity is made each time its state is entered, so per-entry flags start fresh.
class GameStateEntity : public DI::IDisposable, public DI::ITickable {
 public:
  void Dispose() override {}
  void Tick() override {}
  virtual void Start() {}
  // Whether a change of state may leave this one now; a refused change is logged and ignored.
  virtual bool CanLeave() const { return true; }
};

}  // namespace Game::Managers::GameManager::States
