#pragma once
#include <string_view>

namespace Engine {
class ILog;
}

namespace Game::UI {

// What the HUD says when the icon locator has no sprite of a name: the image keeps the picture it
// was authored with.
void WarnMissingSprite(Engine::ILog& log, std::string_view key);

}  // namespace Game::UI
