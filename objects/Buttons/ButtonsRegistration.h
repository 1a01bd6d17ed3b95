#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Engine {
class ComponentRegistry;
}
namespace Tween {
class TweenSystem;
}

namespace Game {

// The buttons, the steering objects they move and the rune stones, with the held button's installer.
void RegisterButtonObjects(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                           Tween::TweenSystem& tweens);

}  // namespace Game
