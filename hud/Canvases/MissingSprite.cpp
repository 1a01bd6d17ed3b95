/*
 * Logs one warning naming the sprite key and touches no image itself.
 */
#include "hud/Canvases/MissingSprite.h"

#include "platform/core/Log.h"

namespace Game::UI {

void WarnMissingSprite(Engine::ILog& log, std::string_view key) {
  log.WarningF("HUD: no sprite \"{0}\"; the picture stays as authored", key);
}

}  // namespace Game::UI
