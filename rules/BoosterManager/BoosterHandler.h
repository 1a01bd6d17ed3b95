#pragma once
#include <functional>

namespace Game::Managers::BoosterManager {

// Runs the booster step at a level start and then calls back. The applying itself is not built
// yet: Start only keeps the action, and Finish (what the end of the applying will call) runs it.
class BoosterHandler {
 public:
  void Start(std::function<void()> successAction);
  void Clear();
  // Runs the kept action once; nothing when there is none.
  void Finish();
  bool IsApplying() const { return static_cast<bool>(_callbackAction); }

 private:
  std::function<void()> _callbackAction;
};

}  // namespace Game::Managers::BoosterManager
