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

// The teleporter, its pad states and its installer.
void RegisterTeleporter(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                        Tween::TweenSystem& tweens);

}  // namespace Game
