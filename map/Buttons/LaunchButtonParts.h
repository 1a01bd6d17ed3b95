#pragma once
#include <string_view>

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
}
namespace UI {
class Text;
}

namespace Game::UI::Buttons {

// The text on the child `name` of a launch button's object; none when there is no such child.
::UI::Text* ChildText(const Engine::GameObject& button, std::string_view name);
// The click every launch button but the all-packs one plays after its own action.
void PlayClickSound(DI::SignalBus& signalBus);

}  // namespace Game::UI::Buttons
