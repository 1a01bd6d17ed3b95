#include "rules/BoosterManager/BoosterHandler.h"

namespace Game::Managers::BoosterManager {

void BoosterHandler::Start(std::function<void()> successAction) { _callbackAction = std::move(successAction); }

void BoosterHandler::Clear() { _callbackAction = nullptr; }

void BoosterHandler::Finish() {
  auto action = std::move(_callbackAction);
  _callbackAction = nullptr;
  if (action) action();
}

}  // namespace Game::Managers::BoosterManager
