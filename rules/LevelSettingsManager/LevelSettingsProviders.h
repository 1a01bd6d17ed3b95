#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "kernel/LevelSettingsManager/LevelSettings.h"

namespace Engine {
class ILog;
}

namespace Game::Managers::LevelSettingsManager::detail {

// The record found at `where` read as a LevelSettings; null, with a logged reason, when it is
// missing or not a LevelSettings record.
std::shared_ptr<LevelSettings> ReadFound(const nlohmann::json* record, int level, const std::string& where,
                                         Engine::ILog& log);

}  // namespace Game::Managers::LevelSettingsManager::detail
