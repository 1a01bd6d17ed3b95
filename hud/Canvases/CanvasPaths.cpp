/*
 * Turns a failed path lookup below a canvas into a SceneDataError, so callers get a reference and
 * need no null check.
 */
#include "hud/Canvases/CanvasPaths.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"

namespace Game::UI {

Engine::GameObject& RequireNode(Engine::GameObject& root, std::string_view path, const std::string& templateName) {
  if (auto* node = root.Find(path)) return *node;
  throw Engine::SceneDataError("the canvas template " + templateName + " has no node \"" + std::string(path) + "\"");
}

}  // namespace Game::UI
