#include "services/PackManager/PackManager.h"

namespace Game::Managers::PackManager {

Engine::AsyncOp PackManager::GetCurrentScene(const std::string&) { return nullptr; }

bool PackManager::ContainsScene(const std::string&) const { return false; }

}  // namespace Game::Managers::PackManager
