/*
 * Turns a JSON record that may be absent into shared level settings, with the parsing left to
 * LevelSettingsReader. A missing record counts as a warning and an unreadable one as an error;
 * both give null.
 */
#include "rules/LevelSettingsManager/LevelSettingsProviders.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "services/PackManager/LevelSettingsReader.h"

namespace Game::Managers::LevelSettingsManager {

std::shared_ptr<LevelSettings> detail::ReadFound(const nlohmann::json* record, int level, const std::string& where,
                                                 Engine::ILog& log) {
  if (!record) {
    log.Warning("Level settings \"" + where + "\" not found");
    return nullptr;
  }
  std::string error;
  std::vector<std::string> warnings;
  auto settings = PackManager::LevelSettingsReader::Read(*record, level, error, &warnings);
  // Logged before the result is checked, so the warnings of a record that fails are kept too.
  for (const std::string& warning : warnings) log.Warning(warning);
  if (!settings) {
    log.Error("Level settings \"" + where + "\" not read: " + error);
    return nullptr;
  }
  return std::make_shared<LevelSettings>(std::move(*settings));
}

}  // namespace Game::Managers::LevelSettingsManager
