#pragma once
#include <string>

namespace Context {
struct InstallContext;
}
namespace UI {
class Button;
}

namespace Game::UI::Buttons {

// The button on the scene's object at `path` (the root object's name, then "/"-separated children);
// none when there is no such object or it has no button.
::UI::Button* FindSceneButton(const Context::InstallContext& context, const std::string& path);

}  // namespace Game::UI::Buttons
